#pragma once

#include <string_view>

namespace drovan::platform {

// Hands a document or an address to the desktop, the way the game's platform shell does.
class Shell {
public:
    virtual ~Shell() = default;

    // Returns a number above 32 on success and an error code from 0 to 32 on failure
    // (2 file not found, 3 path not found, 5 access denied, ...).
    virtual int execute(std::string_view verb, std::string_view target, std::string_view parameters,
                        std::string_view directory, int showState) = 0;
};

} // namespace drovan::platform
