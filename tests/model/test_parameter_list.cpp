/*
 * Tests the built-in parameter table. It checks the 125 entries against the register numbering,
 * kind, write-permission and firmware rules, and checks rating-dependent limits and defaults for
 * each drive type and motor frequency. It also checks that a rebuild moves program values into
 * TransferValue, and which entries are active for a firmware and control mode. The rules are
 * restated in small predicates written independently of the table, so the table is checked against
 * them rather than against itself. The fixture builds the full model before each test and resets
 * globals afterwards.
 */
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/drive_types.h"
#include "model/entry_builders.h"
#include "model/entry_rules.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

// Linear lookup by group letter and number. It returns null for numbers the table skips, which the
// first test relies on.
const ParameterEntry* Find(char group, int number) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        if (e && e->GroupLetter == group && e->Number == number) return e;
    }
    return nullptr;
}

class ParameterList : public ::testing::Test {
protected:
    void SetUp() override { InitializeDataModel(); }
    void TearDown() override { SetGlobalDefaults(); }
    ScriptedUi ui;
};

// The flag rules, stated independently of the table.
bool ExpectedList(char g, int n) {
    // Only Bn-10 and every Sn entry except Sn-23 are lists.
    return (g == 'B' && n == 10) || (g == 'S' && n != 23);
}
bool ExpectedRunWritable(char g, int n) {
    // The Cn numbers whose values may be written while the drive runs; all An and Bn entries and
    // Sn-01 may be written too.
    static const std::set<int> cn = {21, 22, 45, 46, 47, 48, 49, 50, 51, 52, 58, 59, 60, 62, 63};
    return g == 'A' || g == 'B' || (g == 'C' && cn.count(n)) || (g == 'S' && n == 1);
}
bool ExpectedProgramModeOnly(char g, int n) {
    return g == 'S' || (g == 'C' && n <= 44);
}
bool ExpectedNoFirmware(char g, int n) {
    return (g == 'C' && n == 60) || (g == 'S' && (n == 1 || n == 23 || n == 24 || n == 38));
}

TEST_F(ParameterList, EveryEntryFollowsTheRegisterAndFlagRules) {
    ASSERT_EQ(Model.ParameterCount, 125);
    std::map<char, int> perGroup;
    std::set<uint16_t> registers;
    for (int i = 0; i < 125; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[i];
        const char g = e.GroupLetter;
        const int n = e.Number;
        SCOPED_TRACE(CodeText(e).toStdString());
        ++perGroup[g];
        EXPECT_EQ(e.EntryNumber, i + 1);
        EXPECT_EQ(e.SubLetter, 'n');
        // Register base per group. Sn registers are base + number, the others base + number - 1,
        // so An-01 is 0x0400 and Sn-01 is 0x0101.
        const uint16_t base = g == 'A' ? 0x0400 : g == 'B' ? 0x0500 : g == 'C' ? 0x0200 : 0x0100;
        EXPECT_EQ(e.Register, g == 'S' ? base + n : base + n - 1);
        // Registers must be unique; insert reports false on a repeat.
        EXPECT_TRUE(registers.insert(e.Register).second);
        EXPECT_EQ(e.InMode, (std::array<uint8_t, 4>{1, 1, 1, 1}));
        // All four mode values start equal, and the default is the first of them.
        EXPECT_EQ(e.ModeValues[1], e.ModeValues[0]);
        EXPECT_EQ(e.ModeValues[2], e.ModeValues[0]);
        EXPECT_EQ(e.ModeValues[3], e.ModeValues[0]);
        EXPECT_EQ(e.DefaultValue, e.ModeValues[0]);
        EXPECT_TRUE(WithinLimits(e, e.DefaultValue));
        EXPECT_TRUE(e.Scale == 1 || e.Scale == 10 || e.Scale == 100 || e.Scale == 1000);
        EXPECT_EQ(e.Kind, ExpectedList(g, n) ? List : Numeric);
        EXPECT_EQ(e.RunWritable, ExpectedRunWritable(g, n) ? 1 : 0);
        EXPECT_EQ(e.ProgramModeOnly, ExpectedProgramModeOnly(g, n) ? 1 : 0);
        EXPECT_EQ(e.FlashFlag, 1);
        EXPECT_EQ(e.KvaDependent + e.SameClassKvaDependent + e.Hidden + e.AccessLevel, 0);
        if (ExpectedNoFirmware(g, n)) {
            EXPECT_TRUE(e.FirmwareSet.none());
        } else if (g == 'C' && n == 20) {
            EXPECT_EQ(e.FirmwareSet.count(), 253u);
            EXPECT_FALSE(e.FirmwareSet[0] || e.FirmwareSet[1] || e.FirmwareSet[2]);
        } else {
            EXPECT_TRUE(e.FirmwareSet.all());
        }
        EXPECT_FALSE(e.Name.isEmpty());
    }
    // The per-group counts are 9 + 26 + 54 + 36 = 125.
    EXPECT_EQ(perGroup['A'], 9);
    EXPECT_EQ(perGroup['B'], 26);
    EXPECT_EQ(perGroup['C'], 54);
    EXPECT_EQ(perGroup['S'], 36);
    // The Cn and Sn numbers the table skips.
    for (int n : {29, 34, 35, 53, 54, 55, 56, 57, 61})
        EXPECT_EQ(Find('C', n), nullptr) << n;
    EXPECT_EQ(Find('S', 28), nullptr);
    EXPECT_EQ(Find('S', 29), nullptr);
}

TEST_F(ParameterList, RegisterExamples) {
    EXPECT_EQ(Find('A', 1)->Register, 0x0400);
    // Bn-26 is 0x0500 + 25 = 0x0519, and Cn-63 is 0x0200 + 62 = 0x023E.
    EXPECT_EQ(Find('B', 26)->Register, 0x0519);
    EXPECT_EQ(Find('C', 63)->Register, 0x023E);
    EXPECT_EQ(Find('S', 1)->Register, 0x0101);
    EXPECT_EQ(Find('S', 38)->Register, 0x0126);
    EXPECT_EQ(Find('S', 23)->Kind, Numeric);
    EXPECT_EQ(Find('S', 23)->MinValue, 1);
    EXPECT_EQ(Find('S', 23)->MaxValue, 31);
}

// Limits and defaults that depend on the rating of the default drive type.
TEST_F(ParameterList, RatingFiguresOfTheDefaultDriveType) {
    const ParameterEntry* cn01 = Find('C', 1);
    EXPECT_EQ(cn01->DefaultValue, 230);
    EXPECT_EQ(cn01->MinValue, 150);
    EXPECT_EQ(cn01->MaxValue, 255);
    EXPECT_EQ(Find('C', 2)->DefaultValue, 60);
    const ParameterEntry* cn09 = Find('C', 9);
    EXPECT_FLOAT_EQ(cn09->DefaultValue, 13.5f);
    EXPECT_EQ(cn09->MinValue, 0.1f * 16.0f); // single-precision product
    EXPECT_FLOAT_EQ(cn09->MinValue, 1.6f);
    EXPECT_EQ(cn09->MaxValue, 32);
    EXPECT_EQ(Find('C', 60)->DefaultValue, 4);
    // Sn-02 and Cn-23 take their defaults from the DriveRating values rather than from fixed
    // numbers.
    EXPECT_EQ(Find('S', 2)->DefaultValue, DriveRating.VfCurveDefault);
    EXPECT_EQ(Find('C', 23)->DefaultValue, DriveRating.CarrierUpperDefault);
}

// The rating defaults are set first and then the list is rebuilt with argument 1. Drive type code
// 40 with the 50 Hz option gives 440 and 50 as defaults while the entry count stays 125.
TEST_F(ParameterList, FiftyHertzFourHundredFortyVoltClass) {
    Project.DriveTypeCode = 40;
    Options.Motor50Hz = 1;
    SetRatingDefaults();
    BuildParameterList(1);
    EXPECT_EQ(Find('C', 1)->DefaultValue, 440);
    EXPECT_EQ(Find('C', 2)->DefaultValue, 50);
    EXPECT_EQ(Find('C', 1)->MaxValue, DriveRating.OutputVoltageMax);
    EXPECT_EQ(Model.ParameterCount, 125);
}

// Every drive type with both motor frequencies must build without a fatal error, and every default
// must lie within its entry's limits.
TEST_F(ParameterList, EveryDriveTypeAndMotorFrequencyPassesTheBuilderChecks) {
    for (const DriveTypeSpec& spec : kDriveTypes) {
        for (uint8_t hz50 : {0, 1}) {
            Project.DriveTypeCode = spec.Code;
            Options.Motor50Hz = hz50;
            SetRatingDefaults();
            EXPECT_NO_THROW(BuildParameterList(1)) << spec.Code << " 50Hz " << int(hz50);
            for (int i = 0; i < 125; ++i) {
                const ParameterEntry& e = *Model.ParameterTable[i];
                EXPECT_TRUE(WithinLimits(e, e.DefaultValue))
                    << CodeText(e).toStdString() << " type " << spec.Code;
            }
        }
    }
}

TEST_F(ParameterList, RebuildKeepsProgramValuesInTransferValue) {
    Project.ControlModeIndex = 1;
    // Table index 9 is Bn-01.
    ParameterEntry* bn01 = Model.ParameterTable[9].get();
    ASSERT_EQ(CodeText(*bn01), QStringLiteral("Bn-01"));
    bn01->ModeValues[1] = 42.5f;
    // A rebuild keeps the same entry objects. It moves the value of the selected mode (index 1)
    // into TransferValue and resets that mode value to the built-in 10.
    BuildParameterList(1);
    EXPECT_EQ(Model.ParameterTable[9].get(), bn01);
    EXPECT_EQ(bn01->TransferValue, 42.5f);
    EXPECT_EQ(bn01->ModeValues[1], 10);
    BuildParameterList(1);
    // The second rebuild therefore stores 10, not the 42.5 that was set by hand.
    EXPECT_EQ(bn01->TransferValue, 10); // the first rebuild's built-in value
    EXPECT_EQ(Model.ParameterCount, 125);
    // Both counters stay at 125, so rebuilding replaces entries rather than adding them.
    EXPECT_EQ(Model.EntryCounter, 125);
}

TEST_F(ParameterList, SecondStartUpBuildEndsTheProgram) {
    // The fixture already built the table. Another build with argument 0 fails the ascending-order
    // check and throws with the entry number in the message.
    EXPECT_THROW(BuildParameterList(0), FatalError);
    EXPECT_EQ(ui.LastFatal(),
              QStringLiteral("Parameter list should be an ascending order with stepsize of 1! 1"));
}

// With firmware index 0 and mode 0, the six inactive entries are the five with no firmware bits
// plus Cn-20, whose bit 0 is clear. Index 3 makes Cn-20 active because bit 3 is set, but Sn-38
// stays inactive with no bits.
TEST_F(ParameterList, StandardFirmwareActivity) {
    Project.FirmwareIndex = 0;
    Project.ControlModeIndex = 0;
    int active = 0;
    for (int i = 0; i < 125; ++i)
        active += IsActiveEntry(*Model.ParameterTable[i]) ? 1 : 0;
    EXPECT_EQ(active, 125 - 6); // Cn-20, Cn-60, Sn-01, Sn-23, Sn-24, Sn-38
    Project.FirmwareIndex = 3;
    EXPECT_TRUE(IsActiveEntry(*Find('C', 20)));
    EXPECT_FALSE(IsActiveEntry(*Find('S', 38)));
}

} // namespace
