#include "link/gui/transfer_progress_window.h"

#include "ui_transfer_progress.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/window_fitting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

namespace voradi {

TransferProgressWindow::TransferProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TransferProgressWindow>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    InstallFatalExceptionHandler(QLatin1String(kProgramAborted));
    setFixedSize(sizeHint().expandedTo(QSize(420, 130)));
    connect(ui_->Cancel, &QPushButton::clicked, this, [] { TransferAbortClick(); });
    SetTransferProgressView(this);
}

TransferProgressWindow::~TransferProgressWindow() {
    if (RegisteredTransferProgressView() == this) SetTransferProgressView(nullptr);
}

void TransferProgressWindow::ShowInFront() {
    if (!centred_) {
        if (const QScreen* screen = OwnerScreen(this)) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
        centred_ = true;
    }
    show();
    raise();
    activateWindow();
}

void TransferProgressWindow::HideWindow() {
    hide();
}

void TransferProgressWindow::SetTitle(const QString& text) {
    ui_->Transfer_Label->setText(text);
}

void TransferProgressWindow::SetProgress(int percent, const QString& valueText, const QString& name) {
    ui_->ProgressBar1->setValue(percent);
    ui_->PINF->setText(name);
    ui_->PV->setText(valueText);
}

QString TransferProgressWindow::Title() const {
    return ui_->Transfer_Label->text();
}
int TransferProgressWindow::BarPosition() const {
    return ui_->ProgressBar1->value();
}
QString TransferProgressWindow::EntryName() const {
    return ui_->PINF->text();
}
QString TransferProgressWindow::EntryValue() const {
    return ui_->PV->text();
}

void TransferProgressWindow::closeEvent(QCloseEvent* event) {
    // Closed by the user (the window has no close button; Alt+F4 still closes it).
    event->accept();
    TransferWindowClosed();
}

void TransferProgressWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible()) return;
    // Asked after the event has been handled: a modal box must not open inside the activation
    // change itself.
    QTimer::singleShot(0, this, &TransferProgressWindow::AskAfterDeactivation);
}

void TransferProgressWindow::AskAfterDeactivation() {
    // Only when the user turned to another window of the program (not to another program): a
    // modal box (the transfer's own error dialog or this window's question) takes the focus
    // without asking.
    const QWidget* active = QApplication::activeWindow();
    if (!isVisible() || !active || active == this || QApplication::activeModalWidget() ||
        TransferQuestionOpen())
        return;
    TransferWindowDeactivated();
}

QWidget* VisibleTransferWindow() {
    auto* window = dynamic_cast<TransferProgressWindow*>(RegisteredTransferProgressView());
    return window && window->isVisible() ? window : nullptr;
}

} // namespace voradi
