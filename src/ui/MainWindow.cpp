/*
 * Builds the fixed-size console window from twip placements and keeps its widgets in step with a
 * console's window model. attach stores the console, connects each button, combo and single-line
 * box either to a console call or to userEdited, and then mirrors the whole model once. After
 * that, refresh compares each model field with the copy kept in its *Last_ mirror and touches only
 * the widgets whose field changed. detach drops those connections and the console pointer, so
 * later refresh calls do nothing. Text crosses through the Windows-1252 helpers in both
 * directions, while the frames and caption labels come from constant tables rather than from the
 * model.
 */
#include "ui/MainWindow.h"

#include "app/Console.h"
#include "ui/AboutWindow.h"
#include "ui/FlatStyle.h"
#include "ui/LampWidget.h"
#include "ui/ProgramIcon.h"
#include "ui/TextBridge.h"
#include "ui/Twips.h"
#include "ui/WindowDecor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

namespace drovan::ui {

namespace {

// Sets the object name, so each widget can be found by its control name, and converts the twip
// placement into a pixel rectangle relative to the parent.
template <typename Widget>
Widget* place(Widget* widget, const char* name, const app::Placement& placement) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(toPixels(placement));
    return widget;
}

// The button is made flat, and autoDefault is turned off so it does not become a default button
// that Enter presses. The lightBlue flag is stored as a dynamic property under LightBlueProperty.
QPushButton* makeButton(QWidget* parent, const char* name, const app::Button& model,
                        bool lightBlue) {
    auto* button = place(new QPushButton(parent), name, model.place);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setProperty(LightBlueProperty, lightBlue);
    return button;
}

// A frameless line edit whose alignment is chosen by the caller: centred for the connection fields
// and left for chat.
QLineEdit* makeLine(QWidget* parent, const char* name, const app::TextBox& model,
                    Qt::Alignment alignment) {
    auto* box = place(new QLineEdit(parent), name, model.place);
    box->setAlignment(alignment);
    box->setFrame(false);
    return box;
}

// The vertical bar is always shown and lines wrap at the widget width, so the text never scrolls
// sideways.
QPlainTextEdit* makeMultiLine(QWidget* parent, const char* name, const app::TextBox& model) {
    auto* box = place(new QPlainTextEdit(parent), name, model.place);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setUndoRedoEnabled(false); // these boxes only grow; an undo history would grow with them
    return box;
}

// PlainText format keeps a caption that holds '<' or '&' from being read as rich text.
QLabel* makeLabel(QWidget* parent, const char* name, const app::Placement& placement,
                  Qt::Alignment alignment) {
    auto* label = place(new QLabel(parent), name, placement);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

// Only red, green and blue are passed, so the colour stays fully opaque.
QColor toQColor(const app::Colour& colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace

// CustomizeWindowHint drops the default decorations, so the listed hints leave only a title bar, a
// system menu and a close button; the fixed-size hint removes the resize frame on Windows.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmConsole"));
    setWindowIcon(programIcon());
    setFont(windowFont());
    setStyleSheet(flatStyleSheet());
    // 7575 x 4815 twips rounds to 505 x 321 pixels.
    setFixedSize(toPixels(ClientWidth), toPixels(ClientHeight));
    // Centres the window on the primary screen's available area; with no screen, the window stays
    // where Qt put it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The default-constructed model supplies only the placements here. Texts, captions and states
    // are written by the first mirror after attach.
    buildControls(app::ConsoleWindow{});
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls(const app::ConsoleWindow& model) {
    // The caption labels never change, so they get their text once here and have no mirror.
    for (const CaptionLabel& caption : CaptionLabels) {
        auto* label = makeLabel(this, caption.name, caption.place, caption.alignment);
        label->setText(QString::fromLatin1(caption.text));
    }

    Command2_ = makeButton(this, "Command2", model.Command2, false);
    Command3_ = makeButton(this, "Command3", model.Command3, true);
    nick_ = makeLine(this, "nick", model.nick, Qt::AlignCenter);

    cboGTAVersion_ = place(new QComboBox(this), "cboGTAVersion", model.cboGTAVersion.place);
    cboGTAVersion_->setFont(smallFont());
    cboGTAVersion_->setToolTip(QStringLiteral("GTA3 Version"));

    Command5_ = makeButton(this, "Command5", model.Command5, true);
    cip_ = makeLine(this, "cip", model.cip, Qt::AlignCenter);
    cport_ = makeLine(this, "cport", model.cport, Qt::AlignCenter);
    Command7_ = makeButton(this, "Command7", model.Command7, true);
    ewrqwe_ = makeButton(this, "ewrqwe", model.ewrqwe, false);

    Combo1_ = place(new QComboBox(this), "Combo1", model.Combo1.place);
    Combo1_->setEditable(false);

    mpstatus_ = makeLabel(this, "mpstatus", model.mpstatus.place, Qt::AlignHCenter | Qt::AlignTop);
    led_ = place(new LampWidget(this), "led", model.led.place);

    cstat_ = makeMultiLine(this, "cstat", model.cstat);
    cnc_ = makeLabel(this, "cnc", model.cnc.place, Qt::AlignHCenter | Qt::AlignTop);
    cnc_->setFont(smallFont());

    textbox_ = makeMultiLine(this, "textbox", model.textbox);
    textchat_ = makeLine(this, "textchat", model.textchat, Qt::AlignLeft | Qt::AlignVCenter);

    crBuild_ = makeLabel(this, "crBuild", model.crBuild.place, Qt::AlignLeft | Qt::AlignTop);
    crBuild_->setFont(smallFont());
    // Only the build label's text colour changes; the copied palette keeps every other role.
    QPalette purple = crBuild_->palette();
    purple.setColor(QPalette::WindowText, BuildPurple);
    crBuild_->setPalette(purple);

    // Tab order as the controls were placed on the form.
    QWidget* const order[] = {Command2_, Command3_, nick_,     cboGTAVersion_, Command5_,
                              cip_,      cport_,    Command7_, ewrqwe_,        Combo1_,
                              cstat_,    textbox_,  textchat_};
    // Starting at 1 chains each control to the one before it, so 13 controls need 12 calls. Labels
    // and the lamp are left out because they take no focus.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::attach(app::Console& console) {
    // The pointer is stored before connectInput, which dereferences it. mirror(true) then writes
    // every field, whatever the mirrors already hold.
    console_ = &console;
    connectInput();
    mirror(true);
}

void MainWindow::detach() {
    // Disconnecting the stored connections removes only the input links made by connectInput. The
    // list is then cleared so that a later attach starts empty.
    for (const auto& connection : std::as_const(inputConnections_))
        disconnect(connection);
    inputConnections_.clear();
    console_ = nullptr;
}

// Each lambda captures the console by reference and uses the window as its context. A connection
// therefore ends at detach or when the window is destroyed, and the console must stay alive until
// then.
void MainWindow::connectInput() {
    app::Console& console = *console_;
    inputConnections_ << connect(Command2_, &QPushButton::clicked, this,
                                 [&console] { console.clickAbout(); });
    inputConnections_ << connect(Command3_, &QPushButton::clicked, this,
                                 [&console] { console.clickExit(); });
    inputConnections_ << connect(Command5_, &QPushButton::clicked, this,
                                 [&console] { console.clickConnect(); });
    inputConnections_ << connect(Command7_, &QPushButton::clicked, this,
                                 [&console] { console.clickDisconnect(); });
    inputConnections_ << connect(ewrqwe_, &QPushButton::clicked, this,
                                 [&console] { console.clickSendGameRequest(); });
    // activated is emitted only when the user chooses an entry, not when mirrorCombo calls
    // setCurrentIndex, so mirroring never feeds back into the console.
    inputConnections_ << connect(Combo1_, &QComboBox::activated, this,
                                 [&console](int entry) { console.selectConnectionType(entry); });
    inputConnections_ << connect(cboGTAVersion_, &QComboBox::activated, this,
                                 [&console](int entry) { console.selectRelease(entry); });

    // A reference into the console's own window model, which userEdited writes directly.
    app::ConsoleWindow& model = console.window();
    // textEdited, unlike textChanged, fires only for user edits, so a setText from mirrorLine does
    // not come back here.
    inputConnections_ << connect(nick_, &QLineEdit::textEdited, this,
                                 [this, &model] { userEdited(*nick_, model.nick, nickLast_); });
    inputConnections_ << connect(cip_, &QLineEdit::textEdited, this,
                                 [this, &model] { userEdited(*cip_, model.cip, cipLast_); });
    inputConnections_ << connect(cport_, &QLineEdit::textEdited, this,
                                 [this, &model] { userEdited(*cport_, model.cport, cportLast_); });
    inputConnections_ << connect(textchat_, &QLineEdit::textEdited, this, [this, &model] {
        userEdited(*textchat_, model.textchat, textchatLast_);
    });
}

// What the user typed goes into the model as Windows-1252. A character that has no code there
// becomes '?' in the model, and the box shows what the model now holds.
void MainWindow::userEdited(QLineEdit& box, app::TextBox& model, TextMirror& last) {
    // Example: typing "aΩb" with the cursor at 3 stores "a?b" with caret 3. The shown text then
    // differs from what was typed, so the box is reset to "a?b" with its cursor at 3.
    const QString typed = box.text();
    const int cursor = box.cursorPosition();
    model.text = toCp1252(typed);
    model.caret = toCp1252(typed.left(cursor)).size();
    // The mirror is updated too, so the next refresh sees no change and leaves the box and its
    // cursor alone.
    last.text = model.text;
    last.caret = model.caret;
    const QString shown = fromCp1252(model.text);
    if (shown != typed) {
        // Keeps the box's signals quiet while its text is replaced.
        const QSignalBlocker blocker(&box);
        box.setText(shown);
        box.setCursorPosition(static_cast<int>(model.caret));
    }
}

void MainWindow::refresh() {
    // Without an attached console there is no model to read, so refresh does nothing.
    if (console_) mirror(false);
}

void MainWindow::mirror(bool everything) {
    // Reading through a const reference keeps mirroring from changing the model.
    const app::ConsoleWindow& model = std::as_const(*console_).window();

    if (everything || model.title != title_) {
        setWindowTitle(fromCp1252(model.title));
        title_ = model.title;
    }
    mirrorButton(*Command2_, model.Command2, Command2Last_, everything);
    mirrorButton(*Command3_, model.Command3, Command3Last_, everything);
    mirrorButton(*Command5_, model.Command5, Command5Last_, everything);
    mirrorButton(*Command7_, model.Command7, Command7Last_, everything);
    mirrorButton(*ewrqwe_, model.ewrqwe, ewrqweLast_, everything);
    mirrorLine(*nick_, model.nick, nickLast_, everything);
    mirrorLine(*cip_, model.cip, cipLast_, everything);
    mirrorLine(*cport_, model.cport, cportLast_, everything);
    mirrorLine(*textchat_, model.textchat, textchatLast_, everything);
    mirrorMultiLine(*cstat_, model.cstat, cstatLast_, everything);
    mirrorMultiLine(*textbox_, model.textbox, textboxLast_, everything);
    mirrorCombo(*cboGTAVersion_, model.cboGTAVersion, cboGTAVersionLast_, everything);
    mirrorCombo(*Combo1_, model.Combo1, Combo1Last_, everything);
    mirrorLabel(*mpstatus_, model.mpstatus, mpstatusLast_, everything);
    mirrorLabel(*cnc_, model.cnc, cncLast_, everything);
    mirrorLabel(*crBuild_, model.crBuild, crBuildLast_, everything);
    // The lamp needs no mirror of its own, because setColour already ignores an unchanged colour.
    led_->setColour(toQColor(model.led.colour));
}

void MainWindow::mirrorButton(QPushButton& button, const app::Button& model, ButtonMirror& last,
                              bool everything) {
    // Caption and enabled state are compared separately, so a change to one leaves the other
    // alone.
    if (everything || model.caption != last.caption) {
        button.setText(fromCp1252(model.caption));
        last.caption = model.caption;
    }
    if (everything || model.enabled != last.enabled) {
        button.setEnabled(model.enabled);
        last.enabled = model.enabled;
    }
}

void MainWindow::mirrorLabel(QLabel& label, const app::Label& model, std::string& last,
                             bool everything) {
    // A label has only its caption to mirror, so its mirror is just the last caption string.
    if (!everything && model.caption == last) return;
    label.setText(fromCp1252(model.caption));
    last = model.caption;
}

// A locked box is read-only for the user; code still changes its text.
template <typename Box>
void MainWindow::mirrorReadOnly(Box& box, const app::TextBox& model, TextMirror& last,
                                bool everything) {
    // Only the read-only flag is handled here; the callers handle text and caret.
    if (!everything && model.locked == last.locked) return;
    box.setReadOnly(model.locked);
    last.locked = model.locked;
}

void MainWindow::mirrorLine(QLineEdit& box, const app::TextBox& model, TextMirror& last,
                            bool everything) {
    // Signals stay blocked while the text and cursor are set from the model. The caret is clamped
    // to the model text's length.
    const QSignalBlocker blocker(&box);
    const bool textChanged = everything || model.text != last.text;
    if (textChanged) {
        box.setText(fromCp1252(model.text));
        last.text = model.text;
    }
    // The cursor is also set after any text change, because setText moves it to the end.
    if (textChanged || model.caret != last.caret) {
        box.setCursorPosition(static_cast<int>(std::min(model.caret, model.text.size())));
        last.caret = model.caret;
    }
    mirrorReadOnly(box, model, last, everything);
}

void MainWindow::mirrorMultiLine(QPlainTextEdit& box, const app::TextBox& model, TextMirror& last,
                                 bool everything) {
    const QSignalBlocker blocker(&box);
    const bool textChanged = everything || model.text != last.text;
    if (textChanged) {
        // These boxes grow by lines appended at the end: add only the new part, so a long
        // session does not lay out its whole history again for every line.
        const bool appended = !everything && model.text.size() > last.text.size() &&
                              model.text.starts_with(last.text) &&
                              (last.text.empty() || last.text.back() != '\r');
        if (appended) {
            QTextCursor end(box.document());
            end.movePosition(QTextCursor::End);
            // Only the tail past the old length is converted and inserted at the end of the
            // document.
            end.insertText(toDisplayText(std::string_view(model.text).substr(last.text.size())));
        } else {
            box.setPlainText(toDisplayText(model.text));
        }
        last.text = model.text;
    }
    if (textChanged || model.caret != last.caret) {
        QTextCursor caret = box.textCursor();
        // displayPosition turns the model caret into the box's position, where each CR LF counts
        // as one character. ensureCursorVisible then scrolls to it.
        caret.setPosition(displayPosition(model.text, model.caret));
        box.setTextCursor(caret);
        box.ensureCursorVisible();
        last.caret = model.caret;
    }
    mirrorReadOnly(box, model, last, everything);
}

void MainWindow::mirrorCombo(QComboBox& box, const app::ComboBox& model, ComboMirror& last,
                             bool everything) {
    const QSignalBlocker blocker(&box);
    // Replacing the entries clears the current index, so any change of entries forces the
    // selection to be set again, even when the selected number is the same.
    bool reselect = everything || model.selected != last.selected;
    if (everything || model.entries != last.entries) {
        box.clear();
        for (const std::string& entry : model.entries)
            box.addItem(fromCp1252(entry));
        last.entries = model.entries;
        reselect = true;
    }
    if (everything || model.shownText != last.shownText) {
        // The placeholder is what the combo shows while no entry is selected.
        box.setPlaceholderText(fromCp1252(model.shownText));
        last.shownText = model.shownText;
    }
    if (reselect) {
        // A selection outside the entries, such as -1, or 4 with four entries, selects nothing and
        // so shows the placeholder.
        const bool valid =
            model.selected >= 0 && model.selected < static_cast<int>(model.entries.size());
        box.setCurrentIndex(valid ? model.selected : -1);
        last.selected = model.selected;
    }
}

void MainWindow::showAbout() {
    // The About window is created once with this window as its parent and then reused, so each
    // call shows the same window.
    if (!about_) about_ = new AboutWindow(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::endProgram() {
    // Set before hiding and quitting. closeEvent checks it and does not pass a close back to the
    // console once the program has ended.
    programEnded_ = true;
    if (about_) about_->hide();
    hide();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close from the title bar asks the console to close, unless the console has already ended
    // the program. The event is accepted in both cases.
    if (console_ && !programEnded_) console_->close();
    event->accept();
}

void MainWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(FrameBlue, 0)); // cosmetic: one device pixel at any scale
    // Each frame's top edge is drawn as two segments around its gap. Example: the client settings
    // frame has its top at 720 twips, which is y 48, and a gap from x 16 to x 104 for its title
    // label.
    for (const FrameLines& frame : Frames) {
        const int left = toPixels(frame.left);
        const int top = toPixels(frame.top);
        const int right = toPixels(frame.right);
        const int bottom = toPixels(frame.bottom);
        painter.drawLine(left, top, toPixels(frame.gapFrom), top);
        painter.drawLine(toPixels(frame.gapTo), top, right, top);
        painter.drawLine(left, top, left, bottom);
        painter.drawLine(right, top, right, bottom);
        painter.drawLine(left, bottom, right, bottom);
    }
}

} // namespace drovan::ui
