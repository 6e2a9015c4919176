/*
 * Tests the option lists attached to list-type parameter entries: item counts per register, item
 * format and agreement with limits and default, exact texts built from rules, the fatal errors for
 * a list entry without a list or a list without a list entry, and rebuilding that replaces rather
 * than appends. The fixture builds the full data model before each test and resets global state
 * afterwards, so every test starts from the built-in table. Items sit at indices 1 to OptionCount
 * of OptionText, and an item's code is its first two characters.
 */
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/entry_rules.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <set>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

// Lookup helpers over the global Model table, plus a ScriptedUi that captures the fatal messages
// BuildOptionList reports.
class OptionLists : public ::testing::Test {
protected:
    void SetUp() override { InitializeDataModel(); }
    void TearDown() override { SetGlobalDefaults(); }

    // Linear search by register. It throws when nothing matches, so a wrong register fails the
    // test instead of dereferencing a missing entry.
    static const ParameterEntry& ByRegister(uint16_t reg) {
        for (int i = 0; i < Model.ParameterCount; ++i)
            if (Model.ParameterTable[i]->Register == reg) return *Model.ParameterTable[i];
        throw std::runtime_error("no entry");
    }
    // Collects items 1 to OptionCount; index 0 is not part of a list.
    static QStringList Items(const ParameterEntry& e) {
        QStringList texts;
        for (int k = 1; k <= e.OptionCount; ++k)
            texts << e.OptionText[k];
        return texts;
    }
    // Reads the first two characters as hex, giving 0 when they do not parse. For example,
    // "0B-..." gives 11.
    static int Code(const QString& text) { return text.left(2).toInt(nullptr, 16); }

    ScriptedUi ui;
};

// Registers absent from the map must have no items. 0x0117 is named with a count of 0 to make that
// explicit for it.
TEST_F(OptionLists, ItemCountsPerRegister) {
    const std::map<uint16_t, int> expected = {
        {0x0101, 50},  {0x0102, 5},   {0x0103, 2},   {0x0104, 16},  {0x0105, 16}, {0x0106, 16}, {0x0107, 8},
        {0x0108, 16},  {0x0109, 2},   {0x010A, 16},  {0x010B, 4},   {0x010C, 16}, {0x010D, 8},  {0x010E, 8},
        {0x010F, 103}, {0x0110, 103}, {0x0111, 103}, {0x0112, 103}, {0x0113, 16}, {0x0114, 16}, {0x0115, 16},
        {0x0116, 16},  {0x0117, 0},   {0x0118, 16},  {0x0119, 2},   {0x011A, 6},  {0x011B, 6},  {0x011E, 6},
        {0x011F, 2},   {0x0120, 2},   {0x0121, 2},   {0x0122, 2},   {0x0123, 2},  {0x0124, 2},  {0x0125, 2},
        {0x0126, 4},   {0x0509, 4},
    };
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[i];
        const auto it = expected.find(e.Register);
        EXPECT_EQ(e.OptionCount, it == expected.end() ? 0 : it->second) << CodeText(e).toStdString();
    }
    // 24 distinct lists with 358 items, whichever register they are found by.
    std::set<QStringList> lists;
    // The loop variable is an int so that reg <= 0xFFFF can end; a uint16_t would wrap to 0.
    // Registers that share a list, such as 0x010F and 0x0112 (checked equal below), count once in
    // the set.
    for (int reg = 0; reg <= 0xFFFF; ++reg)
        if (QStringList texts = BuiltInOptionTexts(static_cast<uint16_t>(reg)); !texts.isEmpty())
            lists.insert(texts);
    int items = 0;
    for (const QStringList& l : lists)
        items += static_cast<int>(l.size());
    EXPECT_EQ(lists.size(), 24u);
    EXPECT_EQ(items, 358);
}

// Every item must be enabled in all four modes, fit in 60 characters, and have its separator at
// index 2: ':' for 0x010A and 0x010B, and '-' for every other register.
TEST_F(OptionLists, EveryItemIsAvailableEverywhereAndWellFormed) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[i];
        SCOPED_TRACE(CodeText(e).toStdString());
        // An entry has items exactly when its kind is List.
        EXPECT_EQ(e.OptionCount > 0, e.Kind == List);
        const QChar separator =
            (e.Register == 0x010A || e.Register == 0x010B) ? QLatin1Char(':') : QLatin1Char('-');
        int previous = -1;
        for (int k = 1; k <= e.OptionCount; ++k) {
            const QString& text = e.OptionText[k];
            EXPECT_EQ(e.OptionModes[k], (std::array<uint8_t, 4>{1, 1, 1, 1}));
            EXPECT_LE(text.size(), 60);
            EXPECT_EQ(text.at(2), separator) << text.toStdString();
            // Capacity codes are decimal; every other list's codes are hexadecimal, ascending and
            // within the entry's limits.
            if (e.Register == 0x0101) continue;
            bool ok = false;
            const int code = text.left(2).toInt(&ok, 16);
            EXPECT_TRUE(ok) << text.toStdString();
            // Codes must rise strictly. previous starts at -1, so a first code of 0 passes.
            EXPECT_GT(code, previous) << text.toStdString();
            previous = code;
            EXPECT_TRUE(WithinLimits(e, static_cast<float>(code))) << text.toStdString();
        }
        if (e.Kind == List) { // the default is one of the choices
            bool found = false;
            for (int k = 1; k <= e.OptionCount; ++k)
                found = found || Code(e.OptionText[k]) == static_cast<int>(e.DefaultValue);
            EXPECT_TRUE(found) << e.DefaultValue;
        }
        if (e.Kind == List && e.Register != 0x0101) { // limits cover exactly the codes
            EXPECT_EQ(e.MinValue, Code(e.OptionText[1]));
            EXPECT_EQ(e.MaxValue, Code(e.OptionText[e.OptionCount]));
        }
    }
}

// Spot-checks texts assembled from rules, by register and 1-based item index.
TEST_F(OptionLists, RuleBuiltTexts) {
    struct Case {
        uint16_t reg;
        int item;
        const char* text;
    };
    // The 0x0101 rows show that position and code differ: item 17 has code 16, while item 19 has
    // code 37.
    const Case cases[] = {
        {0x0101, 1, "00-Reserved"},
        {0x0101, 5, "04-220V 5 HP"},
        {0x0101, 17, "16-220V 150 HP"},
        {0x0101, 19, "37-440V 7.5 HP"},
        {0x0101, 38, "56-440V 500 HP"},
        {0x0101, 39, "68-440V 5 HP"},
        {0x0101, 50, "79-440V 100 HP"},
        {0x0104, 12, "0B-Freq=AN-01, Run/Stop=KEYPAD, Stop=DC-Inj"},
        {0x0104, 1, "00-Freq=VIN/AIN, Run/Stop=Terminals, Stop=Ramp"},
        {0x0105, 1, "00-Stop=Active, Rev.Dir.=Enabled, Inputs=2xScan, Jog Func."},
        // Longer rule texts are cut to the 60 characters an item holds.
        {0x0105, 16, "0F-Stop=InActive, Rev.Dir.=Disabled, Inputs=1xScan, L/R Func"},
        {0x0106, 14, "0D-SCurve=0.0s, Ref=10-0V/20-4mA/100-0%, Opr Cont 80% Ref Lo"},
        {0x0106, 1, "00-SCurve=0.2s, Ref=0-10V/4-20mA/0-100%, Opr Stop Ref Loss"},
        {0x0107, 6, "05-Enabled, Speed Agreed, Operation Stop"},
        {0x0108, 9, "08-Ref=RS485, Run/Stop=RS485, Comm.FLT=Decel BN-04 Stop"},
        {0x0108, 13, "0C-Ref=RS485, Run/Stop=RS485, Comm.FLT=Continue"},
        {0x0108, 12, "0B-Ref=Drive, Run/Stop=Drive, Comm.FLT=Decel Bn-04 Stop"},
        {0x010A, 6, "05:Stall Prevention: -----, DECEL, ---, Decel Time=Bn-02"},
        {0x010B, 4, "06:FLT-C Active, Mom.Powerloss=CONT"},
        {0x010C, 16, "0F-Ext.Fault, NC, During Run Det., Opr. Continue"},
        {0x010C, 1, "00-Ext.Fault, NO, Always Detected, Ramp to Stop Bn-02"},
        {0x010D, 1, "00-Phase Loss: -----, ------ / Fan on at power on "},
        {0x010F, 33, "20-Ext.Fault 5, NO, Always Detected, Ramp to Stop Bn-02"},
        {0x010F, 47, "2E-Ext.Fault 5, NO, During Run Det., Opr. Continue"},
        {0x0112, 96, "5F-Ext.Fault 8, NC, During Run Det., Opr. Continue"},
        {0x0110, 97, "60-DC Injection Braking"},
        {0x0111, 103, "66-PID control cancel"},
        {0x0113, 16, "0F-Not used"},
        {0x0509, 4, "03-PID detected value"},
    };
    for (const auto& c : cases) {
        const ParameterEntry& e = ByRegister(c.reg);
        ASSERT_GE(e.OptionCount, c.item) << c.text;
        EXPECT_EQ(e.OptionText[c.item].toStdString(), c.text);
    }
    // Item 4 of 0x010B carries code 6 rather than 3, so a code cannot be derived from the item
    // position.
    EXPECT_EQ(Code(ByRegister(0x010B).OptionText[4]), 6);
    EXPECT_EQ(Code(ByRegister(0x0108).OptionText[13]), 12);
    // 0x010F and 0x0112 hold identical item lists.
    EXPECT_EQ(Items(ByRegister(0x010F)), Items(ByRegister(0x0112)));
}

// BuildOptionList throws FatalError and reports the register in decimal: 0x0117 is 279 and 0x0102
// is 258. A List entry with no built-in list is refused.
TEST_F(OptionLists, ListTypeEntryWithoutAListEndsTheProgram) {
    ParameterEntry e;
    e.Kind = List;
    e.Register = 0x0117;
    EXPECT_THROW(BuildOptionList(e), FatalError);
    EXPECT_EQ(ui.LastFatal(), QStringLiteral("Edit Type <> 0 but no list found! Address :279"));

    // An entry left at its default kind, at a register that has a built-in list, is refused too.
    ParameterEntry numeric;
    numeric.Register = 0x0102;
    EXPECT_THROW(BuildOptionList(numeric), FatalError);
    EXPECT_EQ(ui.LastFatal(), QStringLiteral("Error in list, Address:258"));

    // A ParameterReference entry without a list is not an error and gets zero items.
    ParameterEntry reference;
    reference.Kind = ParameterReference;
    reference.Register = 0x0117;
    BuildOptionList(reference);
    EXPECT_EQ(reference.OptionCount, 0);
}

TEST_F(OptionLists, RebuildingTwiceDoesNotDoubleAndReleasesOldItems) {
    // Table index 90 is Sn-02 at 0x0102, which has five built-in items. Four more items are added
    // above them.
    ParameterEntry& sn02 = *Model.ParameterTable[90];
    ASSERT_EQ(sn02.Register, 0x0102);
    // A list that a flash file made longer than the built-in one.
    for (int k = 6; k <= 9; ++k)
        sn02.OptionText[k] = QStringLiteral("0%1-Extra").arg(k);
    sn02.OptionCount = 9;
    std::vector<QStringList> before;
    for (int i = 0; i < Model.ParameterCount; ++i)
        before.push_back(Items(*Model.ParameterTable[i]));
    // The expected result for Sn-02 is the built-in list, not the lengthened one. Every other
    // entry must keep the list it had.
    before[90] = BuiltInOptionTexts(0x0102);
    RebuildAllOptionLists();
    // The second rebuild checks that rebuilding does not append to the list the first one made.
    RebuildAllOptionLists();
    for (int i = 0; i < Model.ParameterCount; ++i)
        EXPECT_EQ(Items(*Model.ParameterTable[i]), before[i]) << i;
    // The surplus slots 6 to 9 are emptied and the count drops back to 5.
    EXPECT_EQ(sn02.OptionCount, 5);
    EXPECT_TRUE(sn02.OptionText[6].isEmpty());
    EXPECT_TRUE(sn02.OptionText[9].isEmpty());
}

} // namespace
