// Texts of the keypad window, exactly as the program shows and logs them.
#pragma once

namespace voradi::msg {

inline constexpr char KeypadCaption[] = "Keypad";
inline constexpr char KeypadCaptionOnline[] = "DO5146 Keypad : ONLINE";
inline constexpr char KeypadCaptionOffline[] = "DO5146 Keypad : OFFLINE";
inline constexpr char KeypadProgramAborted[] = " Program Aborted !";
inline constexpr char KeypadHelpTopic[] = "Keypad";
inline constexpr char NoNetwork[] = "No Network";
inline constexpr char NodePrefix[] = "Node ";
inline constexpr char CommLost[] = "Warning Communication Lost";

// Keys used offline.
inline constexpr char RunOnlyOnline[] = "RUN Command are only available ONLINE!";
inline constexpr char StopOnlyOnline[] = "STOP Command are only available ONLINE!";
inline constexpr char DirectionOnlyOnline[] = "FWD/REV Command is only available ONLINE!";
inline constexpr char ResetOnlyOnline[] = "RESET Command is only available ONLINE!";
inline constexpr char KnobOnlyOnline[] = "The Frequency reference can only be changed ONLINE!";

// Keys without serial control.
inline constexpr char ControlOnForStop[] = "Turn Control to ON before issuing a STOP command!";
inline constexpr char ControlOnForRun[] = "Turn Control to ON before issuing a RUN command!";
inline constexpr char ControlOnForReverse[] = "Turn Control to ON before issuing a REVERSE command!";
inline constexpr char ControlOnForForward[] = "Turn Control to ON before issuing a FORWARD command!";
inline constexpr char ControlOnForReset[] = "Turn Control to ON before issuing a RESET command!";
inline constexpr char ControlOnForReference[] = "Turn Control to ON before changing the Frequency reference!";

// Confirmations.
inline constexpr char ConfirmRunCommand[] = "This will send a RUN Command to the drive!, Continue?";
inline constexpr char ConfirmStopCommand[] = "This will send a STOP Command to the drive!, Continue?";
inline constexpr char ConfirmForwardCommand[] = "This will send a FORWARD Command to the drive!, Continue?";
inline constexpr char ConfirmReverseCommand[] = "This will send a REVERSE Command to the drive!, Continue?";
inline constexpr char ConfirmResetCommand[] = "This will send a RESET Command to the drive!, Continue?";
inline constexpr char ConfirmReferenceCommand[] =
    "This will send a change of REFERENCE command to the drive!, Continue?";

inline constexpr char JogNotSerial[] = "The Jog function cannot be controlled through the serial link.";
inline constexpr char DriveModeNeeded[] =
    "Communication control can only be changed when the DO5146 is in DRIVE Mode!\r"
    "Press the OFF Button on this Keypad after that press the ON to go to DRIVE MODE.";
inline constexpr char NetworkNotScanned[] = "Network has not been scanned !, would you like to scan it now?";
inline constexpr char NoMonitorSignalsFill[] = "No Monitor signals Available !";
inline constexpr char NoMonitorSignalsShow[] = "No Monitor signals available !";
inline constexpr char TableEntryError[] = "Parameter table entry error !, NO. ";

// The keypad warning shown before the keypad opens online.
inline constexpr char KeypadWarningHeading[] = "Warning";
inline constexpr char KeypadWarningText[] = "Make sure it is safe to control the drive(s) with this program.";
inline constexpr char KeypadWarningHide[] = "Do not display this warning";
inline constexpr char KeypadWarningHideHint[] = "Check to hide dialog next time.";
inline constexpr char KeypadWarningClose[] = "&Close";
inline constexpr char KeypadWarningCloseHint[] = "Close window";

// Event log; the station address follows each text.
inline constexpr char LogActivated[] = "Keypad: ACTIVATED";
inline constexpr char LogStop[] = "Keypad STOP command, address: ";
inline constexpr char LogRun[] = "Keypad RUN command, address: ";
inline constexpr char LogReset[] = "Keypad RESET command, address: ";
inline constexpr char LogForward[] = "Keypad FORWARD command, address: ";
inline constexpr char LogReverse[] = "Keypad REVERSE command, address: ";
inline constexpr char LogReferencePrefix[] = "Keypad: Set reference to "; // + text + " " + unit
inline constexpr char LogAddress[] = ", address: ";
inline constexpr char LogSerialOn[] = "Keypad: Serial control turned ON, address: ";
inline constexpr char LogSerialOff[] = "Keypad: Serial control turned OFF, address: ";

// Commands that did not reach the drive: logged and shown on the keypad (retried where noted).
inline constexpr char LogStopFailed[] = "Keypad STOP command failed, retrying, address: ";
inline constexpr char LogRunFailed[] = "Keypad RUN command failed, retrying, address: ";
inline constexpr char LogResetFailed[] = "Keypad RESET command failed, retrying, address: ";
inline constexpr char LogDirectionFailed[] = "Keypad FWD/REV command failed, address: ";
inline constexpr char LogReferenceFailed[] = "Keypad: Reference not sent, address: ";
inline constexpr char LogSerialOnFailed[] = "Keypad: Serial control not turned ON, address: ";
inline constexpr char LogSerialOffFailed[] = "Keypad: Serial control not turned OFF, address: ";
inline constexpr char LogSerialKept[] = "Keypad: Serial control left ON, drive running, address: ";
// Commands asked for at one station and still pending when another node was selected. %1 the
// commands ("RUN", "RESET", ...), %2 the station they were meant for.
inline constexpr char LogDroppedOnNodeChange[] = "Keypad: %1 not sent, another node was selected, address: %2";
inline constexpr char DroppedRun[] = "RUN command";
inline constexpr char DroppedReset[] = "RESET command";
inline constexpr char DroppedDirection[] = "FWD/REV command";
inline constexpr char DroppedReference[] = "reference";
inline constexpr char DroppedSerialOn[] = "serial control ON";
inline constexpr char DroppedSerialOff[] = "serial control OFF";
inline constexpr char DriveDidNotStop[] = " (the drive did not stop)";

// Scan Network while a STOP has not got through. %1 the station addresses.
inline constexpr char ScanRefusedStopPending[] =
    "The STOP command has not reached the drive at address %1 yet. The network is not scanned "
    "while a STOP is pending; the keypad goes on sending it.";

// A polling window's read that failed while the keypad was open (no dialog then). %1 the station
// address, %2 the register in hexadecimal.
inline constexpr char LogPollerReadFailed[] =
    "Communication Error: no reply to a polling read with the keypad open, address: %1, register: 0x%2";

// Giving serial control back while a drive runs. %1 the station address.
inline constexpr char CloseWhileRunning[] =
    "The drive at address %1 is running under serial control of this keypad.\r\r"
    "Yes: stop the drive, then give its control back.\r"
    "No: leave the drive running under serial control and close.\r"
    "Cancel: keep the keypad open.";
inline constexpr char StopNotSentOnClose[] =
    "The STOP command did not reach the drive at address %1. Make sure the drive is stopped.";
inline constexpr char StopDriveFirstAt[] =
    "STOP DRIVE FIRST! The drive at address %1 still runs under serial control of this keypad.";
// The program ends OFFLINE with serial control not given back. %1 the station addresses.
inline constexpr char EndsUnderSerialControl[] =
    "The program ends OFFLINE: Sn-08 of the drive at address %1 was not given back, the drive stays "
    "under serial control.";
// Added to the box of a lost port. %1 the station addresses.
inline constexpr char LostWithSerialControl[] =
    "\rStill under serial control of the keypad: address %1. Press OFF on the keypad once ONLINE "
    "again.";

} // namespace voradi::msg
