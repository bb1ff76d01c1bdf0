/*
 * Holds the fixed texts of the About window as compile-time string views: its caption, title,
 * close button, a long description and a disclaimer. Being inline constexpr, each header that
 * includes this file refers to the same constant, and no copy is made at start-up.
 */
#pragma once

#include <string_view>

// The texts of the About window `frmabout`.
namespace drovan::app::about {

inline constexpr std::string_view Caption = "About Drovan 0.3b";
inline constexpr std::string_view Title = "GTA3 : Drovan version 0.3b";
inline constexpr std::string_view CloseButton = "Thank You, but i'd like to play";

// Paragraphs are separated by an empty line, written as two "\r\n" pairs; the view shows the text
// as it stands.
inline constexpr std::string_view Description =
    "Drovan turns GTA3 into a game for several players.\r\n"
    "\r\n"
    "The console runs beside the game on the same machine. It finds the game's window, "
    "follows the local player and the car the player drives, and sends that state to a "
    "Drovan server many times a second. What the other players do comes back the same way "
    "and is written into the game, where they appear as characters and cars of their own.\r\n"
    "\r\n"
    "How to play: start GTA3, choose the release of your game in the console, enter a "
    "nickname and the address of a server, pick the connection type that fits your line and "
    "press \"Connect to server\". Once the server has answered, \"Send Game Request\" starts "
    "the game for everyone. The chat below the status box talks to all players; lines sent "
    "with /in also appear on the game screen.\r\n"
    "\r\n"
    "History: version 0.3b brings the console's own window title as a game monitor, the "
    "choice between the game's releases v1.0 and v1.1, and a faster, steadier exchange of "
    "the players' cars.";

// Kept apart from Description, so the view can show it in a place of its own.
inline constexpr std::string_view Disclaimer =
    "Drovan is an unofficial fan project. It is not affiliated with the makers or publishers "
    "of GTA3. Use it at your own risk; it changes the memory of the running game.";

} // namespace drovan::app::about
