/*
 * Builds and runs the modal keypad safety warning: a bold heading, the warning text, a "do not
 * display" box and a Close button. When shown, the box is ticked if KeypadWarning is 0. Close
 * writes the opposite of the tick to the setup settings and to Options. Any other way of closing,
 * through done, updates Options only. ShowKeypadWarningIfAsked is the entry point and does nothing
 * unless KeypadWarning is exactly 1.
 */
#include "monitor/gui/keypad_warning.h"

#include "model/gui/form_scaling.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "monitor/keypad_messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace voradi {

TWarning::TWarning(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Warning"));
    setWindowTitle(QLatin1String(msg::KeypadWarningHeading));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QLatin1String(msg::KeypadWarningHeading), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    heading->setFont(f);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QLatin1String(msg::KeypadWarningText), this));
    ShowDialog = new QCheckBox(QLatin1String(msg::KeypadWarningHide), this);
    ShowDialog->setObjectName(QStringLiteral("ShowDialog"));
    ShowDialog->setToolTip(QLatin1String(msg::KeypadWarningHideHint));
    layout->addWidget(ShowDialog);
    CloseB = new QPushButton(QLatin1String(msg::KeypadWarningClose), this);
    CloseB->setObjectName(QStringLiteral("CloseB"));
    CloseB->setToolTip(QLatin1String(msg::KeypadWarningCloseHint));
    CloseB->setDefault(true);
    layout->addWidget(CloseB, 0, Qt::AlignRight);
    connect(CloseB, &QPushButton::clicked, this, &TWarning::CloseBClick);
    ScaleFormToScreen(this, 96);
}

void TWarning::showEvent(QShowEvent* event) {
    ShowDialog->setChecked(Options.KeypadWarning == 0);
    QDialog::showEvent(event);
}

void TWarning::CloseBClick() {
    // A ticked box means "do not show again", so the stored value is its negation: ticked stores
    // false and sets KeypadWarning to 0.
    const bool show = !ShowDialog->isChecked();
    SettingsStore(QLatin1String(kKeySetup)).WriteBool(QStringLiteral("PRG/L28"), show);
    Options.KeypadWarning = show ? 1 : 0;
    accept();
}

void TWarning::done(int result) {
    Options.KeypadWarning = ShowDialog->isChecked() ? 0 : 1;
    QDialog::done(result);
}

void ShowKeypadWarningIfAsked(QWidget* parent) {
    // Any value other than 1, including 0, skips the warning.
    if (Options.KeypadWarning != 1) return;
    TWarning warning(parent);
    warning.exec();
}

} // namespace voradi
