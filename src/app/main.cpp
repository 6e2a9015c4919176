// VO Radi: set-up, commissioning and monitoring of DO5146 drives.
//
// Start-up order: the data model, the splash window (which takes the command line), the
// application's title, the windows that live for the whole run (the main window first), the
// running mark, the message loop. An exception that escapes any handler ends the program through
// FatalExceptionHandler.
#include "editors/editor_services.h"
#include "editors/gui/group_editors.h"
#include "editors/gui/quick_setup_window.h"
#include "editors/gui/visual_setup_window.h"
#include "link/gui/link_windows.h"
#include "model/data_model.h"
#include "model/fatal_error.h"
#include "model/flash_file.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/gui/keypad_window.h"
#include "monitor/gui/monitor_window.h"
#include "monitor/gui/status_fault_window.h"
#include "overview/gui/overview_window.h"
#include "shell/gui/drive_commands_binding.h"
#include "shell/gui/end_signals.h"
#include "shell/gui/gui_user_interface.h"
#include "shell/gui/help_commands.h"
#include "shell/gui/main_form.h"
#include "shell/gui/network_commands.h"
#include "shell/gui/program_setup.h"
#include "shell/gui/project_file_menu.h"
#include "shell/gui/search_dialog.h"
#include "shell/gui/second_start.h"
#include "shell/gui/splash_window.h"
#include "shell/gui/start_dialogs.h"
#include "shell/gui/voradi_application.h"
#include "shell/main_frame.h"
#include "shell/single_instance.h"
#include "trend/gui/trend_window.h"

#include <memory>

using namespace voradi;

int main(int argc, char* argv[]) {
    VoradiApplication app(argc, argv);
    InstallTerminateHandler();
    QApplication::setApplicationName(QStringLiteral("VO Radi"));

    GuiUserInterface gui;
    SetUserInterface(&gui);

    // One running copy per user: a later start hands its file to the running copy (which comes
    // to the front) and ends.
    SingleInstanceGuard guard;
    const SingleInstanceGuard::Role role = guard.TryBecomePrimary();
    switch (role) {
    case SingleInstanceGuard::Role::Secondary: {
        const int code = RunSecondStart(guard, QApplication::arguments().mid(1));
        SetUserInterface(nullptr);
        return code;
    }
    case SingleInstanceGuard::Role::Unguarded:
        ReportUnguardedStart(guard);
        break;
    case SingleInstanceGuard::Role::Primary:
        break;
    }

    // The data model: start values, rating figures, the built-in lists (the flash-file scan of the
    // program folder belongs to it and runs right after it).
    InitializeDataModel();
    InitializeFlashFiles();
    ConnectEditorServices();

    auto splash = std::make_unique<TLOADING>();
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ReadCommandLine(QApplication::arguments().mid(1));

    // The windows that live for the whole run; each later window registers its own hooks.
    auto mainForm = std::make_unique<TMainForm>();
    InstallKeypadWindow(*mainForm);
    InstallTrendRecorder(*mainForm);
    InstallDiagnostics(*mainForm);
    auto programSetup = std::make_unique<TPSetup>(mainForm.get());
    InstallProjectFileCommands(*mainForm);
    CreateDriveRecognitionWindow(mainForm.get());
    CreateSerialSetupWindow(mainForm.get());
    InstallDriveCommands(*mainForm);
    InstallGroupEditorCommands(*mainForm);
    InstallMonitorPanel(*mainForm);
    InstallOverviewCommands(*mainForm);
    InstallQuickSetupCommand(*mainForm);
    InstallVisualSetup(*mainForm);
    InstallNetworkCommands(*mainForm);
    CreateTransferProgressWindow(mainForm.get());
    auto searchDialog = std::make_unique<TSearchIt>(mainForm.get());
    CreateStartDialogs(mainForm.get());
    InstallHelpCommands(*mainForm);
    // SIGTERM, SIGHUP and the end of the session end the program in order.
    InstallProgramEnd(*mainForm);

    // Later starts are taken from here on: the main window exists to receive them.
    new SecondStartReceiver(guard, mainForm.get());
    if (role == SingleInstanceGuard::Role::Primary) guard.Listen();

    splash->hide();
    splash.reset();
    Link.ApplicationRunning = 1;

    mainForm->show();
    const int code = QApplication::exec();
    RemoveProjectFileCommands();
    RemoveHelpCommandHooks();
    RemoveStartDialogHooks();
    SetUserInterface(nullptr);
    return code;
}
