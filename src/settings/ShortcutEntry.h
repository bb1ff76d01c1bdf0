#pragma once

#include <cstdint>
#include <string>

namespace drovan::settings {

// One stored shortcut. The fields keep their declared order; the comments name each one's place
// in the comma-separated record of the file (counted from 1).
struct ShortcutEntry {
    std::int16_t index = 0;    // 6: place, from 0, in the list that `kind` names
    std::int16_t kind = 0;     // 5: 2 names a warp location; 0 and 1 lists this console lacks
    std::string description;   // none: a kind-2 entry's warp location description
    std::int16_t modifier = 0; // 3: virtual-key code, 17 Ctrl, 18 Alt, anything else none
    std::int16_t value4 = 0;   // 4: carried without a defined meaning
    std::string text8;         // 8: carried without a defined meaning
    bool flag = false;         // 1: true when the field is "1"
    std::string keyName;       // 2: "(None)" in the default record
    std::int16_t value7 = 0;   // 7: carried without a defined meaning
    std::string text9;         // 9: carried without a defined meaning
};

} // namespace drovan::settings
