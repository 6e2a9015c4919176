// The main window's links to windows and commands that live elsewhere (communications setup,
// drive setup selection, network scan, welcome screen, file commands, ...).
//
// The start-up and online logic of the main window calls the windows of other parts of the program
// only through these hooks, so it runs headless in tests. Each window fills its own hooks when it
// is created; a hook that is empty means that window does not exist in this build, and the
// logic behaves as if the user had cancelled it.
#pragma once

#include <QString>

#include <array>
#include <functional>

namespace voradi {

struct ShellHooks {
    // Main window
    std::function<void()> updateStatusBar;
    std::function<void(bool)> setNetworkBarVisible;
    std::function<void(const char*)> runCommand; // a main-window command by its handler name

    // Communications setup: shown modally; its accept opens the port and goes online.
    std::function<void()> showSerialSetup;
    std::function<void()> closeCommPort;
    std::function<void()> loadCommSettings; // from COM/SETTINGS
    std::function<void()> saveCommSettings;

    // Network scan and node picker
    std::function<void()> scanNetwork;
    std::function<int()> selectNetworkNode; // picked station, < 0 when none

    // Drive setup selection
    std::function<void()> showDriveSelection; // modal
    std::function<bool()> scanDrive;          // identifies the connected single drive
    std::function<void()> adoptScannedDrive;  // scanned type and firmware become the project's
    std::function<void()> scanAndAcceptDrive; // "Scan Drive" then "Accept", without the window

    // Other windows and commands
    std::function<void()> saveRecoveryBackup;
    std::function<void()> showVisualSetup;   // modal
    std::function<void()> showProgramSetup;  // modal
    std::function<bool()> chooseAutoUpdates; // the automatic-updates choice; true = check
    std::function<int()> showWelcome;        // the welcome screen; the user's choice (1..6)
    std::function<bool(const QString&)> openProjectFile;
    std::function<bool()> saveProjectAs; // true when the project was saved
    std::function<void()> refreshRecentFiles;
    std::function<void(const std::array<QString, 4>&)> showRecentFiles; // captions, empty = hidden
    std::function<void()> showProgramOverview;                          // the program-memory overview, modal
    std::function<void()> compareDriveWithMemory; // compares the drive with program memory
    // The overview of the parameters that match a keyword ("+" separates terms), modal.
    std::function<void(const QString&)> showParametersForKeyword;

    // Help and the small choice dialogs
    std::function<void(const QString&)> showHelp; // the help window at a topic
    std::function<int()> chooseQuickSetup;        // the quick setup selection: 0 cancel, 1 offline, 2 online
    std::function<void()> showNetworkTree;        // the scanned network as a read-only tree
    std::function<void()> showSearchDialog;       // "Search for parameter(s)", modal
    std::function<void()> startupUpdateCheck;     // the silent update check of the start-up

    // The program ends: the keypad gives back the serial control it holds (mayAsk: a running
    // drive may be asked about). False: the user cancelled the end.
    std::function<bool(bool mayAsk)> releaseSerialControl;
};

ShellHooks& Hooks();

} // namespace voradi
