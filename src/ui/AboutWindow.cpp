/*
 * Builds the fixed-size About dialog: a grey tool window holding a cyan title, a read-only
 * scrolling description, a white disclaimer and a default Close button. Every size and position
 * goes through toPixels. The Close button only hides the dialog, so the same object and its
 * widgets stay alive and can be shown again.
 */
#include "ui/AboutWindow.h"

#include "app/AboutText.h"
#include "ui/FlatStyle.h"
#include "ui/TextBridge.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace drovan::ui {

namespace {

const QColor AboutGrey{64, 64, 64};
const QColor TitleCyan{192, 255, 255};

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

} // namespace

// A tool window with only a title bar and close button. The hint keeps a fixed border on Windows,
// and setFixedSize below stops resizing on every platform.
AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmabout"));
    setWindowTitle(fromCp1252(app::about::Caption));
    setFixedSize(toPixels(7560), toPixels(4905));
    setSizeGripEnabled(false);
    // Without autoFillBackground the Window colour set below would not paint the dialog's
    // background.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, AboutGrey);
    setPalette(grey);

    auto* title = new QLabel(fromCp1252(app::about::Title), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(arialFont(11.25, true));
    // QLabel draws its text in the palette's WindowText colour.
    setTextColour(*title, TitleCyan);
    title->move(toPixels(120, 120));
    // Sized after its font and text are set, so the label fits the title; only its position is
    // fixed.
    title->adjustSize();

    auto* description = new QPlainTextEdit(this);
    description->setObjectName(QStringLiteral("txtDescription"));
    description->setPlainText(toDisplayText(app::about::Description));
    description->setReadOnly(true);
    description->setFont(arialFont(8.25, false));
    // The scroll bar stays visible, so the text width does not change once the description
    // overflows.
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    description->setGeometry(toPixels(app::Placement{120, 480, 7335, 3255}));

    auto* disclaimer = new QLabel(fromCp1252(app::about::Disclaimer), this);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimer->setTextFormat(Qt::PlainText);
    disclaimer->setWordWrap(true);
    disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    disclaimer->setFont(arialFont(8.25, false));
    setTextColour(*disclaimer, Qt::white);
    disclaimer->setGeometry(toPixels(app::Placement{120, 3840, 7335, 495}));

    auto* close = new QPushButton(fromCp1252(app::about::CloseButton), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(toPixels(app::Placement{120, 4440, 2775, 375}));
    // As the default button, Close is triggered by Enter.
    close->setDefault(true);
    close->setFocus();
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

} // namespace drovan::ui
