/*
 * Builds the windows that live for the whole run. CreateProgramWindows makes the main form first,
 * because every later install and create call is handed that form. Each area's commands and
 * windows are then added in a fixed sequence. Only the main form, the program setup and the search
 * dialog are kept as members. The destructor takes down the project-file, help and start-dialog
 * hooks before those members are destroyed.
 */
#include "app/gui/program_windows.h"

#include "editors/gui/group_editors.h"
#include "editors/gui/quick_setup_window.h"
#include "editors/gui/visual_setup_window.h"
#include "link/gui/link_windows.h"
#include "monitor/gui/keypad_window.h"
#include "monitor/gui/monitor_window.h"
#include "monitor/gui/status_fault_window.h"
#include "overview/gui/overview_window.h"
#include "shell/gui/drive_commands_binding.h"
#include "shell/gui/help_commands.h"
#include "shell/gui/main_form.h"
#include "shell/gui/network_commands.h"
#include "shell/gui/program_setup.h"
#include "shell/gui/project_file_menu.h"
#include "shell/gui/search_dialog.h"
#include "shell/gui/start_dialogs.h"
#include "trend/gui/trend_window.h"

namespace voradi {

ProgramWindows::ProgramWindows() = default;

// The hooks are removed in the destructor body, so they are gone before the members are destroyed:
// searchDialog first, then programSetup, then mainForm.
ProgramWindows::~ProgramWindows() {
    RemoveProjectFileCommands();
    RemoveHelpCommandHooks();
    RemoveStartDialogHooks();
}

std::unique_ptr<ProgramWindows> CreateProgramWindows() {
    auto windows = std::make_unique<ProgramWindows>();
    // The form is created and stored before any install call, since each one receives this
    // reference.
    windows->mainForm = std::make_unique<TMainForm>();
    TMainForm& mainForm = *windows->mainForm;
    InstallKeypadWindow(mainForm);
    InstallTrendRecorder(mainForm);
    InstallDiagnostics(mainForm);
    windows->programSetup = std::make_unique<TPSetup>(&mainForm);
    InstallProjectFileCommands(mainForm);
    CreateDriveRecognitionWindow(&mainForm);
    CreateSerialSetupWindow(&mainForm);
    InstallDriveCommands(mainForm);
    InstallGroupEditorCommands(mainForm);
    InstallMonitorPanel(mainForm);
    InstallOverviewCommands(mainForm);
    InstallQuickSetupCommand(mainForm);
    InstallVisualSetup(mainForm);
    InstallNetworkCommands(mainForm);
    CreateTransferProgressWindow(&mainForm);
    windows->searchDialog = std::make_unique<TSearchIt>(&mainForm);
    CreateStartDialogs(&mainForm);
    InstallHelpCommands(mainForm);
    return windows;
}

} // namespace voradi
