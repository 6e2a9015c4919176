// Texts of the drive setup selection and the main window's drive commands, exactly as the user
// sees them.
#pragma once

namespace voradi::msg {

// Drive setup selection.
inline constexpr char kDriveSetupCaption[] = "Drive Setup Selection";
// The scan this text offers is DriveSetupScanDrive, which fills the dialog's lists from the drive.
inline constexpr char kDriveSetupIntro[] =
    "Select Drive Rating and Firmware Version then press Accept, or Click Scan Drive to perform automatic "
    "drive scan.";
// Asked by scandriveprocedure when the scanned flash number is in no firmware entry; any answer
// but Yes ends the scan as failed.
inline constexpr char kCreateFlashFile[] = "Firmware Version not supported by program!, Create flash file?";
// Shown once the skeleton file is written and its firmware entry has been added to the list.
inline constexpr char kFlashFileCreated[] =
    "Flash file created!\rNOTICE : Program only supports standard parameter settings of the special "
    "software file!\rContact us for a customized Flash File.";
// Shown when the firmware list has no free slot or CreateFlashFile fails; the scan then fails.
inline constexpr char kUnableToMakeFlashFile[] = "Unable to make flash file!";
// Shown when the scanned drive-type code is in no drive-type entry, after the firmware position
// has already been stored.
inline constexpr char kDriveModelNotSupported[] = "DRIVE MODEL NOT SUPPORTED by PROGRAM!";
// Shown when LoadFlashFile fails for a firmware beyond the built-in ones, just before
// FallBackToStandardSoftware.
inline constexpr char kCannotActivateFlashFile[] = "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!";
// Event-log prefix that DriveSetupAccept writes after a confirmed change, followed by
// SelectionText.
inline constexpr char kDriveSetupChangedLog[] = "Drive setup changed to: ";
// The separator SelectionText places between the drive-type text and the firmware text; an invalid
// position leaves its side empty.
inline constexpr char kDriveSetupSoftwareLog[] = ", Software: ";
// Asked by DriveSetupAccept only when a list position differs from the one saved as the dialog
// opened; any answer but Yes applies nothing.
inline constexpr char kDriveSetupChangedAsk[] =
    "DRIVE SETUP HAS BEEN CHANGED, PROGRAM WILL NOW CHANGE PARAMETERS TO DEFAULT SETTINGS! PROCEED?";
// Asked by DriveSetupScanDrive while Link.IsOnline is not 1; Yes runs SerialSetupCommand before
// the scan.
inline constexpr char kGoOnlineQuestion[] = "You are currently OFFLINE!, would you like to go ONLINE?";
// Passed to EndProgram by DriveSetupFormCreate when FirmwareCount is zero or less; the next text
// does the same for DriveTypeCount.
inline constexpr char kNoFirmwareAvailable[] = "No Firmware Version Available!";
inline constexpr char kNoDriveModelsAvailable[] = "No Drive Models Available!";
// %1 takes the flash file name; any answer but Yes keeps the existing file, and CreateFlashFile
// returns false.
inline constexpr char kFlashSkeletonExists[] = "%1 already exists!, Overwrite?";
// A flash file that cannot be activated: the project falls back to the standard software.
inline constexpr char kFlashFallbackLog[] = "Flash file %1 not activated, drive setup changed to: ";

// Flash file skeleton.
inline constexpr char kSkeletonFileInfo[] = "[FLASH FILE INFORMATION]";
// Written verbatim as the third line of each skeleton, after the information header and an empty
// line.
inline constexpr char kSkeletonFileType[] = "FILE TYPE  : DO5146 FILE 1.22.00";
// Followed by the date and time of creation in the system locale's short format.
inline constexpr char kSkeletonDate[] = "DATE       : ";
// Its value line holds the flash number padded with zeros to four digits, so 42 is written as
// 0042.
inline constexpr char kSkeletonFlashNo[] = "[FLASH NO.]";
inline constexpr char kSkeletonFlashName[] = "[FLASH NAME]";
// The name that each skeleton carries under the flash name section, whatever its flash number.
inline constexpr char kSkeletonName[] = "Special software file";
inline constexpr char kSkeletonFirmwareText[] = " Firmware";

// Adopting a drive's identity.
inline constexpr char kFirmwareNotSupported[] = "Firmware Version NOT SUPPORTED by PROGRAM!";
inline constexpr char kDriveTypeNotSupported[] = "DRIVE TYPE NOT SUPPORTED by PROGRAM!";

// Firmware checks of write all, compare and the backup.
inline constexpr char kFirmwareProceedPlain[] =
    "Firmware Version does not match Firmware Version selected in Program! Proceed anyway?";
// Same wording as kFirmwareUseDriveSetup.
inline constexpr char kFirmwareUseDriveSetupPlain[] =
    "Firmware Version does not match Firmware Version selected in Program!, use Drive Setup to change "
    "Firmware Version.";

// Read all, write all, compare, view.
inline constexpr char kOfflineRead[] =
    "You are currently OFFLINE, please go ONLINE to read all parameters from the drive.";
inline constexpr char kOfflineWrite[] =
    "You are currently OFFLINE, please go ONLINE to write the parameters to the drive.";
inline constexpr char kOfflineCompare[] =
    "You are currently OFFLINE, please go ONLINE to compare drive parameters.";
inline constexpr char kSelectOptionAgain[] = "Please select option again to view/print parameter list.";
inline constexpr char kLogRead[] = "Read settings from drive, address: ";
inline constexpr char kLogWrite[] = "Write settings to drive, address: ";
inline constexpr char kLogWriteAborted[] = "Write settings to drive aborted!, address: ";
inline constexpr char kLogCompare[] = "Compare settings to drive, address: ";
inline constexpr char kLogView[] = "View drive settings, address: ";
// Appended to the write log line when the drive did not take some values.
inline constexpr char kLogWriteNotAccepted[] = " (%1 parameter(s) not confirmed by the drive)";
inline constexpr char kScanErrorPlain[] = "An error has occurred while scanning the drive, please try again!";
inline constexpr char kOperationNeedsProgramMode[] =
    "This operation can only be executed when the drive is in PROGRAM MODE!\r"
    "Press the PRGM/DRIVE key on the DO5146 keypad to go to PROGRAM MODE, then try again.";
inline constexpr char kOverwriteDriveSettings[] = "Overwrite drive settings!";
inline constexpr char kFirmwareNotWritable[] =
    "Firmware Version does not match Firmware Version selected in this Program! Not possible to write "
    "settings to the drive";
inline constexpr char kWriteKvaIndependentOnly[] =
    "Drive KVA Type does not match Drive KVA Type Selected in this program!\rTransmit KVA independent "
    "parameters only? \r\r";
inline constexpr char kWriteSizeDependent[] =
    "Please take into account that some parameters are drive size dependent (e.g. motor settings).\r"
    "Once the drive has been programmed, download and save the settings to disk.\r\rContinue?";
inline constexpr char kCompareDriveType[] =
    "Drive Type does not match Drive Type Selected in Program!, Proceed? ";

// Recovery backup.
inline constexpr char kBackupFilter[] = "DO5146 Program Files (*.NB5)";
inline constexpr char kBackupTitle[] = "Save DO5146 Program Files";
inline constexpr char kBackupDefaultName[] = "BACKUP";
inline constexpr char kNoFileCaption[] = "DO5146 Link Software"; // the caption without a file
inline constexpr char kFileExistsOverwrite[] = "File Already Exists!, Overwrite";
// Reads skipped during the backup: %1 count, %2 the entries.
inline constexpr char kBackupReadsSkipped[] =
    "%1 parameter(s) could not be read from the drive:\r%2\r"
    "The backup would hold the program values of these parameters, not the drive's.\r"
    "Save the backup anyway?";

// Identity check before a write.
inline constexpr char kFirmwareProceed[] =
    "Firmware Version does not match Firmware Version selected in Program! Proceed anyway?";
// Shown by CheckDriveMatchesProject when the flash numbers differ and the drive's is not a higher
// one in 0 to 210; the check then fails.
inline constexpr char kFirmwareUseDriveSetup[] =
    "Firmware Version does not match Firmware Version selected in Program!, use Drive Setup to change "
    "Firmware Version.";
// Asked only when CheckDriveMatchesProject runs with compare equal to 1 and the scanned control
// mode differs from the project's.
inline constexpr char kControlModeProceed[] =
    "Drive Control Mode does not match CONTROL MODE Selected in Program! Proceed anyway?";
// The first of two questions on a drive-type mismatch; Abort makes the check fail before any KVA
// flag is set.
inline constexpr char kKvaIndependentOnly[] =
    "Drive KVA Type does not match Drive KVA Type Selected in Program!\rTransmit KVA independent "
    "parameters only? ";
// The second question; its answer becomes the check's result, while the KVA flags are set either
// way.
inline constexpr char kSizeDependent[] =
    "Please take into account that some parameters are drive size dependent (e.g. motor settings).\r"
    "Once the drive has been programmed, download and save the settings to disk.";

} // namespace voradi::msg
