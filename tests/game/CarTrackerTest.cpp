#include "game/CarTracker.h"

#include "game/GameLink.h"
#include "support/FakeGameProcess.h"
#include "support/GameScene.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace drovan::test {
namespace {

constexpr auto A = GameScene::CarA;
constexpr auto B = GameScene::CarB;
constexpr std::int32_t ModelA = 90;
constexpr std::int32_t ModelB = 120;

std::int32_t word(platform::GameAddress address) {
    return static_cast<std::int32_t>(address);
}

std::vector<std::byte> bytesOf(std::uint32_t value) {
    std::vector<std::byte> bytes(4);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::byte>(value >> (8 * i));
    return bytes;
}

// A game in progress with the player on foot and two cars, A and B.
class CarTracking : public ::testing::Test {
protected:
    void SetUp() override {
        link.map = scene.map;
        ASSERT_TRUE(link.openProcess(scene.pid));
        scene.beginGame();
        scene.onFoot();
        scene.setModelWord(A, ModelA);
        scene.setModelWord(B, ModelB);
    }

    // The writes of putting back car `car`: its saved model word, then -0.05 into move z.
    std::vector<FakeGameProcess::Write> putBack(platform::GameAddress car, std::int32_t saved) {
        return {{scene.pid, car + 92, bytesOf(static_cast<std::uint32_t>(saved))},
                {scene.pid, car + 128, bytesOf(0xBD4CCCCD)}};
    }
    void expectWrites(const std::vector<FakeGameProcess::Write>& expected) {
        const auto& writes = process.writes();
        ASSERT_EQ(writes.size(), expected.size());
        for (std::size_t i = 0; i < writes.size(); ++i) {
            EXPECT_EQ(writes[i].processId, expected[i].processId) << "write " << i;
            EXPECT_EQ(writes[i].address, expected[i].address) << "write " << i;
            EXPECT_EQ(writes[i].bytes, expected[i].bytes) << "write " << i;
        }
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            tracker.tick();
    }

    FakeGameProcess process;
    GameScene scene{process, 4100};
    game::GameLink link{process};
    game::CarTracker tracker{link};
};

TEST_F(CarTracking, WithNoGameInProgressNothingChanges) {
    scene.inCar(A);
    scene.endGame();
    ticks(3);
    EXPECT_EQ(link.LocalCar, 0);
    EXPECT_EQ(tracker.foundCar(), 0);
    EXPECT_TRUE(process.writes().empty());
}

TEST_F(CarTracking, EnteringACarKeepsItAndItsModelWordAndLeavingItUnchangedWritesNothing) {
    scene.inCar(A);
    tracker.tick();
    EXPECT_EQ(link.LocalCar, word(A));
    EXPECT_EQ(tracker.SavedModelWord(), ModelA);

    scene.onFoot();
    ticks(3);
    EXPECT_EQ(link.LocalCar, word(A)); // the last car driven stays known
    EXPECT_TRUE(process.writes().empty());
}

TEST_F(CarTracking, LeavingACarWhoseModelWordChangedPutsItBackOnce) {
    scene.inCar(A);
    tracker.tick();
    scene.setModelWord(A, ModelA + 1);
    scene.onFoot();

    tracker.tick();
    expectWrites(putBack(A, ModelA));
    EXPECT_EQ(scene.modelWord(A), ModelA);

    process.clearWrites();
    ticks(3);
    EXPECT_TRUE(process.writes().empty());
}

TEST_F(CarTracking, MovingStraightIntoAnotherCarPutsBackTheFirstThenKeepsTheSecond) {
    scene.inCar(A);
    tracker.tick();
    scene.setModelWord(A, ModelA + 1);

    scene.inCar(B);
    tracker.tick();

    expectWrites(putBack(A, ModelA));
    EXPECT_EQ(link.LocalCar, word(B));
    EXPECT_EQ(tracker.SavedModelWord(), ModelB);
}

TEST_F(CarTracking, ReenteringTheSameCarChangesNothing) {
    scene.inCar(A);
    tracker.tick();
    scene.onFoot();
    tracker.tick();
    scene.inCar(A);
    scene.setModelWord(A, ModelA + 5);

    ticks(2);
    EXPECT_EQ(link.LocalCar, word(A));
    EXPECT_EQ(tracker.SavedModelWord(), ModelA); // not read again
    EXPECT_TRUE(process.writes().empty());
}

TEST_F(CarTracking, UsesThePlayerRecordThePointerNamesNow) {
    // The watch has not taken over the new record yet: the tracker follows the pointer cell.
    link.player = game::PlayerAddresses::forRecord(GameScene::Player + 1520);
    scene.inCar(A);
    tracker.tick();
    EXPECT_EQ(link.LocalCar, word(A));
}

TEST_F(CarTracking, AfterTheGameRestartsTheOldCarIsNeverWrittenInTheNewProcess) {
    scene.inCar(A);
    tracker.tick();
    scene.setModelWord(A, ModelA + 1);

    // The game runs again as a new process with other memory at the old car's address.
    GameScene restarted{process, 4200};
    ASSERT_TRUE(link.openProcess(restarted.pid));
    restarted.beginGame();
    restarted.onFoot();
    restarted.setModelWord(A, 7);

    ticks(3);
    EXPECT_EQ(link.LocalCar, word(A)); // kept, as always
    EXPECT_TRUE(process.writes().empty());

    // A car of the new process at the old car's address is tracked and put back as usual.
    restarted.inCar(A);
    tracker.tick();
    EXPECT_EQ(tracker.SavedModelWord(), 7);
    restarted.setModelWord(A, 8);
    restarted.onFoot();
    tracker.tick();
    EXPECT_EQ(restarted.modelWord(A), 7);
    EXPECT_EQ(process.writes().size(), 2u);
}

} // namespace
} // namespace drovan::test
