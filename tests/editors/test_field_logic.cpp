// The editor field engine as pure logic: decimals, key filter, paste, range check and the load
// and store of numeric and list fields on the built-in table.
#include "editors/field_logic.h"
#include "editors/group_transmit.h"
#include "model/data_model.h"
#include "model/state.h"

#include <gtest/gtest.h>

using namespace voradi;

namespace {

class FieldLogic : public ::testing::Test {
protected:
    void SetUp() override { InitializeDataModel(); }
    void TearDown() override { SetGlobalDefaults(); }
    static ParameterEntry& Entry(char letter, int number) {
        return *Model.ParameterTable[FindParameterRow(letter, number) - 1];
    }
};

TEST(FieldDecimals, LoadAndRangeRulesByScale) {
    struct Case {
        float scale;
        int load;
        int range;
    };
    for (const Case& c :
         {Case{0.5f, 0, 0}, Case{1, 0, 0}, Case{5, 1, 0}, Case{10, 1, 1}, Case{50, 2, 0}, Case{100, 2, 2},
          Case{500, 2, 2}, Case{1000, 3, 3}, Case{2000, 4, 0}, Case{10000, 4, 4}}) {
        EXPECT_EQ(LoadDecimals(c.scale), c.load) << c.scale;
        EXPECT_EQ(RangeDecimals(c.scale), c.range) << c.scale;
    }
}

// A field's text is a number only when the whole text is one; anything else reads as none (and
// is refused by the store, see FieldLogic.TypedTextsThatAreNoNumberAreRefused).
TEST(FieldText, ReadsOnlyWholeNumbers) {
    EXPECT_EQ(ParseFieldText("12.5"), 12.5f);
    EXPECT_EQ(ParseFieldText("-3"), -3.0f);
    EXPECT_EQ(ParseFieldText(".5"), 0.5f);
    EXPECT_EQ(ParseFieldText(" 7 "), 7.0f);
    for (const char* text : {"", "-", "12.3.4", "1-2", "12,5", "1e3", "abc"})
        EXPECT_FALSE(ParseFieldText(QLatin1String(text)).has_value()) << text;
}

TEST(FieldKeys, FilterPassesDigitsSignPointAndBackspace) {
    for (QChar c : QStringLiteral("0123456789-.\b"))
        EXPECT_TRUE(KeyAllowed(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("aE+, /"))
        EXPECT_FALSE(KeyAllowed(c)) << int(c.unicode());
    EXPECT_TRUE(RoomForTyped(5, 0));
    EXPECT_FALSE(RoomForTyped(6, 0));
    EXPECT_TRUE(RoomForTyped(6, 1)); // the typed character replaces the selection
    // A loaded value longer than six characters stays whole; typing into it is refused.
    EXPECT_FALSE(RoomForTyped(7, 0));
}

TEST(FieldKeys, PasteKeepsFilteredCharactersUpToSix) {
    EXPECT_EQ(FilterPaste("12a.5x", 0, 0, true), "12.5");
    EXPECT_EQ(FilterPaste("1234567890", 2, 0, true), "1234");
    EXPECT_EQ(FilterPaste("1234567890", 6, 6, true), "123456");
    EXPECT_EQ(FilterPaste("99", 6, 0, true), "");
    EXPECT_EQ(FilterPaste("ab\ncd", 0, 0, false), "abcd"); // a field without the character filter
}

TEST_F(FieldLogic, NumericLoadShowsDecimalsOrDashForInactiveRows) {
    ParameterEntry& an05 = Entry('A', 5);
    an05.ModeValues[0] = 12.5f;
    const NumericLoad load = LoadNumeric(an05);
    EXPECT_EQ(load.text, "12.50");
    EXPECT_TRUE(load.enabled);

    // Cn-20 is not in the standard software's firmware set.
    EXPECT_EQ(LoadNumeric(Entry('C', 20)).text, "-");
    EXPECT_FALSE(LoadNumeric(Entry('C', 20)).enabled);

    an05.Hidden = 1;
    EXPECT_EQ(LoadNumeric(an05).text, "-");
    an05.Hidden = 0;
    an05.InMode[2] = 0;
    Project.ControlModeIndex = 2;
    EXPECT_EQ(LoadNumeric(an05).text, "-");
    Project.ControlModeIndex = 0;

    an05.AccessLevel = 1; // advanced: shown, but not editable without the option
    EXPECT_EQ(LoadNumeric(an05).text, "12.50");
    EXPECT_FALSE(LoadNumeric(an05).enabled);
    Options.AdvancedParameters = 1;
    EXPECT_TRUE(LoadNumeric(an05).enabled);
}

TEST_F(FieldLogic, RangeCheckClampsAndRoundsToTheShownDecimals) {
    const ParameterEntry& an01 = Entry('A', 1); // 0..180, scale 100
    EXPECT_EQ(CheckRangeText(an01, "999"), "180.00");
    EXPECT_EQ(CheckRangeText(an01, "12.347"), "12.35");
    EXPECT_EQ(CheckRangeText(an01, "-5"), "0.00");
    EXPECT_EQ(CheckRangeText(an01, ""), ""); // no number: left as typed, the store refuses it
    EXPECT_EQ(CheckRangeText(an01, "1.2.3"), "1.2.3");
    const ParameterEntry& sn23 = Entry('S', 23); // 1..31, scale 1
    EXPECT_EQ(CheckRangeText(sn23, "0"), "1");

    EXPECT_TRUE(TextWithinLimits(an01, "180"));
    EXPECT_TRUE(TextWithinLimits(an01, "180.004")); // rounds to the maximum's count
    EXPECT_FALSE(TextWithinLimits(an01, "180.01"));
    EXPECT_FALSE(TextWithinLimits(Entry('B', 1), "7000"));
    EXPECT_EQ(RangeMessage(Entry('B', 1)),
              "Parameter Bn-01 Acceleration Time 1 out of range!\rAllowed range: 0.0 to 6000.0 sec.");
}

TEST_F(FieldLogic, NumericStoreSetsFlagsOnlyOnChangeAndSkipsInactiveRows) {
    ParameterEntry& an01 = Entry('A', 1);
    an01.ModeValues[0] = 10;
    Info.EditorValueChanged = 0;
    Info.ParametersModified = 0;
    EXPECT_FALSE(StoreNumeric(an01, "10.00"));
    EXPECT_EQ(Info.EditorValueChanged, 0);
    EXPECT_TRUE(StoreNumeric(an01, "12.35"));
    EXPECT_FLOAT_EQ(an01.ModeValues[0], 12.35f);
    EXPECT_EQ(Info.EditorValueChanged, 1);
    EXPECT_EQ(Info.ParametersModified, 1);

    ParameterEntry& cn20 = Entry('C', 20);
    const float before = cn20.ModeValues[0];
    EXPECT_FALSE(StoreNumeric(cn20, "-"));
    EXPECT_EQ(cn20.ModeValues[0], before);
}

TEST_F(FieldLogic, ListLoadOffersAvailableItemsAndSelectsTheValue) {
    ParameterEntry& sn02 = Entry('S', 2);
    sn02.ModeValues[0] = 4;
    ListLoad load = LoadList(sn02);
    ASSERT_EQ(load.items.size(), sn02.OptionCount);
    EXPECT_EQ(OptionCode(load.items[load.selected]), 4);
    EXPECT_TRUE(load.warning.isEmpty());
    EXPECT_TRUE(load.enabled);

    // A value no option has: the warning names the code without a leading zero, first item.
    sn02.ModeValues[0] = 9;
    load = LoadList(sn02);
    EXPECT_EQ(load.warning, "PARAMETER SETTING DISABLED : Sn-2");
    EXPECT_EQ(load.selected, 0);
    // Also a value far beyond any code (a flash file may give one).
    sn02.ModeValues[0] = 1e12f;
    load = LoadList(sn02);
    EXPECT_EQ(load.warning, "PARAMETER SETTING DISABLED : Sn-2");
    EXPECT_EQ(load.selected, 0);

    // An option that exists but is not available in the mode: no warning, first shown item.
    sn02.ModeValues[0] = 4;
    sn02.OptionModes[5][0] = 0;
    load = LoadList(sn02);
    EXPECT_TRUE(load.warning.isEmpty());
    EXPECT_EQ(load.selected, 0);
    EXPECT_EQ(load.items.size(), sn02.OptionCount - 1);
    EXPECT_TRUE(StoreList(sn02, load.items[load.selected]));
    EXPECT_FLOAT_EQ(sn02.ModeValues[0], 0.0f);
}

TEST_F(FieldLogic, ListWithoutAvailableItemsIsShownDisabledInsteadOfEndingTheProgram) {
    ParameterEntry& sn03 = Entry('S', 3);
    for (int k = 1; k <= sn03.OptionCount; ++k)
        sn03.OptionModes[k][0] = 0;
    const ListLoad load = LoadList(sn03);
    EXPECT_TRUE(load.noItems);
    EXPECT_FALSE(load.enabled);
    EXPECT_EQ(load.items, QStringList{"-"});
    const float before = sn03.ModeValues[0];
    EXPECT_FALSE(StoreList(sn03, "-"));
    EXPECT_EQ(sn03.ModeValues[0], before);

    // Inactive list rows (Sn-01 has no firmware) show "-" alone.
    EXPECT_EQ(LoadList(Entry('S', 1)).items, QStringList{"-"});
    EXPECT_FALSE(LoadList(Entry('S', 1)).noItems);
}

} // namespace
