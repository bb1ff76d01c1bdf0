/*
 * Paints the widget as one solid colour inside a sunken edge; setColour repaints only when the
 * colour really changes.
 */
#include "ui/LampWidget.h"

#include "ui/FlatStyle.h"

#include <QPainter>

namespace drovan::ui {

LampWidget::LampWidget(QWidget* parent) : QWidget(parent) {
    // The paint fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LampWidget::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void LampWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    drawSunkenEdge(painter, rect());
}

} // namespace drovan::ui
