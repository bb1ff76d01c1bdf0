#pragma once

#include "platform/Dialogs.h"

namespace drovan::platform::qt {

// Message box and input box as Qt dialogs, owned by whichever window of ours is active.
class QtDialogs final : public Dialogs {
public:
    // The title of a box that brings none of its own.
    static constexpr std::string_view ProgramTitle = "GTA3:Drovan";

    void messageBox(std::string_view text, std::string_view title) override;
    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view defaultAnswer) override;
};

} // namespace drovan::platform::qt
