/*
 * Builds the overview's listings from the global parameter table (Model), Project and Options.
 * Each builder walks the table in order up to EntryCount and filters entries with
 * ListedInOverview. It then picks the value its kind calls for, formats it with OverviewValueText,
 * and passes the row to AddRow, which inserts a group heading whenever the group code changes.
 * List values that match no usable option add warnings, kept as both text and parts, which
 * ShowListingWarnings shows later; the builders themselves show nothing. OverviewStatus returns
 * one shared, function-local state.
 */
#include "overview/overview_listing.h"

#include "model/builtin_lists.h"
#include "model/helpers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "overview/overview_messages.h"

#include <algorithm>
#include <cmath>

namespace voradi {
namespace {

// The value rounded to the nearest integer, halves to even (saturating far outside int range).
int64_t RoundedValue(float value) {
    const double r = std::nearbyint(static_cast<double>(value));
    // nearbyint passes NaN through, and casting NaN to int64_t is undefined, so NaN is mapped to
    // 0.
    if (std::isnan(r)) return 0;
    // The ±9e18 bounds lie inside the int64_t range, so the cast below stays defined; for example,
    // 1e20 becomes 9e18.
    if (r >= 9.0e18) return static_cast<int64_t>(9.0e18);
    if (r <= -9.0e18) return -static_cast<int64_t>(9.0e18);
    return static_cast<int64_t>(r);
}

// A FirmwareIndex outside 0..255, such as -1, allows no entry; the range is checked before the bit
// is tested.
bool FirmwareAllows(const ParameterEntry& entry) {
    const int32_t firmware = Project.FirmwareIndex;
    return firmware >= 0 && firmware <= 255 && entry.FirmwareSet.test(static_cast<size_t>(firmware));
}

// Slots 0..3 index InMode, ModeValues and OptionModes, so the filter and every builder reject any
// other slot before indexing.
bool SlotValid(int slot) {
    return slot >= 0 && slot <= 3;
}

// The code of an option item: its first two characters read as hexadecimal, -1 when they are not.
int OptionCode(const QString& text) {
    if (text.size() < 2) return -1;
    bool ok = false;
    const int code = text.left(2).toInt(&ok, 16);
    return ok ? code : -1;
}

// The number as the codes show it: decimal text cut to 5 characters.
QString NumberText(int number) {
    return QString::number(number).left(5);
}

// For example, 10 gives "0A" and 300 gives "300", as do negative values such as -1, which gives
// "-1".
QString RawCodeText(int64_t rounded) {
    if (rounded >= 0 && rounded <= 255) return ByteToHex(static_cast<uint8_t>(rounded));
    return QString::number(rounded);
}

// "PARAMETER SETTING DISABLED : B10 NO. 10"
QString ListWarning(const char* prefix, const ParameterEntry& entry) {
    const QString number = QString::number(entry.Number);
    return QLatin1String(prefix) + QChar::fromLatin1(entry.GroupLetter) + number +
           QLatin1String(msg::kOverviewSettingNumber) + number;
}

// Appends to warnings and warningParts together, so the nth text and the nth part always describe
// the same warning.
void AddListWarning(OverviewListing& listing, const char* prefix, const ParameterEntry& entry) {
    listing.warnings << ListWarning(prefix, entry);
    listing.warningParts.push_back({prefix, entry.GroupLetter, entry.Number});
}

// Disabled adds two warnings, DISABLED then NOT FOUND; NotFound adds only NOT FOUND; Found and
// NotAList add none.
void AddListWarnings(OverviewListing& listing, const ParameterEntry& entry, OptionMatch match) {
    if (match == OptionMatch::Disabled) AddListWarning(listing, msg::kOverviewSettingDisabled, entry);
    if (match == OptionMatch::Disabled || match == OptionMatch::NotFound)
        AddListWarning(listing, msg::kOverviewSettingNotFound, entry);
}

// For example, GroupLetter 'A' and SubLetter 'n' give "An".
QString GroupCode(const ParameterEntry& entry) {
    return QString(QChar::fromLatin1(entry.GroupLetter)) + QChar::fromLatin1(entry.SubLetter);
}

// The caller formats the value text; advanced is set for AccessLevel above 0, and the screen draws
// such rows in grey.
OverviewRow ParameterRow(const ParameterEntry& entry, int index, const QString& valueText) {
    OverviewRow row;
    row.type = OverviewRowType::Parameter;
    row.groupCode = GroupCode(entry);
    row.code = OverviewCodeText(entry);
    row.name = entry.Name;
    row.valueText = valueText;
    row.advanced = entry.AccessLevel > 0;
    row.editKind = entry.Kind;
    row.entryIndex = index;
    row.groupLetter = entry.GroupLetter;
    row.number = entry.Number;
    return row;
}

// Adds the heading of the row's group when it differs from the previous group, then the row.
void AddRow(OverviewListing& listing, QString& previousGroup, OverviewRow row) {
    // The builders start previousGroup as "--", so the first listed row gets a heading; a group
    // whose entries are not adjacent in the table gets a second heading.
    if (row.groupCode != previousGroup) {
        OverviewRow heading;
        heading.type = OverviewRowType::GroupHeading;
        heading.groupCode = row.groupCode;
        heading.heading = GroupTitle(row.groupCode);
        listing.rows.push_back(heading);
        previousGroup = row.groupCode;
    }
    listing.rows.push_back(std::move(row));
}

// tableEmpty looks only at ParameterCount, so a table whose filters leave no rows is not empty.
OverviewListing StartListing(OverviewKind kind, int32_t driveType) {
    OverviewListing listing;
    listing.kind = kind;
    listing.driveTypeText = DriveTypeText(driveType);
    listing.firmwareText = OverviewFirmwareText(Project.FlashNumber);
    listing.tableEmpty = Model.ParameterCount <= 0;
    return listing;
}

// Caps the walk at kMaxParameters even when ParameterCount is larger; a negative count gives no
// iterations.
int EntryCount() {
    return std::min(Model.ParameterCount, kMaxParameters);
}

} // namespace

OverviewState& OverviewStatus() {
    static OverviewState state;
    return state;
}

// For example, 'A', 'n' and number 5 give "An-05 "; number 100 gives "An-100 ".
QString OverviewCodeText(const ParameterEntry& entry) {
    const QString number = NumberText(entry.Number);
    return QString(QChar::fromLatin1(entry.GroupLetter)) + QChar::fromLatin1(entry.SubLetter) +
           (entry.Number < 10 ? QLatin1String("-0") : QLatin1String("-")) + number + QLatin1Char(' ');
}

QString FormatOverviewValue(float scale, float value) {
    int decimals = 2;
    // The scale is compared exactly; scale 1000 with value 1.5 gives "1.500", and scale 3 falls
    // back to 2 decimals.
    if (scale == 10000.0f)
        decimals = 4;
    else if (scale == 1000.0f)
        decimals = 3;
    else if (scale == 100.0f)
        decimals = 2;
    else if (scale == 10.0f)
        decimals = 1;
    else if (scale == 1.0f)
        decimals = 0;
    double v = static_cast<double>(value);
    if (v == 0.0) v = 0.0; // a negative zero is printed like zero
    // QString::number never uses the user's locale.
    return QString::number(v, 'f', decimals).left(kOverviewValueLength);
}

QString ReferenceCodeText(float value) {
    QString result = QLatin1String(msg::kReferenceNone);
    // Keeps the low 16 bits of the rounded value, so 65537 gives 1 and -1 gives 65535; Register +
    // 1 is cut to 16 bits the same way.
    const auto word = static_cast<uint16_t>(static_cast<uint64_t>(RoundedValue(value)) & 0xFFFFu);
    const int slot = Project.ControlModeIndex;
    // The loop does not stop at a match, so the last matching entry in table order wins. Unlike
    // ListedInOverview, it ignores Hidden and AccessLevel.
    for (int i = 0; i < EntryCount(); ++i) {
        const ParameterEntry* entry = Model.ParameterTable[static_cast<size_t>(i)].get();
        if (!entry) continue;
        if (static_cast<uint16_t>(entry->Register + 1) != word) continue;
        if (!SlotValid(slot) || entry->InMode[static_cast<size_t>(slot)] != 1) continue;
        if (!FirmwareAllows(*entry)) continue;
        // trimmed() drops the code's trailing blank, so "An-05 " becomes "An-05".
        result = OverviewCodeText(*entry).trimmed().left(kReferenceCodeLength);
    }
    return result;
}

QString OverviewFirmwareText(int32_t flashNumber) {
    // For example, 305 gives "3.05" and -5 gives "-0.05".
    if (flashNumber == 0) return QLatin1String(msg::kStandardSoftwareText);
    return QString::number(static_cast<double>(flashNumber) / 100.0, 'f', 2);
}

bool MatchesSearchTerms(const QString& keyword, const QString& line) {
    if (keyword.isEmpty()) return true;
    const QString upperLine = line.toUpper();
    QStringList terms;
    QString term;
    // For example, "speed+time" needs both terms, and "a++b" has an empty middle term, which
    // contains() matches anywhere.
    for (const QChar c : keyword) {
        if (c == QLatin1Char('+')) {
            terms << term;
            term.clear();
            // With ten '+' signs, the tenth completes ten terms and the text after it is never
            // read, so "a+…+j+k" drops "k"; nine signs give ten terms including the last.
            if (terms.size() == 10) break; // the rest of the keyword is ignored
            continue;
        }
        term += c;
    }
    if (terms.size() < 10) terms << term;
    for (const QString& t : terms)
        if (!upperLine.contains(t.toUpper())) return false;
    return true;
}

bool ListedInOverview(const ParameterEntry& entry, int slot) {
    if (!SlotValid(slot) || entry.InMode[static_cast<size_t>(slot)] != 1) return false;
    if (entry.Hidden != 0) return false;
    if (!FirmwareAllows(entry)) return false;
    // A negative AccessLevel is never listed.
    return entry.AccessLevel == 0 || (entry.AccessLevel > 0 && Options.AdvancedParameters != 0);
}

OverviewValue OverviewValueText(const ParameterEntry& entry, float value, int slot, bool testAvailability) {
    OverviewValue result;
    switch (entry.Kind) {
    // Numeric and reference values are always listed; only an unknown Kind returns unlisted.
    case Numeric:
        result.text = FormatOverviewValue(entry.Scale, value) + QLatin1Char(' ') + entry.Unit;
        result.listed = true;
        return result;
    case ParameterReference:
        result.text = ReferenceCodeText(value);
        result.listed = true;
        return result;
    case List:
        break;
    default:
        return result; // an unknown kind is not listed
    }
    result.listed = true;
    const int64_t rounded = RoundedValue(value);
    bool found = false;
    bool matched = false;
    const int count = std::min(entry.OptionCount, kMaxOptionItems);
    // Options are 1-based (slot 0 of OptionText is never read), and the count is capped at
    // kMaxOptionItems.
    for (int k = 1; k <= count; ++k) {
        const QString& text = entry.OptionText[static_cast<size_t>(k)];
        // A value of 10.4 rounds to 10 and matches an option text starting "0A".
        if (OptionCode(text) != rounded) continue;
        matched = true;
        // Each match overwrites the text, so the last matching option is shown, even when an
        // earlier match was the available one.
        result.text = text.left(kOverviewOptionLength);
        const bool available =
            !testAvailability ||
            (SlotValid(slot) && entry.OptionModes[static_cast<size_t>(k)][static_cast<size_t>(slot)] != 0);
        if (available) found = true;
    }
    // For example, value 3 with option "03" unavailable in the slot gives Disabled with that
    // option's text; with no "03" option at all it gives NotFound and the text "03".
    if (found)
        result.match = OptionMatch::Found;
    else if (matched)
        result.match = OptionMatch::Disabled;
    else {
        result.match = OptionMatch::NotFound;
        result.text = RawCodeText(rounded);
    }
    return result;
}

QString OverviewRow::LineText() const {
    if (type == OverviewRowType::GroupHeading) return heading;
    // code already ends with a blank, so the name starts one column after the code.
    return code + PadRight(name, kOverviewNameWidth) + valueText;
}

int OverviewListing::ParameterRowCount() const {
    int n = 0;
    for (const OverviewRow& row : rows)
        if (row.type == OverviewRowType::Parameter) ++n;
    return n;
}

OverviewListing BuildParameterListing(OverviewKind kind, int slot, int32_t driveType,
                                      const QString& keyword) {
    OverviewListing listing = StartListing(kind, driveType);
    // okComparison and okModified fall outside these kinds and get only the header texts.
    const bool listedKind = kind == okProgramMemory || kind == okDriveMemory ||
                            kind == okProgramMemoryRefresh || kind == okSearch;
    if (!listedKind || !SlotValid(slot)) return listing;
    QString previousGroup = QStringLiteral("--");
    for (int i = 0; i < EntryCount(); ++i) {
        const ParameterEntry* entry = Model.ParameterTable[static_cast<size_t>(i)].get();
        if (!entry || !ListedInOverview(*entry, slot)) continue;
        const float value =
            kind == okDriveMemory ? entry->TransferValue : entry->ModeValues[static_cast<size_t>(slot)];
        const OverviewValue shown = OverviewValueText(*entry, value, slot, true);
        if (!shown.listed) continue;
        OverviewRow row = ParameterRow(*entry, i, shown.text);
        // The search filter runs before the warnings, so rows the keyword rejects raise no
        // warning.
        if (kind == okSearch && !MatchesSearchTerms(keyword, row.LineText())) continue;
        AddListWarnings(listing, *entry, shown.match);
        AddRow(listing, previousGroup, std::move(row));
    }
    return listing;
}

// kind is used only for the header and the value choice; any kind builds rows.
OverviewListing BuildModifiedListing(OverviewKind kind, int slot, int32_t programDriveType) {
    OverviewListing listing = StartListing(kind, programDriveType);
    if (!SlotValid(slot)) return listing;
    QString previousGroup = QStringLiteral("--");
    for (int i = 0; i < EntryCount(); ++i) {
        const ParameterEntry* entry = Model.ParameterTable[static_cast<size_t>(i)].get();
        if (!entry || !ListedInOverview(*entry, slot)) continue;
        const float program = entry->ModeValues[static_cast<size_t>(slot)];
        // The comparison is exact float equality, so 1.0f against 0.99999f counts as modified.
        if (entry->DefaultValue == program) continue;
        const float value =
            (kind == okDriveMemory && entry->Kind != Numeric) ? entry->TransferValue : program;
        const OverviewValue shown = OverviewValueText(*entry, value, slot, true);
        if (!shown.listed) continue;
        AddListWarnings(listing, *entry, shown.match);
        AddRow(listing, previousGroup, ParameterRow(*entry, i, shown.text));
    }
    return listing;
}

OverviewListing BuildComparisonListing(int slot, int32_t programDriveType, int32_t driveFirmware,
                                       int32_t driveDriveType, bool includeSystemGroup) {
    OverviewListing listing = StartListing(okComparison, programDriveType);
    listing.driveDriveTypeText = DriveTypeText(driveDriveType);
    listing.driveFirmwareText = OverviewFirmwareText(driveFirmware);
    if (!SlotValid(slot)) return listing;
    QString previousGroup = QStringLiteral("--");
    for (int i = 0; i < EntryCount(); ++i) {
        const ParameterEntry* entry = Model.ParameterTable[static_cast<size_t>(i)].get();
        if (!entry || !ListedInOverview(*entry, slot)) continue;
        const float program = entry->ModeValues[static_cast<size_t>(slot)];
        // The comparison is exact; equal values are skipped before the group test.
        if (entry->TransferValue == program) continue;
        if (!includeSystemGroup && (entry->GroupLetter == 'S' || entry->GroupLetter == 's')) continue;
        const OverviewValue programShown = OverviewValueText(*entry, program, slot, true);
        if (!programShown.listed) continue;
        // The drive value is formatted without testing availability, and its listed flag is not
        // checked; an unknown Kind was already skipped by the program-side test.
        const OverviewValue driveShown = OverviewValueText(*entry, entry->TransferValue, slot, false);
        AddListWarnings(listing, *entry, programShown.match);
        // Program warnings come first, then drive warnings, so one entry can add up to four.
        AddListWarnings(listing, *entry, driveShown.match);
        OverviewRow row = ParameterRow(*entry, i, programShown.text);
        row.driveValueText = driveShown.text;
        AddRow(listing, previousGroup, std::move(row));
    }
    return listing;
}

// Shows one box per warning, in collection order; each box is preceded by a beep when beep is set.
void ShowListingWarnings(const OverviewListing& listing, bool beep) {
    for (const QString& warning : listing.warnings) {
        if (beep) Ui().Beep();
        ShowMessage(BoxKind::Warning, warning, Buttons::Ok);
    }
}

} // namespace voradi
