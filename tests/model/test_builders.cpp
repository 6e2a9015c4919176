/*
 * Tests the builders that add entries to the global Model: AddParameter makes parameter records,
 * AddSignal makes oscilloscope signals and AddOptionItem adds option texts to a list entry. Each
 * test starts from global defaults with the builder order check reset, and builds from a valid
 * NumericEntry definition with one field broken. A refused entry throws FatalError. FatalText
 * catches it and returns the message that ScriptedUi recorded, so tests compare the exact text,
 * which usually names the entry and its 1-based position.
 */
#include "model/entry_builders.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

// A definition that passes every check: limits 0..10, scale 10 and mode values 5, 6, 7, 8 (VF, PG,
// FL, FLPG), all inside the limits, so one changed field trips exactly the check under test.
EntryDefinition NumericEntry(const char* name = "Test Entry") {
    EntryDefinition d;
    d.GroupLetter = 'A';
    d.Number = 1;
    d.Register = 0x100;
    d.Name = QString::fromLatin1(name);
    d.Unit = QStringLiteral("Hz");
    d.ModeValues = {5, 6, 7, 8};
    d.MinValue = 0;
    d.MaxValue = 10;
    d.Scale = 10;
    return d;
}

// The same valid numeric data, filed under group 'U' with sub letter '1' as the oscilloscope
// builder expects.
EntryDefinition Signal() {
    EntryDefinition d = NumericEntry("Signal");
    d.GroupLetter = 'U';
    d.SubLetter = '1';
    return d;
}

class Builders : public ::testing::Test {
protected:
    // Clears Model and Project and resets the order check, so every test, and every loop case that
    // calls SetUp again, starts at position 1.
    void SetUp() override {
        SetGlobalDefaults();
        ResetBuilderOrderCheck();
    }
    void TearDown() override {
        SetGlobalDefaults();
        ResetBuilderOrderCheck();
    }

    // Runs f, which must end the program, and returns the text it ended with.
    template <typename F> QString FatalText(F f) {
        // If f returns normally, the failure is recorded and an empty string is returned, so the
        // caller's EXPECT_EQ fails as well.
        try {
            f();
        } catch (const FatalError&) {
            return ui.LastFatal();
        }
        ADD_FAILURE() << "the program was not ended";
        return {};
    }

    // Records the last fatal message, which FatalText reads back after catching FatalError.
    ScriptedUi ui;
};

// Mode 0 appends a new record per call. EntryNumber follows EntryCounter, and DefaultValue is the
// mode value at ControlModeIndex: index 2 picks FL, which is 7.
TEST_F(Builders, ParameterMode0FillsTheRecordAndCountsPositions) {
    Project.ControlModeIndex = 2;
    AddParameter(0, NumericEntry());
    EntryDefinition second = NumericEntry("Second");
    second.Kind = List;
    second.RunWritable = 1;
    second.ProgramModeOnly = 1;
    AddParameter(0, second);
    ASSERT_EQ(Model.ParameterCount, 2);
    ASSERT_EQ(Model.EntryCounter, 2);
    const ParameterEntry& e = *Model.ParameterTable[1];
    EXPECT_EQ(e.EntryNumber, 2);
    EXPECT_EQ(e.Name, QStringLiteral("Second"));
    EXPECT_EQ(e.Kind, List);
    EXPECT_EQ(e.RunWritable, 1);
    EXPECT_EQ(e.ProgramModeOnly, 1);
    EXPECT_EQ(e.DefaultValue, 7); // the FL value
    EXPECT_EQ(e.TransferValue, 0);
}

// Mode 1 rewrites the record at the counter position instead of appending. The value that was in
// ModeValues at the control mode (9.5 at index 1) moves to TransferValue. ModeValues come back
// from the definition, and the default becomes the PG value 6.
TEST_F(Builders, ParameterMode1KeepsThePreviousProgramValue) {
    AddParameter(0, NumericEntry());
    ParameterEntry& e = *Model.ParameterTable[0];
    e.ModeValues[1] = 9.5f;
    e.OptionCount = 3;
    Project.ControlModeIndex = 1;
    // Resetting the counter makes the mode-1 pass start again at the first record.
    Model.EntryCounter = 0;
    AddParameter(1, NumericEntry());
    EXPECT_EQ(Model.ParameterTable[0].get(), &e); // rewritten in place
    EXPECT_EQ(e.TransferValue, 9.5f);
    EXPECT_EQ(e.ModeValues, (std::array<float, 4>{5, 6, 7, 8}));
    EXPECT_EQ(e.DefaultValue, 6);
    EXPECT_EQ(e.OptionCount, 3); // option items belong to the option-list builder
    EXPECT_EQ(Model.ParameterCount, 1);
}

// With one record present and the counter back at 0, a second mode-0 pass breaks the ascending
// order, and the message ends with the failing position 1.
TEST_F(Builders, SecondMode0BuildEndsAtItsFirstEntry) {
    AddParameter(0, NumericEntry());
    Model.EntryCounter = 0;
    EXPECT_EQ(FatalText([] { AddParameter(0, NumericEntry()); }),
              QStringLiteral("Parameter list should be an ascending order with stepsize of 1! 1"));
}

// The parameter table takes 300 records, and the 301st is fatal.
TEST_F(Builders, The301stParameterIsRefused) {
    for (int i = 0; i < 300; ++i)
        AddParameter(0, NumericEntry());
    EXPECT_EQ(FatalText([] { AddParameter(0, NumericEntry()); }),
              QStringLiteral("Maximum number of parameters exceeded!"));
}

// Each case breaks one rule of the valid entry. Together they show the message for each check: min
// >= max, a zero or negative scale (two different texts), each mode value in the order VF, PG, FL,
// FLPG, then an edit type of 3.
TEST_F(Builders, ParameterChecksInOrder) {
    struct Case {
        const char* what;
        void (*change)(EntryDefinition&);
        const char* text;
    };
    const Case cases[] = {
        {"min=max", [](EntryDefinition& d) { d.MaxValue = d.MinValue = 5; },
         "Test Entry: PARAMETER LIST ERROR MIN>=MAX LIST NO. :1"},
        {"min>max", [](EntryDefinition& d) { d.MinValue = 11; },
         "Test Entry: PARAMETER LIST ERROR MIN>=MAX LIST NO. :1"},
        {"scale 0", [](EntryDefinition& d) { d.Scale = 0; }, "Test Entry: RANGE STEP LIST ERROR LIST NO. :1"},
        {"scale -1", [](EntryDefinition& d) { d.Scale = -1; },
         "Test Entry: RANGE STEP LIST ERROR LIST < 0 NO. :1"},
        {"VF",
         [](EntryDefinition& d) {
             // All four values are out of range, but only VF is named, because VF is tested first.
             d.ModeValues = {11, 12, 12, 12};
         },
         "Test Entry: DEFAULT VALUE VF not in Range LIST NO :1"},
        {"PG", [](EntryDefinition& d) { d.ModeValues[1] = -1; },
         "Test Entry: DEFAULT VALUE PG not in Range LIST NO :1"},
        {"FL", [](EntryDefinition& d) { d.ModeValues[2] = 10.01f; },
         "Test Entry: DEFAULT VALUE FL not in Range LIST NO :1"},
        {"FLPG", [](EntryDefinition& d) { d.ModeValues[3] = 20; },
         "Test Entry: DEFAULT VALUE FLPG not in Range LIST NO :1"},
        {"edit type 3", [](EntryDefinition& d) { d.Kind = 3; },
         "Test Entry: EDIT TYPE is not 0/1 LIST NO :1"},
        {"scale before values",
         [](EntryDefinition& d) {
             // The step check comes before the default-value checks: with both broken, the scale
             // message wins.
             d.Scale = 0;
             d.ModeValues[0] = 99;
         },
         "Test Entry: RANGE STEP LIST ERROR LIST NO. :1"},
    };
    for (const auto& c : cases) {
        // Resets the globals between cases, so each refused entry is at position 1 again.
        SetUp();
        EntryDefinition d = NumericEntry();
        c.change(d);
        EXPECT_EQ(FatalText([&] { AddParameter(0, d); }), QString::fromLatin1(c.text)) << c.what;
    }
}

// Mode values equal to the minimum and maximum pass, as does the ParameterReference kind.
TEST_F(Builders, ParameterBoundaryValuesAndEditType2AreAccepted) {
    EntryDefinition d = NumericEntry();
    d.ModeValues = {0, 10, 0, 10};
    d.Kind = ParameterReference;
    AddParameter(0, d);
    EXPECT_EQ(Model.ParameterCount, 1);
}

// After eleven accepted records the broken one is at position 12. Its own name leads the message.
TEST_F(Builders, MessagesNameThePosition) {
    for (int i = 0; i < 11; ++i)
        AddParameter(0, NumericEntry());
    EntryDefinition d = NumericEntry("Jump Width");
    d.MaxValue = d.MinValue;
    d.ModeValues = {0, 0, 0, 0};
    EXPECT_EQ(FatalText([&] { AddParameter(0, d); }),
              QStringLiteral("Jump Width: PARAMETER LIST ERROR MIN>=MAX LIST NO. :12"));
}

// The signal table holds 70 entries, numbered 1..70. The 71st is fatal.
TEST_F(Builders, SignalMode0AndTheLimitOf70) {
    for (int i = 0; i < 70; ++i)
        AddSignal(0, Signal());
    EXPECT_EQ(Model.SignalCount, 70);
    EXPECT_EQ(Model.SignalTable[69]->EntryNumber, 70);
    EXPECT_EQ(FatalText([] { AddSignal(0, Signal()); }),
              QStringLiteral("Maximum number of oscilloscope U1/U2 parameters exceeded!"));
}

// The signal order check fails when SignalCount no longer matches. Unlike the parameter message,
// this one carries no position.
TEST_F(Builders, SignalOrderCheck) {
    AddSignal(0, Signal());
    Model.SignalCount = 0; // a count that no longer matches the signals added
    EXPECT_EQ(FatalText([] { AddSignal(0, Signal()); }),
              QStringLiteral("Oscilloscope list should be an ascending order with stepsize of 1!"));
}

// Signal messages start with OSCILLOSCOPE instead of the entry name, and the kind check allows
// 0..15.
TEST_F(Builders, SignalChecksInOrder) {
    struct Case {
        void (*change)(EntryDefinition&);
        const char* text;
    };
    const Case cases[] = {
        {[](EntryDefinition& d) { d.MinValue = d.MaxValue = 5; },
         "OSCILLOSCOPE LIST ERROR MIN>=MAX LIST NO. :1"},
        {[](EntryDefinition& d) { d.Scale = 0; }, "OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :1"},
        {[](EntryDefinition& d) { d.ModeValues[0] = -3; },
         "OSCILLOSCOPE DEFAULT VALUE VF not in Range LIST NO :1"},
        {[](EntryDefinition& d) { d.ModeValues[3] = 30; },
         "OSCILLOSCOPE DEFAULT VALUE FLPG not in Range LIST NO :1"},
        {[](EntryDefinition& d) { d.Kind = 36; }, "OSCILLOSCOPE EDIT TYPE is not of 0..15 LIST NO :1"},
    };
    for (const auto& c : cases) {
        SetUp();
        EntryDefinition d = Signal();
        c.change(d);
        EXPECT_EQ(FatalText([&] { AddSignal(0, d); }), QString::fromLatin1(c.text));
    }
}

// Unlike parameters, a signal keeps a negative scale, and kind 35 is stored although 36 is
// refused.
TEST_F(Builders, SignalAcceptsNegativeScaleAndDisplayType35) {
    EntryDefinition d = Signal();
    d.Scale = -1;
    d.Kind = 35;
    AddSignal(0, d);
    const MonitorSignal& s = *Model.SignalTable[0];
    EXPECT_EQ(s.Scale, -1);
    EXPECT_EQ(s.Kind, 35);
    EXPECT_EQ(s.SubLetter, '1');
    EXPECT_EQ(s.DefaultValue, 0); // signals have no default
    EXPECT_EQ(s.TransferValue, 0);
}

// Option texts are 1-based: after 119 items, the 119th is at index 119. Each text is cut to 60
// characters, and the 120th item is fatal.
TEST_F(Builders, OptionItemsUpTo119) {
    ParameterEntry e;
    e.Kind = List;
    e.Register = 0x180;
    // "00-" plus 70 characters gives 73, longer than the 60 that are kept.
    const QString longText = QStringLiteral("00-") + QString(70, QLatin1Char('x'));
    for (int i = 0; i < 119; ++i)
        AddOptionItem(e, longText, {1, 0, 1, 0});
    EXPECT_EQ(e.OptionCount, 119);
    EXPECT_EQ(e.OptionText[119].size(), 60);
    EXPECT_EQ(e.OptionModes[119], (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(FatalText([&] {
                  AddOptionItem(e, longText, {1, 1, 1, 1});
              }),
              QStringLiteral("Parameter String list to long, max.=60!"));
}

// An option item on a non-list entry is fatal. The message gives the register in decimal (257 is
// 0x101), and OptionCount stays 0.
TEST_F(Builders, OptionItemOnANonListEntry) {
    ParameterEntry e;
    e.Kind = Numeric;
    e.Register = 257;
    EXPECT_EQ(FatalText([&] {
                  AddOptionItem(e, QStringLiteral("00-x"), {1, 1, 1, 1});
              }),
              QStringLiteral("Error in list, Address:257"));
    EXPECT_EQ(e.OptionCount, 0);
}

} // namespace
