#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The main window as plain records. Every text is in the single-byte code page (Windows-1252),
// one char per character, so character counts are byte counts; the view converts at its edge.
namespace drovan::app {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

namespace colours {
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour orange{255, 128, 0};
inline constexpr Colour lightOrange{255, 192, 128};
inline constexpr Colour lightBlue{192, 192, 255};
inline constexpr Colour darkPurple{64, 0, 64};
inline constexpr Colour darkBlue{0, 0, 64};
} // namespace colours

// Place and size in twips (1/1440 inch), as laid out on the window.
struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
};

struct Button {
    std::string caption;
    bool enabled = true;
    Placement place;
};

struct TextBox {
    std::string text;
    bool locked = false; // read-only for the user; code may still change the text
    std::size_t caret = 0;
    Placement place;
};

struct Label {
    std::string caption;
    Placement place;
};

struct ComboBox {
    std::vector<std::string> entries;
    int selected = -1;     // -1: no entry selected
    std::string shownText; // what the box shows while nothing is selected
    Placement place;

    // The text of the selected entry, or what the box shows when nothing is selected.
    std::string text() const {
        return selected >= 0 && selected < static_cast<int>(entries.size())
                   ? entries[static_cast<std::size_t>(selected)]
                   : shownText;
    }
};

struct Lamp {
    Colour colour = colours::white;
    Placement place;
};

// The main window `frmConsole`: what the user sees of it.
struct ConsoleWindow {
    static constexpr std::string_view initialTitle = "GTA: Drovan v0.3b ";

    std::string title{initialTitle};
    bool closed = false; // the window has been closed; nothing may show it again

    Button Command2{"About", true, {120, 120, 1695, 375}};
    Button Command3{"Exit", true, {2760, 120, 1695, 375}};
    TextBox nick{"", false, 0, {240, 1080, 1935, 285}};
    ComboBox cboGTAVersion{{"v1.0", "v1.1"}, -1, "v1.1", {3720, 840, 630, 285}};
    Button Command5{"Connect to server", true, {2280, 1200, 2055, 375}};
    TextBox cip{"127.0.0.1", false, 0, {240, 1560, 1335, 285}};
    TextBox cport{"2003", false, 0, {1560, 1560, 615, 285}};
    Button Command7{"Disconnect from server", false, {2280, 1560, 2055, 375}};
    Button ewrqwe{"Send Game Request", true, {2280, 1920, 2055, 255}};
    ComboBox Combo1{{}, -1, "", {240, 2040, 1935, 315}};
    Label mpstatus{"Idle (no connections)", {2160, 2205, 2295, 255}};
    Lamp led{colours::white, {6120, 180, 255, 135}};
    TextBox cstat{"", true, 0, {4680, 360, 2655, 2055}};
    Label cnc{"No Connection", {4680, 2520, 2655, 255}};
    TextBox textbox{"", true, 0, {240, 3120, 7095, 1095}};
    TextBox textchat{"", false, 0, {240, 4200, 7095, 285}};
    Label crBuild{"", {120, 4560, 1095, 255}};

    // A status line: the text followed by CR LF; the caret then stands 5 characters before the
    // end, which keeps the last line in view.
    void appendStatusLine(std::string_view line);

    // A chat line: CR LF followed by the text. `scroll` moves the caret to the end.
    void appendChatLine(std::string_view line, bool scroll);
};

} // namespace drovan::app
