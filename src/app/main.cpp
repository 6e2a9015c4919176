// VO Radi: set-up, commissioning and monitoring of DO5146 drives.
//
// Start-up order: the data model, the splash window (which takes the command line), the
// application's title, the windows that live for the whole run (the main window first), the
// running mark, the message loop. An exception that escapes any handler ends the program through
// FatalExceptionHandler.
#include "app/gui/program_windows.h"
#include "editors/editor_services.h"
#include "model/data_model.h"
#include "model/fatal_error.h"
#include "model/flash_file.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/gui/end_signals.h"
#include "shell/gui/gui_user_interface.h"
#include "shell/gui/main_form.h"
#include "shell/gui/second_start.h"
#include "shell/gui/splash_window.h"
#include "shell/gui/voradi_application.h"
#include "shell/main_frame.h"
#include "shell/single_instance.h"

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
    std::unique_ptr<ProgramWindows> windows = CreateProgramWindows();
    TMainForm* mainForm = windows->mainForm.get();
    // SIGTERM, SIGHUP and the end of the session end the program in order.
    InstallProgramEnd(*mainForm);

    // Later starts are taken from here on: the main window exists to receive them.
    new SecondStartReceiver(guard, mainForm);
    if (role == SingleInstanceGuard::Role::Primary) guard.Listen();

    splash->hide();
    splash.reset();
    Link.ApplicationRunning = 1;

    mainForm->show();
    const int code = QApplication::exec();
    windows.reset();
    SetUserInterface(nullptr);
    return code;
}
