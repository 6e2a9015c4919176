/*
 * Shows the communication error dialog as one instance for the run and turns the user's answer
 * into a CommErrorChoice. Ask clears the last choice, shows the message, enables Ignore only when
 * asked, keeps the dialog above a visible transfer window and runs it modally. Each button stores
 * its choice through Choose and accepts, Esc presses Abort, and closing without a button falls
 * back on Link.ErrRetry.
 */
#include "link/gui/comm_error_dialog.h"

#include "link/gui/transfer_progress_window.h"
#include "model/state.h"
#include "ui_comm_error_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace voradi {

TERRFORM::TERRFORM(QWidget* parent) : QDialog(parent), ui_(std::make_unique<::Ui::TERRFORM>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The dialog keeps the size it was designed at, so the message area cannot be resized.
    setFixedSize(size());
    connect(ui_->RetryB, &QPushButton::clicked, this, [this] { Choose(CommErrorChoice::Retry); });
    connect(ui_->Ignore, &QPushButton::clicked, this, [this] { Choose(CommErrorChoice::Ignore); });
    connect(ui_->AbortB, &QPushButton::clicked, this, [this] { Choose(CommErrorChoice::Abort); });
}

TERRFORM::~TERRFORM() = default;

TERRFORM& TERRFORM::Instance() {
    static TERRFORM* dialog = new TERRFORM(); // lives for the run
    return *dialog;
}

void TERRFORM::Choose(CommErrorChoice choice) {
    // The choice is stored before accept() so Ask finds it once exec() returns.
    choice_ = choice;
    accept();
}

void TERRFORM::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc gives the same answer as the Abort button instead of only closing the dialog.
        ui_->AbortB->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

CommErrorChoice TERRFORM::Ask(const QString& message, bool allowIgnore) {
    // Cleared first, so an answer from an earlier error cannot pass for this one.
    choice_.reset();
    QString text = message;
    // CRLF is replaced before a lone CR so no line break is doubled, e.g. "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ui_->ErrMes2->setText(text);
    ui_->Ignore->setEnabled(allowIgnore);
    // Above the transfer's progress window, which stays on top while it is shown.
    const bool onTop = VisibleTransferWindow() != nullptr;
    if (onTop != windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
    if (choice_) return *choice_;
    // No button was pressed: ErrRetry 1 gives Retry, any other value gives Abort.
    return Link.ErrRetry == 1 ? CommErrorChoice::Retry : CommErrorChoice::Abort;
}

CommErrorChoice ShowCommErrorDialog(const QString& message, bool allowIgnore) {
    return TERRFORM::Instance().Ask(message, allowIgnore);
}

} // namespace voradi
