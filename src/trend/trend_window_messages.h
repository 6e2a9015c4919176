// Texts of the trend recorder window, its dialogs, its printout and its picture export, exactly
// as users and support documents know them (spelling included).
#pragma once

namespace voradi::msg {

// --- Window ---------------------------------------------------------------------------------
inline constexpr char kOscWindowCaption[] = "Trend Recorder RORA DO5146 Link Software";
// The window texts below are shown as they stand, so any change here changes what users see.
inline constexpr char kOscLogActivated[] = "Trend Recorder: ACTIVATED";
inline constexpr char kOscScanNow[] = "Network has not been scanned!, would you like to scan it now?";
// This is the same text the node list shows when there is no network, as in
// TrendChannelSetup::NodeText.
inline constexpr char kOscNoNetwork[] = "No Network";
// A station number follows this prefix to make a node list item such as "Node 005".
inline constexpr char kOscNodePrefix[] = "Node ";
// Shown when a channel's scaling minimum is above its maximum.
inline constexpr char kOscRangeWarning[] = "Minimum level exceeds maximum level!";
inline constexpr char kOscGridNote[] =
    "Note: Grid can only be changed when the trend recorder is not running, changes will show at "
    "next start.";
inline constexpr char kOscDemoTitle[] = "Output Freq. (Simulation)";
// The Y-axis readout switch asks this question before it clears the picture.
inline constexpr char kOscRealValueSwitch[] =
    "Switching the Y-axis readout will clear the current Trend Recorder picture!, Proceed?";
// This title and kOscAxisReal are the two Y-axis titles: percent, or real values when
// Trend.RealValues is set.
inline constexpr char kOscAxisPercent[] = "Amplitude (%)";
inline constexpr char kOscAxisReal[] = "Amplitude (real value)";
inline constexpr char kOscAxisTime[] = "Time";
// A channel's range maximum is appended to this to form its range label.
inline constexpr char kOscRangePrefix[] = "100% = ";
inline constexpr char kOscClosed[] = "Closed";
inline constexpr char kOscOpen[] = "Open";

// Chart hints by tool mode.
inline constexpr char kOscHintNormal[] = "Click here to activate cursor, right button to hide cursor";
inline constexpr char kOscHintCursor[] = "CURSOR MODE: Click right mouse button to hide cursor";
inline constexpr char kOscHintZoom[] = "Hold right mouse button down to draw zoom box";
inline constexpr char kOscHintScroll[] = "Hold left mouse button down to scroll";

// --- Printing -------------------------------------------------------------------------------
inline constexpr char kOscPrinterMissing[] =
    "The printer you are trying to use is currently not available.\rSelect available printer in the "
    "next window and press \"Print\" button again.";
inline constexpr char kOscPreviewOpen[] =
    "Close print preview window first!\r\rIf the preview window is not visible try moving the Trend "
    "Recorder window.";
inline constexpr char kOscReportBuildError[] = "An error occurred building the Trend Recorder report!";
inline constexpr char kOscAddInformation[] = "Would you like to add additional information to the print-out?";
inline constexpr char kOscReportCaption[] = "Oscilloscope Report";
inline constexpr char kOscReportTitle[] = "Trend Recorder Report";

// --- Picture export -------------------------------------------------------------------------
inline constexpr char kOscExtensionWrong[] =
    "The Extension specified does not match the export file extension, the program will "
    "automatically update the specified extension to the correct export extension.";
inline constexpr char kOscAlreadyExists[] = " already exists!"; // name + this + CR + replace
inline constexpr char kOscReplaceIt[] = "Do you want to replace it?";
// The reason the picture could not be written is appended after the colon and space.
inline constexpr char kOscPictureWriteFailed[] = "The picture could not be written: ";

// --- Dialogs --------------------------------------------------------------------------------
inline constexpr char kOscTriggerLog[] = "Oscilloscope Triggering: set to ";

} // namespace voradi::msg
