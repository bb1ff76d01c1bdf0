#pragma once

#include "GameWorld.h"
#include "SimScript.h"

#include <QSet>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace drovan::gamesim {

class MapView;

// The stand-in game's window, titled exactly "GTA3" as the real game's is: the map, the keys,
// and the frame clock of the game side.
class SimWindow : public QWidget {
    Q_OBJECT
public:
    SimWindow(GameWorld& world, std::unique_ptr<SimScript> script);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void frame();
    Controls controlsFromKeys() const;

    GameWorld& world_;
    std::unique_ptr<SimScript> script_;
    MapView* map_;
    QTimer frames_;
    QSet<int> held_;
};

} // namespace drovan::gamesim
