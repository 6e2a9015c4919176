// Texts of the project file commands (new, open, save, recent files, compare with file, factory
// defaults), as the user sees them.
#pragma once

namespace voradi::msg {

// Identity of an opened file
inline constexpr char kFileFirmwareNotSupported[] = "Firmware Version NOT SUPPORTED by PROGRAM!";
inline constexpr char kFileDriveTypeNotSupported[] = "DRIVE TYPE NOT SUPPORTED by PROGRAM!";
inline constexpr char kFileFlashNotActivated[] = "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!";

// File dialogs. The filters list both letter cases of the extension: file systems that tell
// them apart would hide "project.nl5" from a filter "*.NL5".
inline constexpr char kProjectFilter[] = "DO5146 Program Files (*.NL5 *.nl5)";
inline constexpr char kOpenBackupFilter[] = "DO5146 Recovery Backup Files (*.NB5 *.nb5)";
inline constexpr char kOpenTitle[] = "Open DO5146 File";
inline constexpr char kOpenBackupTitle[] = "Open DO5146 Backup File";
inline constexpr char kSaveTitle[] = "Save DO5146 File";
inline constexpr char kDefaultProjectFile[] = "NVPROJECT.NL5";
inline constexpr char kProjectExtension[] = ".NL5";

// Commands
inline constexpr char kSaveActiveSettings[] = "Save DO5146 active parameter settings?";
inline constexpr char kFileMissingOnLoad[] = "The file you are trying to load does not exist!";
inline constexpr char kRecentFileMissing[] = "File does not exist!";
inline constexpr char kProjectExtensionMismatch[] =
    "The Extension specified does not match the program's file extension, the program will "
    "automatically update the specified extension to the correct extension.";
inline constexpr char kFileAlreadyExists[] = " already exists!";
inline constexpr char kReplaceFile[] = "Do you want to replace it?";
inline constexpr char kDownloadBackup[] = "Would you like to download the backup parameters to the drive?";
inline constexpr char kOfflineCompareWithFile[] =
    "You are currently OFFLINE, please go ONLINE to compare drive parameters.";
inline constexpr char kRestoreDefaultsQuestion[] =
    "Restore program parameters to factory default values, are you sure?";
inline constexpr char kDownloadDefaults[] = "Would you like to download default parameters to the drive?";

// Captions
inline constexpr char kLinkCaption[] = "DO5146 Link Software: ";
inline constexpr char kBackupCaption[] = "DO5146 Communication Software: ";

// Event log
inline constexpr char kLogOpenFile[] = "Open File: ";
inline constexpr char kLogFileSaved[] = "File Saved: ";
inline constexpr char kLogSaveFile[] = "Save File: ";
inline constexpr char kLogDefaultsRestored[] = "Parameters restored to factory default values";

} // namespace voradi::msg
