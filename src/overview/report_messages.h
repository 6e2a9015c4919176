// Texts of the overview report, its printing and its exports, exactly as the user sees them.
#pragma once

namespace voradi::msg {

// Report form.
inline constexpr char kReportCaption[] = "Overview";
// The title kept when TextsForKind has nothing for the kind.
inline constexpr char kReportDefaultTitle[] = "Overview";
inline constexpr char kUserInformation[] = "User Information";
// The label alone serves as the default project line and the line for an empty project name; the
// prefix, ending in a space, comes before a real name.
inline constexpr char kProjectLabel[] = "Project:";
inline constexpr char kProjectPrefix[] = "Project: ";
inline constexpr char kParameterDescription[] = "Parameter Description";
// The second-column heading for kinds 0, 1, 4 and 9, and the document's default for both value
// columns.
inline constexpr char kParameterSetting[] = "Parameter Setting";
// The comparison kind uses these two as its second and third headings; the modified kind uses only
// the first.
inline constexpr char kProgramSetting[] = "Program Setting";
inline constexpr char kDriveSetting[] = "Drive Setting";
inline constexpr char kFooterDate[] = "Date:";
inline constexpr char kFooterTime[] = "Time:";
inline constexpr char kFooterPage[] = "Page:";
// Drawn centred at the foot of every page, under the date, time and page number.
inline constexpr char kFooterLine[] = "VO Radi - DO5146 Link Software - RORA-Haldenbrooke Motor Company";

// Report titles by listing kind.
inline constexpr char kTitleParameterSettings[] = "Parameter Settings Overview";
// TextsForKind picks these titles for kinds 1, 2, 5 and 9 in turn; kinds 0 and 4 take the one
// above.
inline constexpr char kTitleDriveSettings[] = "Drive Settings Overview";
inline constexpr char kTitleComparison[] = "Parameter Settings Comparison";
inline constexpr char kTitleModified[] = "Modified Parameters";
inline constexpr char kTitleSearch[] = "Parameter Search Overview";

// Event-log lines of the print and preview.
inline constexpr char kLogPrintParameters[] = "Overview parameter settings print preview";
// The printLog texts of TextsForKind, one per listing kind.
inline constexpr char kLogPrintDrive[] = "Overview drive settings print preview";
inline constexpr char kLogPrintComparison[] = "Overview parameter settings comparison print preview";
inline constexpr char kLogPrintModified[] = "Overview modified parameter settings print preview";
inline constexpr char kLogPrintSearch[] = "Overview parameter search print preview";

// Event-log lines of the exports (the file name follows).
inline constexpr char kLogExportParameters[] = "Parameter overview exported to ";
// Each export text ends in a space, so the file path is appended directly after it.
inline constexpr char kLogExportDrive[] = "Drive parameter overview exported to ";
inline constexpr char kLogExportComparison[] = "Parameter comparison overview exported to ";
inline constexpr char kLogExportModified[] = "Overview modified parameter settings export to ";
inline constexpr char kLogExportSearch[] = "Overview parameter search export to ";
// A failed export: the file name and the reason follow.
inline constexpr char kLogExportFailed[] = "Overview export failed: ";

// Printing.
inline constexpr char kReportPrinterNotAvailable[] =
    "The printer you are trying to use is currently not available.\rSelect available printer in next the "
    "window "
    "and press \"Print\" button again.";
inline constexpr char kNoDefaultPrinter[] = "NO DEFAULT PRINTER INSTALLED! UNABLE TO GENERATE A PREVIEW.";
// "\r" breaks lines inside a message box, just as ExportOverview joins kExportAlreadyExists and
// kExportReplaceIt with "\r".
inline constexpr char kReportPrintError[] =
    "An error occurred during printing of the report!\rYour default printer might not be available at this "
    "time.\rPlease install or select another printer inside the control panel.";

// Exports.
inline constexpr char kExportExtensionMismatch[] =
    "The Extension specified does not match the export file extension, the program will automatically update "
    "the specified extension to the correct export extension.";
// Starts with a space because the file path comes right before it.
inline constexpr char kExportAlreadyExists[] = " already exists!";
inline constexpr char kExportReplaceIt[] = "Do you want to replace it?";
inline constexpr char kExportError[] = "An error occurred exporting the overview!";
inline constexpr char kDefaultExportName[] = "NVPROJECT";

// Export progress window.
inline constexpr char kProgressCaption[] = "RORA-Haldenbrooke Motor Company, DO5146 Link Software";
inline constexpr char kProgressAction[] = "Action:";
inline constexpr char kProgressComment[] = "-";

} // namespace voradi::msg
