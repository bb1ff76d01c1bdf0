#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace drovan::ui {

// The About window `frmabout`: what the console is for, and a disclaimer. Its button hides it;
// the main window shows the same window again on the next click on "About".
class AboutWindow final : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent);
};

} // namespace drovan::ui
