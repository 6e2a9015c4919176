// Texts of the drive link, exactly as the program shows and logs them.
#pragma once

namespace voradi::msg {

// Reply checks of a read (function 03).
inline constexpr char ReadNoReply[] = "No message received!";
inline constexpr char ReadShortReply[] = "Not enough data received from the DO5146!";
inline constexpr char ReadWrongStation[] = "Slave Address returned does not match!";
inline constexpr char ReadWrongFunction[] = "Function No. returned does not match!";
inline constexpr char ReadWrongCount[] = "Number of Bytes Received does not match!";
inline constexpr char ReadBadCrc[] = "Received CRC does not match!";

// Reply checks of a write (function 06).
inline constexpr char WriteNoReply[] = "No message received !";
inline constexpr char WriteShortReply[] = "Not enough data received from the DO5146 !";
inline constexpr char WriteWrongStation[] = "Slave Address returned does not match !";
inline constexpr char WriteWrongFunction[] = "Function No. returned does not match !";
inline constexpr char WriteWrongRegister[] = "Parameter No. Received does not match !";
inline constexpr char WriteBadCrc[] = "Received CRC does not match !";

// Exception replies to a write: the text follows the description of the register.
inline constexpr char DriveName[] = "DO5146";
inline constexpr char ExceptionFunction[] = " Function Error reported by the ";
inline constexpr char ExceptionRegister[] = " Register No. Error Reported by the ";
inline constexpr char ExceptionLimit[] = " Write-in Upper/lower Limit Error";
inline constexpr char ExceptionWrite[] = " Write-in Error reported by the ";
inline constexpr char ExceptionCrc[] = " CRC Error reported by the ";
inline constexpr char ExceptionParity[] = " Parity Error reported by the ";
inline constexpr char ExceptionFraming[] = " Framing/Overrun Error reported by the ";
inline constexpr char ExceptionOther[] = " Not enough data received from the ";
inline constexpr char ExceptionEnd[] = " !";
inline constexpr char UnknownRegister[] = "??";

// Sending while the port is closed.
inline constexpr char Offline[] = "Communication status: OFFLINE, please select communication setup!";

// The serial port disappeared (adapter unplugged, far end closed): %1 the port, %2 the system's
// reason.
inline constexpr char PortLost[] = "The communication port %1 was lost: %2\rThe program is now OFFLINE. "
                                   "Check the connection, then go ONLINE again.";
inline constexpr char PortLostLog[] = "Communication port %1 lost: %2";

// Event log.
inline constexpr char CommErrorLogPrefix[] = "Communication Error: ";
// %1 station, %2 register (hex), %3 value written, %4 value the drive returned.
inline constexpr char WriteValueDiffers[] =
    "Write reply differs: station %1, register 0x%2, value written %3, value returned %4";

// The network scan.
inline constexpr char ScanActivated[] = "Network scan activated";
inline constexpr char ScanSuccessful[] = "Network scan succesful";
inline constexpr char ScanRestart[] = "Click on scan network to restart scan.";
inline constexpr char ScanLineBusyLog[] = "Network scan stopped: the serial line was in use";
inline constexpr char ScanLineBusy[] = "The network scan was stopped: another window was using the serial line.\r"
                                       "The stations found by the last scan are kept.\r"
                                       "Click on scan network to restart scan.";
inline constexpr char ScanStopping[] = "Stopping the scan, please wait...";
inline constexpr char ScanWaiting[] = "Scanning Network, Please wait...";

// A station's line was put back in step after replies that came too late were discarded (%1 the
// station).
inline constexpr char LineResynchronised[] = "Line to station %1 resynchronised after a late reply";
// A station answered with an exception while the read that puts its line back in step waited
// (%1 the station): it may refuse that read, and its requests wait until the line is in step.
inline constexpr char MarkerRefused[] =
    "Station %1 answered the status read that checks its line with an exception; "
    "its requests wait until the line is back in step";

// The communication error dialog.
inline constexpr char ErrorDialogCaption[] = "Error Detected";
inline constexpr char ErrorDialogBand[] = "Communication Error";
inline constexpr char ErrorDialogRetry[] = "&Retry";
inline constexpr char ErrorDialogRetryHint[] = "Send command again";
inline constexpr char ErrorDialogIgnore[] = "&Ignore";
inline constexpr char ErrorDialogIgnoreHint[] = "Ignore error and continue";
inline constexpr char ErrorDialogAbort[] = "&Abort";
inline constexpr char ErrorDialogAbortHint[] = "Abort transmission";

} // namespace voradi::msg
