// Texts of the parameter transfer, exactly as the user sees them.
#pragma once

namespace voradi::msg {

// Titles of the progress window.
inline constexpr char kTitleTransmitting[] = "Transmitting Parameters to the DO5146";
inline constexpr char kTitleTransmittingOne[] = "Transmitting Parameter";
inline constexpr char kTitleReceiving[] = "Receiving Parameters from the DO5146";

// Questions and warnings of the transmits.
inline constexpr char kChangeDriveValues[] = "Change drive parameter values?";
inline constexpr char kChangeDriveValue[] = "Change drive parameter value?";
inline constexpr char kNoProgramMode[] = "Unable to change drive to program mode!";
inline constexpr char kNoRunParameters[] =
    "This page contains no active parameters that can be changed during running";
inline constexpr char kNoActiveParameters[] = "This page contains no active parameters";
inline constexpr char kParameterRunning[] = "This parameter cannot be changed during running";
inline constexpr char kParameterNotActive[] = "This parameter is currently not active";
inline constexpr char kScanError[] = "An error has occurred while scanning the drive, please try again!";
inline constexpr char kParameterNeedsProgramMode[] =
    "This parameter can only be changed when the drive is in PROGRAM MODE!\r"
    "Press the PRGM/DRIVE key on the DO5146 keypad to go to PROGRAM MODE, then try again.";
inline constexpr char kFunctionNeedsProgramMode[] =
    "This function is only active when the drive is in PROGRAM MODE!\r"
    "Press the PRGM/DRIVE key on the DO5146 keypad to go to PROGRAM MODE, then try again.";
inline constexpr char kMotorRunning[] = "Motor is running, proceed transmitting only enabled parameters?";

// Event log.
inline constexpr char kLogTransmitted[] = "Transmitted Parameters to DO5146";
inline constexpr char kLogTransmittedSingle[] = "Transmitted single parameter no: ";
inline constexpr char kLogReceiveError[] = "Parameter receive error NO#: ";
inline constexpr char kLogIgnored[] = " IGNORED!";
// Writes the drive refused or did not confirm, taken as done by Ignore: %1 count, %2 the entries.
inline constexpr char kLogWritesRefused[] = "Parameters not confirmed by the DO5146: %1 (%2)";
inline constexpr char kWritesRefused[] =
    "The DO5146 did not confirm %1 parameter value(s):\r%2\r"
    "These values may not have been taken over: check them in the drive.";

// Values read from the drive.
inline constexpr char kOutOfRange[] = "Parameter Setting out of range: ";
inline constexpr char kParameterSkipped[] = "Parameter skipped.";
inline constexpr char kSettingDisabled[] = "PARAMETER SETTING DISABLED: ";
inline constexpr char kUnknownSetting[] = "Unknown Parameter Setting: ";
inline constexpr char kTableEntryError[] = "Parameter table entry error! ";

} // namespace voradi::msg
