// Texts of the help and document commands, the about box, the update check, the welcome and
// first-start dialogs and the parameter search, as the user sees them.
#pragma once

namespace voradi::msg {

// Documents
inline constexpr char kNoPdfViewer[] = "This option requires a PDF viewer to be installed on your PC.";
inline constexpr char kPdfNotFound[] = "PDF File not found!";
inline constexpr char kPdfOpened[] = "PDF File opened: ";
inline constexpr char kDocumentNameRefused[] =
    "The document name in the program settings is not a plain PDF file name and is not opened: ";
inline constexpr char kNoLinkTarget[] = "No address is set for this link in this version of the program.";
inline constexpr char kLinkNotSecure[] =
    "Only secure (https) web addresses are opened from the program. This link is not opened: ";
inline constexpr char kLinkNotOpened[] = "The address could not be opened in the web browser: ";

// About box
inline constexpr char kAboutCaption[] = "About RORA DO5146 Link Software";
inline constexpr char kAboutVersion[] = "Version 1.22.00";
inline constexpr char kAboutMaker[] = "VO Radi - commissioning software for DO5146 drives";
inline constexpr char kWebSiteHint[] = "Click here to visit our website";

// Update check
inline constexpr char kUpdateRunning[] = "Automatic Update is currently running.";
inline constexpr char kUpdateAvailable[] = "Update Available";
inline constexpr char kUpdateAvailableHint[] = "Click here to download update.";
inline constexpr char kUpdateNoticeHint[] = "Click here to update software";
inline constexpr char kUpdateAsk[] =
    "A new version of this program is available: version %1 (this is version %2).\r\r"
    "Open its download page in your web browser?";
inline constexpr char kNoUpdate[] = "No update available: this is the latest version (%1).";
inline constexpr char kUpdateNotSetUp[] =
    "Checking for updates is not set up: the program settings hold no update address.";
inline constexpr char kUpdateAddressRefused[] =
    "The update address in the program settings is not an https address; no check was made.";
inline constexpr char kUpdateHostUnreachable[] =
    "Update check failed: the update server could not be reached.";
inline constexpr char kUpdateConnectionLost[] =
    "Update check failed: the connection to the update server was lost.";
inline constexpr char kUpdateNoAnswer[] = "Update check failed: the update server did not answer in time.";
inline constexpr char kUpdateNoInformationFile[] =
    "Update check failed: the update server has no update information file.";
inline constexpr char kUpdateBadInformationFile[] =
    "Update check failed: the update information file could not be read.";
inline constexpr char kUpdateInsecure[] =
    "Update check failed: the update server did not keep to a secure (https) connection.";

// Welcome and first-start dialogs
inline constexpr char kWelcomeCaption[] = "Welcome";
inline constexpr char kSelectDefaultClass[] = "Select Default Class";
inline constexpr char kInitializeDrive[] = "Initialize Drive";
inline constexpr char kClass50Hz[] = "50Hz, 220/440V Class";
inline constexpr char kClass60Hz[] = "60Hz, 230/460V Class";
inline constexpr char kClassText[] = "All program default values will be set according to the voltage class.";
inline constexpr char kInitializeText[] = "All drive parameters will be set to factory default.";

// Parameter search
inline constexpr char kParameterSearchFor[] = "Parameter Search for \"%1\"";

} // namespace voradi::msg
