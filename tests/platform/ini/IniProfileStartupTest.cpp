#include "TempDirectory.h"
#include "app/Console.h"
#include "platform/ini/IniProfileStore.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace drovan::test {
namespace {

// The console's start-up on the real profile files, as a new user meets it.
class IniProfileStartup : public ::testing::Test {
protected:
    // One start of the console on fresh fakes and the profile directory of this test.
    struct Run {
        explicit Run(const std::filesystem::path& directory) : profile(directory) {}
        FakePlatform fakes;
        platform::ini::IniProfileStore profile;
        platform::Platform ports{fakes.loop, fakes.game,     fakes.socket,   fakes.dialogs,
                                 profile,    fakes.keyboard, fakes.internet, fakes.shell};
        app::Console console{ports, fakes.host};
    };

    TempDirectory temp;
    std::filesystem::path directory = temp.path() / ".config" / "drovan";
};

TEST_F(IniProfileStartup, TheFirstStartStoresV10AndALaterChoiceHoldsForTheNextStart) {
    {
        Run first(directory);
        first.console.start("");
        EXPECT_EQ(first.console.window().cboGTAVersion.selected, 0);
        EXPECT_EQ(readBytes(directory / "settings.ini"), "[Main]\nGTA3Version=v1.0\n");

        first.console.selectRelease(1);
        EXPECT_EQ(readBytes(directory / "settings.ini"), "[Main]\nGTA3Version=v1.1\n");
    }
    Run next(directory);
    next.console.start("");
    EXPECT_EQ(next.console.window().cboGTAVersion.selected, 1);
    EXPECT_TRUE(next.fakes.dialogs.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(directory / "locations.ini")); // only read, never written
}

} // namespace
} // namespace drovan::test
