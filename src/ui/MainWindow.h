#pragma once

#include "app/ConsoleWindow.h"
#include "platform/WindowHost.h"

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drovan::app {
class Console;
}

namespace drovan::ui {

class AboutWindow;
class LampWidget;

// The main window `frmConsole`. It mirrors the console's window model into widgets and forwards
// what the user does to the console; it decides nothing itself. Each widget's object name is the
// name of its control in the model.
class MainWindow final : public QWidget, public platform::WindowHost {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The console whose model this window shows and to which it forwards input. Until then the
    // window shows nothing of a model and forwards nothing.
    void attach(app::Console& console);
    // Stops forwarding input to the console and mirroring it; for a console about to go away.
    void detach();

    void refresh() override;
    void showAbout() override;
    void endProgram() override;

    // True once the console has ended the program (possibly before the event loop ran).
    bool programEnded() const { return programEnded_; }
    AboutWindow* aboutWindow() const { return about_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What was last mirrored into a widget, so a refresh touches only what changed.
    struct TextMirror {
        std::string text;
        std::size_t caret = 0;
        bool locked = false;
    };
    struct ComboMirror {
        std::vector<std::string> entries;
        std::string shownText;
        int selected = -1;
    };
    struct ButtonMirror {
        std::string caption;
        bool enabled = true;
    };

    void buildControls(const app::ConsoleWindow& model);
    void connectInput();
    void mirror(bool everything);
    void userEdited(QLineEdit& box, app::TextBox& model, TextMirror& last);

    static void mirrorButton(QPushButton& button, const app::Button& model, ButtonMirror& last,
                             bool everything);
    static void mirrorLabel(QLabel& label, const app::Label& model, std::string& last,
                            bool everything);
    static void mirrorLine(QLineEdit& box, const app::TextBox& model, TextMirror& last,
                           bool everything);
    template <typename Box>
    static void mirrorReadOnly(Box& box, const app::TextBox& model, TextMirror& last,
                               bool everything);
    static void mirrorMultiLine(QPlainTextEdit& box, const app::TextBox& model, TextMirror& last,
                                bool everything);
    static void mirrorCombo(QComboBox& box, const app::ComboBox& model, ComboMirror& last,
                            bool everything);

    app::Console* console_ = nullptr;
    QList<QMetaObject::Connection> inputConnections_;
    bool mirrored_ = false;
    bool programEnded_ = false;
    AboutWindow* about_ = nullptr;

    QPushButton* Command2_;
    QPushButton* Command3_;
    QLineEdit* nick_;
    QComboBox* cboGTAVersion_;
    QPushButton* Command5_;
    QLineEdit* cip_;
    QLineEdit* cport_;
    QPushButton* Command7_;
    QPushButton* ewrqwe_;
    QComboBox* Combo1_;
    QLabel* mpstatus_;
    LampWidget* led_;
    QPlainTextEdit* cstat_;
    QLabel* cnc_;
    QPlainTextEdit* textbox_;
    QLineEdit* textchat_;
    QLabel* crBuild_;

    std::string title_;
    ButtonMirror Command2Last_, Command3Last_, Command5Last_, Command7Last_, ewrqweLast_;
    TextMirror nickLast_, cipLast_, cportLast_, cstatLast_, textboxLast_, textchatLast_;
    ComboMirror cboGTAVersionLast_, Combo1Last_;
    std::string mpstatusLast_, cncLast_, crBuildLast_;
};

} // namespace drovan::ui
