// The visual setup's texts (hints, terminal dialog, node list) and the settings consistency check.
#include "editors/settings_check.h"
#include "editors/visual_setup.h"
#include "model/state.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace voradi;
using namespace voradi::test;

namespace {

class VisualSetupTest : public ::testing::Test {
protected:
    // Each test starts from the application and a fresh project, so changes to entries do not
    // carry over.
    void SetUp() override {
        EnsureApplication();
        FreshProject();
    }
};

// The first option of an entry available in the control mode, and its code.
std::pair<QString, int> FirstOption(const ParameterEntry& e) {
    // Options are numbered from 1 to OptionCount, and an option is available when its flag for the
    // current control mode is nonzero. The code is the option text's first two characters read as
    // hexadecimal. Returns an empty pair when no option is available.
    for (int i = 1; i <= e.OptionCount; ++i)
        if (e.OptionModes[i][Project.ControlModeIndex] != 0)
            return {e.OptionText[i], e.OptionText[i].left(2).toInt(nullptr, 16)};
    return {};
}

} // namespace

TEST_F(VisualSetupTest, HintsAndTerminalTextsFollowProgramMemory) {
    ParameterEntry& cn09 = *EntryByCode(QStringLiteral("Cn-09"));
    ASSERT_EQ(cn09.Kind, Numeric);
    cn09.ModeValues[VF] = 50;
    // A Scale of 100 prints two decimals ("50.00"); a Scale of 3 prints none.
    cn09.Scale = 100;
    EXPECT_EQ(ParameterHintText('C', 'n', 9), cn09.Name + QStringLiteral(": 50.00 ") + cn09.Unit);
    cn09.Scale = 3;
    EXPECT_EQ(ParameterHintText('C', 'n', 9), cn09.Name + QStringLiteral(": 50 ") + cn09.Unit);

    ParameterEntry& sn15 = *EntryByCode(QStringLiteral("Sn-15"));
    ASSERT_EQ(sn15.Kind, List);
    const auto [option, code] = FirstOption(sn15);
    sn15.ModeValues[VF] = static_cast<float>(code);
    // A list value prints as its option text: "code= option" plus a carriage return in the
    // terminal dialog, and "name: option" in the hint.
    EXPECT_EQ(TerminalSettingText('S', 'n', 15), QStringLiteral("Sn-15= ") + option + u'\r');
    EXPECT_EQ(ParameterHintText('S', 'n', 15), sn15.Name + QStringLiteral(": ") + option);

    // A value that no available option carries: no hint, and the dialog says N/A.
    sn15.ModeValues[VF] = 250;
    EXPECT_EQ(ParameterHintText('S', 'n', 15), QString());
    EXPECT_EQ(TerminalSettingText('S', 'n', 15), QStringLiteral("Sn-15 N/A "));
    // Not present in the control mode.
    sn15.InMode[VF] = 0;
    EXPECT_EQ(TerminalSettingText('S', 'n', 15), QStringLiteral("Sn-15 N/A "));

    const auto hints = TerminalHints();
    auto hintOf = [&](const char* control) {
        for (const TerminalHint& h : hints)
            if (h.control == QLatin1String(control)) return h.hint;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(hintOf("DI5"), QString());
    EXPECT_EQ(hintOf("DI1"), QStringLiteral("Forward Operation - Stop Signal"));
    EXPECT_EQ(hintOf("MT"), QStringLiteral("Motor Termperature PTC Thermistor Input"));
}

TEST_F(VisualSetupTest, TheTerminalTable) {
    struct Case {
        const char* button;
        const char* heading;
        const char* keyword;
    } cases[] = {
        {"R3B", "Terminal R3B Fault Relay (NC)", nullptr},
        {"R3C", "Terminal R3C Fault Relay (COM)", nullptr},
        {"R2C", "Terminal R2A Relay Output 2", "R2A"},
        {"DO1", "Multi-function Photo-coupler Ouput 1: DO1", "DO1"},
        {"BitBtn12", "Terminal 24VG", nullptr},
        {"BitBtn14", "Terminal GND", nullptr},
        {"DI8", "Digital Input Terminal 8", "Terminal 8"},
        {"AUX", "Analog Input Terminal AUX", "(AUX)"},
    };
    // A null keyword in a case means the terminal entry must have no keyword; otherwise the
    // keywords must be equal. R2C's heading names R2A.
    for (const Case& c : cases) {
        const TerminalInfo* t = TerminalOfButton(QLatin1String(c.button));
        ASSERT_NE(t, nullptr) << c.button;
        EXPECT_STREQ(t->heading, c.heading);
        EXPECT_EQ(t->keyword == nullptr, c.keyword == nullptr) << c.button;
        if (c.keyword) {
            EXPECT_STREQ(t->keyword, c.keyword);
        }
    }
    // A button without a terminal entry yields null.
    EXPECT_EQ(TerminalOfButton(QStringLiteral("MOTOR1S")), nullptr);
    // R2A and R2C are one dialog.
    EXPECT_STREQ(TerminalOfButton(QStringLiteral("R2A"))->description,
                 TerminalOfButton(QStringLiteral("R2C"))->description);
    EXPECT_EQ(TerminalProgrammedFor(*TerminalOfButton(QStringLiteral("VIN"))),
              QStringLiteral("Master Speed Voltage Reference"));
}

TEST_F(VisualSetupTest, NodeEntriesNameTheScannedStations) {
    // With no node present, the list has the single "No Network" entry. Node slots 1 and 4 appear
    // as stations 02 and 05, one above the slot index. NodeEntryOfStation returns a list position,
    // so station 5 is at 1; StationOfNodeEntry accepts 31 but gives 0 for 32 or for text without a
    // number.
    EXPECT_EQ(VisualNodeEntries(), QStringList{QStringLiteral("No Network")});
    Link.NetworkNodes[1].Present = 1;
    Link.NetworkNodes[4].Present = 1;
    const QStringList entries = VisualNodeEntries();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Node 02"), QStringLiteral("Node 05")}));
    EXPECT_EQ(NodeEntryOfStation(entries, 5), 1);
    EXPECT_EQ(StationOfNodeEntry(QStringLiteral("Node 31")), 31);
    EXPECT_EQ(StationOfNodeEntry(QStringLiteral("Node 32")), 0);
    EXPECT_EQ(StationOfNodeEntry(QStringLiteral("No Network")), 0);
}

class SettingsCheckTest : public VisualSetupTest {
protected:
    // Closes the check's gate and removes every hook again, so the next test starts with the check
    // disabled.
    void TearDown() override {
        SettingsCheckEnabled = 0;
        CheckHooks() = SettingsCheckHooks{};
    }
};

TEST_F(SettingsCheckTest, AClosedGateShowsNothing) {
    // The gate is off, so checking in either mode shows nothing. The rule table holds 78 rules.
    ScriptedUi ui; // any box fails the test
    CheckSettingsConsistency(0);
    CheckSettingsConsistency(1);
    EXPECT_EQ(SettingsRules().size(), 78u);
}

TEST_F(SettingsCheckTest, WithoutTheCodesOnlyInequalityRulesFireAndLoopsStopAtTheFirst) {
    SettingsCheckEnabled = 1;
    int refreshed = 0;
    CheckHooks().refreshTerminalHints = [&] { ++refreshed; };
    // In V/f: rules 1 (once, although its loop runs over 32 numbers), 7, 9, 10 (11 then stays
    // quiet), 14, 72, 73 and 74; the equality rules (3, ...) and the torque-control mode's rules stay
    // quiet.
    ScriptedUi ui;
    // A trailing * lets each text match a message by its start. Each question is answered No, so
    // the check goes on to the next rule.
    for (const char* start :
         {"User parameters are set*", "PID Loop enabled, but no analog*", "PID Loop enabled!*",
          "Energy saving frequency set, but*", "Accel/Decel switching*", "Momentary powerloss*",
          "Overtorque detection 1*", "Overtorque detection 2*"})
        ui.Expect(QLatin1String(start), Answer::No);
    CheckSettingsConsistency(0);
    ui.VerifyAllShown();
    // More than eight calls show that the terminal hints are refreshed several times in one check,
    // not once per shown rule.
    EXPECT_GT(refreshed, 8);

    // Abort on a question ends the check there.
    ScriptedUi abort;
    abort.Expect(QStringLiteral("User parameters are set*"), Answer::No);
    // Abort on the second question sets SettingsCheckAborted and ends the check there.
    abort.Expect(QStringLiteral("PID Loop enabled, but no analog*"), Answer::Abort);
    CheckSettingsConsistency(0);
    EXPECT_EQ(SettingsCheckAborted, 1);
}

TEST_F(SettingsCheckTest, ARuleOnAPlantedCodeComparesScaledValuesAndOpensTheEditor) {
    // An entry that carries the code H1-02 with the value 7 fires rule 12 at its second number.
    ParameterEntry& planted = *EntryByCode(QStringLiteral("Bn-05"));
    // The lowercase group letter still matches a lookup for 'H'. Values are compared after
    // scaling: 7.001 times 100 is 700.1, which rounds to 700, equal to 7 times 100.
    planted.GroupLetter = 'h';
    planted.SubLetter = '1';
    planted.Number = 2;
    planted.Scale = 100;
    planted.ModeValues[VF] = 7.001f; // 700.1 rounds to 700
    EXPECT_TRUE(ParameterValueEquals('H', '1', 2, 7, 0));
    EXPECT_FALSE(ParameterValueEquals('H', '1', 2, 7, 1)); // the drive value is 0
    EXPECT_FALSE(ParameterValueEquals('H', '1', 0, 7, 0)); // number 0 matches nothing

    SettingsCheckEnabled = 1;
    // SettingsRules is indexed from 0, so rule id 12 sits at index 11.
    const CheckRule& rule12 = SettingsRules()[11];
    ASSERT_EQ(rule12.id, 12);
    ScriptedUi ui;
    // At number 1 the rule stays quiet and shows nothing; at number 2 it reaches the planted
    // entry, shows its question and returns true.
    EXPECT_FALSE(EvaluateSettingsRule(rule12, 0, 1));
    ui.Expect(QStringLiteral("Digital input programmed for Acc/dec selection 2!*"), Answer::Yes);
    EXPECT_TRUE(EvaluateSettingsRule(rule12, 0, 2));

    // Yes on an An rule opens the An editor on its page with its parameter marked.
    int highlight = -1, page = -1, status = 0;
    // Yes on rule 1 opens the An editor with highlight 1 on page 0 and refreshes the status once.
    CheckHooks().openAnEditor = [&](int h, int p) { highlight = h, page = p; };
    CheckHooks().refreshStatus = [&] { ++status; };
    ui.Expect(QStringLiteral("User parameters are set*"), Answer::Yes);
    EXPECT_TRUE(EvaluateSettingsRule(SettingsRules()[0], 0));
    EXPECT_EQ(highlight, 1);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(status, 1);
}
