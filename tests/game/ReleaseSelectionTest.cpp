/*
 * Checks how the console picks the game's memory map from the release text in its settings and
 * from a user's pick. Each case may store a text, starts the console with a game window and player
 * record, waits 6 s so the watch has opened the game, then may pick a list entry. It then compares
 * two addresses of the map, the release texts written to the settings, and the notice and timers:
 * only a user's pick shows the notice and stops all three timers, after which the title no longer
 * changes. A plain test pins the layout offsets of the player record and the addresses of both
 * maps.
 */
#include "support/ConsoleFixture.h"
#include "support/GameScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace drovan::test {
namespace {

using game::GameRelease;
using game::MemoryMap;

// The notice is compared as exact text.
const std::string Notice = "Changes will take effect by the next start of console";

struct ReleaseCase {
    std::string name;
    std::optional<std::string> stored; // the release in the settings file at start
    int userPick;                      // the entry the user clicks after start, -1 for none
    bool writeFails;
    MemoryMap map;                        // afterwards
    std::vector<std::string> storedTexts; // every release text written to the settings file
    bool userChoice;                      // the notice shown and the game timers stopped
};

// A value-initialised map, what the link holds when no release is selected.
const MemoryMap none{};
const MemoryMap v10 = MemoryMap::forRelease(GameRelease::v1_0);
const MemoryMap v11 = MemoryMap::forRelease(GameRelease::v1_1);

class ReleaseChoice : public ConsoleFixture, public ::testing::WithParamInterface<ReleaseCase> {
protected:
    std::vector<std::string> storedTexts() const {
        std::vector<std::string> texts;
        for (const auto& write : fakes.profile.writes())
            if (write.section == "Main" && write.key == "GTA3Version") texts.push_back(write.value);
        return texts;
    }
};

TEST_P(ReleaseChoice, SwitchesTheMapStoresTheTextAndFreezesTheWatchOnlyForTheUser) {
    const auto& param = GetParam();
    // With no stored text, the settings hold no release key at start.
    if (param.stored) fakes.profile.set("settings.ini", "Main", "GTA3Version", *param.stored);
    fakes.profile.failWrites(param.writeFails);
    GameScene game{fakes.game, 4100};
    game.showWindow();
    game.beginGame();
    start();
    fakes.loop.advance(6000); // the watch has opened the game and follows the player
    ASSERT_TRUE(console.timers().tmrFindCar->running());

    if (param.userPick >= 0) console.selectRelease(param.userPick);

    EXPECT_EQ(console.link().map.PlayerPointerCell, param.map.PlayerPointerCell);
    EXPECT_EQ(console.link().map.TextLineBuffer, param.map.TextLineBuffer);
    // When writes fail, the stored texts are not compared.
    if (!param.writeFails) {
        EXPECT_EQ(storedTexts(), param.storedTexts);
    }

    const auto& messages = fakes.dialogs.messages();
    auto& timers = console.timers();
    if (param.userChoice) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, Notice);
        EXPECT_EQ(messages[0].title, "GTA3:Drovan");
        EXPECT_FALSE(timers.tmrConsole->enabled());
        EXPECT_FALSE(timers.tmrFindCar->enabled());
        EXPECT_FALSE(timers.tmrHook->enabled());
        // The title is captured, then the game window closes; five seconds later the title must
        // still be the same, since the watch timer stays off.
        const auto title = window().title;
        game.closeWindow();
        fakes.loop.advance(5000);
        EXPECT_EQ(window().title, title); // no watch until the next start
    } else {
        EXPECT_TRUE(messages.empty());
        // Without a user pick there is no notice and the watch keeps ticking.
        EXPECT_TRUE(timers.tmrHook->running());
    }
}

// A known stored text is written back at start, as is v1.0 when nothing is stored; an unknown text
// selects no map and writes nothing, so a later pick of entry 0 writes v1.0 once.
INSTANTIATE_TEST_SUITE_P(
    Release, ReleaseChoice,
    ::testing::Values(
        ReleaseCase{"StoredV11AtStart", "v1.1", -1, false, v11, {"v1.1"}, false},
        ReleaseCase{"NothingStoredMeansV10", std::nullopt, -1, false, v10, {"v1.0"}, false},
        ReleaseCase{"UnknownStoredTextSelectsNothing", "v2.0", -1, false, none, {}, false},
        ReleaseCase{"UserPicksV11", "v1.0", 1, false, v11, {"v1.0", "v1.1"}, true},
        ReleaseCase{"UserPicksAfterNothingWasSelected", "v2.0", 0, false, v10, {"v1.0"}, true},
        ReleaseCase{"AFailedStoreStillSwitches", "v1.0", 1, true, v11, {}, true}),
    [](const auto& test) { return test.param.name; });

TEST(MemoryMap, RecordsLie1520BytesApartFromThePlayersRecord) {
    const auto player = game::PlayerAddresses::forRecord(0x01000000);
    EXPECT_EQ(player.record(1), 0x01000000u + 1520); // the remote player with id 0
    // The relay record's offset, 54720, is a whole multiple of the 1520-byte stride (36 × 1520).
    EXPECT_EQ(player.record(game::CharacterRecord::RelayRecord), 0x01000000u + 54720);
    EXPECT_EQ(player.InVehicle, 0x01000000u + 788);
    EXPECT_EQ(game::VehicleRecord::Placement + game::PlacementBlock::PositionX, 52u);
    EXPECT_EQ(v10.PlayerPointerCell, 0x9412F0u);
    EXPECT_EQ(v11.PlayerPointerCell, 0x6FB1C8u);
    EXPECT_EQ(v10.TextLineBuffer, 0x86B888u);
    EXPECT_EQ(v11.TextLineBuffer, 0x86B838u);
    EXPECT_EQ(game::addressOf(-8), 0xFFFFFFF8u); // a 32-bit word names an address below 4 GiB
}

} // namespace
} // namespace drovan::test
