/*
 * Makes the progress window the single WinV2 and points the export flow's show and close hooks at
 * it. The destructor clears WinV2 and the hooks only if they still refer to this window.
 */
#include "overview/gui/export_progress_window.h"

#include "ui_export_progress.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/window_fitting.h"
#include "overview/report_export.h"
#include "overview/report_messages.h"

#include <QGuiApplication>
#include <QScreen>

namespace voradi {

TWinV2* WinV2 = nullptr;

TWinV2::TWinV2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ui_(std::make_unique<Ui::TWinV2>()) {
    ui_->setupUi(this);
    setFixedSize(427, 62);
    ScaleFormToScreen(this, 96);
    InstallFatalExceptionHandler(QLatin1String(kProgramAbortedSpaced));
    WinV2 = this;
    ExportProgressHooks& hooks = ExportProgress();
    // The hooks capture this, so they have to be cleared before the window is destroyed.
    hooks.show = [this](const QString& text) { ShowProgress(text); };
    hooks.close = [this] { hide(); };
}

TWinV2::~TWinV2() {
    // A later instance would have taken over WinV2 and the hooks, so only the registered window
    // clears them.
    if (WinV2 == this) {
        WinV2 = nullptr;
        ExportProgress().show = nullptr;
        ExportProgress().close = nullptr;
    }
}

void TWinV2::ShowProgress(const QString& text) {
    ui_->Label1->setText(text);
    // The window is recentred on its screen on every call.
    if (const QScreen* screen = OwnerScreen(this)) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    show();
    raise();
    // repaint() draws the new text at once rather than waiting for the event loop.
    repaint();
}

QString TWinV2::ProgressText() const {
    return ui_->Label1->text();
}

void TWinV2::showEvent(QShowEvent* event) {
    setWindowTitle(QLatin1String(msg::kProgressCaption));
    QWidget::showEvent(event);
}

} // namespace voradi
