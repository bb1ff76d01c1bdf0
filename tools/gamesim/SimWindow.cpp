/*
 * Runs the game from a Qt window. A precise timer calls frame at the game's frame rate; each frame
 * steps the world with the script's controls, or with the held keys when there is no script, then
 * repaints the map. Action keys call the world at once and repaint. Movement keys are only
 * recorded in held_ and read on the next frame.
 */
#include "SimWindow.h"

#include "MapView.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace drovan::gamesim {

namespace {
constexpr float HurtAmount = 25.0f;
}

SimWindow::SimWindow(GameWorld& world, std::unique_ptr<SimScript> script)
    : world_(world), script_(std::move(script)), map_(new MapView(world, this)) {
    setWindowTitle(QStringLiteral("GTA3"));
    // StrongFocus lets the window take keyboard focus and receive key events.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(map_);
    resize(800, 600);

    connect(&frames_, &QTimer::timeout, this, &SimWindow::frame);
    frames_.setTimerType(Qt::PreciseTimer);
    // Whole milliseconds between frames, 1000 / FramesPerSecond rounded down.
    frames_.start(1000 / GameWorld::FramesPerSecond);
}

void SimWindow::frame() {
    world_.step(script_ ? script_->nextFrame(world_) : controlsFromKeys());
    map_->update();
}

Controls SimWindow::controlsFromKeys() const {
    auto held = [this](int a, int b) { return held_.contains(a) || held_.contains(b); };
    Controls controls;
    controls.forward =
        (held(Qt::Key_W, Qt::Key_Up) ? 1.0f : 0.0f) - (held(Qt::Key_S, Qt::Key_Down) ? 1.0f : 0.0f);
    controls.turn = (held(Qt::Key_A, Qt::Key_Left) ? 1.0f : 0.0f) -
                    (held(Qt::Key_D, Qt::Key_Right) ? 1.0f : 0.0f);
    return controls;
}

void SimWindow::keyPressEvent(QKeyEvent* event) {
    // Auto-repeats are ignored, so held_ follows physical presses and each action fires once per
    // press.
    if (event->isAutoRepeat()) return;
    held_.insert(event->key());
    switch (event->key()) {
    case Qt::Key_F:
        world_.enterOrLeaveCar();
        break;
    case Qt::Key_H:
        world_.hurt(HurtAmount);
        break;
    case Qt::Key_K:
        world_.die();
        break;
    case Qt::Key_R:
        world_.respawn();
        break;
    case Qt::Key_T:
        world_.hitRemotePlayer();
        break;
    case Qt::Key_G:
        if (!world_.inProgress()) world_.startGame();
        break;
    default:
        // Other keys go to the base class and skip the repaint.
        QWidget::keyPressEvent(event);
        return;
    }
    map_->update();
}

void SimWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) held_.remove(event->key());
}

// A key let go while another window had the focus never reports its release here.
void SimWindow::focusOutEvent(QFocusEvent* event) {
    // Without this, controlsFromKeys would keep reporting the key as held and the player would
    // keep moving.
    held_.clear();
    QWidget::focusOutEvent(event);
}

} // namespace drovan::gamesim
