#include "shell/gui/drive_commands_binding.h"

#include "model/dialog_folders.h"
#include "model/state.h"
#include "shell/drive_commands.h"
#include "shell/drive_messages.h"
#include "shell/gui/drive_setup_window.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"

#include <QFileDialog>

namespace voradi {
namespace {

// The save dialog of the recovery backup: first filter, the proposed name in the folder the file
// dialogs start in.
QString ChooseBackupFile(QWidget* parent, const QString& proposedName) {
    QFileDialog dialog(parent, QLatin1String(msg::kBackupTitle), DialogStartFolder(),
                       QLatin1String(msg::kBackupFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks about existing files itself (after the extension is settled).
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    RememberDialogFolder(chosen);
    return chosen;
}

} // namespace

void InstallDriveCommands(TMainForm& mainForm) {
    // The drive setup selection installs its own main-window hooks; the main window owns it.
    auto* driveSetup = new TCTRLMETH(&mainForm);
    driveSetup->setObjectName(QStringLiteral("CTRLMETH"));

    mainForm.Implement(QStringLiteral("Readsettingsfromdrive1Click"), [] { Readsettingsfromdrive1Click(); });
    mainForm.Implement(QStringLiteral("Writesettingstodrive1Click"), [] { Writesettingstodrive1Click(); });
    mainForm.Implement(QStringLiteral("Programsettingstodrive1Click"),
                       [] { Programsettingstodrive1Click(); });
    mainForm.Implement(QStringLiteral("DriveSettings1Click"), [] { DriveSettings1Click(); });
    Hooks().saveRecoveryBackup = [] { SaveRecoveryBackup(); };
    TMainForm* form = &mainForm;
    DriveHooks().chooseBackupFile = [form](const QString& proposed) {
        return ChooseBackupFile(form, proposed);
    };
    // The results of compare and view are shown by the overview window (its own install fills
    // the result hooks); without it the values stay in the transfer values.
    QObject::connect(&mainForm, &QObject::destroyed, [] {
        Hooks().saveRecoveryBackup = nullptr;
        DriveHooks() = DriveCommandHooks{};
    });
}

} // namespace voradi
