/*
 * Checks the built-in monitor signal list that BuildSignalList puts into Model.SignalTable. The
 * fixture resets the globals, the builder's order check and the rating defaults, then builds the
 * list, so each test starts from the default drive type. TearDown resets the globals again so that
 * later tests see none of the changes. The tests cover the table's shape and the rules all 19
 * entries share, exact values for chosen positions, and a rebuild after the drive type and motor
 * frequency option change.
 */
#include "model/builtin_lists.h"
#include "model/entry_builders.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

class SignalList : public ::testing::Test {
protected:
    void SetUp() override {
        SetGlobalDefaults();
        ResetBuilderOrderCheck();
        // Rating defaults are set before the list is built because the voltage and current limits
        // follow the drive rating, as the rebuild test shows.
        SetRatingDefaults();
        BuildSignalList(0);
    }
    void TearDown() override { SetGlobalDefaults(); }

    // Positions are 1-based and match EntryNumber, so At(1) reads SignalTable[0].
    static const MonitorSignal& At(int position) { return *Model.SignalTable[position - 1]; }

    ScriptedUi ui_; // any consistency error fails the test
};

// Builds the displayed code with the number padded to two digits, e.g. group 'U', sub '1', number
// 5 gives "U1-05".
QString CodeText(const MonitorSignal& s) {
    return QStringLiteral("%1%2-%3")
        .arg(s.GroupLetter)
        .arg(s.SubLetter)
        .arg(s.Number, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST_F(SignalList, NineteenSignalsInTableOrder) {
    ASSERT_EQ(Model.SignalCount, 19);
    // Index 19 is the twentieth slot and must be empty, so the table ends right after the counted
    // entries.
    EXPECT_FALSE(Model.SignalTable[19]);
    for (int i = 1; i <= 19; ++i) {
        const MonitorSignal& s = At(i);
        EXPECT_EQ(s.EntryNumber, i);
        EXPECT_EQ(s.GroupLetter, 'U');
        EXPECT_EQ(s.FlashFlag, 1);
        EXPECT_TRUE(s.FirmwareSet.all()) << i;
        EXPECT_EQ(s.InMode, (std::array<uint8_t, 4>{1, 1, 1, 1})) << i;
        // Each of the four mode values equals the first, so no entry has a mode-specific default.
        for (float v : s.ModeValues)
            EXPECT_EQ(v, s.ModeValues[0]) << i;
        EXPECT_NE(s.Scale, 0.0f);
        EXPECT_LE(s.MinValue, s.ModeValues[0]);
        EXPECT_LE(s.ModeValues[0], s.MaxValue);
        if (s.Kind >= 20) {
            // Terminal bits: U0-11 are the eight inputs of 0x002B, U0-12 the three outputs of
            // 0x002D; the display type names the bit.
            EXPECT_EQ(s.SubLetter, '0') << i;
            EXPECT_EQ(s.Register, s.Number == 11 ? 0x002B : 0x002D) << i;
            // Kind minus 20 is the bit index, e.g. Kind 27 on U0-11 is bit 7, the last of eight
            // inputs.
            EXPECT_LT(s.Kind - 20, s.Number == 11 ? 8 : 3) << i;
            EXPECT_EQ(s.MaxValue, 255.0f);
        } else {
            EXPECT_EQ(s.SubLetter, '1') << i;
            // Plain entries are numbered one below their position, so position 2 is U1-01.
            EXPECT_EQ(s.Number, i - 1) << i;
        }
    }
}

TEST_F(SignalList, SpotChecks) {
    struct Case {
        int position;
        const char* code;
        const char* name;
        const char* unit;
        uint16_t reg;
        float scale;
        int display;
    };
    // Terminal rows use 20 plus the bit as display value: position 9 is 20, position 16 is 27, and
    // positions 17 to 19 are 20 to 22.
    const Case cases[] = {
        {1, "U1-00", "NOT USED", "", 0, -1, 0},
        {2, "U1-01", "Frequency reference", "Hz", 0x0023, 100, 4},
        {3, "U1-02", "Output Frequency", "Hz", 0x0024, 100, 4},
        {4, "U1-03", "Output Voltage", "V", 0x0028, 1, 6},
        {5, "U1-04", "Output Current", "A", 0x0027, 10, 3},
        {6, "U1-05", "DC Bus Voltage", "VDC", 0x0031, 1, 0},
        {7, "U1-06", "Analog Input VIN/AIN", "%", 0x0029, 10, 8},
        {8, "U1-07", "Analog Input AUX", "%", 0x002A, 10, 8},
        {9, "U0-11", "Input terminal DI1", "", 0x002B, 1, 20},
        {16, "U0-11", "Input terminal DI8", "", 0x002B, 1, 27},
        {17, "U0-12", "Output terminal R2A", "", 0x002D, 1, 20},
        {18, "U0-12", "Output terminal DO1", "", 0x002D, 1, 21},
        {19, "U0-12", "Output terminal R1A", "", 0x002D, 1, 22},
    };
    for (const Case& c : cases) {
        const MonitorSignal& s = At(c.position);
        EXPECT_EQ(CodeText(s), QString::fromLatin1(c.code)) << c.position;
        EXPECT_EQ(s.Name, QString::fromLatin1(c.name)) << c.position;
        EXPECT_EQ(s.Unit, QString::fromLatin1(c.unit)) << c.position;
        EXPECT_EQ(s.Register, c.reg) << c.position;
        EXPECT_EQ(s.Scale, c.scale) << c.position;
        EXPECT_EQ(s.Kind, c.display) << c.position;
    }
    // The "NOT USED" entry: default 1 within 0..3, accepted with its negative scale.
    EXPECT_EQ(At(1).ModeValues[0], 1.0f);
    EXPECT_EQ(At(1).MaxValue, 3.0f);
    // The DC bus entry defaults to 1 with a fixed maximum of 800, unlike the rated voltage and
    // current entries.
    EXPECT_EQ(At(6).ModeValues[0], 1.0f);
    EXPECT_EQ(At(6).MaxValue, 800.0f);
    EXPECT_EQ(At(2).MaxValue, 180.0f);
}

TEST_F(SignalList, RebuildFollowsTheDriveRatingAndRestoresBuiltInValues) {
    // Default drive type: 220 V class, 16 A.
    EXPECT_EQ(At(4).MaxValue, 230.0f);
    EXPECT_EQ(At(5).MaxValue, 16.0f);

    // Readings and a redefinition are overwritten by the rebuild.
    Model.SignalTable[1]->ModeValues = {42, 42, 42, 42};
    Model.SignalTable[2]->Name = QStringLiteral("Redefined");

    // Drive type 36 with Motor50Hz at 0 must go through SetRatingDefaults before the rebuild,
    // which moves the voltage limit from 230 to 460 and the current limit from 16 to 8.
    Project.DriveTypeCode = 36;
    Options.Motor50Hz = 0;
    SetRatingDefaults();
    BuildSignalList(1);
    EXPECT_EQ(Model.SignalCount, 19);
    EXPECT_EQ(At(4).MaxValue, 460.0f);
    EXPECT_EQ(At(5).MaxValue, 8.0f);
    // The reading of 42 at position 2 is replaced by the built-in default of 0.
    EXPECT_EQ(At(2).ModeValues[0], 0.0f);
    EXPECT_EQ(At(3).Name, QStringLiteral("Output Frequency"));
}
