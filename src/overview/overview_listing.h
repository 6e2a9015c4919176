// What the parameter overview lists, shared by the overview window and the overview report.
//
// API (stable; both the window and the report build on it):
//
//   OverviewKind            the kind of listing built and printed (okProgramMemory 0,
//                           okDriveMemory 1, okComparison 2, okProgramMemoryRefresh 4,
//                           okModified 5, okSearch 9); Link.OverviewMode is a separate code set.
//   OverviewStatus()        the overview's own state: LastOverviewKind, OverviewLineCount,
//                           OverviewNothingToShow, OverviewPreviewOpen.
//
//   Texts (one formatter for screen and report):
//   OverviewCodeText(e)     "An-05 ", "Bn-12 ", "An-100 ": the code WITH its trailing blank.
//   FormatOverviewValue     fixed decimals by scale (10000→4 ... 1→0, other→2), -0 printed as 0,
//                           cut to 10 characters.
//   ReferenceCodeText(v)    the code (5 characters) of the entry whose Register + 1 is the
//                           rounded value, present in the control mode and firmware; "None".
//   OverviewValueText       the value text of an entry: numeric value + " " + unit, the matching
//                           option text (cut to 55), or the reference code; with the option
//                           search's findings (for the warnings).
//   OverviewFirmwareText(n) "3.05" for 305; "Standard software 3.07 and up" for 0.
//   MatchesSearchTerms      the keyword search ("+" separates terms, at most ten terms, case
//                           ignored, an empty term matches everything).
//
//   Filters (one filter for screen and report):
//   ListedInOverview(e, s)  present in slot s, not hidden, allowed by FirmwareIndex, AccessLevel 0
//                           (or above 0 while AdvancedParameters is set).
//
//   Builders (pure: they read Model, Project and Options, show nothing):
//   BuildParameterListing   program memory (kinds 0, 4), drive memory (kind 1), search (kind 9,
//                           with the keyword); any other kind lists nothing.
//   BuildModifiedListing    the entries whose program value differs from the default.
//   BuildComparisonListing  the entries whose drive value (TransferValue) differs from the
//                           program value; group S only with includeSystemGroup.
//   Each returns an OverviewListing: the header texts (drive type and firmware of the program
//   and, for the comparison, of the drive), the rows in table order (a GroupHeading row before
//   the first listed entry of each group, then Parameter rows), the warnings to show in order,
//   and tableEmpty when the parameter table has no entries.
//   ShowListingWarnings     shows the collected warnings through the UserInterface seam.
//
//   A search selects rows on the row's LineText() (code, name padded to 55, value text), so a
//   keyword selects the same parameters on screen and in the report. A list value that matches
//   no option is listed with its raw code (and a warning) instead of ending the listing.
#pragma once

#include "model/parameter_entry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace voradi {

enum OverviewKind : uint16_t {
    okProgramMemory = 0,
    okDriveMemory = 1,
    okComparison = 2,
    okProgramMemoryRefresh = 4,
    okModified = 5,
    okSearch = 9,
};

// The overview's own state (all 0 when the program starts).
struct OverviewState {
    uint16_t LastOverviewKind = 0;     // OverviewKind of the last listing built
    int32_t OverviewLineCount = 0;     // lines in the overview's text view
    uint8_t OverviewNothingToShow = 0; // the last build had nothing to show
    uint8_t OverviewPreviewOpen = 0;   // a report preview of the overview is open
};
OverviewState& OverviewStatus();

inline constexpr int kOverviewNameWidth = 55;    // names are padded to this width
inline constexpr int kOverviewOptionLength = 55; // option texts are cut to this length
inline constexpr int kOverviewValueLength = 10;  // numeric texts are cut to this length
inline constexpr int kReferenceCodeLength = 5;

// The code of a listed entry with its trailing blank: "An-05 ", "Bn-12 ", "An-100 ".
QString OverviewCodeText(const ParameterEntry& entry);

// The value with the decimals of its scale (10000 → 4, 1000 → 3, 100 → 2, 10 → 1, 1 → 0, any
// other scale → 2), a negative zero printed as zero, cut to its first 10 characters.
QString FormatOverviewValue(float scale, float value);

// The code (cut to 5 characters) of the last entry of the parameter table whose Register + 1
// equals the value rounded to a 16-bit number and that exists in Project.ControlModeIndex and
// the firmware; "None" when there is none.
QString ReferenceCodeText(float value);

// The firmware as the overview shows it: flash number / 100 with two decimals, or "Standard
// software 3.07 and up" for flash number 0.
QString OverviewFirmwareText(int32_t flashNumber);

// True when every "+"-separated term of keyword (at most the first ten) occurs in line,
// ignoring case. An empty keyword, and an empty term, match every line.
bool MatchesSearchTerms(const QString& keyword, const QString& line);

// The overview's filter: present in the slot, not hidden, allowed by Project.FirmwareIndex (no
// index above 255 is), AccessLevel 0 or above 0 while Options.AdvancedParameters is set.
bool ListedInOverview(const ParameterEntry& entry, int slot);

// The value of a list-type entry against its options.
enum class OptionMatch {
    NotAList, // the entry is not a list (numeric or reference)
    Found,    // an option available in the slot matched
    Disabled, // only options not available in the slot matched (their text is shown)
    NotFound, // no option matched (the raw code is shown)
};

struct OverviewValue {
    QString text; // empty for an entry of an unknown Kind (such an entry is not listed)
    bool listed = false;
    OptionMatch match = OptionMatch::NotAList;
};

// The value text of an entry: Numeric: FormatOverviewValue + " " + Unit; List: the text of the
// last matching option, cut to 55 (testAvailability: only an option available in the slot
// counts as found); a value without an option gives its raw code ("0A": two upper-case
// hexadecimal digits for 0..255, else the decimal number); ParameterReference:
// ReferenceCodeText.
OverviewValue OverviewValueText(const ParameterEntry& entry, float value, int slot, bool testAvailability);

enum class OverviewRowType { GroupHeading, Parameter };

struct OverviewRow {
    OverviewRowType type = OverviewRowType::Parameter;
    QString groupCode; // "An", "Bn", ... (both row types)
    QString heading;   // GroupHeading: GroupTitle, "GROUP: An Frequency Command Parameters"
    // Parameter rows:
    QString code;           // with its trailing blank, "An-05 "
    QString name;           // as stored (not padded)
    QString valueText;      // the listing's value (the program value in the comparison)
    QString driveValueText; // the comparison only: the drive's value
    bool advanced = false;  // AccessLevel above 0
    uint8_t editKind = 0;   // the entry's Kind (EditType: Numeric, List, ParameterReference)
    int entryIndex = -1;    // 0-based position in Model.ParameterTable
    char groupLetter = 0;
    int number = 0;

    // The overview's line of a parameter row: code + name padded to 55 + value text.
    QString LineText() const;
};

struct OverviewListing {
    OverviewKind kind = okProgramMemory;
    QString driveTypeText;      // DriveTypeText of the (program's) drive type
    QString firmwareText;       // OverviewFirmwareText of Project.FlashNumber
    QString driveDriveTypeText; // comparison: the drive's type
    QString driveFirmwareText;  // comparison: the drive's firmware
    bool tableEmpty = false;    // the parameter table has no entries (no rows)
    std::vector<OverviewRow> rows;
    QStringList warnings; // in the order they arose
    // The same warnings as their parts, for the report's wording of them.
    struct Warning {
        const char* prefix; // "PARAMETER SETTING DISABLED : " or "... NOT FOUND IN LIST : "
        char groupLetter;
        int number;
    };
    std::vector<Warning> warningParts;

    int ParameterRowCount() const;
};

// Program memory (okProgramMemory, okProgramMemoryRefresh: ModeValues[slot]), drive memory
// (okDriveMemory: TransferValue), search (okSearch: ModeValues[slot], only rows whose LineText
// matches keyword). Any other kind gives the header texts and no rows.
OverviewListing BuildParameterListing(OverviewKind kind, int slot, int32_t driveType,
                                      const QString& keyword = {});

// The entries whose DefaultValue differs from ModeValues[slot] (exact comparison). Numeric
// values from ModeValues[slot]; list and reference values from TransferValue for okDriveMemory,
// else from ModeValues[slot].
OverviewListing BuildModifiedListing(OverviewKind kind, int slot, int32_t programDriveType);

// The entries whose TransferValue differs from ModeValues[slot] (exact comparison). valueText
// is the program value (options tested for availability in the slot), driveValueText the drive
// value (any option counts). Group S ("S" or "s") only with includeSystemGroup.
OverviewListing BuildComparisonListing(int slot, int32_t programDriveType, int32_t driveFirmware,
                                       int32_t driveDriveType, bool includeSystemGroup);

// Shows each warning of the listing in a warning box with OK, each after the system beep when
// beep is set.
void ShowListingWarnings(const OverviewListing& listing, bool beep = false);

} // namespace voradi
