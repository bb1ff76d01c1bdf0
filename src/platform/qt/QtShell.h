#pragma once

#include "platform/Shell.h"

namespace drovan::platform::qt {

// Opens web addresses in the desktop's browser. Nothing else is handed to the desktop: no
// documents, no programs, no command lines.
class QtShell final : public Shell {
public:
    static constexpr int Opened = 42;
    static constexpr int NoAssociation = 31; // what the game's platform says for "cannot open that"

    int execute(std::string_view verb, std::string_view target, std::string_view parameters,
                std::string_view directory, int showState) override;
};

} // namespace drovan::platform::qt
