/*
 * Exercises SettingsStore::LoadSettings against an in-memory profile that records every read and
 * can throw for chosen keys. Loading reads the main settings, then the warp locations, then the
 * shortcuts. It fills the shared ConsoleState, calls back with the release entry to select, and
 * keeps the warp and shortcut lists for later queries. The tests pin the read order, defaults and
 * capacities, how values are cut, trimmed and converted, and that a failing read or a throwing
 * callback costs only its own step.
 */
#include "settings/SettingsStore.h"

#include "settings/ProfileFiles.h"
#include "support/MemoryProfileStore.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace drovan::settings {
namespace {

using test::MemoryProfileStore;

// The in-memory profile, which also notes every read and can fail chosen keys.
class RecordingProfile final : public platform::ProfileStore {
public:
    struct Read {
        std::string file, section, key, defaultValue;
        std::size_t capacity;
        bool operator==(const Read&) const = default;
    };

    std::string read(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view defaultValue, std::size_t capacity) override {
        // The read is noted before the failure check, so a failing key still shows in reads.
        reads.push_back({std::string(file), std::string(section), std::string(key),
                         std::string(defaultValue), capacity});
        if (failingKeys.count(std::string(key))) throw std::runtime_error("unreadable");
        return values.read(file, section, key, defaultValue, capacity);
    }
    bool write(std::string_view file, std::string_view section, std::string_view key,
               std::string_view value) override {
        return values.write(file, section, key, value);
    }

    MemoryProfileStore values;
    std::set<std::string> failingKeys;
    std::vector<Read> reads;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    // Each helper stores into the section its group of keys lives in: Main and Shortcuts in the
    // settings file, WarpLocs in the locations file.
    void main(std::string_view key, std::string_view value) {
        profile.values.set(SettingsFile, "Main", key, value);
    }
    void warp(std::string_view key, std::string_view value) {
        profile.values.set(LocationsFile, "WarpLocs", key, value);
    }
    void shortcut(std::string_view key, std::string_view value) {
        profile.values.set(SettingsFile, "Shortcuts", key, value);
    }

    void load() { store.LoadSettings(); }

    RecordingProfile profile;
    app::ConsoleState state;
    std::vector<int> selections;       // entries selected, in order
    std::vector<bool> loadingAtSelect; // LoadingSettings as each selection saw it
    std::function<void(int)> onSelect = [](int) {};
    // Declared after everything it refers to, so profile, state and the recorders exist when the
    // store is built. The callback records the entry and the LoadingSettings value of that moment,
    // then forwards to onSelect, which a test may replace with one that throws.
    SettingsStore store{profile, state, [this](int entry) {
                            selections.push_back(entry);
                            loadingAtSelect.push_back(state.LoadingSettings);
                            onSelect(entry);
                        }};
};

TEST_F(SettingsStoreTest, WithNoFilesTheDefaultsApply) {
    load();

    EXPECT_TRUE(state.Feedback);
    EXPECT_EQ(selections, std::vector<int>{0});
    // The callback runs while LoadingSettings is still raised; the flag is lowered once loading
    // ends.
    EXPECT_EQ(loadingAtSelect, std::vector<bool>{true});
    EXPECT_FALSE(state.LoadingSettings);
    EXPECT_EQ(state.HotkeyInterval, 100u);
    EXPECT_TRUE(store.warpLocations().empty());
    EXPECT_TRUE(store.shortcuts().empty());
}

TEST_F(SettingsStoreTest, ReadsEveryKeyInOrderWithItsDefaultAndCapacity) {
    warp("Count", "2");
    shortcut("ShortcutCount", "1");
    load();

    using R = RecordingProfile::Read;
    const std::string s(SettingsFile), l(LocationsFile);
    // A capacity is one more than the characters kept: Interval with 5 keeps four. Each warp
    // location reads F, Desc, H and L under its number, and the reads end at Shortcut1 because
    // ShortcutCount is 1.
    const std::vector<R> expected{
        {s, "Main", "Interval", "100", 5},
        {s, "Main", "Feedback", "1", 2},
        {s, "Main", "GTA3Version", "v1.0", 10},
        {l, "WarpLocs", "Count", "0", 4},
        {l, "WarpLocs", "F1", "1", 2},
        {l, "WarpLocs", "Desc1", "New Location", 255},
        {l, "WarpLocs", "H1", "", 255},
        {l, "WarpLocs", "L1", "", 255},
        {l, "WarpLocs", "F2", "1", 2},
        {l, "WarpLocs", "Desc2", "New Location", 255},
        {l, "WarpLocs", "H2", "", 255},
        {l, "WarpLocs", "L2", "", 255},
        {s, "Shortcuts", "ShortcutCount", "0", 4},
        {s, "Shortcuts", "Shortcut1", "0,(None),0,0,1,0,17,0", 255},
    };
    EXPECT_EQ(profile.reads, expected);
}

// Matching is exact and case-sensitive after cutting to nine characters and trimming blanks, so "
// v1.1 " selects entry 1 while "v1.10" selects nothing.
TEST_F(SettingsStoreTest, OnlyTheExactReleaseTextsSelectAnEntry) {
    const struct {
        const char* stored;
        std::vector<int> selections;
    } cases[] =
        {
            {"v1.0", {0}},        {"v1.1", {1}}, {"  v1.1 ", {1}}, {"V1.0", {}},
            {"V1.1", {}},         {"v1.2", {}},  {"", {}},         {"v1.10", {}},
            {"v1.0abcdefgh", {}}, // cut to "v1.0abcde"
            {"v1.1     x", {1}},  // cut to nine characters, the blanks then trimmed
        };
    for (const auto& c : cases) {
        RecordingProfile local;
        local.values.set(SettingsFile, "Main", "GTA3Version", c.stored);
        std::vector<int> picked;
        SettingsStore(local, state, [&](int entry) { picked.push_back(entry); }).LoadSettings();
        EXPECT_EQ(picked, c.selections) << '"' << c.stored << '"';
    }
}

// Values are cut to four characters and trimmed, then clamped: "9" rises to 10 and "9999" falls to
// 500. Text that is not a plain number, empty text included, leaves the default of 100.
TEST_F(SettingsStoreTest, IntervalSetsTheHotkeyLoopWithinTenTo500Milliseconds) {
    const struct {
        const char* stored;
        std::uint32_t interval;
    } cases[] = {
        {"250", 250}, {"10", 10},    {"500", 500},   {"0", 10},   {"9", 10},
        {"501", 500}, {"9999", 500}, {"12345", 500}, // cut to "1234"
        {" 42 ", 42}, {"", 100},     {"abc", 100},   {"-5", 100}, {"4x", 100},
    };
    for (const auto& c : cases) {
        RecordingProfile local;
        local.values.set(SettingsFile, "Main", "Interval", c.stored);
        app::ConsoleState fresh;
        SettingsStore(local, fresh, [](int) {}).LoadSettings();
        EXPECT_EQ(fresh.HotkeyInterval, c.interval) << '"' << c.stored << '"';
    }
}

// Capacity 2 keeps one character, so "10" is read as "1" and turns Feedback on, while "yes" is
// read as "y".
TEST_F(SettingsStoreTest, FeedbackIsOnExactlyWhenTheValueIsOne) {
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true}, {"0", false}, {"yes", false}, {"", false}, {"10", true}};
    for (const auto& c : cases) {
        RecordingProfile local;
        local.values.set(SettingsFile, "Main", "Feedback", c.stored);
        app::ConsoleState fresh;
        SettingsStore(local, fresh, [](int) {}).LoadSettings();
        EXPECT_EQ(fresh.Feedback, c.on) << '"' << c.stored << '"';
    }
}

TEST_F(SettingsStoreTest, WarpLocationsWithoutKeysTakeTheirDefaults) {
    warp("Count", "2");
    load();

    ASSERT_EQ(store.warpLocations().size(), 2u);
    for (const auto& location : store.warpLocations()) {
        EXPECT_TRUE(location.flag);
        EXPECT_EQ(location.description, "New Location");
        EXPECT_EQ(location.data, "");
    }
}

TEST_F(SettingsStoreTest, WarpLocationFieldsComeFromTheirNumberedKeys) {
    warp("Count", "2");
    warp("F1", "0");
    warp("Desc1", " Airport ");
    warp("H1", "AB");
    warp("L1", "CD");
    warp("F2", "1");
    warp("Desc2", "Docks");
    warp("L2", "only low");
    load();

    ASSERT_EQ(store.warpLocations().size(), 2u);
    const auto& first = store.warpLocations()[0];
    EXPECT_FALSE(first.flag);
    // The description is trimmed, while H and L are joined in that order: "AB" and "CD" give
    // "ABCD", and a missing H leaves only the L text.
    EXPECT_EQ(first.description, "Airport");
    EXPECT_EQ(first.data, "ABCD");
    const auto& second = store.warpLocations()[1];
    EXPECT_TRUE(second.flag);
    EXPECT_EQ(second.description, "Docks");
    EXPECT_EQ(second.data, "only low");
}

// Capacity 4 keeps three characters, so "1234" gives 123 entries; the same text drives both
// counts, so they match in every case.
TEST_F(SettingsStoreTest, CountsAreCutByCapacityAndNonNumbersCountNothing) {
    const struct {
        const char* stored;
        std::size_t warps;
    } cases[] = {{"1234", 123}, {"999", 999}, {"0", 0}, {"", 0}, {"-1", 0}, {"abc", 0}, {"3x", 0}};
    for (const auto& c : cases) {
        RecordingProfile local;
        local.values.set(LocationsFile, "WarpLocs", "Count", c.stored);
        local.values.set(SettingsFile, "Shortcuts", "ShortcutCount", c.stored);
        SettingsStore loaded(local, state, [](int) {});
        loaded.LoadSettings();
        EXPECT_EQ(loaded.warpLocations().size(), c.warps) << '"' << c.stored << '"';
        EXPECT_EQ(loaded.shortcuts().size(), c.warps) << '"' << c.stored << '"';
    }
}

// The default record "0,(None),0,0,1,0,17,0" maps in order onto flag, key name, modifier, value4,
// kind, index and value7, then text8.
TEST_F(SettingsStoreTest, AMissingShortcutTakesTheDefaultRecord) {
    shortcut("ShortcutCount", "1");
    load();

    ASSERT_EQ(store.shortcuts().size(), 1u);
    const auto& entry = store.shortcuts()[0];
    EXPECT_FALSE(entry.flag);
    EXPECT_EQ(entry.keyName, "(None)");
    EXPECT_EQ(entry.modifier, 0);
    EXPECT_EQ(entry.value4, 0);
    EXPECT_EQ(entry.kind, 1);
    EXPECT_EQ(entry.index, 0);
    EXPECT_EQ(entry.value7, 17);
    EXPECT_EQ(entry.text8, "0");
    EXPECT_EQ(entry.text9, "0"); // the default has eight fields: position 9 gives the last
    EXPECT_EQ(entry.description, "");
}

struct Kind2Case {
    const char* record;
    const char* description; // expected
    std::int16_t index;
};

class Kind2Shortcut : public SettingsStoreTest, public ::testing::WithParamInterface<Kind2Case> {};

// The 0-based index takes a warp description only when it is below the warp count; with two warps,
// the indexes 2 and 5 give an empty description.
TEST_P(Kind2Shortcut, TakesItsDescriptionFromTheWarpListWhenTheIndexIsInside) {
    warp("Count", "2");
    warp("Desc1", "Airport");
    warp("Desc2", "Docks");
    shortcut("ShortcutCount", "1");
    shortcut("Shortcut1", GetParam().record);
    load();

    ASSERT_EQ(store.shortcuts().size(), 1u);
    const auto& entry = store.shortcuts()[0];
    EXPECT_TRUE(entry.flag);
    EXPECT_EQ(entry.keyName, "F5");
    EXPECT_EQ(entry.modifier, 17);
    EXPECT_EQ(entry.value4, 116);
    EXPECT_EQ(entry.kind, 2);
    EXPECT_EQ(entry.index, GetParam().index);
    EXPECT_EQ(entry.description, GetParam().description);
    EXPECT_EQ(entry.value7, 17);
    EXPECT_EQ(entry.text8, "x");
    EXPECT_EQ(entry.text9, "y");
}

INSTANTIATE_TEST_SUITE_P(Records, Kind2Shortcut,
                         ::testing::Values(Kind2Case{"1,F5,17,116,2,0,17,x,y", "Airport", 0},
                                           Kind2Case{"1,F5,17,116,2,1,17,x,y", "Docks", 1},
                                           Kind2Case{"1,F5,17,116,2,5,17,x,y", "", 5},
                                           Kind2Case{"1,F5,17,116,2,2,17,x,y", "", 2},
                                           // "-1" does not convert, so the index stays 0
                                           Kind2Case{"1,F5,17,116,2,-1,17,x,y", "Airport", 0}));

// Fields keep their blanks, so " F5" stays as read and " 17" converts to nothing. 99999 overflows
// 16 bits, and "abc" also leaves 0.
TEST_F(SettingsStoreTest, ShortcutNumbersThatDoNotConvertStayZeroAndFieldsAreNotTrimmed) {
    warp("Count", "1");
    shortcut("ShortcutCount", "2");
    shortcut("Shortcut1", "1, F5, 17,99999,1,0,abc, x ,y,z");
    shortcut("Shortcut2", "only");
    load();

    ASSERT_EQ(store.shortcuts().size(), 2u);
    const auto& first = store.shortcuts()[0];
    EXPECT_TRUE(first.flag);
    EXPECT_EQ(first.keyName, " F5");
    EXPECT_EQ(first.modifier, 0);
    EXPECT_EQ(first.value4, 0);
    EXPECT_EQ(first.kind, 1);
    EXPECT_EQ(first.value7, 0);
    EXPECT_EQ(first.text8, " x ");
    EXPECT_EQ(first.text9, "y");
    EXPECT_EQ(first.description, ""); // kind 1 names no list this console holds

    const auto& second = store.shortcuts()[1]; // no delimiter: every position is the whole text
    // Flag and kind both read "only", which is no number, so they keep their zero values.
    EXPECT_FALSE(second.flag);
    EXPECT_EQ(second.keyName, "only");
    EXPECT_EQ(second.kind, 0);
    EXPECT_EQ(second.text9, "only");
}

// A count of 0 or empty ends loading at the ShortcutCount read, so Shortcut1 is never read
// although it is stored.
TEST_F(SettingsStoreTest, NoShortcutCountEndsLoadingButKeepsTheWarpLocations) {
    for (const char* count : {"0", ""}) {
        RecordingProfile local;
        local.values.set(LocationsFile, "WarpLocs", "Count", "1");
        local.values.set(SettingsFile, "Shortcuts", "ShortcutCount", count);
        local.values.set(SettingsFile, "Shortcuts", "Shortcut1", "1,F5,17,116,2,0,17,x,y");
        SettingsStore loaded(local, state, [](int) {});
        loaded.LoadSettings();
        EXPECT_EQ(loaded.warpLocations().size(), 1u) << '"' << count << '"';
        EXPECT_TRUE(loaded.shortcuts().empty()) << '"' << count << '"';
        EXPECT_EQ(local.reads.back().key, "ShortcutCount");
    }
}

TEST_F(SettingsStoreTest, AFailingStepIsSkippedAndLoadingGoesOn) {
    warp("Count", "1");
    warp("H1", "AB");
    warp("L1", "CD");
    shortcut("ShortcutCount", "2");
    shortcut("Shortcut2", "1,F6,18,0,2,0,0,a,b");
    profile.failingKeys = {"Feedback", "Desc1", "Shortcut1"};
    // With Feedback, Desc1 and Shortcut1 throwing on read, and the callback throwing too,
    // LoadSettings must absorb each failure and carry on.
    onSelect = [](int) { throw std::runtime_error("selection failed"); };

    EXPECT_NO_THROW(load());

    EXPECT_FALSE(state.Feedback); // stays off
    EXPECT_EQ(selections, std::vector<int>{0});
    EXPECT_FALSE(state.LoadingSettings); // lowered although the selection failed
    ASSERT_EQ(store.warpLocations().size(), 1u);
    // The failed Desc1 leaves an empty description, not the default, while H1 and L1 of the same
    // location are still read.
    EXPECT_EQ(store.warpLocations()[0].description, "");
    EXPECT_EQ(store.warpLocations()[0].data, "ABCD");
    ASSERT_EQ(store.shortcuts().size(), 2u);
    EXPECT_EQ(store.shortcuts()[0].keyName, ""); // the failed one stays empty
    EXPECT_EQ(store.shortcuts()[1].keyName, "F6");
    // Shortcut2 is kind 2 with index 0, so it takes warp 1's description, which is empty because
    // Desc1 failed.
    EXPECT_EQ(store.shortcuts()[1].description, "");
}

} // namespace
} // namespace drovan::settings
