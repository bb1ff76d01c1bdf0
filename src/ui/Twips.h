#pragma once

#include "app/ConsoleWindow.h"

#include <QPoint>
#include <QRect>

namespace drovan::ui {

// The window is laid out in twips; 15 twips make one pixel at 96 DPI. Qt's high-DPI scaling
// takes these logical pixels to the screen's.
inline constexpr int TwipsPerPixel = 15;

constexpr int toPixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

inline QRect toPixels(const app::Placement& place) {
    return {toPixels(place.left), toPixels(place.top), toPixels(place.width),
            toPixels(place.height)};
}

inline QPoint toPixels(int leftTwips, int topTwips) {
    return {toPixels(leftTwips), toPixels(topTwips)};
}

} // namespace drovan::ui
