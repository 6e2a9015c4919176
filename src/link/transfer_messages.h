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
// A transmit that stopped part-way: %1 parameters written of %2.
inline constexpr char kTransmitAborted[] =
    "Data transfer aborted: %1 of %2 parameters were written to the DO5146.\r"
    "The drive now holds a mix of old and new parameter values.";
inline constexpr char kTransmitAbortedNothing[] =
    "Data transfer aborted: none of the %1 parameters was written; the DO5146 keeps its settings.";
inline constexpr char kLogTransmitAborted[] =
    "Transmit aborted: %1 of %2 parameters written, the drive holds a mix of old and new values";
inline constexpr char kLogTransmitAbortedNothing[] = "Transmit aborted: none of %1 parameters written";
// All values were written but the ENTER that stores them was not confirmed: %1 parameters.
inline constexpr char kEnterNotConfirmed[] =
    "All %1 parameters were written, but the DO5146 did not confirm the ENTER command that stores them.\r"
    "Check the drive's values before you rely on them.";
inline constexpr char kLogEnterNotConfirmed[] = "Transmit: %1 parameters written, ENTER not confirmed";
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
