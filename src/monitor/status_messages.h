// Texts of the status and fault diagnostics window, its fault history and its report, exactly as
// the program shows, logs and prints them.
#pragma once

namespace voradi::msg {

// Window.
inline constexpr char StatusDesignCaption[] = "Status and Fault Diagnoses";
// FormShow picks this caption or the next one from Link.IsOnline.
inline constexpr char StatusCaptionOnline[] = "DO5146 Status and Fault Diagnostics: ONLINE";
inline constexpr char StatusCaptionOffline[] = "DO5146 Status and Fault Diagnostics: OFFLINE";
inline constexpr char StatusProgramAborted[] = " Program Aborted !";
inline constexpr char StatusHelpTopic[] = "StatusandDiagnosticsPanel";
// Logged each time the window is shown.
inline constexpr char StatusLogActivated[] = "Status and Fault Diagnostics: ACTIVATED";
// Shown by Start when the link is online but the network has not been scanned.
inline constexpr char StatusScanFirst[] = "Please scan network first !";
// Shown after a failed read, except when the user asked the loop to stop.
inline constexpr char StatusCommFailed[] = "Communication failed no Status Report Available";
inline constexpr char StatusNoValue[] = "-";

// Fault history.
inline constexpr char FaultHistoryHeading[] = "DO5146 Fault History Event Log";
// The trailing space lets the date follow directly.
inline constexpr char FaultHistoryFileDate[] = "File Date: ";
inline constexpr char FaultHistoryLogName[] = "NVFLTHIS.TXT";
inline constexpr char FaultHistoryFilter[] = "Fault History Contents (*.NFH *.nfh)";
inline constexpr char FaultHistoryOpenTitle[] = "Open Fault History Contents";
inline constexpr char FaultHistorySaveTitle[] = "Save Fault History Contents";
inline constexpr char FaultHistoryDefaultName[] = "NVPROJECT.NFH";
// The letters, without a dot, match the filter pattern and the default file name.
inline constexpr char FaultHistoryExtension[] = "NFH";
inline constexpr char FaultHistoryOpenError[] = "Error while opening event log!";
inline constexpr char FaultHistorySaveError[] = "Error while saving event log!";
inline constexpr char FaultHistoryExtensionMismatch[] =
    "The Extension specified does not match the event file extension, the program will automatically update "
    "the specified extension to the correct extension.";
// Starts with a space so it can follow a file name directly.
inline constexpr char FaultHistoryAlreadyExists[] = " already exists!";
inline constexpr char FaultHistoryReplaceIt[] = "Do you want to replace it?";
inline constexpr char FaultHistoryEmpty[] = "No Fault Information Present!";
inline constexpr char FaultHistoryPrintError[] = "An error occurred during printing!";
// Each \r starts a new line in the message box text.
inline constexpr char FaultHistoryPrinterNotAvailable[] =
    "The printer you are trying to use is currently not available.\rSelect available printer in next the "
    "window "
    "and press \"Print\" button again.";
// Failures of the running history file (event log; the file and the reason follow).
inline constexpr char FaultHistoryLogNotRead[] = "Fault history could not be read: ";
inline constexpr char FaultHistoryLogNotWritten[] = "Fault history could not be saved: ";
// The file name follows, as with the two texts above.
inline constexpr char FaultHistoryLogKept[] =
    "Fault history not saved, the file that could not be read is kept: ";

// Hints of the fault history buttons.
inline constexpr char FaultHistoryOpenHint[] = "Open previously saved fault log";
inline constexpr char FaultHistorySaveHint[] = "Save fault log";
inline constexpr char FaultHistoryPrintHint[] = "Print fault log contents";
inline constexpr char FaultHistoryCopyHint[] = "Copy fault log contents to Windows clipboard";
inline constexpr char FaultHistoryClearHint[] = "Clear fault log";

// Status report.
inline constexpr char StatusReportPrinterNotAvailable[] =
    "The printer you are trying to use is currently not available.\rSelect available printer in the next "
    "window "
    "and press \"Print\" button again.";
// \r\r leaves an empty line between the two sentences.
inline constexpr char StatusPreviewStillOpen[] =
    "Close print preview window first!\r\rIf the preview window is not visible try moving the status window.";
inline constexpr char StatusReportAskInfo[] =
    "Would you like to add additional information to the status report?";
inline constexpr char StatusReportCaption[] = "Fault Status Diagnostics Report";
// BuildStatusReport uses this title outside network mode.
inline constexpr char StatusReportTitle[] = "Status and Fault Diagnostics Report";
// In network mode this title is followed by the node text, hence the trailing comma and space.
inline constexpr char StatusReportTitleNetwork[] = "Status and Fault Diagnostics Report, ";
// The four block titles go with the four framed boxes of the printed report.
inline constexpr char StatusReportBlock1[] = "DO5146 Drive Status";
inline constexpr char StatusReportBlock2[] = "DO5146 Drive Signals";
inline constexpr char StatusReportBlock3[] = "DO5146 Drive Input/Output Terminals";
inline constexpr char StatusReportBlock4[] = "DO5146 Drive Error Content";
inline constexpr char StatusReportReady[] = "- READY";
inline constexpr char StatusReportStopped[] = "- STOPPED";
inline constexpr char StatusReportRunForward[] = "- RUNNING FORWARD";
inline constexpr char StatusReportRunReverse[] = "- RUNNING REVERSE";
inline constexpr char StatusReportFault[] = "- FAULT";
inline constexpr char StatusReportInputs[] = "Input Terminals (Closed): ";
inline constexpr char StatusReportNoInputs[] = "No Input Terminals are active (closed)";
inline constexpr char StatusReportOutputs[] = "Output Terminals (Closed): ";
inline constexpr char StatusReportNoOutputs[] = "No Output Terminals are active";
inline constexpr char StatusReportVin[] = "Analog Input VIN: ";
inline constexpr char StatusReportAux[] = "Analog Input AUX: ";
inline constexpr char StatusReportNoFaults[] = "No Faults are currently active";
// Painted in bold in a 90-wide cell, with the network text beside it.
inline constexpr char StatusReportNetwork[] = "Network:";
// Footer labels: the date goes 50 to the right of its label, the time 200 further right.
inline constexpr char StatusReportDate[] = "Date:";
inline constexpr char StatusReportTime[] = "Time:";

} // namespace voradi::msg
