/*
 * Supplies the console's fonts, the main window's style sheet and the sunken-edge painter.
 * sansFont puts each font's preferred faces ahead of a shared fallback list, and Qt uses the first
 * family that is installed. The light-blue rules in the style sheet match the lightBlue dynamic
 * property, so a button takes that face only when the property reads true.
 */
#include "ui/FlatStyle.h"

#include <QPainter>
#include <QStringList>

namespace drovan::ui {

namespace {

QFont sansFont(const QStringList& families, qreal pointSize) {
    QFont font;
    // Narrow faces first: the window's boxes were sized for a compact bitmap font.
    font.setFamilies(
        families + QStringList{"Liberation Sans", "Arial", "DejaVu Sans Condensed", "DejaVu Sans"});
    // If none of the listed families is installed, the hint still gets a sans face.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QFont windowFont() {
    return sansFont({"MS Sans Serif", "Microsoft Sans Serif"}, 8.25);
}

QFont smallFont() {
    return sansFont({"Small Fonts"}, 6.75);
}

QFont arialFont(qreal pointSize, bool bold) {
    QFont font = sansFont({"Arial"}, pointSize);
    font.setBold(bold);
    return font;
}

// The QComboBox rules match objectName (#Combo1, #cboGTAVersion), so the names set on those
// widgets must stay as they are.
QString flatStyleSheet() {
    return QStringLiteral(R"(
QPushButton {
    background-color: palette(button);
    border: 1px solid rgb(64, 64, 64);
    padding: 0px 2px;
}
QPushButton[lightBlue="true"] { background-color: rgb(192, 192, 255); }
QPushButton:pressed { background-color: palette(mid); }
QPushButton[lightBlue="true"]:pressed { background-color: rgb(160, 160, 232); }
QPushButton:disabled { color: rgb(128, 128, 128); }
QPushButton:focus { border-color: rgb(0, 0, 0); }

QLineEdit, QPlainTextEdit, QComboBox#Combo1 {
    background-color: white;
    color: black;
    border: 1px solid;
    border-color: rgb(128, 128, 128) rgb(255, 255, 255) rgb(255, 255, 255) rgb(128, 128, 128);
}
QLineEdit { padding: 0px 1px; }
QComboBox#Combo1 { padding: 0px 2px; }
QComboBox#cboGTAVersion {
    background-color: white;
    border: 2px inset rgb(160, 160, 160);
    padding: 0px 1px;
}
)");
}

void drawSunkenEdge(QPainter& painter, const QRect& rect) {
    // save and restore put the caller's pen back after the edge is drawn.
    painter.save();
    painter.setPen(EdgeShadow);
    // Shadow on the top and left with light on the bottom and right makes the area look pressed
    // in. QRect corners are inclusive, so the lines lie on the rectangle's own outermost pixels.
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(EdgeLight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

} // namespace drovan::ui
