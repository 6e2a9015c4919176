// Conversion of parameter values to and from register words: scales, signed and unsigned words,
// list codes and the warnings of values the program cannot take.
#include "link/transfer_messages.h"
#include "link/value_conversion.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

using namespace voradi;
using namespace voradi::test;

namespace {

// Builds a numeric entry shown as Bn-05 Test Value, enabled in all four modes. A negative minimum
// is what makes the conversion treat the word as signed, as the round-trip test shows.
ParameterEntry NumericEntry(float scale, float minValue, float maxValue) {
    ParameterEntry e;
    e.GroupLetter = 'B';
    e.SubLetter = 'n';
    e.Number = 5;
    e.Name = QStringLiteral("Test Value");
    e.Kind = voradi::Numeric;
    e.Scale = scale;
    e.MinValue = minValue;
    e.MaxValue = maxValue;
    e.InMode = {1, 1, 1, 1};
    return e;
}

// The list entry has three options, and option 2 is disabled in the second mode slot (PG).
// ModeValues puts 15 in the first slot (VF), which the later reads show as the kept value.
ParameterEntry ListEntry() {
    ParameterEntry e = NumericEntry(1, 0, 15);
    e.GroupLetter = 'S';
    e.Number = 2;
    e.Name = QStringLiteral("V/F Curve Selection");
    e.Kind = voradi::List;
    e.OptionCount = 3;
    e.OptionText[1] = QStringLiteral("00-50Hz");
    e.OptionModes[1] = {1, 1, 1, 1};
    e.OptionText[2] = QStringLiteral("0A-Special");
    e.OptionModes[2] = {1, 0, 1, 1}; // not in PG
    e.OptionText[3] = QStringLiteral("0F:Other");
    e.OptionModes[3] = {1, 1, 1, 1};
    e.ModeValues = {15, 0, 0, 0};
    return e;
}

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGlobalDefaults();
        // Range checks on read are off unless a test turns them on.
        Options.CheckLimitsOnRead = 0;
    }
};

} // namespace

// Every register word survives word -> value -> word for every scale, as a signed and as an
// unsigned entry.
TEST_F(ConversionTest, EveryRegisterWordRoundTripsForEveryScale) {
    ScriptedUi ui;
    for (float scale : {1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f}) {
        for (bool isSigned : {false, true}) {
            ParameterEntry e = NumericEntry(scale, isSigned ? -1 : 0, 70000);
            int failures = 0;
            // Every one of the 65536 words is checked. For example, a signed 0xFFFF at scale 10
            // must give -0.1.
            for (uint32_t raw = 0; raw <= 0xFFFF; ++raw) {
                ASSERT_EQ(RegisterToParameterValue(e, static_cast<uint16_t>(raw), VF), ReceivedValue::Taken);
                const double expected = (isSigned && raw >= 0x8000 ? static_cast<double>(raw) - 65536.0
                                                                   : static_cast<double>(raw)) /
                                        scale;
                // A relative tolerance, plus a tiny absolute one so that an expected 0 is also
                // compared.
                if (std::abs(e.TransferValue - expected) > std::abs(expected) * 1e-6 + 1e-9) ++failures;
                // Stores the converted value in the VF slot, so the write-back converts exactly
                // what was read.
                e.ModeValues[VF] = e.TransferValue;
                if (ParameterValueToRegister(e, VF) != raw) ++failures;
            }
            EXPECT_EQ(failures, 0) << "scale " << scale << (isSigned ? " signed" : " unsigned");
        }
    }
    EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(ConversionTest, NegativeValuesUseTwosComplementAndReadBackByTheMinimum) {
    ParameterEntry e = NumericEntry(10, -100, 100);
    e.ModeValues[PG] = -1.5f;
    // -1.5 times 10 is -15, and 65536 minus 15 is 0xFFF1.
    EXPECT_EQ(ParameterValueToRegister(e, PG), 0xFFF1);
    EXPECT_EQ(ParameterValueToRegister(e, VF), 0); // the slot of another mode
    RegisterToParameterValue(e, 0xFFF1, PG);
    EXPECT_FLOAT_EQ(e.TransferValue, -1.5f);

    ParameterEntry u = NumericEntry(10, 0, 7000);
    RegisterToParameterValue(u, 0xFFF1, PG);
    // Unsigned, the same word is 65521 / 10, which is 6552.1.
    EXPECT_FLOAT_EQ(u.TransferValue, 6552.1f);

    // Halves go to the even neighbour.
    e.ModeValues[VF] = 0.25f;
    // 0.25 times 10 is 2.5, which rounds to the even 2.
    EXPECT_EQ(ParameterValueToRegister(e, VF), 2);
    EXPECT_LE(ParameterValueToRegister(e, VF), 4);
    // Kinds the transfer does not know, and modes out of range, send 0.
    e.Kind = 7;
    EXPECT_EQ(ParameterValueToRegister(e, VF), 0);
    // An unknown kind converts nothing on read as well.
    EXPECT_EQ(RegisterToParameterValue(e, 5, VF), ReceivedValue::NotConverted);
}

TEST_F(ConversionTest, FormatScaledValueTakesItsDecimalsFromTheExactScale) {
    // The number of decimals follows the power of ten: 100 gives two.
    EXPECT_EQ(FormatScaledValue(100, 12.5f), QStringLiteral("12.50"));
    EXPECT_EQ(FormatScaledValue(10000, 1.5f), QStringLiteral("1.5000"));
    EXPECT_EQ(FormatScaledValue(1000, -2.0f), QStringLiteral("-2.000"));
    EXPECT_EQ(FormatScaledValue(10, 3.0f), QStringLiteral("3.0"));
    EXPECT_EQ(FormatScaledValue(1, 42.0f), QStringLiteral("42"));
    // 50 is not a power of ten, so no decimals are shown and 42.4 prints as 42.
    EXPECT_EQ(FormatScaledValue(50, 42.4f), QStringLiteral("42"));
    // Even a huge value stays within 10 characters.
    EXPECT_LE(FormatScaledValue(10000, -12345678.0f).size(), 10);
}

TEST_F(ConversionTest, ValuesOutsideTheLimitsAreCheckedOnlyWhenTheOptionAsks) {
    ParameterEntry e = NumericEntry(10, 0, 60);
    e.ModeValues[VF] = 12.5f;
    {
        ScriptedUi ui;
        // With the check off, 700 / 10 = 70 is taken although the maximum is 60.
        EXPECT_EQ(RegisterToParameterValue(e, 700, VF), ReceivedValue::Taken);
        EXPECT_FLOAT_EQ(e.TransferValue, 70.0f);
    }
    Options.CheckLimitsOnRead = 1;
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Parameter Setting out of range: Bn-05  Test Value\rParameter skipped."));
    // With the check on, 70 is rejected and the program's 12.5 stays, with one beep.
    EXPECT_EQ(RegisterToParameterValue(e, 700, VF), ReceivedValue::KeptProgramValue);
    EXPECT_FLOAT_EQ(e.TransferValue, 12.5f);
    EXPECT_EQ(ui.Beeps(), 1);
    // The limits themselves are allowed.
    EXPECT_EQ(RegisterToParameterValue(e, 600, VF), ReceivedValue::Taken);
    EXPECT_EQ(RegisterToParameterValue(e, 0, VF), ReceivedValue::Taken);
}

TEST_F(ConversionTest, ListValuesMustBeTheCodeOfAnAvailableOption) {
    ParameterEntry e = ListEntry();
    {
        ScriptedUi ui;
        // As these cases show, an option's code is the leading two hex digits of its text: 0x0F is
        // option 3.
        EXPECT_EQ(RegisterToParameterValue(e, 0x0F, PG), ReceivedValue::Taken);
        EXPECT_FLOAT_EQ(e.TransferValue, 15.0f);
        // Option 2 is enabled in VF, so its code is accepted there.
        EXPECT_EQ(RegisterToParameterValue(e, 0x0A, VF), ReceivedValue::Taken);
    }
    // A code whose option is disabled in the mode: both warnings, program value kept.
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("PARAMETER SETTING DISABLED: Sn-02 V/F Curve Selection"));
        ui.Expect(QStringLiteral("Unknown Parameter Setting: Sn-02 V/F Curve Selection\rParameter skipped."));
        // Both boxes beep, and TransferValue stays at the PG slot's 0.
        EXPECT_EQ(RegisterToParameterValue(e, 0x0A, PG), ReceivedValue::KeptProgramValue);
        EXPECT_FLOAT_EQ(e.TransferValue, 0.0f);
        EXPECT_EQ(ui.Beeps(), 2);
    }
    // No option with the code.
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Unknown Parameter Setting: Sn-02 V/F Curve Selection\rParameter skipped."));
    // No option starts with 05, so the VF slot's 15 is kept.
    EXPECT_EQ(RegisterToParameterValue(e, 0x05, VF), ReceivedValue::KeptProgramValue);
    EXPECT_FLOAT_EQ(e.TransferValue, 15.0f);
}

TEST_F(ConversionTest, ReferencesAreUnsignedAndAScaleOfZeroAbortsTheTransfer) {
    ParameterEntry r = NumericEntry(100, -5, 5);
    r.Kind = ParameterReference;
    Options.CheckLimitsOnRead = 1;
    {
        ScriptedUi ui;
        // A reference reads unsigned despite its negative minimum: 65535 / 100 is 655.35. No range
        // warning appears, although the check is on and 655.35 is above the maximum of 5.
        EXPECT_EQ(RegisterToParameterValue(r, 0xFFFF, VF), ReceivedValue::Taken);
        EXPECT_FLOAT_EQ(r.TransferValue, 655.35f);
    }
    r.Scale = 0;
    // Clears the flag so the test proves that the conversion itself sets it.
    Link.TransferAborted = 0;
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Parameter table entry error! Bn-05 Test Value"));
    // A scale of 0 cannot be divided by, so the entry is reported as a table error.
    EXPECT_EQ(RegisterToParameterValue(r, 1, VF), ReceivedValue::TableError);
    EXPECT_EQ(Link.TransferAborted, 1);
}
