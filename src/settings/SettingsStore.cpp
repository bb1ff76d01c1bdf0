/*
 * Loads the persisted options at start-up from the settings and locations profiles: hotkey
 * interval, feedback switch, game release, warp locations and shortcuts. Every step runs inside
 * attempt, so an exception skips only that step and loading goes on. Warp locations are read
 * before shortcuts because a kind-2 shortcut copies its description from the warp list by index.
 * Lists are sized from their stored count first, so entry n - 1 always matches the keys numbered n
 * even when a read fails.
 */
#include "settings/SettingsStore.h"

#include "settings/ProfileFiles.h"
#include "settings/SettingsFields.h"

#include <algorithm>
#include <string>

namespace drovan::settings {

namespace {

constexpr std::string_view MainSection = "Main";
constexpr std::string_view ShortcutsSection = "Shortcuts";
constexpr std::string_view WarpSection = "WarpLocs";

constexpr std::size_t IntervalCapacity = 5;
constexpr std::size_t FeedbackCapacity = 2;
constexpr std::size_t ReleaseCapacity = 10;
constexpr std::size_t CountCapacity = 4; // so a count is at most 999
constexpr std::size_t TextCapacity = 255;

// Used when a Shortcut key is absent: flag off, key "(None)", modifier 0, value4 0, kind 1, index
// 0, value7 17, text8 "0". With only eight fields, field 9 reads back as the last one, "0".
constexpr std::string_view DefaultShortcut = "0,(None),0,0,1,0,17,0";

// A failing statement is passed over and the next one runs: one bad key must not cost the rest.
template <typename Statement> void attempt(Statement&& statement) noexcept {
    // catch (...) takes every exception type and rethrows none, which keeps the noexcept callers
    // from terminating.
    try {
        statement();
    } catch (...) {
    }
}

// numbered("Desc", 3) gives "Desc3".
std::string numbered(std::string_view stem, int n) {
    return std::string(stem) + std::to_string(n);
}

} // namespace

void SettingsStore::LoadSettings() noexcept {
    // LoadingSettings is set only around the interval, feedback and release reads, covering the
    // selectRelease_ call that raises the release list's handler. Clearing it is a separate step,
    // so it is cleared even if readRelease throws.
    attempt([&] { state_.LoadingSettings = true; });
    attempt([&] { readInterval(); });
    attempt([&] { readFeedback(); });
    attempt([&] { readRelease(); });
    attempt([&] { state_.LoadingSettings = false; });
    attempt([&] { readWarpLocations(); });
    attempt([&] { readShortcuts(); });
}

void SettingsStore::readInterval() {
    // Only whole digits take effect; anything else leaves the interval as it was.
    const std::string text =
        TrimAtNul(profile_.read(SettingsFile, MainSection, "Interval", "100", IntervalCapacity));
    if (text.empty()) return;
    const auto value = ParseCount(text);
    if (!value) return;
    // Clamped to 10..500 ms: "5" gives 10 and "900" gives 500.
    state_.HotkeyInterval =
        std::clamp(static_cast<std::uint32_t>(*value), MinHotkeyInterval, MaxHotkeyInterval);
}

void SettingsStore::readFeedback() {
    // Only "1" after trimming turns feedback on. A missing key reads "1", so feedback starts on.
    state_.Feedback = TrimAtNul(profile_.read(SettingsFile, MainSection, "Feedback", "1",
                                              FeedbackCapacity)) == "1";
}

void SettingsStore::readRelease() {
    const std::string release =
        TrimAtNul(profile_.read(SettingsFile, MainSection, "GTA3Version", "v1.0", ReleaseCapacity));
    // Any other text, empty included, selects nothing and leaves the current selection.
    if (release == "v1.0")
        selectRelease_(0);
    else if (release == "v1.1")
        selectRelease_(1);
}

void SettingsStore::readWarpLocations() {
    const std::int16_t count = CountOrZero(
        TrimAtNul(profile_.read(LocationsFile, WarpSection, "Count", "0", CountCapacity)));
    // A missing, empty or non-numeric count gives 0 and leaves the list as it was.
    if (count <= 0) return;
    // A location whose reads fail keeps its default fields, with flag false, even though the key's
    // own default is "1".
    warpLocations_.assign(static_cast<std::size_t>(count), WarpLocation{});
    for (int n = 1; n <= count; ++n) {
        WarpLocation& location = warpLocations_[static_cast<std::size_t>(n - 1)];
        attempt([&] {
            location.flag = TrimAtNul(profile_.read(LocationsFile, WarpSection, numbered("F", n),
                                                    "1", FeedbackCapacity)) == "1";
        });
        attempt([&] {
            location.description = TrimAtNul(profile_.read(
                LocationsFile, WarpSection, numbered("Desc", n), "New Location", TextCapacity));
        });
        attempt([&] {
            location.data = TrimAtNul(
                profile_.read(LocationsFile, WarpSection, numbered("H", n), "", TextCapacity));
        });
        // Appended, so data is H followed by L. If the H read throws, data holds only the L text.
        attempt([&] {
            location.data += TrimAtNul(
                profile_.read(LocationsFile, WarpSection, numbered("L", n), "", TextCapacity));
        });
    }
}

void SettingsStore::readShortcuts() {
    const std::int16_t count = CountOrZero(TrimAtNul(
        profile_.read(SettingsFile, ShortcutsSection, "ShortcutCount", "0", CountCapacity)));
    if (count < 1) return;
    shortcuts_.assign(static_cast<std::size_t>(count), ShortcutEntry{});
    for (int n = 1; n <= count; ++n)
        attempt([&] { shortcuts_[static_cast<std::size_t>(n - 1)] = readShortcut(n); });
}

ShortcutEntry SettingsStore::readShortcut(int n) const {
    const std::string record = TrimAtNul(profile_.read(
        SettingsFile, ShortcutsSection, numbered("Shortcut", n), DefaultShortcut, TextCapacity));
    const auto field = [&](int position) { return GetField(record, position, ','); };

    ShortcutEntry entry;
    entry.flag = field(1) == "1";
    entry.keyName = field(2);
    // Numeric fields that do not convert become 0, so an empty or "x" field 3 gives modifier 0.
    entry.modifier = CountOrZero(field(3));
    entry.value4 = CountOrZero(field(4));
    entry.kind = CountOrZero(field(5));
    entry.index = CountOrZero(field(6));
    entry.value7 = CountOrZero(field(7));
    entry.text8 = field(8);
    entry.text9 = field(9);
    // An index outside the warp list leaves the description empty.
    if (entry.kind == 2 && entry.index >= 0 &&
        static_cast<std::size_t>(entry.index) < warpLocations_.size())
        entry.description = warpLocations_[static_cast<std::size_t>(entry.index)].description;
    return entry;
}

} // namespace drovan::settings
