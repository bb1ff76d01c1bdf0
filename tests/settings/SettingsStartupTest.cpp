/*
 * Starts a console on fake platform ports and checks what startup does with the stored settings.
 * It checks which release the version box selects, which memory map the game link uses, what is
 * written back to the profile, and how the stored interval becomes the hotkey timer's period.
 * ConsoleFixture supplies the fakes, the console and start(); tests that need more than one
 * startup build their own FakePlatform and Console.
 */
#include "settings/ProfileFiles.h"
#include "support/ConsoleFixture.h"

#include <gtest/gtest.h>

namespace drovan::test {
namespace {

using game::GameRelease;
using game::MemoryMap;

class SettingsAtStartup : public ConsoleFixture {
protected:
    void store(std::string_view key, std::string_view value) {
        fakes.profile.set(settings::SettingsFile, "Main", key, value);
    }
    // Compares two cells as a sign of which release's map is in use; a default-constructed
    // MemoryMap means no release.
    void expectMap(const MemoryMap& expected) {
        EXPECT_EQ(console.link().map.PlayerPointerCell, expected.PlayerPointerCell);
        EXPECT_EQ(console.link().map.TextLineBuffer, expected.TextLineBuffer);
    }
    // Every write so far as "file|section|key=value".
    std::vector<std::string> writes() const {
        std::vector<std::string> lines;
        for (const auto& w : fakes.profile.writes())
            lines.push_back(w.file + "|" + w.section + "|" + w.key + "=" + w.value);
        return lines;
    }
    static std::vector<std::string> releaseWrite(const char* value) {
        return {"settings.ini|Main|GTA3Version=" + std::string(value)};
    }
};

TEST_F(SettingsAtStartup, AFirstStartSelectsV10AndStoresIt) {
    start();

    // Entry 0 is v1.0: with nothing stored, it is selected and written back, and that is the only
    // write.
    EXPECT_EQ(window().cboGTAVersion.selected, 0);
    expectMap(MemoryMap::forRelease(GameRelease::v1_0));
    EXPECT_EQ(writes(), releaseWrite("v1.0"));
    EXPECT_TRUE(fakes.dialogs.messages().empty());
    EXPECT_FALSE(console.state().LoadingSettings);
    EXPECT_TRUE(console.state().Feedback);
    EXPECT_TRUE(console.timers().tmrHook->running());
    EXPECT_EQ(console.timers().tmrConsole->interval(), 100u);
}

TEST_F(SettingsAtStartup, AStoredV11IsSelectedAndWrittenBackUnchanged) {
    store("GTA3Version", "v1.1");
    start();

    EXPECT_EQ(window().cboGTAVersion.selected, 1);
    expectMap(MemoryMap::forRelease(GameRelease::v1_1));
    EXPECT_EQ(writes(), releaseWrite("v1.1"));
    EXPECT_TRUE(fakes.dialogs.messages().empty());
    EXPECT_TRUE(console.timers().tmrHook->running());
}

TEST_F(SettingsAtStartup, AnUnknownReleaseSelectsNothingAndWritesNothing) {
    store("GTA3Version", "V1.0");
    start();

    // Case counts: "V1.0" selects nothing, the map stays empty, and the stored text is left
    // untouched.
    EXPECT_EQ(window().cboGTAVersion.selected, -1);
    EXPECT_EQ(window().cboGTAVersion.text(), "v1.1"); // what the box shows until a choice
    expectMap(MemoryMap{});
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(fakes.profile.get(settings::SettingsFile, "Main", "GTA3Version"), "V1.0");
}

TEST_F(SettingsAtStartup, TheStoredIntervalBecomesTheHotkeyLoopPeriod) {
    const struct {
        const char* stored;
        std::uint32_t period;
    } cases[] = {{"250", 250}, {"0", 10}, {"2000", 500}, {"abc", 100}};
    for (const auto& c : cases) {
        // Each case builds its own platform and console, so no startup sees another case's
        // profile.
        FakePlatform local;
        local.profile.set(settings::SettingsFile, "Main", "Interval", c.stored);
        app::Console fresh(local.ports, local.host);
        fresh.start("");
        EXPECT_EQ(fresh.timers().tmrConsole->interval(), c.period) << '"' << c.stored << '"';
        EXPECT_EQ(fresh.state().HotkeyInterval, c.period) << '"' << c.stored << '"';
        EXPECT_FALSE(fresh.timers().tmrConsole->enabled()); // the game watch starts it
    }
}

TEST_F(SettingsAtStartup, TheUsersLaterChoiceIsStoredForTheNextStart) {
    start();
    console.selectRelease(1);

    EXPECT_EQ(fakes.profile.get(settings::SettingsFile, "Main", "GTA3Version"), "v1.1");
    expectMap(MemoryMap::forRelease(GameRelease::v1_1));

    FakePlatform next;
    // Copying the profile carries the stored choice into a second startup, as a restart would.
    next.profile = fakes.profile;
    app::Console restarted(next.ports, next.host);
    restarted.start("");
    EXPECT_EQ(restarted.window().cboGTAVersion.selected, 1);
}

TEST_F(SettingsAtStartup, AFailedReleaseWriteLetsTheSelectionStand) {
    // With every profile write failing, startup still keeps the selection and its map, and still
    // runs the hook timer.
    fakes.profile.failWrites(true);
    start();

    EXPECT_EQ(window().cboGTAVersion.selected, 0);
    expectMap(MemoryMap::forRelease(GameRelease::v1_0));
    EXPECT_TRUE(console.timers().tmrHook->running());
}

} // namespace
} // namespace drovan::test
