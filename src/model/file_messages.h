// Texts of the messages that the project, backup and flash file readers and writers show. They
// are kept exactly as the drive tools have always shown them (spelling included): users and
// support documents quote them.
#pragma once

namespace voradi::msg {

// --- Project and backup files ---------------------------------------------------------------
inline constexpr char kAskProjectInfo[] =
    "Would you like to change or view the project information before saving this file?";
// Built as this text, the group letters, kSettingDisabledNo, then the position.
inline constexpr char kFileSettingDisabled[] = "PARAMETER SETTING DISABLED : "; // + letters, " NO. ", pos
inline constexpr char kSettingDisabledNo[] = " NO. ";
// The position comes between this text and kSettingNotFoundAbort.
inline constexpr char kSettingNotFound[] = "PARAMETER SETTING NOT FOUND LIST NO "; // + position
inline constexpr char kSettingNotFoundAbort[] = " OPERTATION ABORTED!";            // + CR + name
// This message and kFirmwareMissing report header information that is absent from the file.
inline constexpr char kDriveTypeMissing[] = "DRIVE TYPE INFORMATION MISSING!";
inline constexpr char kFirmwareMissing[] = " Firmware Version MISSING!";
// Shown when the parameter section comes before the firmware version line. The next message is the
// same for the drive type line.
inline constexpr char kFirmwareBeforeParameters[] =
    "Firmware Version Information must be set before parameter section!, file transfer aborted!";
inline constexpr char kDriveTypeBeforeParameters[] =
    "Drive Type Information must be set before parameter section!, file transfer aborted!";
// One line-error message exists for each header line: drive type, control mode and firmware
// version number.
inline constexpr char kDriveTypeLineError[] = "DRIVE TYPE line Error, file transfer aborted!";
inline constexpr char kControlModeLineError[] = "CONTROL MODE line Error, file transfer aborted!";
inline constexpr char kFirmwareLineError[] = "Firmware Version NO. line Error, file transfer aborted!";
inline constexpr char kLineError[] = "Error in line : "; // + line number + "!"
// Followed by the entry code in CodeText form (e.g. "An-05") and then either kFileValueOutOfRange
// or kDoesNotMatch.
inline constexpr char kParameterPrefix[] = "Parameter "; // + code
inline constexpr char kFileValueOutOfRange[] = " out of range!, value will be set to minimum value!";
inline constexpr char kDoesNotMatch[] = " does not match!";

// --- Flash files (each message begins with the file name) -----------------------------------
inline constexpr char kFlashNumberLineError[] = " FLASH NO. line Error, flash file not loaded!";
inline constexpr char kFlashFirmwareBeforeParameters[] =
    " Firmware Version Information must be set before parameter section!, flash file not loaded!";
inline constexpr char kFlashNameBeforeParameters[] =
    " FLASH NAME Information must be set before parameter section!, flash file not loaded!";
// These report a parameter line with the wrong number of fields. The line number and
// kFlashLineErrorEnd are appended.
inline constexpr char kFlashTooMany[] = " To many variables in Parameter line "; // + n + kFlashLineErrorEnd
inline constexpr char kFlashTooFew[] = " To few variables in Parameter line ";   // + n + kFlashLineErrorEnd
inline constexpr char kFlashLineErrorEnd[] = " Error, flash file not loaded!";
// This message and the ones up to kFlashUnknownType are completed by a line number and
// kFlashNotLoadedComma.
inline constexpr char kFlashRangeCheck[] = " Range check Error in line : "; // + n + kFlashNotLoadedComma
inline constexpr char kFlashDefaultRange[] = " Default value not in range in Line : ";
inline constexpr char kFlashNotADropDown[] = " Parameter is not a Drop Down List in line : ";
inline constexpr char kFlashIsADropDown[] = " Parameter is a Drop Down List in line : ";
inline constexpr char kFlashUnknownLine[] = " Unknown Parameter line : ";
inline constexpr char kFlashUnknownType[] = " Unknown Type specified in Line : ";
inline constexpr char kFlashNotLoadedComma[] = ", flash file not loaded!";
// The list number and kFlashNotLoadedBang are appended. kFlashUnknownMonitor is built the same way
// for monitor entries.
inline constexpr char kFlashUnknownParameter[] = " UNKNOWN PARAMETER : LIST "; // + c + kFlashNotLoadedBang
inline constexpr char kFlashUnknownMonitor[] = " UNKNOWN MONITOR PARAMETER : LIST ";
inline constexpr char kFlashNotLoadedBang[] = "! flash file not loaded!";
// The endings differ in punctuation and capitals, so each message must be paired with the ending
// named beside it.
inline constexpr char kFlashListHeader[] =
    " LIST HEADER DOES NOT MATCH : LIST "; // + c + kFlashNotLoadedBlank
inline constexpr char kFlashNotLoadedBlank[] = " flash file not loaded!";
// The two end-of-file texts differ only by the final "!". Callers pick one by its constant.
inline constexpr char kFlashEndAfterList[] = " Unexpected end of flash file! flash file not loaded";
inline constexpr char kFlashEndInList[] = " Unexpected end of flash file! flash file not loaded!";
// The list-item messages from here to kFlashDefaultNotInList each take the list number, then their
// own ending.
inline constexpr char kFlashItemError[] = " LIST ITEM ERROR : LIST "; // + c + kFlashNotLoadedCapital
inline constexpr char kFlashNotLoadedCapital[] = "! Flash file not loaded!";
inline constexpr char kFlashItemIdentification[] = " LIST ITEM IDENTIFICATION ERROR : LIST "; // + c + Bang
inline constexpr char kFlashItemOrder[] = " LIST ERROR, NOT IN ASCENDING ORDER! : LIST ";     // + c + Capital
inline constexpr char kFlashItemRange[] = " LIST ERROR, LIST ITEM NOT IN SPECIFIED RANGE! : LIST "; // Capital
inline constexpr char kFlashTooManyItems[] = " MAX. NUMBER OF ITEMS EXCEEDED : LIST "; // + c + Bang
inline constexpr char kFlashItemFields[] = " LIST ITEM ERROR : LIST ";                 // + c + "!"
inline constexpr char kFlashNoItems[] = " LIST CONTAINS NO ITEMS : LIST ";             // + c + Blank
inline constexpr char kFlashDefaultNotInList[] = " DEFAULT VALUE NOT IN LIST : LIST "; // + c + "!"
// These report header information missing from a flash file.
inline constexpr char kFlashNameMissing[] = " FLASH NAME INFORMATION MISSING! flash file not loaded!";
inline constexpr char kFlashNumberMissing[] = " Firmware Version MISSING! flash file not loaded!";
// The serial reference limits must ascend and the step must not be 0.
inline constexpr char kFlashSerialMaxMin[] = " Serial max < Serial min! flash file not loaded!";
inline constexpr char kFlashSerialStepZero[] = " Serial ref. step = 0! flash file not loaded!";
// The allowed steps are the same five scales that FileDecimals maps to 0..4 decimals.
inline constexpr char kFlashSerialStepWrong[] =
    " Serial ref. step wrong 1,10,100,1000,10000! flash file not loaded!";

} // namespace voradi::msg
