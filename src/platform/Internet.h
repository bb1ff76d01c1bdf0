#pragma once

#include <string>
#include <string_view>

namespace drovan::platform {

class Internet {
public:
    virtual ~Internet() = default;

    // The content at an http(s) address, each byte one character; empty when it cannot be opened.
    virtual std::string fetchUrlText(std::string_view url) = 0;
};

} // namespace drovan::platform
