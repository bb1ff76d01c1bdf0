#pragma once

#include <QWidget>

namespace drovan::gamesim {

class GameWorld;

// A top-down map around the local player: the player, the cars, every remote player's record
// that has a position, the relay record, and the game's on-screen text line, so a person sees
// what the console reads and writes.
class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(const GameWorld& world, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GameWorld& world_;
};

} // namespace drovan::gamesim
