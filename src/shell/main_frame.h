// The main window's logic that is not widget code: the command line, the choice of the start-up
// path and the one-shot start-up prompts, the busy test, the online switch, the choice of a network
// node and the close sequence. Other windows are reached through Hooks().
#pragma once

#include <QString>
#include <QStringList>

namespace voradi {

// True while a drive operation runs: every command of the main window then returns at once.
bool IsCommBusy();

// The command-line parameters (without the program name) joined by single blanks, so that a path
// with blanks that arrives split is put back together.
QString JoinCommandLine(const QStringList& parameters);

// Sets CommandLineFile (when there is a parameter) and CommandLineFileExists.
void ReadCommandLine(const QStringList& parameters);

// A file handed over by a later start of the program: opened as the command-line file is at
// start-up (CommandLineFile and CommandLineFileExists set, then the open command).
void OpenHandedOverFile(const QString& path);

// The main window's show-time settings: first-start mark, search text, program folder and
// version, recent files, a few options, the firmware from the options; then the parameters back
// to their defaults (ParametersModified := 0, data model rebuilt).
void LoadMainWindowState();

enum class StartPath {
    OpenCommandLineFile, // open the file, no start-up dialog, then the update check
    Welcome,             // the welcome timer (the update check follows the welcome screen)
    Questions,           // the start-up questions timer, then the update check
    UpdateCheckOnly,     // prompts already done this run: only the update check
};

// The start path of the show handler; sets StartupPromptsDone for the welcome and question paths.
StartPath ChooseStartPath();

// The one-shot welcome path: on the first start the automatic-updates choice (stored only when it
// was shown), then the welcome screen (on the first start the first-start mark is cleared once it
// was shown) and the chosen command. Returns whether the update check is to start.
bool RunWelcomePath();

// The one-shot start-up questions.
void RunStartupQuestions();

// The steps after going online by hand.
void OfferDriveIdentification();

// Network mode: picks the station of a drive command; false when no node was chosen.
bool ChooseNetworkNode();

// "Scan Network": nothing while a drive operation runs; else the network scan window, after
// which the busy mark is as it was. Also what the status, monitor, keypad, trend and visual
// setup windows call.
void ScanNetworkCommand();

// "Go Online/Offline", "Serial setup", "Drive selection (voltage and size)".
void OnlineOfflineCommand();
void SerialSetupCommand();
void DriveSelectionCommand();

// The close question: true when the main window may close. Refused at once while a drive
// operation runs; Cancel keeps the window; after OK the keypad gives back the serial control it
// holds (a drive that runs is asked about; Cancel there keeps the window), then Yes to the save
// question runs "Save as" and the window stays open when that save was cancelled or failed.
bool ConfirmCloseMainWindow();

// What closing does: communication settings saved, search text written, port closed.
void CloseMainWindow();

} // namespace voradi
