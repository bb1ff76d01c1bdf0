#pragma once

#include <string>

namespace drovan::settings {

// One stored warp location; entry i of the list comes from the keys numbered i + 1.
struct WarpLocation {
    bool flag = false;       // key "F"n reads "1"
    std::string description; // key "Desc"n
    std::string data;        // key "H"n followed directly by key "L"n
};

} // namespace drovan::settings
