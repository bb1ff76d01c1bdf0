#pragma once

#include "app/ConsoleWindow.h"

#include <Qt>

// What the main window shows besides its controls: caption labels and the three frames. None of
// it changes while the console runs, so it lives in the view rather than in the window model.
namespace drovan::ui {

struct CaptionLabel {
    const char* name; // object name, for tests and style
    const char* text;
    app::Placement place; // twips
    Qt::Alignment alignment;
};

inline constexpr CaptionLabel CaptionLabels[] = {
    {"lblNick", "nick", {240, 855, 1935, 255}, Qt::AlignHCenter | Qt::AlignTop},
    {"lblServerIp", "server ip", {240, 1335, 1935, 255}, Qt::AlignHCenter | Qt::AlignTop},
    {"lblConnectionType",
     "connection type (upload)",
     {240, 1845, 1935, 255},
     Qt::AlignHCenter | Qt::AlignTop},
    {"lblGtaVersion", "GTA3 Version", {2640, 870, 1095, 255}, Qt::AlignLeft | Qt::AlignTop},
    {"lblClientSettings", " Client Settings", {360, 600, 1335, 255}, Qt::AlignLeft | Qt::AlignTop},
    {"lblConnectionStatus",
     " Connection Status",
     {4680, 120, 1455, 255},
     Qt::AlignLeft | Qt::AlignTop},
    {"lblChat", " Chat", {360, 2880, 1455, 255}, Qt::AlignLeft | Qt::AlignTop},
};

// A frame drawn as four thin lines; its top edge leaves a gap for its title label.
struct FrameLines {
    int left, top, right, bottom; // twips
    int gapFrom, gapTo;           // twips along the top edge
};

inline constexpr FrameLines Frames[] = {
    {120, 720, 4440, 2760, 240, 1560},   // client settings
    {4560, 240, 7440, 2760, 4680, 6120}, // connection status
    {120, 3000, 7440, 4560, 240, 840},   // chat
};

// The client area of the main window, in twips.
inline constexpr int ClientWidth = 7575;
inline constexpr int ClientHeight = 4815;

} // namespace drovan::ui
