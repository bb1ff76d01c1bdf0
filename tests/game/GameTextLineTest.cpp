/*
 * Checks how GameTextLine writes console text into the line buffer of a fake game process: each
 * character as one unsigned 16-bit cell, two 0 cells as end marks when the case expects them, and
 * every later cell as the game had it. startGame builds the scene for a release, copies its memory
 * map to the link, selects the matching entry of the window's release list, opens the process and
 * fills the line with a known pattern. The parameterised suite crosses text lengths with both
 * releases and also checks the write log. The remaining tests pin the exact codes of a short text,
 * behaviour after a failed read, and silence without an open game or map.
 */
#include "game/GameTextLine.h"

#include "app/ConsoleWindow.h"
#include "game/GameLink.h"
#include "support/FakeGameProcess.h"
#include "support/GameScene.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace drovan::test {
namespace {

using game::GameRelease;

constexpr std::size_t Cells = game::TextLineCells;

// What the game holds in its line before the console writes: no cell of it is 0.
std::uint16_t before(std::size_t cell) {
    // Each cell gets a distinct value, so a shifted or misplaced write shows up as a mismatch in
    // that cell.
    return static_cast<std::uint16_t>(0x4100 + cell);
}

std::vector<std::uint16_t> cellsOf(const std::vector<std::byte>& bytes) {
    // The bytes are reinterpreted in host byte order, two per cell.
    std::vector<std::uint16_t> cells(bytes.size() / 2);
    std::memcpy(cells.data(), bytes.data(), bytes.size());
    return cells;
}

class TextLine : public ::testing::Test {
protected:
    void startGame(GameRelease release) {
        scene.emplace(process, 4100, release);
        link.map = scene->map;
        // The window's list entry 0 stands for v1.0 and entry 1 for v1.1.
        window.cboGTAVersion.selected = release == GameRelease::v1_0 ? 0 : 1;
        ASSERT_TRUE(link.openProcess(scene->pid));
        fillLine([](std::size_t cell) { return before(cell); });
    }
    template <typename CellOf> void fillLine(CellOf cellOf) {
        std::vector<std::uint16_t> cells(Cells);
        for (std::size_t i = 0; i < Cells; ++i)
            cells[i] = cellOf(i);
        process.poke(scene->pid, scene->map.TextLineBuffer, cells.data(), Cells * 2);
    }
    std::vector<std::uint16_t> gameLine() const {
        return cellsOf(process.peek(scene->pid, scene->map.TextLineBuffer, Cells * 2));
    }

    FakeGameProcess process;
    game::GameLink link{process};
    app::ConsoleWindow window;
    game::GameTextLine line{window, link};
    std::optional<GameScene> scene;
};

struct TextCase {
    std::string name;
    std::string text;
    std::size_t shown; // characters that reach the line
    bool endMarks;     // two 0 cells follow them
};

class TextLineCases : public TextLine,
                      public ::testing::WithParamInterface<std::tuple<TextCase, GameRelease>> {};

TEST_P(TextLineCases, WritesTheCharactersAndKeepsWhatTheGameHadBehindThem) {
    const auto& [textCase, release] = GetParam();
    startGame(release);

    line.ShowGameText(textCase.text);

    std::vector<std::uint16_t> expected(Cells);
    for (std::size_t i = 0; i < Cells; ++i)
        expected[i] = before(i);
    // Characters go through unsigned char, so a byte above 0x7F such as 0xE9 becomes the cell
    // 0x00E9 instead of a sign-extended 0xFFE9.
    for (std::size_t i = 0; i < textCase.shown; ++i)
        expected[i] = static_cast<unsigned char>(textCase.text[i]);
    // For Sixty the end marks land in cells 60 and 61 and cell 62 onward keep their before values;
    // where endMarks is false, every cell from shown onward keeps its before value.
    if (textCase.endMarks) expected[textCase.shown] = expected[textCase.shown + 1] = 0;
    EXPECT_EQ(gameLine(), expected);

    // v1.0 sees the word 8192 in the first four bytes before the line; v1.1 sees the line only.
    const auto& writes = process.writes();
    // On v1.0 the line write is the second entry of the log, on v1.1 the first.
    const std::size_t lineWrite = release == GameRelease::v1_0 ? 1 : 0;
    ASSERT_EQ(writes.size(), lineWrite + 1);
    if (release == GameRelease::v1_0) {
        EXPECT_EQ(writes[0].address, scene->map.TextLineBuffer);
        EXPECT_EQ(cellsOf(writes[0].bytes), (std::vector<std::uint16_t>{0x2000, 0}));
    }
    EXPECT_EQ(writes[lineWrite].address, scene->map.TextLineBuffer);
    // The line write always spans the whole line, even for an empty text, so cells past the text
    // are written back with what the console expects there.
    EXPECT_EQ(writes[lineWrite].bytes.size(), Cells * 2);
}

INSTANTIATE_TEST_SUITE_P(
    GameText, TextLineCases,
    ::testing::Combine(
        ::testing::Values(TextCase{"Empty", "", 0, true},
                          TextCase{"SevenCharacters", "Chat on", 7, true},
                          TextCase{"CodePageBytesAreUnsigned", "caf\xE9 \xFC", 6, true},
                          TextCase{"Sixty", std::string(60, 'a'), 60, true},
                          TextCase{"SixtyOne", std::string(61, 'b'), 61, false},
                          TextCase{"SixtyTwo", std::string(62, 'c'), 62, false},
                          TextCase{"SixtyFour", std::string(64, 'd'), 64, false},
                          TextCase{"SeventyCutTo64", std::string(64, 'e') + "TAIL!!", 64, false}),
        ::testing::Values(GameRelease::v1_0, GameRelease::v1_1)),
    [](const auto& test) {
        // The suffix makes names such as Sixty_v10 and Sixty_v11.
        return std::get<0>(test.param).name +
               (std::get<1>(test.param) == GameRelease::v1_0 ? "_v10" : "_v11");
    });

TEST_F(TextLine, ChatOnGivesItsCodesThenTwoEndMarks) {
    startGame(GameRelease::v1_1);

    line.ShowGameText("Chat on");

    const auto cells = gameLine();
    // The codes of "Chat on" fill cells 0 to 6, cells 7 and 8 are the end marks, and cell 9 is
    // untouched.
    EXPECT_EQ(std::vector<std::uint16_t>(cells.begin(), cells.begin() + 10),
              (std::vector<std::uint16_t>{67, 104, 97, 116, 32, 111, 110, 0, 0, before(9)}));
}

// The first write leaves the console with a copy of "0123456789" plus two end marks; the game then
// changes every cell to 0x7777, and the next read fails.
TEST_F(TextLine, AFailedReadWritesOverTheConsolesLastCopyOfTheLine) {
    startGame(GameRelease::v1_1);
    line.ShowGameText("0123456789");
    fillLine([](std::size_t) { return std::uint16_t{0x7777}; });
    process.failReadsAt(scene->map.TextLineBuffer);

    line.ShowGameText("ab");

    // "ab" and its end marks cover cells 0 to 3, cells 4 to 11 come from the console's copy ('4'
    // to '9' and the old end marks), and the 0x7777 fill appears nowhere.
    std::vector<std::uint16_t> expected = {'a', 'b', 0, 0, '4', '5', '6', '7', '8', '9', 0, 0};
    for (std::size_t i = expected.size(); i < Cells; ++i)
        expected.push_back(before(i));
    EXPECT_EQ(gameLine(), expected);
}

TEST_F(TextLine, WithoutAnOpenGameOrAReleaseNothingIsWritten) {
    startGame(GameRelease::v1_0);
    link.closeProcess();
    line.ShowGameText("hello");
    EXPECT_TRUE(process.writes().empty());

    ASSERT_TRUE(link.openProcess(scene->pid));
    // A value-initialised map stands for no selected release; with it the process is open but
    // still nothing is written.
    link.map = {};
    line.ShowGameText("hello");
    EXPECT_TRUE(process.writes().empty());
    EXPECT_EQ(gameLine()[0], before(0));
}

} // namespace
} // namespace drovan::test
