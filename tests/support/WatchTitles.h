#pragma once

#include <string>
#include <vector>

// The window titles the game watch shows, written out as the user sees them.
namespace drovan::test::titles {

inline const std::string Start = "GTA: Drovan v0.3b ";
inline const std::string NoGame = "GTA3: Drovan";
inline const std::string NoGameInProgress = "GTA3: Drovan - No Game in progress";
inline const std::string Idle = "GTA3: Drovan - Idle";
inline const std::string Foot = "GTA3: Drovan - Foot";
inline const std::string CarNotFound = "GTA3: Drovan - Error: Car not found";
inline const std::string Car = "GTA3: Drovan - Car: ";

// The 13 frames of the loading animation; the last is Idle.
inline const std::vector<std::string> Frames = {
    "GTA3: Drovan - Loading GTA3 -",
    "GTA3: Drovan - Loading GTA3 /",
    "GTA3: Drovan - Loading GTA3 |",
    "GTA3: Drovan - Loading GTA3 |-",
    "GTA3: Drovan - Loading GTA3 |/",
    "GTA3: Drovan - Loading GTA3 ||",
    "GTA3: Drovan - Loading GTA3 ||-",
    "GTA3: Drovan - Loading GTA3 ||/",
    "GTA3: Drovan - Loading GTA3 |||",
    "GTA3: Drovan - Loading GTA3 |||-",
    "GTA3: Drovan - Loading GTA3 |||/",
    "GTA3: Drovan - Loading GTA3 ||||",
    Idle,
};

} // namespace drovan::test::titles
