// Texts of the main window, the event log and the program setup, as the user sees them.
#pragma once

namespace voradi::msg {

// Main window
inline constexpr char kMainCaption[] = "RORA DO5146 Link Software";
// Asked when the program ends; the save question follows only when the end is confirmed elsewhere.
inline constexpr char kEndProgram[] = "End DO5146 Link Software?";
inline constexpr char kSaveOnEnd[] = "Save DO5146 active parameter settings?";
// The program was told to end (%1 the signal): it gives the drives back their serial setting
// and ends without questions; unsaved changes are not saved.
inline constexpr char kLogEndSignal[] = "Program ending on signal %1: unsaved changes are not saved";
// In these texts \r breaks a line and \r\r leaves an empty one; each line that starts with "*" is
// one item of the checklist.
inline constexpr char kDriveConnected[] =
    "Is your drive connected to this computer?\r\rMake sure the following has been done:\r\r* RS485 Cable "
    "connected to the drive\r* Main power supply connected and turned ON (R,S,T or L1,L2,L3)\r* Serial "
    "parameters in the Sn-group (23,24) setup correctly";
inline constexpr char kOpenQuickSetup[] = "Open the DO5146 Quick setup screen?";
inline constexpr char kOpenVisualSetup[] = "Open visual setup screen?";
// The two adjacent literals join into one text.
inline constexpr char kOfferBackup[] = "Would you like to make a backup copy of your active drive parameter "
                                       "settings?\r\rA backup file is recommended for easy drive recovery.";
inline constexpr char kNetworkNotScanned[] =
    "Network has not been scanned!, would you like to scan the Drive Network now?\rNOTE: It is not possible "
    "to use this feature when the Drive Network has not been scanned.";
inline constexpr char kGoOnline[] = "You are currently OFFLINE!, would you like to go ONLINE?";
inline constexpr char kSelectDriveSetupAgain[] =
    "Please select Drive Setup option again to change or view drive model.";
inline constexpr char kCheckingForUpdates[] = "Checking for updates...";
inline constexpr char kNotAvailableYet[] = "This command is not available in this version of the program.";

// Start with another copy running (the single-start guard)
inline constexpr char kHandOverFailed[] = "VO Radi is already running but did not take this request: ";
// Added after the reason when a file was named, with the file's native path after it; its leading
// \r puts it on its own line.
inline constexpr char kHandOverFileNotOpened[] = "\rThe file was not opened: ";
// The socket's error text and ")." follow it, so the reason reads as a parenthesis after
// kHandOverFailed.
inline constexpr char kHandOverNoConnection[] = "no connection to it (";
// This reason and the next one end the sentence that kHandOverFailed begins.
inline constexpr char kHandOverNoAnswer[] = "it did not answer in time.";
// Given when the path, with its NUL, is longer than kMaxRequestBytes, before any connection is
// tried.
inline constexpr char kHandOverPathTooLong[] = "the file name is too long.";
// The guard's error text follows it, which is kGuardNoFolder or kGuardNoLock plus a native path,
// and then kGuardUnavailableEnd; the whole text is shown as a warning and also written to stderr
// with \n for \r.
inline constexpr char kGuardUnavailable[] = "VO Radi cannot make sure that only one copy of it runs: ";
inline constexpr char kGuardNoFolder[] = "the folder cannot be made: ";
inline constexpr char kGuardNoLock[] = "the lock file cannot be made: ";
// The leading \r\r sets this sentence apart from the path before it.
inline constexpr char kGuardUnavailableEnd[] =
    "\r\rThe program starts all the same; files opened while it runs start further copies.";

// Event log
inline constexpr char kExtensionMismatch[] =
    "The Extension specified does not match the event file extension, the program will automatically "
    "update the specified extension to the correct extension.";
// Starts with a space and has no subject of its own, so the text put before it must name the thing
// that exists.
inline constexpr char kAlreadyExists[] = " already exists!";
inline constexpr char kReplaceIt[] = "Do you want to replace it?";
inline constexpr char kSaveLogError[] = "Error while saving event log!";
inline constexpr char kOpenLogError[] = "Error while opening event log!";
inline constexpr char kPrinterNotAvailable[] =
    "The printer you are trying to use is currently not available.\rSelect available printer in next the "
    "window and press \"Print\" button again.";
inline constexpr char kNoInformation[] = "No information Present!";
inline constexpr char kPrintError[] = "An error occurred during printing!";
// A file-dialog filter in the form "description (pattern)"; kOpenLogProposal proposes the same
// pattern.
inline constexpr char kLogFilter[] = "Information Center Contents (*.INF)";
inline constexpr char kSaveLogTitle[] = "Save Information Center Contents";
inline constexpr char kOpenLogTitle[] = "Open Information Center Contents";
inline constexpr char kOpenLogProposal[] = "*.INF";
inline constexpr char kShowEventLog[] = "Show event log";
inline constexpr char kHideEventLog[] = "Hide event log";

// Program setup
inline constexpr char kSetupActivated[] = "Program setup activated";
inline constexpr char kStandardSoftwareChanged[] =
    "Standard software setup has been changed, to activate this function select drive model. Proceed?";
inline constexpr char kUncheckWelcome[] =
    "Uncheck the welcome screen option for the startup questions to work!";

} // namespace voradi::msg
