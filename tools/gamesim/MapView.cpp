/*
 * Paints a top-down view of the GameWorld, centred on the local player, on every repaint; it reads
 * the world through a const reference and keeps no state between paints. One mapping turns world
 * coordinates into pixels, PixelsPerUnit pixels per unit with world y pointing up the screen. The
 * grid, cars, remote characters, relay marker and player are drawn in that order, so later ones
 * sit on top. Text comes last: a status block of memory cells at the top left, a key hint at the
 * bottom right, and the game's text line in a dark band along the bottom edge.
 */
#include "MapView.h"

#include "GameWorld.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace drovan::gamesim {

namespace {

namespace cells = game::ExchangeCells;
namespace character = game::CharacterRecord;

// At 8 pixels per unit, a thing 10 units east of the player is drawn 80 px right of the widget's
// middle.
constexpr double PixelsPerUnit = 8.0;
// Grid spacing in world units, so grid lines are 80 px apart on screen.
constexpr double GridUnits = 10.0;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A position of exactly zero on all three axes counts as unset, so records still at the origin are
// not drawn.
bool placed(Vec3 v) {
    return finite(v) && (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f);
}

QString hex(game::GameAddress address) {
    return QStringLiteral("0x") + QString::number(address, 16).toUpper();
}

} // namespace

MapView::MapView(const GameWorld& world, QWidget* parent) : QWidget(parent), world_(world) {
    setMinimumSize(640, 480);
}

void MapView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(34, 48, 34));

    const Vec3 me = world_.playerPosition();
    // If the player position holds NaN or infinity, the view centres on the default Vec3 instead,
    // so toScreen never mixes unusable numbers into every point.
    const Vec3 centre = finite(me) ? me : Vec3{};
    const QPointF middle(width() / 2.0, height() / 2.0);
    // Subtracting the y offset flips the axis, so a larger world y is drawn higher on the screen.
    auto toScreen = [&](Vec3 at) {
        return QPointF(middle.x() + (at.x - centre.x) * PixelsPerUnit,
                       middle.y() - (at.y - centre.y) * PixelsPerUnit);
    };

    painter.setPen(QColor(52, 70, 52));
    // First grid index at or beyond the left edge, so lines start just off screen. For an 800 px
    // widget with centre.x = 3: (3 - 50) / 10 = -4.7, floored to -5, so the first line is at x =
    // -50, drawn at 400 + (-53) * 8 = -24 px.
    const double firstX = std::floor((centre.x - width() / 2.0 / PixelsPerUnit) / GridUnits);
    // The same for y at the bottom edge, because the bottom of the widget shows the smallest
    // visible world y.
    const double firstY = std::floor((centre.y - height() / 2.0 / PixelsPerUnit) / GridUnits);
    for (double gx = firstX * GridUnits; toScreen({float(gx), 0, 0}).x() < width(); gx += GridUnits)
        painter.drawLine(QPointF(toScreen({float(gx), 0, 0}).x(), 0),
                         QPointF(toScreen({float(gx), 0, 0}).x(), height()));
    // Increasing world y moves up the screen, so the loop runs until a line would pass the top
    // edge.
    for (double gy = firstY * GridUnits; toScreen({0, float(gy), 0}).y() > 0; gy += GridUnits)
        painter.drawLine(QPointF(0, toScreen({0, float(gy), 0}).y()),
                         QPointF(width(), toScreen({0, float(gy), 0}).y()));

    // Cars: parked ones in yellow (the driven one in orange), remote players' in blue.
    for (int slot = 0; slot < GameMemory::VehicleSlots - 1; ++slot) {
        const Vec3 at = world_.carPosition(slot);
        if (!placed(at)) continue;
        const bool remote = world_.isRemoteCar(slot);
        const QColor colour = remote                       ? QColor(90, 140, 255)
                              : world_.drivenCar() == slot ? QColor(255, 150, 40)
                                                           : QColor(220, 200, 60);
        painter.save();
        painter.translate(toScreen(at));
        // Heading is in radians counter-clockwise. It becomes degrees and is negated because Qt
        // rotates clockwise on a y-down screen; save and restore keep the rotation off the label.
        painter.rotate(-world_.carHeading(slot) * 180.0 / 3.14159265);
        painter.setPen(Qt::black);
        painter.setBrush(colour);
        // A 4.4 by 2.0 unit body centred on the car, long side along its heading, so heading 0
        // points right.
        painter.drawRect(QRectF(-2.2 * PixelsPerUnit, -1.0 * PixelsPerUnit, 4.4 * PixelsPerUnit,
                                2.0 * PixelsPerUnit));
        painter.restore();
        painter.setPen(colour);
        // Numbers remote cars from 1 at the car slot of the first remote character record; the
        // next slot is owner 2.
        const int owner = slot - GameWorld::remoteCarSlot(character::FirstRemote) + 1;
        painter.drawText(toScreen(at) + QPointF(-20, 3.0 * PixelsPerUnit + 4),
                         remote ? QStringLiteral("car of #%1").arg(owner)
                                : QStringLiteral("model %1").arg(world_.carModel(slot)));
    }

    // Remote players' characters, and the relay record where the console puts walkers.
    for (int k = character::FirstRemote; k <= character::LastRemote; ++k) {
        const Vec3 at = world_.characterPosition(k);
        if (!placed(at)) continue;
        painter.setPen(Qt::black);
        painter.setBrush(QColor(90, 140, 255));
        painter.drawEllipse(toScreen(at), 5.0, 5.0);
        painter.setPen(QColor(170, 200, 255));
        painter.drawText(toScreen(at) + QPointF(8, 4), QStringLiteral("#%1").arg(k));
    }
    if (const Vec3 relay = world_.characterPosition(character::RelayRecord); placed(relay)) {
        const QPointF at = toScreen(relay);
        painter.setPen(QPen(QColor(255, 80, 80), 2));
        painter.drawLine(at + QPointF(-6, -6), at + QPointF(6, 6));
        painter.drawLine(at + QPointF(-6, 6), at + QPointF(6, -6));
        painter.drawText(at + QPointF(8, 4), QStringLiteral("relay"));
    }

    // The player's dot appears only on foot and while a game is in progress.
    if (world_.inProgress() && !world_.inVehicle()) {
        const QPointF at = toScreen(me);
        painter.setPen(Qt::black);
        // Grey once health is zero or below.
        painter.setBrush(world_.playerHealth() > 0 ? QColor(80, 230, 80) : QColor(120, 120, 120));
        painter.drawEllipse(at, 6.0, 6.0);
        painter.setPen(QPen(Qt::white, 2));
        // A 12 px tick along the heading; sin is negated for the y-down screen.
        painter.drawLine(at, at + QPointF(std::cos(world_.playerHeading()) * 12,
                                          -std::sin(world_.playerHeading()) * 12));
    }

    // What the console sees of the game, at the top.
    const auto& memory = world_.memory();
    QStringList status;
    // Any release other than v1_0 is shown as v1.1. Before the game starts, the player record is
    // reported as 0.
    status << QStringLiteral("GTA3 stand-in, release %1   player record %2")
                  .arg(memory.release() == game::GameRelease::v1_0 ? "v1.0" : "v1.1")
                  .arg(world_.inProgress() ? hex(memory.characterRecord(0))
                                           : QStringLiteral("0 (menu, G starts the game)"));
    status << QStringLiteral("position %1 %2 %3   health %4   %5")
                  .arg(me.x, 0, 'f', 1)
                  .arg(me.y, 0, 'f', 1)
                  .arg(me.z, 0, 'f', 1)
                  .arg(world_.playerHealth(), 0, 'f', 1)
                  .arg(world_.drivenCar() ? QStringLiteral("in car, model %1")
                                                .arg(world_.carModel(*world_.drivenCar()))
                                          : QStringLiteral("on foot"));
    // The exchange cells are printed raw, so anything written into them shows on the next repaint.
    status << QStringLiteral("remote index %1  attacker %2  victim %3  hit signal %4  session %5")
                  .arg(world_.cell(cells::RemoteIndexCell))
                  .arg(world_.cell(cells::AttackerCell))
                  .arg(world_.cell(cells::VictimCell))
                  .arg(world_.cell(cells::AttackSignalCell))
                  .arg(world_.cell(cells::SessionStartCell));
    status << QStringLiteral("relay out %1 %2 %3   relay in %4 %5 %6")
                  .arg(world_.cell(cells::RelayOut1))
                  .arg(world_.cell(cells::RelayOut2))
                  .arg(world_.cell(cells::RelayOut3))
                  .arg(world_.cell(cells::RelayIn1))
                  .arg(world_.cell(cells::RelayIn2))
                  .arg(world_.cell(cells::RelayIn3));
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(8, 6, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                     status.join(QLatin1Char('\n')));

    painter.setPen(QColor(200, 200, 200));
    // The 46 px bottom margin lifts the key hint above the 40 px text-line band.
    painter.drawText(rect().adjusted(8, 0, -8, -46), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("W/S walk or drive  A/D turn  F car  H hurt  K die  R revive  "
                                    "T hit  G start"));

    // The on-screen text line, at the bottom, where the game shows it.
    const QRect band(0, height() - 40, width(), 40);
    painter.fillRect(band, QColor(0, 0, 0, 170));
    painter.setPen(QColor(140, 140, 140));
    painter.drawText(band.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("text line:"));
    // The larger bold font is set after all other text, so only the text line uses it.
    QFont big = painter.font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(QColor(255, 240, 160));
    painter.drawText(band, Qt::AlignCenter, QString::fromStdString(world_.textLine()));
}

} // namespace drovan::gamesim
