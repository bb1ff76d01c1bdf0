#include "GameWorld.h"

#include "net/Cp1252.h"

#include <algorithm>
#include <cmath>

namespace drovan::gamesim {

namespace {

namespace character = game::CharacterRecord;
namespace vehicle = game::VehicleRecord;
namespace placement = game::PlacementBlock;
namespace cells = game::ExchangeCells;

constexpr float WalkSpeed = 0.12f; // units per frame
constexpr float TurnRate = 0.05f;  // radians per frame
constexpr float MaxCarSpeed = 0.6f;
constexpr float CarAcceleration = 0.01f;
constexpr float CarFriction = 0.98f;
constexpr float ReachToCar = 5.0f;
constexpr int HitSignalFrames = 2 * GameWorld::FramesPerSecond;

float distance2d(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

GameWorld::GameWorld(GameMemory& memory) : memory_(memory) {
    // The pools exist from the start, as the game's do; only the pointer cell waits for a game.
    writeVec3(player() + character::PositionX, StartPosition);
    memory_.writeFloat(player() + character::Health, StartHealth);
    // Each remote character starts at the remote health and points at its own car record, slot k +
    // 3.
    for (int k = character::FirstRemote; k <= character::LastRemote; ++k) {
        const auto record = memory_.characterRecord(k);
        memory_.writeFloat(record + character::Health, RemoteHealth);
        memory_.writeInt32(record + character::Vehicle,
                           static_cast<std::int32_t>(memory_.vehicleRecord(remoteCarSlot(k))));
    }
    for (int slot = 0; slot < ParkedCars; ++slot) {
        // Parked slot i stands at x 110 + 10i, y 206, with a heading of about pi/2 so it faces +y;
        // slot 2 is at (130, 206, 15).
        const Vec3 spot{StartPosition.x + 10.0f + 10.0f * static_cast<float>(slot),
                        StartPosition.y + 6.0f, StartPosition.z};
        writeCarPlacement(slot, spot, 1.5708f);
        memory_.writeInt32(memory_.vehicleRecord(slot) + vehicle::ModelWord,
                           ParkedModels[static_cast<std::size_t>(slot)]);
    }
}

void GameWorld::startGame() {
    memory_.writeInt32(memory_.map().PlayerPointerCell, static_cast<std::int32_t>(player()));
}

bool GameWorld::inProgress() const {
    return cell(memory_.map().PlayerPointerCell) != 0;
}

void GameWorld::step(const Controls& controls) {
    if (inProgress() && playerHealth() > 0.0f) {
        if (const auto car = drivenCar())
            drive(*car, controls);
        else
            moveOnFoot(controls);
    }
    for (int slot = 0; slot < ParkedCars; ++slot) {
        // Only parked slots are stilled here, and the one being driven keeps the motion drive
        // wrote this frame.
        if (slot == drivenCar()) continue;
        // The game's physics brings a parked car to rest whatever was written into its motion.
        writeVec3(memory_.vehicleRecord(slot) + vehicle::MoveX, {});
        writeVec3(memory_.vehicleRecord(slot) + vehicle::TurnX, {});
    }
    moveRemoteCars();
    fillExchangeCells();
}

void GameWorld::moveOnFoot(const Controls& controls) {
    heading_ += controls.turn * TurnRate;
    Vec3 position = playerPosition();
    // Heading 0 with forward 1 moves 0.12 along +x per frame; z never changes on foot.
    position.x += std::cos(heading_) * controls.forward * WalkSpeed;
    position.y += std::sin(heading_) * controls.forward * WalkSpeed;
    writeVec3(player() + character::PositionX, position);
}

void GameWorld::drive(int slot, const Controls& controls) {
    // Speed gains forward × 0.01, then loses 2 percent, and stays within -0.3..0.6: from rest at
    // full throttle the first frame gives (0 + 0.01) × 0.98 = 0.0098.
    carSpeed_ = std::clamp((carSpeed_ + controls.forward * CarAcceleration) * CarFriction,
                           -MaxCarSpeed / 2, MaxCarSpeed);
    // Steering scales with speed up to full rate at 0.2, so a car at rest cannot turn, at 0.1 it
    // turns at half rate, and in reverse the turn is mirrored.
    const float turn = controls.turn * TurnRate * std::clamp(carSpeed_ / 0.2f, -1.0f, 1.0f);
    const float heading = carHeading(slot) + turn;
    Vec3 position = carPosition(slot);
    const Vec3 move{std::cos(heading) * carSpeed_, std::sin(heading) * carSpeed_, 0.0f};
    position.x += move.x;
    position.y += move.y;
    writeCarPlacement(slot, position, heading);
    const auto car = memory_.vehicleRecord(slot);
    writeVec3(car + vehicle::MoveX, move);
    writeVec3(car + vehicle::TurnX, {0.0f, 0.0f, turn});
    writeVec3(player() + character::PositionX, position);
}

void GameWorld::moveRemoteCars() {
    for (int k = character::FirstRemote; k <= character::LastRemote; ++k) {
        const auto car = memory_.vehicleRecord(remoteCarSlot(k));
        const Vec3 move = readVec3(car + vehicle::MoveX);
        // A move of (0.5, 0, 0) carries a remote car 0.5 along x each frame, 25 units a second.
        Vec3 position = readVec3(car + vehicle::Placement + placement::PositionX);
        position.x += move.x;
        position.y += move.y;
        position.z += move.z;
        writeVec3(car + vehicle::Placement + placement::PositionX, position);
    }
}

// The game side's own values, which the console relays to the other players unchanged.
void GameWorld::fillExchangeCells() {
    const auto car = drivenCar();
    // Model and in-car flag are 0 on foot; health goes out truncated, so 57.9 becomes 57.
    memory_.writeInt32(cells::RelayOut1, car ? carModel(*car) : 0);
    memory_.writeInt32(cells::RelayOut2, car ? 1 : 0);
    memory_.writeInt32(cells::RelayOut3, static_cast<std::int32_t>(playerHealth()));

    if (cell(cells::AttackSignalCell) != HitSignal) return;
    // The signal stays until the console has restored the victim's health, or gives up.
    bool victimLeft = false;
    for (int k = character::FirstRemote; k <= character::LastRemote; ++k)
        victimLeft = victimLeft || characterHealth(k) < RemoteHealth;
    // The count advances only while some remote character is still below its health, so the signal
    // clears on the first frame all are restored, or on the 101st frame a victim stays hurt.
    if (!victimLeft || ++hitSignalFrames_ > HitSignalFrames) {
        memory_.writeInt32(cells::AttackSignalCell, 0);
        hitSignalFrames_ = 0;
    }
}

void GameWorld::enterOrLeaveCar() {
    const auto flags = cell(player() + character::InVehicle);
    if (const auto car = drivenCar()) {
        // Clears only bit 0, leaving any other flag bits as they were.
        memory_.writeInt32(player() + character::InVehicle, flags & ~1);
        // The player steps out 2.5 units along the car's right vector, (sin h, -cos h), and takes
        // the car's heading.
        const float heading = carHeading(*car);
        const Vec3 at = carPosition(*car);
        // The vehicle cell keeps naming the car just left, as the game's does.
        writeVec3(player() + character::PositionX,
                  {at.x + 2.5f * std::sin(heading), at.y - 2.5f * std::cos(heading), at.z});
        heading_ = heading;
        carSpeed_ = 0;
        return;
    }
    std::optional<int> nearest;
    for (int slot = 0; slot < ParkedCars; ++slot) {
        const float reach = distance2d(carPosition(slot), playerPosition());
        // Only parked slots count; a car within 5 units wins only when strictly nearer, so a tie
        // keeps the lower slot.
        if (reach <= ReachToCar &&
            (!nearest || reach < distance2d(carPosition(*nearest), playerPosition())))
            nearest = slot;
    }
    if (!nearest) return;
    memory_.writeInt32(player() + character::Vehicle,
                       static_cast<std::int32_t>(memory_.vehicleRecord(*nearest)));
    memory_.writeInt32(player() + character::InVehicle, flags | 1);
    writeVec3(player() + character::PositionX, carPosition(*nearest));
    carSpeed_ = 0;
}

void GameWorld::hurt(float amount) {
    memory_.writeFloat(player() + character::Health, std::max(0.0f, playerHealth() - amount));
}

void GameWorld::die() {
    memory_.writeFloat(player() + character::Health, 0.0f);
}

void GameWorld::respawn() {
    memory_.writeFloat(player() + character::Health, StartHealth);
}

void GameWorld::hitRemotePlayer() {
    // Falls back to the first remote record when every remote character sits at the origin.
    int victim = character::FirstRemote;
    for (int k = character::FirstRemote; k <= character::LastRemote; ++k) {
        const Vec3 at = characterPosition(k);
        if (at.x != 0.0f || at.y != 0.0f || at.z != 0.0f) {
            victim = k;
            break;
        }
    }
    // 8900 is 100 below the remote health, which fillExchangeCells takes as a victim not yet
    // restored.
    memory_.writeFloat(memory_.characterRecord(victim) + character::Health, HitHealth);
    memory_.writeInt32(cells::AttackSignalCell, HitSignal);
    hitSignalFrames_ = 0;
}

Vec3 GameWorld::playerPosition() const {
    return characterPosition(character::LocalPlayer);
}

float GameWorld::playerHealth() const {
    return characterHealth(character::LocalPlayer);
}

bool GameWorld::inVehicle() const {
    return (cell(player() + character::InVehicle) & 1) != 0;
}

std::optional<int> GameWorld::drivenCar() const {
    if (!inVehicle()) return std::nullopt;
    // Reads the vehicle word as an unsigned 32-bit value before comparing it with record
    // addresses; a pointer to a remote car's record gives no slot.
    const auto address = static_cast<game::GameAddress>(
        static_cast<std::uint32_t>(cell(player() + character::Vehicle)));
    for (int slot = 0; slot < ParkedCars; ++slot)
        if (memory_.vehicleRecord(slot) == address) return slot;
    return std::nullopt;
}

Vec3 GameWorld::carPosition(int slot) const {
    return readVec3(memory_.vehicleRecord(slot) + vehicle::Placement + placement::PositionX);
}

float GameWorld::carHeading(int slot) const {
    const Vec3 forward =
        readVec3(memory_.vehicleRecord(slot) + vehicle::Placement + placement::ForwardX);
    // Inverts writeCarPlacement: a heading of 1.5708 stored forward as about (0, 1), and atan2
    // returns about 1.5708 again.
    return std::atan2(forward.y, forward.x);
}

std::int32_t GameWorld::carModel(int slot) const {
    return cell(memory_.vehicleRecord(slot) + vehicle::ModelWord);
}

Vec3 GameWorld::characterPosition(int record) const {
    return readVec3(memory_.characterRecord(record) + character::PositionX);
}

float GameWorld::characterHealth(int record) const {
    return memory_.readFloat(memory_.characterRecord(record) + character::Health);
}

std::string GameWorld::textLine() const {
    std::string cp1252;
    for (int i = 0; i < game::TextLineCells; ++i) {
        const std::uint16_t code =
            memory_.readCell(memory_.map().TextLineBuffer + 2 * static_cast<game::GameAddress>(i));
        if (code == 0) break;
        // Codes above 0xFF have no single CP1252 byte and become '?': cells 'H', 'i', 0x20AC, 0
        // give "Hi?".
        cp1252 += code <= 0xFF ? static_cast<char>(code) : '?';
    }
    return net::Cp1252ToUtf8(cp1252);
}

// Heading is the angle of the forward vector from the x axis; z is up.
void GameWorld::writeCarPlacement(int slot, Vec3 position, float heading) {
    const auto block = memory_.vehicleRecord(slot) + vehicle::Placement;
    const float c = std::cos(heading);
    const float s = std::sin(heading);
    // Heading 0 gives forward (1, 0, 0) and right (0, -1, 0), the forward vector turned a quarter
    // clockwise seen from above.
    writeVec3(block + placement::RightX, {s, -c, 0.0f});
    writeVec3(block + placement::ForwardX, {c, s, 0.0f});
    writeVec3(block + placement::UpX, {0.0f, 0.0f, 1.0f});
    writeVec3(block + placement::PositionX, position);
}

Vec3 GameWorld::readVec3(game::GameAddress address) const {
    return {memory_.readFloat(address), memory_.readFloat(address + 4),
            memory_.readFloat(address + 8)};
}

void GameWorld::writeVec3(game::GameAddress address, Vec3 value) {
    memory_.writeFloat(address, value.x);
    memory_.writeFloat(address + 4, value.y);
    memory_.writeFloat(address + 8, value.z);
}

} // namespace drovan::gamesim
