#pragma once

#include <QColor>
#include <QWidget>

namespace drovan::ui {

// The activity lamp: a small box of one colour behind a thin sunken edge.
class LampWidget final : public QWidget {
    Q_OBJECT

public:
    explicit LampWidget(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::white;
};

} // namespace drovan::ui
