// Texts of the parameter overview: captions, event-log lines, messages and header lines, as the
// user sees them.
#pragma once

namespace voradi::msg {

// Window
inline constexpr char kOverviewWindowTitle[] = "Parameter Overview";
// The messages are ASCII, and the code reads them through QLatin1String.
inline constexpr char kOverviewHint[] = "Double Click on parameter to view/change";

// Captions and event-log lines of Panel2_Comments, by caption code.
inline constexpr char kCaptionProgramMemory[] = "Active Parameters: Program Memory";
// The caption and event-log texts here are shown as written.
inline constexpr char kCaptionDriveMemory[] = "Active Parameters: Drive Memory";
inline constexpr char kCaptionComparison[] = "Differences between Drive Parameters and Program Parameters";
inline constexpr char kCaptionModified[] = "Modified Parameters: Program Memory";
inline constexpr char kCaptionSearch[] = "Search results";
inline constexpr char kLogProgramMemory[] = "Overview activated: Active Parameters Program Memory";
inline constexpr char kLogDriveMemory[] = "Overview activated: Active Parameters Drive Memory";
inline constexpr char kLogComparison[] =
    "Overview activated: Differences between Drive Parameters and Program Parameters";
inline constexpr char kLogModified[] = "Overview activated: Modified Parameters Program Memory";
inline constexpr char kLogSearch[] = "Overview activated: Search results";
inline constexpr char kLogOverviewCopied[] = "Overview copied to clipboard";

// Listings
inline constexpr char kStandardSoftwareText[] = "Standard software 3.07 and up";
inline constexpr char kParameterListMissing[] = "Parameter List not present!";
// ListingScreenLines shows this as the only line when the parameter table has no entries, whatever
// the rows hold.
inline constexpr char kNoParametersAvailable[] = "No Parameters available!";
inline constexpr char kNoSearchMatch[] = "No parameters were found that match your search criteria!";
inline constexpr char kNoModifiedParameters[] = "There are no modified parameters.";
// warningParts stores pointers to these two prefixes; as constexpr arrays they have static
// storage, so the pointers stay valid for the whole run.
inline constexpr char kOverviewSettingDisabled[] = "PARAMETER SETTING DISABLED : ";
inline constexpr char kOverviewSettingNotFound[] = "PARAMETER SETTING NOT FOUND IN LIST : ";
// Goes between the group code with its number and the number repeated, as in "B10 NO. 10".
inline constexpr char kOverviewSettingNumber[] = " NO. ";
// ReferenceCodeText returns this when no entry's Register + 1 matches the value.
inline constexpr char kReferenceNone[] = "None";

// Comparison
inline constexpr char kNoDifferences[] =
    "There are no differences between Drive parameter settings and the program parameter settings.";
// This and the "Drive Setup" title are the first and sixth comparison header lines, both in the
// title style.
inline constexpr char kComparisonProgramTitle[] = "Program";
inline constexpr char kComparisonDriveTitle[] = "Drive Setup";
inline constexpr char kComparisonDriveType[] = "Drive Type: ";
// Prefixes each firmware header line; the firmware text after it is cut to 48 characters.
inline constexpr char kComparisonFirmware[] = "Firmware Version: ";
inline constexpr char kComparisonLegend[] = "[PRG] = Program Parameter, [DRV] = Drive setting";
// Both marks are seven characters wide, so program and drive lines put their names and values in
// the same columns.
inline constexpr char kComparisonProgramMark[] = " [PRG] ";
inline constexpr char kComparisonDriveMark[] = " [DRV] ";

// Window commands
inline constexpr char kOverviewClosePreview[] = "Close print preview window first!\r\rIf the preview window "
                                                "is not visible try moving the overview window.";
inline constexpr char kSelectParameterFirst[] = "Select parameter from list first!";

} // namespace voradi::msg
