// Texts of the monitor panel, its meter setup and scaling dialogs and its setup files, exactly as
// the program shows and logs them. The node texts ("Node ", "No Network") are shared with the
// keypad (monitor/keypad_messages.h).
#pragma once

namespace voradi::msg {

inline constexpr char MonCaption[] = "Monitor Panel";
inline constexpr char MonCaptionOnline[] = "DO5146 Monitor Panel : ONLINE";
inline constexpr char MonCaptionOffline[] = "DO5146 Monitor Panel : OFFLINE";
inline constexpr char MonActivated[] = "Monitor Panel: ACTIVATED";
inline constexpr char MonProgramAborted[] = " Program Aborted !";
inline constexpr char MonHelpTopic[] = "MonitorPanel";

inline constexpr char MonScanNetworkNow[] = "Network has not been scanned !, would you like to scan it now?";
inline constexpr char MonScanNetworkFirst[] = "Please scan network first !";
inline constexpr char MonNoSignals[] = "No Monitor signals Available !";
inline constexpr char MonStartFailed[] =
    "Communication failed, monitor function stopped!, Press Start to Retry.";
inline constexpr char MonSelectSignals[] = "Please select any of the monitor signals on the left side of monitor "
                                           "screen or enable the PID control inside the drive.";
inline constexpr char MonTableEntryError[] = "Parameter table entry error !, NO. ";
inline constexpr char MonClosePreview[] =
    "Close print preview window first!\r\rIf the preview window is not visible try moving the monitor window.";
inline constexpr char MonTimeSpanTitle[] = "Time Span: ";
inline constexpr char MonPidChartHint[] = "PID Chart";
inline constexpr char MonPidCursorHint[] = "Click here to activate cursor";
inline constexpr char MonSelectNode[] = "Select network node";

// Meter setup and scaling dialogs.
inline constexpr char MonSetupCaption[] = "Monitor Setup";
inline constexpr char MonSetupNote[] =
    "- Select Meter Type\r\n- Press Accept\r\n\r\nNote: All meters will be automatically \r\nscaled during operation.";
inline constexpr char MonMeterHint[] = "Click on each monitor to select a different type of meter.";
inline constexpr char MonScalingCaption[] = "Signal Scaling";
inline constexpr char MonScalingSignal[] = "Monitor Signal ";
inline constexpr char MonScalingSuffix[] = " Scaling";
inline constexpr char MonScalingOscSignal[] = "Oscilloscope Signal ";
inline constexpr char MonScalingOscComment[] = "Equals 100%";

// Monitor setup files.
inline constexpr char MonFileFilter[] = "DO5146 Monitor Files (*.NO5)";
inline constexpr char MonFileSaveTitle[] = "Save DO5146 Monitor Files";
inline constexpr char MonFileOpenTitle[] = "Open File";
// Carries the ".NO5" extension already, so MonitorFileSaveName returns it unchanged and leaves
// warn cleared.
inline constexpr char MonFileDefaultName[] = "NVPROJECT.NO5";
// Written as the third line of the [FILE INFO] section. The reader ignores that section, so this
// text is never checked on reading.
inline constexpr char MonFileType[] = "FILE TYPE  : RORA 5146DA FILE 1.22.00";
inline constexpr char MonFileExtensionChanged[] =
    "The Extension specified does not match the monitor panel's file extension, the program will "
    "automatically update the specified extension to the correct extension.";
inline constexpr char MonFileAlreadyExists[] = " already exists!";
inline constexpr char MonFileReplace[] = "Do you want to replace it?";
// ReadMonitorFile appends the 1-based line number and " !", as in "Error in line : 12 !". Its box
// offers OK and Cancel, and either answer ends the read.
inline constexpr char MonFileLineError[] = "Error in line : ";
// Shown when the flash number has seven or more characters once blanks are removed.
inline constexpr char MonFileFlashLineError[] = "FLASH NO. line Error, file transfer aborted !";
// Shown when ModelToDriveType gives a code above 1000 for the drive type line.
inline constexpr char MonFileDriveTypeLineError[] = "DRIVE TYPE line Error, file transfer aborted !";
// This message and the next are shown only for whichever of the two values was not yet read when
// the signals header came.
inline constexpr char MonFileFlashBeforeSignals[] =
    "Flash number Information must be set before parameter section !, file transfer aborted !";
inline constexpr char MonFileDriveTypeBeforeSignals[] =
    "Drive Type Information must be set before parameter section !, file transfer aborted !";
// Shown with the next message each time the signals header comes too early, whatever was missing.
inline constexpr char MonFileTimebaseBeforeData[] = " Timebase Information must be before osc.data !";
inline constexpr char MonFileSignalsBeforeData[] = " Signal Information must be before osc.data !";
// After a complete read, at most one of these three is shown, checked in the order drive type,
// flash number, signals.
inline constexpr char MonFileDriveTypeMissing[] = "DRIVE TYPE INFORMATION MISSING !";
inline constexpr char MonFileFlashMissing[] = " FLASH NUMBER MISSING !";
inline constexpr char MonFileSignalsMissing[] = " SIGNAL INFORMATION MISSING !";
// Followed by the line number and " !" like the line error, but shown in an error box without a
// choice.
inline constexpr char MonFileSignalOutOfRange[] = "Signal selection out of range in line : ";
// Shown before the file is opened when it is larger than kMonitorFileMaxBytes. The "\r" starts the
// second sentence on a new line.
inline constexpr char MonFileTooLarge[] =
    "This file is far larger than any monitor setup file and was not opened.\rChoose a monitor setup file (*.NO5).";

// Readout report.
inline constexpr char MonReportTitle[] = "Monitor Readout Report";
inline constexpr char MonReportAddInfo[] = "Would you like to add additional information to the report?";
inline constexpr char MonReportBlockTitle[] = "MONITOR SIGNAL ";
inline constexpr char MonReportSignal[] = "SIGNAL: ";
inline constexpr char MonReportNode[] = "NETWORK NODE: ";
inline constexpr char MonReportValue[] = "CURRENT VALUE: ";

} // namespace voradi::msg
