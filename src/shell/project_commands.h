// The main window's project file commands: new project, open a project file (".NL5") or a recovery
// backup (".NB5"), save, save as, reopen one of the four recent files, compare a drive with a
// project file, and restore the factory defaults.
//
// Opening a file reads it once to check it and learn its firmware and drive type, switches the
// project to them (tables rebuilt, flash file activated), then reads it again to take its values.
// When the file is refused or its reading is cancelled, the project stays as it was: the tables,
// the values, the project information, the current file and the modified mark. A later Save thus
// never writes anything over a file the user did not save to.
//
// Dialogs go through the dialog seam (Ui()), other windows through Hooks() (shell_hooks.h).
#pragma once

#include <QString>

#include <array>

namespace voradi {

// How a file's identity is adopted: Open (open, open backup, reopen, the command line) or
// Compare (compare with file, which also clears the modified mark).
enum class AdoptVariant { Open, Compare };

// After a successful check read: switches the project to FileFlashNumber / FileDriveTypeCode,
// rebuilds the tables with the option lists and activates the firmware's flash file. False after
// "Firmware Version NOT SUPPORTED by PROGRAM!", "DRIVE TYPE NOT SUPPORTED by PROGRAM!" (nothing
// changed) or "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!" (built-in tables for the file's
// identity). flashOneRule: a file with flash number 1 selects the transparent software (the
// opening of a named file).
bool AdoptFileIdentity(AdoptVariant variant, bool flashOneRule = false);

// "New": asks to save unsaved changes first (a cancelled or failed save ends the command), resets
// the parameters to their defaults, clears the project information, offers the Project
// Information dialog and then the drive setup selection.
void NewProjectCommand();

// "Open... " and "Open backup".
void OpenProjectCommand();
void OpenBackupCommand();

// Opens a project file without a dialog (command line, recent files). True when the file's values
// were taken.
bool OpenProjectFile(const QString& fileName);

// "Reopen file 1" .. "Reopen file 4" (index 1..4).
void ReopenRecentFile(int index);

// "Save" and "Save as...". True when the project was written to a file.
bool SaveProjectCommand();
bool SaveProjectAsCommand();

// "Compare drive settings to file".
void CompareWithFileCommand();

// "Restore program parameters to factory default".
void RestoreDefaultsCommand();

// Recent files (RecentFiles 1..4, newest first; kept in SETUP as FHIS/H1..H4).
void AddRecentFile(const QString& fileName);
// Removes repeats in memory (the upper entry stays) and returns the captions of the four menu
// items: the entry when its file exists and it does not begin with "*", else empty (hidden).
std::array<QString, 4> RecentFileCaptions();
// RecentFileCaptions() shown through Hooks().showRecentFiles.
void RefreshRecentFiles();

// "Save as" proposes this name: the current file's name, else the project name's bare file name,
// else "NVPROJECT.NL5", in the folder the file dialogs start in (model/dialog_folders.h).
QString ProposedSaveName();

// The name "Save as" writes: the extension of the file name (not of a folder) replaced by ".NL5".
// extensionWrong tells whether the chosen extension was neither ".NL5" nor empty.
QString ProjectFileNameFor(const QString& chosen, bool* extensionWrong = nullptr);

} // namespace voradi
