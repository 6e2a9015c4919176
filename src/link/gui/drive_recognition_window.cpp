/*
 * Implements the drive recognition dialog, which shows the firmware and drive type texts that the
 * drive services set and registers itself as their view when it is constructed. Its close button
 * stores the inverted state of its check box under PRG/L12 and in Options.ShowScanInfo, so the
 * setting lasts beyond this run.
 */
#include "link/gui/drive_recognition_window.h"

#include "ui_drive_recognition.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"

#include "model/settings_store.h"
#include "model/state.h"

namespace voradi {

TWinV::TWinV(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TWinV>()) {
    ui_->setupUi(this);
    // Sizes are given for 96 pixels per inch and scaled to the screen.
    ScaleFormToScreen(this, 96);
    resize(width(), sizeHint().height()); // as tall as its two lines and the close row
    InstallFatalExceptionHandler(QLatin1String(kProgramAborted));
    setModal(true);
    connect(ui_->CloseB, &QPushButton::clicked, this, &TWinV::CloseBClick);
    SetDriveRecognitionView(this);
}

TWinV::~TWinV() {
    // Unregisters only when it is still the registered view, so a view registered later is kept.
    if (RegisteredDriveRecognitionView() == this) SetDriveRecognitionView(nullptr);
}

void TWinV::SetFirmwareText(const QString& text) {
    ui_->FVLABEL->setText(text);
}
void TWinV::SetDriveTypeText(const QString& text) {
    ui_->DTLABEL->setText(text);
}
QString TWinV::DriveTypeLabel() const {
    return ui_->DTLABEL->text();
}
QString TWinV::FirmwareLabel() const {
    return ui_->FVLABEL->text();
}

void TWinV::ShowModal() {
    if (!isVisible()) exec(); // centred on the screen: the window has no parent window
}

void TWinV::CloseIfOpen() {
    // done() ends the exec() loop started by ShowModal.
    if (isVisible()) done(QDialog::Accepted);
}

void TWinV::CloseBClick() {
    // A checked box means the window should not show again: 0 goes to the settings and to
    // Options.ShowScanInfo.
    const bool show = !ui_->ShowDialog->isChecked();
    SettingsStore(QString::fromLatin1(kKeySetup)).WriteBool(QStringLiteral("PRG/L12"), show);
    Options.ShowScanInfo = show ? 1 : 0;
    accept();
}

} // namespace voradi
