#include "shell/gui/project_file_menu.h"

#include "model/state.h"
#include "model/user_interface.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/project_commands.h"
#include "shell/shell_hooks.h"

#include <QAction>

// The drive commands (compare with memory, the overview after a read) when they are part of this
// build.
#if __has_include("shell/drive_commands.h")
#include "shell/drive_commands.h"
#define VORADI_HAVE_DRIVE_COMMANDS 1
#endif

namespace voradi {
namespace {

// "&" in a path would become a mnemonic in a menu caption.
QString MenuCaption(const QString& path) {
    QString caption = path;
    return caption.replace(u'&', QStringLiteral("&&"));
}

// "&Project information": the editable dialog.
void ProjectInformationCommand() {
    Info.UserInfoViewOnly = 0;
    if (IsCommBusy()) return;
    Ui().EditProjectInformation(false);
}

} // namespace

void InstallProjectFileCommands(TMainForm& form) {
    form.Implement(QStringLiteral("NewClick"), NewProjectCommand);
    form.Implement(QStringLiteral("LoadDrivefile1Click"), OpenProjectCommand);
    form.Implement(QStringLiteral("LoadBackupfile1Click"), OpenBackupCommand);
    form.Implement(QStringLiteral("SaveFileClick"), [] { SaveProjectCommand(); });
    form.Implement(QStringLiteral("SaveDriveFile1Click"), [] { SaveProjectAsCommand(); });
    form.Implement(QStringLiteral("CompareFiletodrive1Click"), CompareWithFileCommand);
    form.Implement(QStringLiteral("RestoreDefaultClick"), RestoreDefaultsCommand);
    // "&Project information" belongs to the window launchers; connected here unless they did.
    if (QAction* info = form.Action(QStringLiteral("UserInformation1Click")); info && !info->isEnabled())
        form.Implement(QStringLiteral("UserInformation1Click"), ProjectInformationCommand);
    for (int i = 1; i <= 4; ++i)
        form.Implement(QStringLiteral("HIS%1Click").arg(i), [i] { ReopenRecentFile(i); });

    ShellHooks& h = Hooks();
    h.openProjectFile = OpenProjectFile;
    h.saveProjectAs = SaveProjectAsCommand;
    h.refreshRecentFiles = RefreshRecentFiles;
    h.showRecentFiles = [&form](const std::array<QString, 4>& captions) {
        for (int i = 0; i < 4; ++i) {
            QAction* item = form.Action(QStringLiteral("HIS%1Click").arg(i + 1));
            if (!item) continue;
            item->setVisible(!captions[i].isEmpty());
            if (!captions[i].isEmpty()) item->setText(MenuCaption(captions[i]));
        }
    };
    // The program-memory overview, when the overview is part of this build.
    if (!h.showProgramOverview)
        h.showProgramOverview = [&form] {
#ifdef VORADI_HAVE_DRIVE_COMMANDS
            if (DriveHooks().showProgramOverview) return DriveHooks().showProgramOverview();
#endif
            if (QAction* overview = form.Action(QStringLiteral("Memory1Click"));
                overview && overview->isEnabled())
                overview->trigger();
        };
#ifdef VORADI_HAVE_DRIVE_COMMANDS
    if (!h.compareDriveWithMemory) h.compareDriveWithMemory = CompareDriveWithMemory;
#endif
    RefreshRecentFiles();
}

void RemoveProjectFileCommands() {
    ShellHooks& h = Hooks();
    h.openProjectFile = nullptr;
    h.saveProjectAs = nullptr;
    h.refreshRecentFiles = nullptr;
    h.showRecentFiles = nullptr;
    h.showProgramOverview = nullptr;
}

} // namespace voradi
