/*
 * Draws the program icon at 16, 32, 48 and 64 pixels: a light-blue rounded square with a blue
 * outline and a centred letter. Every size is added to one QIcon, so the platform can pick the
 * closest one.
 */
#include "ui/ProgramIcon.h"

#include "ui/FlatStyle.h"

#include <QPainter>
#include <QPixmap>

namespace drovan::ui {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Pen width and inset scale with the size: 1 pixel at 16 and 4 at 64.
        painter.setPen(QPen(FrameBlue, size / 16.0));
        painter.setBrush(LightBlue);
        const qreal inset = size / 16.0;
        painter.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset),
                                size / 6.0, size / 6.0);
        QFont font = arialFont(10, true);
        // The pixel size replaces the point size, giving a 10-pixel font at 16 and a 40-pixel font
        // at 64.
        font.setPixelSize(size * 5 / 8);
        painter.setFont(font);
        painter.setPen(FrameBlue);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("D"));
        // Painting ends before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace drovan::ui
