/*
 * Shows the console's message box and input box as modal Qt dialogs parented to the active window.
 * Text goes from the game's Windows-1252 strings to Qt's Unicode on the way in and back on the way
 * out, and an empty title falls back to ProgramTitle.
 */
#include "platform/qt/QtDialogs.h"

#include "net/Cp1252.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace drovan::platform::qt {

namespace {

QString fromCp1252(std::string_view text) {
    return QString::fromUtf8(net::Cp1252ToUtf8(text));
}

QString titleOrProgram(std::string_view title) {
    return fromCp1252(title.empty() ? QtDialogs::ProgramTitle : title);
}

} // namespace

void QtDialogs::messageBox(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::NoIcon, titleOrProgram(title), fromCp1252(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text, so anything in the message that looks like markup shows as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::string QtDialogs::inputBox(std::string_view prompt, std::string_view title,
                                std::string_view defaultAnswer) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrProgram(title));
    dialog.setLabelText(fromCp1252(prompt));
    dialog.setTextValue(fromCp1252(defaultAnswer));
    // Cancelling or closing the box gives the empty string, the same as an accepted empty answer.
    if (dialog.exec() != QDialog::Accepted) return {};
    return net::Utf8ToCp1252(dialog.textValue().toStdString());
}

} // namespace drovan::platform::qt
