// The binder: rows, titles, units and its consistency messages; the code text; the placeholder
// codes and their resolution.
#include "editors/group_binding.h"
#include "editors/group_rows.h"
#include "editors/group_transmit.h"
#include "model/data_model.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

// A window that carries exactly the rows of its group's row table; `missing` removes one
// component kind of one number.
class FakeWindow : public GroupFormTarget {
public:
    // Registration lets BindGroupForm reach this window by its letter. The destructor unregisters
    // it because every case's window is a local that dies at the end of its scope.
    explicit FakeWindow(char letter) : letter_(letter) { RegisterGroupWindow(letter, this); }
    ~FakeWindow() override { UnregisterGroupWindow(letter_, this); }

    // Each setter records the row or text and returns true through the comma expression. It
    // returns false, and records nothing, for the removed kind of missingNumber or a number
    // without a row.
    bool BindField(int n, int row) override { return Has(n, "field") && (fields[n] = row, true); }
    bool BindTransmitButton(int n, int row) override { return Has(n, "tr") && (buttons[n] = row, true); }
    bool SetTitle(int n, const QString& t) override { return Has(n, "title") && (titles[n] = t, true); }
    bool SetUnit(int n, const QString& u) override { return Has(n, "unit") && (units[n] = u, true); }

    std::map<int, int> fields, buttons;
    std::map<int, QString> titles, units;
    int missingNumber = -1;
    std::string missingKind;

private:
    bool Has(int n, const std::string& kind) const {
        if (n == missingNumber && kind == missingKind) return false;
        // A number counts as carried only when the group's row table has a row for it, so the fake
        // window matches that table exactly.
        return GroupFormOf(letter_)->Row(n) != nullptr;
    }
    char letter_;
};

class Binding : public ::testing::Test {
protected:
    void SetUp() override { InitializeDataModel(); }
    void TearDown() override { SetGlobalDefaults(); }
    static ParameterEntry& Entry(char letter, int number) {
        return *Model.ParameterTable[FindParameterRow(letter, number) - 1];
    }
};

// For each group, the number of bound fields must equal the number of table rows, and each field
// and button must get the row FindParameterRow gives for its number.
TEST_F(Binding, BindsEveryBuiltInEntryOfEachGroupToItsRow) {
    for (char letter : {'A', 'B', 'C', 'S'}) {
        FakeWindow window(letter);
        BindGroupForm(letter, 'n');
        const GroupForm& form = *GroupFormOf(letter);
        EXPECT_EQ(window.fields.size(), form.rows.size()) << letter;
        for (const GroupRow& row : form.rows) {
            const int r = FindParameterRow(letter, row.number);
            EXPECT_EQ(window.fields[row.number], r) << row.field;
            EXPECT_EQ(window.buttons[row.number], r) << row.transmit;
        }
    }
}

TEST_F(Binding, TitleIsCodeTextAndNameAndUnitTheEntrysUnit) {
    FakeWindow window('A');
    BindGroupForm('A', 'n');
    EXPECT_EQ(window.fields[5], 5);
    EXPECT_EQ(window.titles[5], "An-05 Frequency Command 5");
    EXPECT_EQ(window.units[5], "Hz");

    // With no mode active, the code text is empty, so the title is the name alone.
    Entry('A', 7).InMode = {0, 0, 0, 0};
    BindGroupForm('A', 'n');
    EXPECT_EQ(window.titles[7], "Frequency Command 7");
}

TEST_F(Binding, TitlesAreCutTo56Characters) {
    FakeWindow window('B');
    // The "Bn-05 " prefix is 6 characters, and with a 60-character name the title would be 66, so
    // the cut to 56 keeps the prefix and 50 x's.
    Entry('B', 5).Name = QString(60, u'x');
    BindGroupForm('B', 'n');
    EXPECT_EQ(window.titles[5].size(), 56);
    EXPECT_TRUE(window.titles[5].startsWith("Bn-05 xxx"));
}

// Numbers up to two digits read as the group code with two digits, such as Cn-42. 123 reads as the
// bare number. The text is also left in ParameterCodeText, and an entry active in no mode gives an
// empty text.
TEST_F(Binding, CodeTextByNumber) {
    ParameterEntry& e = Entry('C', 1);
    const int row = FindParameterRow('C', 1);
    EXPECT_EQ(MakeParameterCodeText(row), "Cn-01 ");
    e.Number = 42;
    EXPECT_EQ(MakeParameterCodeText(row), "Cn-42 ");
    e.Number = 123;
    EXPECT_EQ(MakeParameterCodeText(row), "123 ");
    EXPECT_EQ(ParameterCodeText, "123 ");
    e.InMode = {0, 0, 0, 0};
    EXPECT_EQ(MakeParameterCodeText(row), "");
}

TEST_F(Binding, NumberTheWindowDoesNotCarryEndsTheProgramNamingGroupAndComponent) {
    struct Case {
        char letter;
        const char* kind;
        const char* text;
    };
    // The messages differ in case between groups (TR-BUTTON for An, TR-Button for Bn and Sn), so
    // each is compared as a whole.
    for (const Case& c : {Case{'A', "field", "TAG NUMBER GROUP An FIELD NOT FOUND!"},
                          Case{'A', "tr", "TAG NUMBER GROUP An TR-BUTTON NOT FOUND!"},
                          Case{'B', "tr", "TAG NUMBER GROUP Bn TR-Button NOT FOUND!"},
                          Case{'S', "tr", "TAG NUMBER GROUP Sn TR-Button NOT FOUND!"},
                          Case{'C', "title", "TAG NUMBER GROUP Cn TITLE NOT FOUND!"},
                          Case{'B', "unit", "TAG NUMBER GROUP Bn UNIT NOT FOUND!"},
                          Case{'S', "unit", "TAG NUMBER GROUP Sn UNIT NOT FOUND!"}}) {
        ScriptedUi ui;
        FakeWindow window(c.letter);
        // Number 2 is present in every group's table, so only the removed kind can fail.
        window.missingNumber = 2;
        window.missingKind = c.kind;
        EXPECT_THROW(BindGroupForm(c.letter, 'n'), FatalError) << c.text;
        // The binder reports through the scripted UI before it throws FatalError, so the exact
        // text is kept there.
        EXPECT_EQ(ui.LastFatal(), c.text);
    }
}

TEST_F(Binding, OtherLettersBindNothingButStillResolveEveryPlaceholder) {
    FakeWindow window('A');
    Entry('B', 3).MaxValue = 999989;
    // Neither an unknown letter nor an upper-case N reaches the window. Even so, Bn-03's maximum
    // code is resolved.
    BindGroupForm('X', 'n');
    BindGroupForm('A', 'N');
    EXPECT_TRUE(window.fields.empty());
    EXPECT_FLOAT_EQ(Entry('B', 3).MaxValue, 2.0f * DriveRating.RatedCurrent);
}

TEST_F(Binding, PlaceholderCodesOfEachField) {
    // Fixed rating figures let each expected value be worked by hand, for example 0.8 × 240 = 192
    // for value code 1000000.
    DriveRating.RatedCurrent = 17.5f;
    DriveRating.ClassVoltageLow = 180;
    DriveRating.ClassVoltageHigh = 240;
    const float rc = DriveRating.RatedCurrent;
    struct Case {
        float (*resolve)(float);
        float code;
        float expected;
    };
    for (const Case& c : {
             Case{ResolveValueCode, -1000000, 180},
             Case{ResolveValueCode, -1000001, 240},
             Case{ResolveValueCode, 1000000, 0.8f * 240},
             Case{ResolveValueCode, 1000001, 0},
             Case{ResolveValueCode, -1000002, 0},
             Case{ResolveValueCode, 1000002, 0},
             Case{ResolveValueCode, -999999, 0.1f * rc},
             Case{ResolveValueCode, -999995, 0.5f * rc},
             Case{ResolveValueCode, -999995.4f, 0.5f * rc},
             Case{ResolveValueCode, -999990, rc},
             Case{ResolveValueCode, 999999, 999999},
             Case{ResolveMinCode, -1000001, 0},
             Case{ResolveMinCode, -1000000, 180},
             Case{ResolveMinCode, -999991, 0.9f * rc},
             Case{ResolveMinCode, -999990, rc},
             Case{ResolveMinCode, 1000000, 1000000},
             Case{ResolveMaxCode, 1000001, 0},
             Case{ResolveMaxCode, 1000000, 240},
             Case{ResolveMaxCode, 999999, rc},
             Case{ResolveMaxCode, 999998, 1.1f * rc},
             Case{ResolveMaxCode, 999989, 2.0f * rc},
             Case{ResolveMaxCode, -999990, -999990},
             Case{ResolveScaleCode, 999100, 1},
             Case{ResolveScaleCode, 100, 100},
             Case{ResolveValueCode, 12.5f, 12.5f},
         }) {
        EXPECT_FLOAT_EQ(c.resolve(c.code), c.expected) << c.code;
    }
    DriveRating.RatedCurrentStep = 0.1f;
    // Scale code 999100 follows the current step: 1 by default, 10 once the step is 0.1.
    EXPECT_FLOAT_EQ(ResolveScaleCode(999100), 10);
}

TEST_F(Binding, TableBuildsLeaveNoCodeBehind) {
    // A flash file may put codes into any entry; the rebuild and the resolver take them out
    // before any window or transfer sees them.
    ParameterEntry& cn09 = Entry('C', 9);
    cn09.ModeValues = {-999990, -999990, -999990, -999990};
    cn09.MinValue = -999999;
    cn09.MaxValue = 999989;
    // Resolving replaces Cn-09's minimum, maximum and every mode value by rating figures.
    ResolvePlaceholderLimits();
    EXPECT_FLOAT_EQ(cn09.MinValue, 0.1f * DriveRating.RatedCurrent);
    EXPECT_FLOAT_EQ(cn09.MaxValue, 2.0f * DriveRating.RatedCurrent);
    EXPECT_FLOAT_EQ(cn09.ModeValues[3], DriveRating.RatedCurrent);
    RebuildDataModel(true);
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[i];
        // Every placeholder code is near a million in size, so any limit below 900000 shows that
        // no code was left behind.
        EXPECT_LT(std::abs(e.MaxValue), 900000.0f) << e.Name.toStdString();
        EXPECT_LT(std::abs(e.MinValue), 900000.0f) << e.Name.toStdString();
    }
}

} // namespace
