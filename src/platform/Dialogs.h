#pragma once

#include <string>
#include <string_view>

namespace drovan::platform {

// Modal dialogs. Both wait until the user closes them; events go on being handled meanwhile.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with a single OK button.
    virtual void messageBox(std::string_view text, std::string_view title) = 0;

    // An input box; Cancel gives the empty text.
    virtual std::string inputBox(std::string_view prompt, std::string_view title,
                                 std::string_view defaultAnswer) = 0;
};

} // namespace drovan::platform
