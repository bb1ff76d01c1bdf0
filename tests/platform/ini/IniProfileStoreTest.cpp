/*
 * Exercises IniProfileStore against real files in a temporary directory. Reads behave like the
 * platform's profile functions: names match in any case, values are trimmed or unquoted, results
 * are cut to a capacity, and any failure gives the default. Writes must change only the one value,
 * create the directory, keep permissions and symlinks, and never replace a file they cannot read.
 * Values are UTF-8 on disk and Windows-1252 to the caller. ProfileDirectoryFor's choice of
 * directory is checked last.
 */
#include "platform/ini/IniProfileStore.h"

#include "TempDirectory.h"
#include "settings/ProfileFiles.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace drovan::platform::ini {
namespace {

using namespace std::string_literals;
using test::readBytes;
using test::writeBytes;

// temp is declared before store, so the directory path exists when store is built from it; members
// are initialised in declaration order.
class IniProfileStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char* name = "settings.ini") const {
        return temp.path() / name;
    }
    // Reads settings.ini with the default "default" and capacity 255, the values most cases use.
    std::string read(std::string_view section, std::string_view key,
                     std::string_view defaultValue = "default", std::size_t capacity = 255) {
        return store.read("settings.ini", section, key, defaultValue, capacity);
    }

    test::TempDirectory temp;
    IniProfileStore store{temp.path()};
};

// Written by hand, the way a user would: every byte but the one value must survive a save.
std::string handWritten(std::string_view lineBreak, std::string_view release) {
    // Covers comments, a blank line, a lowercase header, padded and quoted values, and the same
    // key under another section. The last line has no line break.
    std::string text = "; Drovan settings\n"
                       "# kept by hand\n"
                       "\n"
                       "[main]\n"
                       "  interval = 250\n"
                       "gta3version = " +
                       std::string(release) +
                       "\n"
                       "FeedBack=\"0\"\n"
                       "\n"
                       "[Shortcuts]\n"
                       "ShortcutCount=1\n"
                       "Shortcut1=1,F5,17,116,2,0,17,x,y\n"
                       "\n"
                       "[Other]\n"
                       "GTA3Version=not this one";
    std::string result;
    // Every LF becomes lineBreak, so the same file is built with either LF or CR LF endings.
    for (const char c : text)
        result += c == '\n' ? std::string(lineBreak) : std::string(1, c);
    return result;
}

// The release is stored quoted and reads back unquoted. After the save it is written bare, and the
// whole file must equal the handwritten one with only that value changed.
TEST_F(IniProfileStoreTest, SavingTheReleaseChangesOnlyItsValue) {
    // writeBytes truncates, so the second pass starts from a fresh file.
    for (const std::string_view lineBreak : {"\n", "\r\n"}) {
        writeBytes(file(), handWritten(lineBreak, "\"v1.0\""));
        EXPECT_EQ(read("Main", "GTA3Version"), "v1.0");

        settings::SaveGameRelease(store, "v1.1");

        // The [main] value changes, not the one under [Other], and the original line breaks and
        // the missing final break are kept.
        EXPECT_EQ(readBytes(file()), handWritten(lineBreak, "v1.1"));
        // Section and key are matched in any case after the save as well.
        EXPECT_EQ(read("MAIN", "gta3VERSION"), "v1.1");
        EXPECT_EQ(read("Main", "Interval"), "250");
        EXPECT_EQ(read("Main", "Feedback"), "0");
        EXPECT_EQ(read("Shortcuts", "Shortcut1"), "1,F5,17,116,2,0,17,x,y");
        EXPECT_EQ(read("Other", "GTA3Version"), "not this one");
    }
}

TEST_F(IniProfileStoreTest, ReadsLikeThePlatformsProfileFunctions) {
    writeBytes(file(), "[Main]\n"
                       "Plain=abc\n"
                       "  Spaced  =   padded value   \t\n"
                       "Quoted=\"  keep blanks  \"\n"
                       "Single='single'\n"
                       "HalfQuote=\"open\n"
                       "Empty=\n"
                       "Long=0123456789\n"
                       "Dup=first\n"
                       "Dup=second\n"
                       "Utf8=caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD\n"
                       "Broken=\xFF\xC3\n"
                       "; Commented=no\n"
                       "#Hashed=no\n"
                       "NoEquals\n"
                       "[ Spaced Section ]\n"
                       "Key=spaced section\n"
                       "[main]\n"
                       "Later=second block\n");
    // Capacity counts a terminating character. Capacity 5 gives the four characters "0123", 1 and
    // 0 give an empty string, and the default is cut the same way, so "default" at 4 becomes
    // "def". A duplicate key yields its first value. Lines starting with ';' or '#' and lines
    // without '=' are no keys. Blanks inside a header's brackets are trimmed, and a section's
    // second block is searched too. Characters with no Windows-1252 form, and each invalid UTF-8
    // byte, read as '?'.
    const struct {
        const char* section;
        const char* key;
        std::size_t capacity;
        std::string value;
    } cases[] = {
        {"Main", "Plain", 255, "abc"},
        {"main", "PLAIN", 255, "abc"},
        {"Main", "Spaced", 255, "padded value"},
        {"Main", "Quoted", 255, "  keep blanks  "},
        {"Main", "Single", 255, "single"},
        {"Main", "HalfQuote", 255, "\"open"},
        {"Main", "Empty", 255, ""},
        {"Main", "Long", 5, "0123"},
        {"Main", "Long", 1, ""},
        {"Main", "Long", 0, ""},
        {"Main", "Dup", 255, "first"},
        {"Main", "Utf8", 255, "caf\xE9 \x80 ?"}, // Windows-1252 for the console; no CJK there
        {"Main", "Broken", 255, "??"},
        {"Main", "Commented", 255, "default"},
        {"Main", "Hashed", 255, "default"},
        {"Main", "NoEquals", 255, "default"},
        {"Main", "Missing", 4, "def"},
        {"Spaced Section", "Key", 255, "spaced section"},
        {"Main", "Later", 255, "second block"},
        {"Nowhere", "Plain", 255, "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.section, c.key, "default", c.capacity), c.value)
            << c.section << "/" << c.key << " capacity " << c.capacity;
    // A file that does not exist gives the default.
    EXPECT_EQ(store.read("locations.ini", "Main", "Plain", "none", 255), "none");
}

TEST_F(IniProfileStoreTest, AFirstWriteCreatesTheDirectoryAndTheFile) {
    // Neither level of this directory exists yet.
    const auto nested = temp.path() / "config" / "drovan";
    IniProfileStore fresh(nested);
    EXPECT_EQ(fresh.read("settings.ini", "Main", "GTA3Version", "v1.0", 10), "v1.0");

    // The first write creates both directory levels and the file.
    settings::SaveGameRelease(fresh, "v1.0");

    EXPECT_EQ(readBytes(nested / "settings.ini"), "[Main]\nGTA3Version=v1.0\n");
    struct stat info {};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    // The created directory is readable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Exactly one entry remains, so the write leaves no temporary file beside settings.ini.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(nested), {}), 1); // no temp left
}

TEST_F(IniProfileStoreTest, ValuesTravelAsUtf8OnDiskAndWindows1252InTheConsole) {
    // write returns true on success. The two high bytes of the Windows-1252 text become multi-byte
    // UTF-8 sequences on disk.
    ASSERT_TRUE(store.write("settings.ini", "Main", "Name", "Jos\xE9 \x80"));
    EXPECT_EQ(readBytes(file()), "[Main]\nName=Jos\xC3\xA9 \xE2\x82\xAC\n");
    EXPECT_EQ(read("Main", "Name"), "Jos\xE9 \x80");
    // Capacity counts the console's characters, not the bytes on disk.
    EXPECT_EQ(read("Main", "Name", "", 5), "Jos\xE9");
}

// Every refused write returns false and leaves the file byte for byte as it was. The file name
// must be a plain name inside the store's directory, so '..' and subdirectories are refused for
// reads too.
TEST_F(IniProfileStoreTest, HostileTextNeverAddsALine) {
    writeBytes(file(), "[Main]\nGTA3Version=v1.0\n");
    EXPECT_FALSE(store.write("settings.ini", "Main", "GTA3Version", "v1.1\n[Main]\nInterval=1"));
    EXPECT_FALSE(store.write("settings.ini", "Main", "GTA3Version", "v1.1\r\nInterval=1"));
    EXPECT_FALSE(store.write("settings.ini", "Main", "GTA3Version", "v1.1\0x"s));
    EXPECT_FALSE(store.write("settings.ini", "Main]\n[Evil", "Key", "1"));
    EXPECT_FALSE(store.write("settings.ini", "Main", "Interval=1\nKey", "1"));
    EXPECT_FALSE(store.write("../settings.ini", "Main", "Key", "1"));
    EXPECT_FALSE(store.write("sub/settings.ini", "Main", "Key", "1"));
    EXPECT_EQ(readBytes(file()), "[Main]\nGTA3Version=v1.0\n");
    EXPECT_EQ(store.read("../settings.ini", "Main", "GTA3Version", "none", 10), "none");
}

TEST_F(IniProfileStoreTest, GarbageReadsAsDefaultsAndStillTakesAWrite) {
    std::string garbage;
    // A fixed formula, so the same 4096 bytes are written on every run.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    // Broken headers, a lone '=', stray brackets, NULs and lone CRs follow. The s suffix keeps the
    // NULs in the string.
    garbage += "\n[Main\n=\n]]]\n\0\0\r\r"s;
    writeBytes(file(), garbage);

    EXPECT_EQ(read("Main", "GTA3Version", "v1.0", 10), "v1.0");
    // The write still succeeds, adding a readable section instead of refusing a file it cannot
    // parse.
    ASSERT_TRUE(store.write("settings.ini", "Main", "GTA3Version", "v1.1"));
    EXPECT_EQ(read("Main", "GTA3Version", "v1.0", 10), "v1.1");
    // The new section went in at one place, the end of what a parser sees (the first NUL), and
    // every byte of the garbage is still there around it.
    const std::string after = readBytes(file());
    ASSERT_GT(after.size(), garbage.size());
    // find returns the first NUL, wherever the generated bytes put it.
    const std::size_t at = garbage.find('\0');
    // The inserted text is exactly the growth in size, taken from that position.
    const std::string inserted = after.substr(at, after.size() - garbage.size());
    EXPECT_NE(inserted.find("[Main]"), std::string::npos);
    EXPECT_NE(inserted.find("GTA3Version=v1.1"), std::string::npos);
    // The bytes before the insertion are unchanged, and the check below does the same for the
    // bytes after it.
    EXPECT_TRUE(after.substr(0, at) == garbage.substr(0, at));
    EXPECT_TRUE(after.substr(at + inserted.size()) == garbage.substr(at));
}

// A directory or a FIFO at the file's path reads as the default, and the write is refused rather
// than replacing it.
TEST_F(IniProfileStoreTest, AFileThatCannotBeReadGivesDefaultsAndIsNeverReplaced) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"a directory",
         [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        // Each case gets its own directory and store, because the previous case already took the
        // path.
        test::TempDirectory own;
        IniProfileStore local(own.path());
        c.make(own.path() / "settings.ini");
        EXPECT_EQ(local.read("settings.ini", "Main", "GTA3Version", "v1.0", 10), "v1.0") << c.what;
        EXPECT_FALSE(local.write("settings.ini", "Main", "GTA3Version", "v1.1")) << c.what;
    }
}

TEST_F(IniProfileStoreTest, AnUnreadableFileIsNeverReplaced) {
    // Root ignores file permissions, so the read would succeed and the refusal could not be shown.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    writeBytes(file(), "[Main]\nGTA3Version=v1.1\nOther=keep\n");
    // perms::none makes the file unreadable even to its owner.
    std::filesystem::permissions(file(), std::filesystem::perms::none);
    EXPECT_EQ(read("Main", "GTA3Version", "v1.0", 10), "v1.0");
    EXPECT_FALSE(store.write("settings.ini", "Main", "GTA3Version", "v1.0"));
    // Read permission is given back only so readBytes can confirm the content is untouched.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
    EXPECT_EQ(readBytes(file()), "[Main]\nGTA3Version=v1.1\nOther=keep\n");
}

TEST_F(IniProfileStoreTest, AWriteThatCannotBeMadeReturnsFalse) {
    const auto blocked = temp.path() / "not-a-directory";
    // A regular file stands where the store's parent directory must be, so creating the directory
    // fails.
    writeBytes(blocked, "a file where the directory should be");
    IniProfileStore local(blocked / "drovan");
    EXPECT_EQ(local.read("settings.ini", "Main", "GTA3Version", "v1.0", 10), "v1.0");
    EXPECT_FALSE(local.write("settings.ini", "Main", "GTA3Version", "v1.0"));
}

// settings.ini is a relative symlink to real.ini. The write must update the target, keep the link
// in place, and keep the target's mode 0640.
TEST_F(IniProfileStoreTest, AReplacedFileKeepsItsPermissionsAndItsLink) {
    const auto real = temp.path() / "real.ini";
    writeBytes(real, "[Main]\nGTA3Version=v1.0\n");
    std::filesystem::permissions(real, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_symlink("real.ini", file());

    ASSERT_TRUE(store.write("settings.ini", "Main", "GTA3Version", "v1.1"));

    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(readBytes(real), "[Main]\nGTA3Version=v1.1\n");
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// Nothing is cached between reads. Each read sees the file as it is now, and a removed file gives
// the default.
TEST_F(IniProfileStoreTest, AChangeOnDiskIsSeenByTheNextRead) {
    writeBytes(file(), "[Main]\nA=1\n");
    EXPECT_EQ(read("Main", "A"), "1");
    writeBytes(file(), "[Main]\nA=22\n");
    EXPECT_EQ(read("Main", "A"), "22");
    std::filesystem::remove(file());
    EXPECT_EQ(read("Main", "A"), "default");
}

// An absolute XDG_CONFIG_HOME gets the subdirectory appended. An unset, empty or relative value
// falls back to .config under home.
TEST(ProfileDirectoryFor, FollowsXdgConfigHomeElseTheHomeFolder) {
    const struct {
        const char* xdg;
        const char* home;
        const char* directory;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/drovan"},
        {nullptr, "/home/u", "/home/u/.config/drovan"},
        {"", "/home/u", "/home/u/.config/drovan"},
        {"relative/cfg", "/home/u", "/home/u/.config/drovan"}, // relative: ignored
    };
    // A null xdg is printed as "(unset)", because streaming a null char pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(ProfileDirectoryFor(c.xdg, c.home), std::filesystem::path(c.directory))
            << (c.xdg ? c.xdg : "(unset)");
}

} // namespace
} // namespace drovan::platform::ini
