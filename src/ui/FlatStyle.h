#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// The console's flat look: flat buttons with a thin border, text boxes behind a thin sunken edge,
// and the fonts of the window.
namespace drovan::ui {

inline const QColor LightBlue{192, 192, 255};
inline const QColor FrameBlue{0, 0, 64};
inline const QColor BuildPurple{64, 0, 64};
inline const QColor EdgeShadow{128, 128, 128};
inline const QColor EdgeLight{255, 255, 255};

// The dynamic property that gives a button the light-blue face.
inline constexpr char LightBlueProperty[] = "lightBlue";

// The window's own font (8.25 pt sans) and the "Small Fonts" 6.75 pt of a few controls; each
// falls back to a similar sans font where it is not installed.
QFont windowFont();
QFont smallFont();
QFont arialFont(qreal pointSize, bool bold);

// The style sheet of the main window: flat buttons, sunken edges on text boxes and Combo1.
QString flatStyleSheet();

// A one-pixel sunken edge along the inside of `rect`.
void drawSunkenEdge(QPainter& painter, const QRect& rect);

} // namespace drovan::ui
