// The keyboard of the whole X display through the Linux adapter. Keys are pressed with xdotool
// (XTEST), as a person at the game would press them, whichever window has the focus.
#include "TestProcesses.h"
#include "platform/linux/X11Keyboard.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace drovan {
namespace {

using platform::X11Keyboard;

// xdotool's exit status, 127 when it cannot be run.
int xdotool(const char* action, const char* key) {
    return test::exitStatusOf([&] {
        ::execlp("xdotool", "xdotool", action, key, static_cast<char*>(nullptr));
        return 127;
    });
}

struct Key {
    int virtualKey;
    const char* keysym;
};

void PrintTo(const Key& key, std::ostream* out) {
    *out << key.keysym;
}

class X11KeyboardTest : public ::testing::TestWithParam<Key> {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
    }
    void TearDown() override {
        if (pressed_) xdotool("keyup", GetParam().keysym);
    }

    X11Keyboard keyboard{std::chrono::milliseconds(0)};
    bool pressed_ = false;
};

TEST_P(X11KeyboardTest, SeesTheKeyDownUntilItIsReleased) {
    const Key key = GetParam();
    EXPECT_EQ(keyboard.keyState(key.virtualKey), 0);

    const int status = xdotool("keydown", key.keysym);
    if (status == 127) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(status, 0);
    pressed_ = true;
    EXPECT_TRUE(test::waitUntil([&] { return keyboard.keyState(key.virtualKey) != 0; }));
    // The "down" bit of the game's platform.
    EXPECT_EQ(static_cast<std::uint16_t>(keyboard.keyState(key.virtualKey)), 0x8000);

    ASSERT_EQ(xdotool("keyup", key.keysym), 0);
    pressed_ = false;
    EXPECT_TRUE(test::waitUntil([&] { return keyboard.keyState(key.virtualKey) == 0; }));
}

INSTANTIATE_TEST_SUITE_P(VirtualKeys, X11KeyboardTest,
                         ::testing::Values(Key{0x10, "Shift_L"}, Key{0x10, "Shift_R"},
                                           Key{0x11, "Control_L"}, Key{0x12, "Alt_L"},
                                           Key{'Z', "z"}, Key{'X', "x"}, Key{'A', "a"},
                                           Key{'7', "7"}, Key{0x70, "F1"}, Key{0x7B, "F12"}),
                         [](const auto& test) {
                             return std::string(test.param.keysym) + "_" +
                                    std::to_string(test.index);
                         });

TEST(X11KeyboardCodes, KeysItDoesNotKnowAreNeverDown) {
    X11Keyboard keyboard{std::chrono::milliseconds(0)};
    for (const int code : {0, 0x07, 0x5B, 0x7C, 0xFF, -1, 0x10000})
        EXPECT_EQ(keyboard.keyState(code), 0) << code;
}

} // namespace
} // namespace drovan
