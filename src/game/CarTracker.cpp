#include "game/CarTracker.h"

namespace drovan::game {

void CarTracker::tick() {
    std::int32_t playerWord = 0;
    if (!link_.readInt32(link_.map.PlayerPointerCell, playerWord) || playerWord == 0) return;
    // The record the pointer names now, which the watch may not have taken over yet.
    const auto player = PlayerAddresses::forRecord(addressOf(playerWord));

    std::int32_t inVehicle = 0;
    link_.readInt32(player.InVehicle, inVehicle);
    if ((inVehicle & CharacterRecord::InVehicleBit) == 0) {
        if (link_.LocalCar > 0) putBack(link_.LocalCar);
        return;
    }

    link_.readInt32(player.Vehicle, foundCar_);
    // A car at the address of one found before a restart of the game is a new car all the same.
    if (foundCar_ == link_.LocalCar && carGeneration_ == link_.processGeneration()) return;
    if (link_.LocalCar > 0) putBack(link_.LocalCar);
    link_.LocalCar = foundCar_;
    carGeneration_ = link_.processGeneration();
    link_.readInt32(VehicleRecord::field(link_.LocalCar, VehicleRecord::ModelWord),
                    SavedModelWord_);
}

void CarTracker::putBack(std::int32_t car) {
    // After a restart of the game LocalCar still names a car of the old process; in the new one
    // that address is somebody else's memory, so nothing is put back there.
    if (carGeneration_ != link_.processGeneration()) return;
    link_.readInt32(VehicleRecord::field(car, VehicleRecord::ModelWord), putBackWord_);
    if (putBackWord_ == SavedModelWord_) return;
    link_.writeInt32(VehicleRecord::field(car, VehicleRecord::ModelWord), SavedModelWord_);
    link_.writeFloatBits(VehicleRecord::field(car, VehicleRecord::MoveZ),
                         VehicleRecord::PutBackMoveZBits);
}

} // namespace drovan::game
