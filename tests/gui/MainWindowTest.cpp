/*
 * Drives the Qt main window bound to the real console over faked platform ports, checking what a
 * user sees and what their clicks and typing change. The fixture attaches the window to the
 * console, starts the console, shows the window and waits until it is exposed, so geometry and
 * grabbed pixels are real. Tests then find controls by object name, send key and mouse events, and
 * read both the widgets and the console's own window model. The faked socket, dialogs and event
 * loop let a test advance time by hand and inspect sent datagrams, shown messages and socket
 * closes without a network or a clock.
 */
#include "ui/MainWindow.h"

#include "app/Console.h"
#include "support/FakePlatform.h"
#include "ui/AboutWindow.h"
#include "ui/LampWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace drovan::test {
namespace {

// The real window over the real console, with every port faked.
class MainWindowTest : public ::testing::Test {
protected:
    // Attaching before start lets the widgets receive what the console sets up when it starts,
    // such as the welcome text checked below; geometry and grab checks are only meaningful once
    // the window is exposed.
    void SetUp() override {
        window_.attach(console_);
        console_.start("");
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Looks a child up by object name and throws when it is absent, so a renamed or missing
    // control fails the test with its name instead of dereferencing null.
    template <typename Widget> Widget& control(const char* name) {
        auto* widget = window_.findChild<Widget*>(QString::fromLatin1(name));
        if (!widget) throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }

    // Types as a keyboard would, one character after the other (also outside ASCII).
    static void type(QWidget& widget, const QString& text) {
        // Each QChar gets its own press and release carrying no key code, so only the event text
        // tells the widget which character to insert.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&widget, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&widget, &release);
        }
    }

    // QTest clicks at the button's centre, which emits clicked just as a user's click would.
    void click(const char* button) {
        QTest::mouseClick(&control<QPushButton>(button), Qt::LeftButton);
    }

    // console_ is built from fakes_.ports and window_, so both must be declared before it, since
    // members are constructed in declaration order.
    FakePlatform fakes_;
    ui::MainWindow window_;
    app::Console console_{fakes_.ports, window_};
};

TEST_F(MainWindowTest, ShowsTheIdleConsoleAsAUserFirstSeesIt) {
    EXPECT_EQ(window_.windowTitle(), "GTA: Drovan v0.3b ");
    EXPECT_EQ(window_.size(), QSize(505, 321));

    // The widget shows the model's text with "\n" line ends where the model holds "\r\n", which is
    // why the caret check below subtracts 4 rather than 5.
    auto& cstat = control<QPlainTextEdit>("cstat");
    EXPECT_EQ(cstat.toPlainText(), "Welcome to Drovan\nVersion 0.3 (Build 5291127-G)\n");
    EXPECT_TRUE(cstat.isReadOnly());
    // The caret stands 5 characters of the model's text before its end: before "-G)\r\n".
    EXPECT_EQ(cstat.textCursor().position(), cstat.toPlainText().size() - 4);

    struct Button {
        const char* name;
        const char* caption;
        bool enabled;
    };
    // Only Command7, the disconnect button, starts disabled; SCOPED_TRACE tags each failure with
    // the object name.
    const Button buttons[] = {{"Command2", "About", true},
                              {"Command3", "Exit", true},
                              {"Command5", "Connect to server", true},
                              {"Command7", "Disconnect from server", false},
                              {"ewrqwe", "Send Game Request", true}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(control<QPushButton>(b.name).text(), b.caption);
        EXPECT_EQ(control<QPushButton>(b.name).isEnabled(), b.enabled);
    }

    struct Text {
        const char* name;
        const char* text;
    };
    const Text labels[] = {{"mpstatus", "Idle (no connections)"},
                           {"cnc", "No Connection"},
                           {"crBuild", "5291127-G"},
                           {"lblNick", "nick"},
                           {"lblServerIp", "server ip"},
                           {"lblConnectionType", "connection type (upload)"},
                           {"lblGtaVersion", "GTA3 Version"},
                           {"lblClientSettings", " Client Settings"},
                           {"lblConnectionStatus", " Connection Status"},
                           {"lblChat", " Chat"}};
    // Texts are compared exactly, so the leading space in each frame title is part of the
    // expectation.
    for (const Text& t : labels)
        EXPECT_EQ(control<QLabel>(t.name).text(), t.text) << t.name;

    // All four line edits start editable; cip and cport hold a default address and port, while
    // nick and textchat start empty.
    const Text boxes[] = {{"nick", ""}, {"cip", "127.0.0.1"}, {"cport", "2003"}, {"textchat", ""}};
    for (const Text& t : boxes) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(control<QLineEdit>(t.name).text(), t.text);
        EXPECT_FALSE(control<QLineEdit>(t.name).isReadOnly());
    }
    EXPECT_TRUE(control<QPlainTextEdit>("textbox").toPlainText().isEmpty());
    // White is the idle lamp colour, the same one a refused connect resets it to.
    EXPECT_EQ(control<ui::LampWidget>("led").colour(), QColor(Qt::white));

    auto& types = control<QComboBox>("Combo1");
    // Asserting the count first stops the loop from reading item texts beyond the list.
    ASSERT_EQ(types.count(), 4);
    const char* typeTexts[] = {"56k5 (6 kB/s)", "128KB (14kB/s)", "256KB (20 kB/s+)",
                               "512KB (50 kB/s+)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(types.itemText(i), typeTexts[i]);
    // The second connection type is preselected.
    EXPECT_EQ(types.currentIndex(), 1);

    auto& release = control<QComboBox>("cboGTAVersion");
    ASSERT_EQ(release.count(), 2);
    EXPECT_EQ(release.itemText(0), "v1.0");
    EXPECT_EQ(release.itemText(1), "v1.1");
    EXPECT_EQ(release.toolTip(), "GTA3 Version");
}

// Layout values are in twips, turned into pixels by integer division by 15; each listed value
// divides evenly, e.g. Command2 at 1695 by 375 twips becomes 113 by 25 pixels.
TEST_F(MainWindowTest, PlacesEveryControlWhereTheLayoutPutsIt) {
    struct Place {
        const char* name;
        int left, top, width, height; // twips
    };
    const Place places[] = {
        {"Command2", 120, 120, 1695, 375},
        {"Command3", 2760, 120, 1695, 375},
        {"nick", 240, 1080, 1935, 285},
        {"cboGTAVersion", 3720, 840, 630, 285},
        {"Command5", 2280, 1200, 2055, 375},
        {"cip", 240, 1560, 1335, 285},
        {"cport", 1560, 1560, 615, 285},
        {"Command7", 2280, 1560, 2055, 375},
        {"ewrqwe", 2280, 1920, 2055, 255},
        {"Combo1", 240, 2040, 1935, 315},
        {"mpstatus", 2160, 2205, 2295, 255},
        {"led", 6120, 180, 255, 135},
        {"cstat", 4680, 360, 2655, 2055},
        {"cnc", 4680, 2520, 2655, 255},
        {"textbox", 240, 3120, 7095, 1095},
        {"textchat", 240, 4200, 7095, 285},
        {"crBuild", 120, 4560, 1095, 255},
        {"lblNick", 240, 855, 1935, 255},
        {"lblServerIp", 240, 1335, 1935, 255},
        {"lblConnectionType", 240, 1845, 1935, 255},
        {"lblGtaVersion", 2640, 870, 1095, 255},
        {"lblClientSettings", 360, 600, 1335, 255},
        {"lblConnectionStatus", 4680, 120, 1455, 255},
        {"lblChat", 360, 2880, 1455, 255},
    };
    for (const Place& p : places) {
        EXPECT_EQ(control<QWidget>(p.name).geometry(),
                  QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15))
            << p.name;
    }
}

// The frames are thin dark-blue lines whose top edge breaks where the frame's title stands.
TEST_F(MainWindowTest, DrawsTheFramesWithGapsForTheirTitles) {
    // Pixels are compared for exact equality with the frame colour, so any other shade on a line
    // pixel fails. Worked example: lblClientSettings spans x 24 to 113 and y 40 to 57, so on the
    // top edge at y 48 the point x 50 lies in the gap while x 12 and x 150 lie on the line; the
    // status title spans x 312 to 409, which puts 380 in its gap and 450 on the line.
    const QImage image = window_.grab().toImage();
    const QColor frameBlue(0, 0, 64);
    struct Point {
        int x, y; // pixels
        bool line;
    };
    const Point points[] = {
        {8, 100, true},   {296, 100, true}, {150, 48, true},  {100, 184, true}, // client settings
        {50, 48, false},  {12, 48, true},   {304, 100, true}, {496, 100, true},
        {450, 16, true},  {350, 184, true}, // status
        {380, 16, false}, {8, 250, true},   {496, 250, true}, {300, 200, true},
        {300, 304, true}, // chat
        {40, 200, false},
    };
    // Each point expects the frame colour exactly when its line flag is set.
    for (const Point& p : points) {
        EXPECT_EQ(image.pixelColor(p.x, p.y) == frameBlue, p.line) << p.x << "," << p.y;
    }
}

// Advancing 2000 ms after the refusal shows that no join timer was left running to send anything.
TEST_F(MainWindowTest, ConnectWithoutNicknameShowsTheMessageAndSendsNothing) {
    click("Command5");

    ASSERT_EQ(fakes_.dialogs.messages().size(), 1u);
    EXPECT_EQ(fakes_.dialogs.messages()[0].text, "Please enter your nickname first");
    EXPECT_EQ(fakes_.dialogs.messages()[0].title, "GTA3:Drovan");
    fakes_.loop.advance(2000);
    EXPECT_TRUE(fakes_.socket.sent().empty());
    EXPECT_TRUE(control<QPushButton>("Command5").isEnabled());
    EXPECT_FALSE(control<QPushButton>("Command7").isEnabled());
}

TEST_F(MainWindowTest, TypedNicknameJoinsAndDisconnectReturnsToIdle) {
    // The widget hands the model one byte per character: "ë" reaches the model as the single byte
    // 0xEB.
    type(control<QLineEdit>("nick"), QString::fromUtf8("Zoë"));
    EXPECT_EQ(console_.window().nick.text, "Zo\xEB");

    click("Command5");
    EXPECT_FALSE(control<QPushButton>("Command5").isEnabled());
    EXPECT_TRUE(control<QPushButton>("Command7").isEnabled());
    EXPECT_TRUE(control<QLineEdit>("nick").isReadOnly());
    EXPECT_EQ(control<QLabel>("mpstatus").text(), "Joining: 127.0.0.1");
    EXPECT_TRUE(control<QPlainTextEdit>("cstat").toPlainText().endsWith(
        "Connecting to server\nWaiting for request\n"));

    // Join requests go out every 500 ms, so 1000 ms yields two, each with the nickname in
    // single-byte form.
    fakes_.loop.advance(1000);
    EXPECT_EQ(fakes_.socket.sentTexts(),
              (std::vector<std::string>{"||DED||Zo\xEB", "||DED||Zo\xEB"}));

    // Disconnect restores the idle buttons and unlocks the nickname, and the leave message is the
    // last datagram sent.
    click("Command7");
    EXPECT_TRUE(control<QPushButton>("Command5").isEnabled());
    EXPECT_FALSE(control<QPushButton>("Command7").isEnabled());
    EXPECT_FALSE(control<QLineEdit>("nick").isReadOnly());
    EXPECT_TRUE(
        control<QPlainTextEdit>("cstat").toPlainText().endsWith("Disconnected from server\n"));
    EXPECT_EQ(fakes_.socket.sentTexts().back(), "||QUIT||");
}

// The model holds Windows-1252; a character it cannot hold becomes '?', there and in the box.
TEST_F(MainWindowTest, TypedTextGoesIntoTheModelInTheConsolesCodePage) {
    auto& cip = control<QLineEdit>("cip");
    // Clearing first removes the default address, so only the typed text remains; "€" maps to byte
    // 0x80, "日" has no byte and becomes '?', and the box is rewritten to match the model.
    cip.clear();
    type(cip, QString::fromUtf8("€日.example"));
    EXPECT_EQ(console_.window().cip.text, "\x80?.example");
    EXPECT_EQ(cip.text(), QString::fromUtf8("€?.example"));
}

TEST_F(MainWindowTest, ChosenListEntriesReachTheConsole) {
    auto& types = control<QComboBox>("Combo1");
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice
    // would; index 3 gives a sync interval of 5.
    types.setCurrentIndex(3);
    emit types.activated(3);
    EXPECT_EQ(console_.state().SyncInterval, 5u);
    EXPECT_EQ(console_.window().Combo1.selected, 3);

    auto& release = control<QComboBox>("cboGTAVersion");
    release.setCurrentIndex(0);
    emit release.activated(0);
    EXPECT_EQ(console_.window().cboGTAVersion.selected, 0);
}

// A second About click reuses the same window object rather than creating another.
TEST_F(MainWindowTest, AboutShowsOneWindowThatItsButtonHides) {
    click("Command2");
    ui::AboutWindow* about = window_.aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Drovan 0.3b");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "GTA3 : Drovan version 0.3b");
    auto* thanks = about->findChild<QPushButton*>("Command1");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->text(), "Thank You, but i'd like to play");
    EXPECT_TRUE(thanks->isDefault());

    QTest::mouseClick(thanks, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());

    click("Command2");
    EXPECT_EQ(window_.aboutWindow(), about);
    EXPECT_TRUE(about->isVisible());
}

// Closing ends the program, closes the socket once, hides the About window and disables the hook
// timer.
TEST_F(MainWindowTest, ClosingTheWindowRunsTheClosingSequence) {
    click("Command2");
    window_.close();
    EXPECT_TRUE(window_.programEnded());
    EXPECT_EQ(fakes_.socket.closes(), 1);
    EXPECT_FALSE(window_.aboutWindow()->isVisible());
    EXPECT_FALSE(console_.timers().tmrHook->enabled());
}

// Exit ends the program and hides the window but leaves the socket unclosed and the hook timer
// enabled, unlike closing.
TEST_F(MainWindowTest, ExitEndsTheProgramWithoutTheClosingSequence) {
    click("Command3");
    EXPECT_TRUE(window_.programEnded());
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(fakes_.socket.closes(), 0);
    EXPECT_TRUE(console_.timers().tmrHook->enabled());
}

} // namespace
} // namespace drovan::test
