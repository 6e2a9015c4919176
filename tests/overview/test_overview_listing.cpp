// The overview's shared listing rules: codes, value texts, the search, the filters and the three
// builders (program/drive memory and search, modified parameters, comparison).
#include "model/state.h"
#include "overview/overview_listing.h"
#include "overview/overview_messages.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <cmath>

// The PrintTo overloads let gtest print QString values quoted, and QStringList values as their
// items joined by '|'.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QLatin1Char('|')).toStdString() << ']';
}
QT_END_NAMESPACE

using namespace voradi;
using voradi::test::EntryByCode;
using voradi::test::ScriptedUi;

namespace {

// The fixture builds a fresh project for each test and restores the global defaults afterwards.
class OverviewListingTest : public ::testing::Test {
protected:
    void SetUp() override { test::FreshProject(); }
    void TearDown() override { SetGlobalDefaults(); }

    static QStringList Lines(const OverviewListing& listing) {
        QStringList lines;
        for (const OverviewRow& row : listing.rows)
            lines << row.LineText();
        return lines;
    }
    // Only parameter rows are collected, with the trailing blank of each code removed, so tests
    // can check membership by plain codes such as "Cn-09".
    static QStringList Codes(const OverviewListing& listing) {
        QStringList codes;
        for (const OverviewRow& row : listing.rows)
            if (row.type == OverviewRowType::Parameter) codes << row.code.trimmed();
        return codes;
    }
};

// A code is the group letter, the sub letter, "-", the number zero-padded to at least two digits,
// and then a blank. Wider numbers are written in full, up to 65535.
TEST(OverviewTexts, CodesHaveTwoDigitsAndATrailingBlank) {
    ParameterEntry e;
    e.GroupLetter = 'A';
    e.SubLetter = 'n';
    const struct {
        int number;
        const char* code;
    } cases[] = {{5, "An-05 "}, {12, "An-12 "}, {100, "An-100 "}, {0, "An-00 "}, {65535, "An-65535 "}};
    for (const auto& c : cases) {
        e.Number = static_cast<uint16_t>(c.number);
        EXPECT_EQ(OverviewCodeText(e), QLatin1String(c.code)) << c.number;
    }
}

// The scale sets the decimals: 1 gives 0, 10 gives 1, 100 gives 2, 1000 gives 3 and 10000 gives 4.
// Scales 3 and 0 give two, like 100. Negative zero prints without a minus sign. Results are cut to
// 10 characters, so 123456 at scale 10000 prints as "123456.000".
TEST(OverviewTexts, ValueFormatting) {
    const struct {
        float scale;
        float value;
        const char* text;
    } cases[] = {
        {100.0f, 12.5f, "12.50"}, {3.0f, 12.5f, "12.50"},
        {1.0f, 7.0f, "7"},        {10.0f, 0.26f, "0.3"},
        {1000.0f, 1.5f, "1.500"}, {10000.0f, 2.0f, "2.0000"},
        {100.0f, -0.0f, "0.00"},  {1.0f, -0.0f, "0"},
        {100.0f, -1.5f, "-1.50"}, {10000.0f, 123456.0f, "123456.000"}, // cut to 10 characters
        {0.0f, 1.0f, "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOverviewValue(c.scale, c.value), QLatin1String(c.text)) << c.scale << " " << c.value;
    EXPECT_EQ(FormatOverviewValue(1.0f, 12345678901.0f).size(), 10);
}

// Zero gives the standard software text. Any other number is divided by 100 and shown with two
// decimals, so 305 gives "3.05" and 1 gives "0.01".
TEST(OverviewTexts, FirmwareTexts) {
    EXPECT_EQ(OverviewFirmwareText(0), QLatin1String(msg::kStandardSoftwareText));
    EXPECT_EQ(OverviewFirmwareText(305), QLatin1String("3.05"));
    EXPECT_EQ(OverviewFirmwareText(1), QLatin1String("0.01"));
}

// Terms are split at "+" and matched case-insensitively, with blanks kept as part of a term. Empty
// terms match anything. Only the first ten terms are read, so "xyz" as the eleventh term is
// ignored, while as the tenth term it makes the match fail.
TEST(OverviewTexts, SearchTerms) {
    const QString line = QStringLiteral("Cn-09 Motor rated current             12.50 A");
    const struct {
        const char* keyword;
        bool matches;
    } cases[] = {
        {"", true},
        {"motor+current", true},
        {"MOTOR+CURRENT", true},
        {"motor+voltage", false},
        {"motor+", true},
        {"+", true},
        {"++", true},
        {"rated current", true},   // blanks belong to the term
        {"rated  current", false}, // two blanks
        {"xyz", false},
        // eleven terms: the eleventh is never read
        {"c+n+0+9+m+o+t+r+a+e+xyz", true},
        // ten terms: the tenth is read
        {"c+n+0+9+m+o+t+r+a+xyz", false},
        {"a very long term that is longer than the line itself and so cannot occur in it at all", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesSearchTerms(QLatin1String(c.keyword), line), c.matches) << c.keyword;
}

// The headings come in the order An, Bn, Cn, Sn, once per group. The number of parameter rows
// equals the number of entries that pass ListedInOverview.
TEST_F(OverviewListingTest, ProgramMemoryListsActiveEntriesUnderTheirHeadings) {
    const OverviewListing listing =
        BuildParameterListing(okProgramMemory, Project.ControlModeIndex, Project.DriveTypeCode);
    EXPECT_FALSE(listing.tableEmpty);
    EXPECT_TRUE(listing.warnings.isEmpty()) << listing.warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(listing.firmwareText, QLatin1String(msg::kStandardSoftwareText));
    ASSERT_FALSE(listing.rows.empty());
    EXPECT_EQ(listing.rows.front().type, OverviewRowType::GroupHeading);
    EXPECT_EQ(listing.rows.front().heading, QLatin1String("GROUP: An Frequency Command Parameters"));
    // One heading per group, each before its group's first row.
    QStringList headings;
    QString group;
    for (const OverviewRow& row : listing.rows) {
        if (row.type == OverviewRowType::GroupHeading) {
            headings << row.groupCode;
            group = row.groupCode;
        } else {
            EXPECT_EQ(row.groupCode, group);
        }
    }
    EXPECT_EQ(headings, (QStringList{"An", "Bn", "Cn", "Sn"}));
    // Every listed row passes the filter; every entry that passes it is listed.
    int active = 0;
    for (int i = 0; i < Model.ParameterCount; ++i)
        if (ListedInOverview(*Model.ParameterTable[static_cast<size_t>(i)], Project.ControlModeIndex))
            ++active;
    EXPECT_EQ(listing.ParameterRowCount(), active);
}

// A row is the code, then the name padded or cut to 55 characters, then the value. A numeric value
// is its formatted text, a blank and the unit. A list value begins with its option's two hex
// digits, which equal the rounded value.
TEST_F(OverviewListingTest, LineLayoutOfNumericAndListEntries) {
    ParameterEntry* bn10 = EntryByCode(QStringLiteral("Bn-10"));
    ASSERT_TRUE(bn10);
    ASSERT_EQ(bn10->Kind, List);
    const OverviewListing listing =
        BuildParameterListing(okProgramMemory, Project.ControlModeIndex, Project.DriveTypeCode);
    for (const OverviewRow& row : listing.rows) {
        if (row.type != OverviewRowType::Parameter) continue;
        const ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(row.entryIndex)];
        const QString line = row.LineText();
        EXPECT_TRUE(line.startsWith(OverviewCodeText(e)));
        EXPECT_EQ(line.mid(OverviewCodeText(e).size(), 55), e.Name.leftJustified(55, QLatin1Char(' '), true));
        if (e.Kind == Numeric) {
            EXPECT_EQ(row.valueText, FormatOverviewValue(e.Scale, e.ModeValues[0]) + " " + e.Unit);
        }
    }
    const auto it = std::find_if(listing.rows.begin(), listing.rows.end(),
                                 [](const OverviewRow& r) { return r.code == QLatin1String("Bn-10 "); });
    ASSERT_NE(it, listing.rows.end());
    EXPECT_EQ(it->valueText.left(2).toInt(nullptr, 16), static_cast<int>(std::lround(bn10->ModeValues[0])));
}

// An entry at access level 1 is listed only while advanced parameters are allowed, and it is then
// marked as advanced. Level -1 is never listed.
TEST_F(OverviewListingTest, AdvancedEntriesOnlyWhileAllowed) {
    ParameterEntry* cn09 = EntryByCode(QStringLiteral("Cn-09"));
    ASSERT_TRUE(cn09);
    cn09->AccessLevel = 1;
    Options.AdvancedParameters = 0;
    EXPECT_FALSE(Codes(BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode)).contains("Cn-09"));
    Options.AdvancedParameters = 1;
    const OverviewListing listing = BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode);
    const auto it = std::find_if(listing.rows.begin(), listing.rows.end(),
                                 [](const OverviewRow& r) { return r.code == QLatin1String("Cn-09 "); });
    ASSERT_NE(it, listing.rows.end());
    EXPECT_TRUE(it->advanced);
    cn09->AccessLevel = -1; // never listed
    EXPECT_FALSE(Codes(BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode)).contains("Cn-09"));
}

// A hidden entry, an entry absent from mode 0, and an entry with an empty firmware set are each
// left out. With firmware index 256, no entry passes, so even the headings disappear.
TEST_F(OverviewListingTest, HiddenAbsentAndFirmwareFilteredEntriesAreLeftOut) {
    EntryByCode(QStringLiteral("An-01"))->Hidden = 1;
    EntryByCode(QStringLiteral("An-02"))->InMode[0] = 0;
    EntryByCode(QStringLiteral("An-03"))->FirmwareSet.reset();
    const QStringList codes = Codes(BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode));
    EXPECT_FALSE(codes.contains("An-01"));
    EXPECT_FALSE(codes.contains("An-02"));
    EXPECT_FALSE(codes.contains("An-03"));
    EXPECT_TRUE(codes.contains("An-04"));
    Project.FirmwareIndex = 256; // in no set
    EXPECT_TRUE(BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode).rows.empty());
}

// The drive memory kind lists TransferValue in place of the mode value. The comparison and
// modified kinds produce no rows through this builder.
TEST_F(OverviewListingTest, DriveMemoryShowsTransferValues) {
    ParameterEntry* an01 = EntryByCode(QStringLiteral("An-01"));
    an01->TransferValue = 42.0f;
    const OverviewListing listing = BuildParameterListing(okDriveMemory, 0, Project.DriveTypeCode);
    const auto it = std::find_if(listing.rows.begin(), listing.rows.end(),
                                 [](const OverviewRow& r) { return r.code == QLatin1String("An-01 "); });
    ASSERT_NE(it, listing.rows.end());
    EXPECT_EQ(it->valueText, FormatOverviewValue(an01->Scale, 42.0f) + " " + an01->Unit);
    EXPECT_TRUE(BuildParameterListing(okComparison, 0, Project.DriveTypeCode).rows.empty());
    EXPECT_TRUE(BuildParameterListing(okModified, 0, Project.DriveTypeCode).rows.empty());
}

// A search keeps only matching rows, with exactly one heading for each group that has a match. "+"
// holds only empty terms, so it lists every row of the full listing. A keyword without a match
// gives no rows.
TEST_F(OverviewListingTest, SearchListsHeadingsOnlyAboveMatches) {
    const OverviewListing all = BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode);
    const QString name = EntryByCode(QStringLiteral("Cn-09"))->Name;
    const OverviewListing found = BuildParameterListing(okSearch, 0, Project.DriveTypeCode, name.toLower());
    ASSERT_GE(found.ParameterRowCount(), 1);
    EXPECT_TRUE(Codes(found).contains("Cn-09"));
    for (const OverviewRow& row : found.rows) {
        if (row.type == OverviewRowType::Parameter) {
            EXPECT_TRUE(MatchesSearchTerms(name, row.LineText()));
        }
    }
    // Headings: exactly the groups of the matching rows.
    int headings = 0;
    QSet<QString> groups;
    for (const OverviewRow& row : found.rows) {
        if (row.type == OverviewRowType::GroupHeading)
            ++headings;
        else
            groups.insert(row.groupCode);
    }
    EXPECT_EQ(headings, groups.size());
    EXPECT_EQ(BuildParameterListing(okSearch, 0, Project.DriveTypeCode, QStringLiteral("+")).rows.size(),
              all.rows.size());
    EXPECT_TRUE(BuildParameterListing(okSearch, 0, Project.DriveTypeCode, QStringLiteral("no such words"))
                    .rows.empty());
}

// 0x7E has no option, so the raw hex "7E" is shown and one warning names B10 NO. 10. Listing still
// continues through group S. ShowListingWarnings with true then shows the warning and beeps once.
TEST_F(OverviewListingTest, ListValueWithoutOptionShowsItsRawCodeAndTheListGoesOn) {
    ParameterEntry* bn10 = EntryByCode(QStringLiteral("Bn-10"));
    bn10->ModeValues[0] = 0x7E; // no option has this code
    const OverviewListing listing = BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode);
    const auto it = std::find_if(listing.rows.begin(), listing.rows.end(),
                                 [](const OverviewRow& r) { return r.code == QLatin1String("Bn-10 "); });
    ASSERT_NE(it, listing.rows.end());
    EXPECT_EQ(it->valueText, QLatin1String("7E"));
    EXPECT_EQ(listing.warnings,
              QStringList{QStringLiteral("PARAMETER SETTING NOT FOUND IN LIST : B10 NO. 10")});
    // The entries after it are still listed.
    EXPECT_EQ(Codes(listing).filter(QStringLiteral("Sn-")).size(),
              Codes(BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode))
                  .filter(QStringLiteral("Sn-"))
                  .size());
    EXPECT_FALSE(Codes(listing).filter(QStringLiteral("Sn-")).isEmpty());

    ScriptedUi ui;
    ui.Expect(QStringLiteral("PARAMETER SETTING NOT FOUND IN LIST : B10 NO. 10"));
    ShowListingWarnings(listing, true);
    EXPECT_EQ(ui.Beeps(), 1);
}

// The option matching the current value is disabled in mode 0. Its text, cut to 55 characters, is
// still shown, and both warnings are raised, the disabled one first.
TEST_F(OverviewListingTest, DisabledOptionKeepsItsTextWithBothWarnings) {
    ParameterEntry* bn10 = EntryByCode(QStringLiteral("Bn-10"));
    const int value = static_cast<int>(std::lround(bn10->ModeValues[0]));
    int item = 0;
    for (int k = 1; k <= bn10->OptionCount; ++k)
        if (bn10->OptionText[static_cast<size_t>(k)].left(2).toInt(nullptr, 16) == value) item = k;
    ASSERT_GT(item, 0);
    bn10->OptionModes[static_cast<size_t>(item)][0] = 0;
    const OverviewListing listing = BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode);
    const auto it = std::find_if(listing.rows.begin(), listing.rows.end(),
                                 [](const OverviewRow& r) { return r.code == QLatin1String("Bn-10 "); });
    ASSERT_NE(it, listing.rows.end());
    EXPECT_EQ(it->valueText, bn10->OptionText[static_cast<size_t>(item)].left(55));
    EXPECT_EQ(listing.warnings,
              (QStringList{QStringLiteral("PARAMETER SETTING DISABLED : B10 NO. 10"),
                           QStringLiteral("PARAMETER SETTING NOT FOUND IN LIST : B10 NO. 10")}));
}

// A reference value is a register number plus one, and a fraction such as 0.4 still names the same
// entry. A negative value gives kReferenceNone. An entry absent from the mode gives "None".
TEST_F(OverviewListingTest, ReferenceCodesMatchRegisterPlusOne) {
    ParameterEntry* cn09 = EntryByCode(QStringLiteral("Cn-09"));
    EXPECT_EQ(ReferenceCodeText(static_cast<float>(cn09->Register + 1)), QLatin1String("Cn-09"));
    EXPECT_EQ(ReferenceCodeText(static_cast<float>(cn09->Register + 1) + 0.4f), QLatin1String("Cn-09"));
    EXPECT_EQ(ReferenceCodeText(-5.0f), QLatin1String(msg::kReferenceNone));
    cn09->InMode[0] = 0;
    EXPECT_EQ(ReferenceCodeText(static_cast<float>(cn09->Register + 1)), QLatin1String("None"));
}

// A value counts as modified when it differs from DefaultValue. A fresh project has none; a single
// change gives one heading and one row.
TEST_F(OverviewListingTest, ModifiedListsOnlyValuesOffTheirDefaults) {
    EXPECT_EQ(BuildModifiedListing(okModified, 0, Project.DriveTypeCode).ParameterRowCount(), 0);
    ParameterEntry* bn05 = EntryByCode(QStringLiteral("Bn-05"));
    bn05->ModeValues[0] = bn05->DefaultValue + 1.0f;
    const OverviewListing listing = BuildModifiedListing(okModified, 0, Project.DriveTypeCode);
    EXPECT_EQ(Codes(listing), QStringList{"Bn-05"});
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(listing.rows[0].heading, QLatin1String("GROUP: Bn Basic Parameters"));
}

// The last argument chooses the full report. With false, the screen listing, Sn-03 is left out and
// no rows remain. With true, Sn-03 is reported.
TEST_F(OverviewListingTest, ComparisonLeavesOutGroupSOnScreen) {
    ParameterEntry* sn03 = EntryByCode(QStringLiteral("Sn-03"));
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        e.TransferValue = e.ModeValues[0];
    }
    sn03->TransferValue = sn03->ModeValues[0] + 1.0f;
    EXPECT_EQ(BuildComparisonListing(0, Project.DriveTypeCode, 0, Project.DriveTypeCode, false).rows.size(),
              0u);
    const OverviewListing report =
        BuildComparisonListing(0, Project.DriveTypeCode, 0, Project.DriveTypeCode, true);
    EXPECT_EQ(Codes(report), QStringList{"Sn-03"});
}

// 50 and 50.00001 are different floats, so An-01 counts as a difference. Each difference is a
// single row holding both values, giving two headings and two rows. Drive firmware 305 shows as
// "3.05", and drive type 36 shows as the 440V text.
TEST_F(OverviewListingTest, ComparisonCountsTheSmallestDifference) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        e.TransferValue = e.ModeValues[0];
    }
    ParameterEntry* an01 = EntryByCode(QStringLiteral("An-01"));
    ParameterEntry* bn05 = EntryByCode(QStringLiteral("Bn-05"));
    an01->ModeValues[0] = 50.0f;
    an01->TransferValue = 50.00001f;
    ASSERT_NE(an01->TransferValue, an01->ModeValues[0]);
    bn05->TransferValue = bn05->ModeValues[0] + 1.0f;
    const OverviewListing listing = BuildComparisonListing(0, Project.DriveTypeCode, 305, 36, false);
    EXPECT_EQ(Codes(listing), (QStringList{"An-01", "Bn-05"}));
    ASSERT_EQ(listing.rows.size(), 4u);
    EXPECT_EQ(listing.rows[0].type, OverviewRowType::GroupHeading);
    EXPECT_EQ(listing.rows[2].type, OverviewRowType::GroupHeading);
    EXPECT_EQ(listing.rows[2].groupCode, QLatin1String("Bn"));
    EXPECT_EQ(listing.rows[1].valueText, FormatOverviewValue(an01->Scale, 50.0f) + " " + an01->Unit);
    EXPECT_EQ(listing.driveFirmwareText, QLatin1String("3.05"));
    EXPECT_EQ(listing.driveDriveTypeText, QLatin1String("440V: 5 HP / 3.7 kW"));
}

// On the drive side, an option that is disabled in the mode still shows its text and raises no
// warning, unlike the program-side listing.
TEST_F(OverviewListingTest, ComparisonDriveLineIgnoresAvailability) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        e.TransferValue = e.ModeValues[0];
    }
    ParameterEntry* bn10 = EntryByCode(QStringLiteral("Bn-10"));
    size_t other = 0;
    for (int k = 1; k <= bn10->OptionCount; ++k)
        if (bn10->OptionText[static_cast<size_t>(k)].left(2).toInt(nullptr, 16) !=
            std::lround(bn10->ModeValues[0]))
            other = static_cast<size_t>(k);
    ASSERT_GT(other, 0u);
    bn10->OptionModes[other][0] = 0;
    bn10->TransferValue = static_cast<float>(bn10->OptionText[other].left(2).toInt(nullptr, 16));
    const OverviewListing listing =
        BuildComparisonListing(0, Project.DriveTypeCode, 0, Project.DriveTypeCode, false);
    ASSERT_EQ(listing.ParameterRowCount(), 1);
    EXPECT_EQ(listing.rows[1].driveValueText, bn10->OptionText[other].left(55));
    EXPECT_TRUE(listing.warnings.isEmpty());
}

// A parameter count of zero sets tableEmpty and yields no rows.
TEST_F(OverviewListingTest, EmptyTable) {
    Model.ParameterCount = 0;
    const OverviewListing listing = BuildParameterListing(okProgramMemory, 0, Project.DriveTypeCode);
    EXPECT_TRUE(listing.tableEmpty);
    EXPECT_TRUE(listing.rows.empty());
}

} // namespace
