// The transmit protocol of the editors against fake transfer services: what is sent, what
// program memory and the drive values hold afterwards, the busy flag, the buttons, and the Cn
// editor's V/f pattern rules.
#include "editors/editor_messages.h"
#include "editors/editor_services.h"
#include "editors/group_transmit.h"
#include "model/data_model.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <vector>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

// Each fake service appends a short string to log, so a test can compare the exact order of calls;
// the fakes also capture what the model held at the moment of sending.
class Transmit : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeDataModel();
        Link.IsOnline = 1;
        auto& s = EditorLink();
        s = EditorServices{};
        s.CheckDriveMatchesProject = [this](int compare) {
            log.push_back("check" + std::to_string(compare));
            // CommBusy is captured here, during the send, so a test can show it was 1 then and 0
            // afterwards.
            busyDuringSend = Link.CommBusy;
            return driveMatches;
        };
        s.TransmitParameterGroups = [this](char letter, char second, int mode, bool, bool) {
            log.push_back(std::string("group ") + letter + second + std::to_string(mode));
            // An-01 and the Cn-02..Cn-08 pattern flags are captured while sending, because the
            // transmit puts program memory back before it returns.
            sentAn01 = Entry('A', 1).ModeValues[0];
            for (int n = 2; n <= 8; ++n)
                cnPatternActive.push_back(Entry('C', n).FirmwareSet.test(0));
            return true;
        };
        s.TransmitSingleParameter = [this](int row, int mode) {
            log.push_back("single " + std::to_string(row) + " " + std::to_string(mode));
            sentAn01 = Entry('A', 1).ModeValues[0];
            return true;
        };
        s.HideTransferWindow = [this] { log.push_back("hide"); };
        s.ClearTransferAborted = [this] { log.push_back("clear"); };
        s.IsCustomVFPattern = [this] { return driveCustom; };
        s.ShowCommSetup = [this] { log.push_back("commsetup"); };
        s.ShowNetworkingBar = [this](bool on) { log.push_back(on ? "bar on" : "bar off"); };

        view.StoreFields = [this] {
            log.push_back("store");
            if (!storeAccepted) return false;
            // A stored field writes 50 into An-01 as the window would; returning false instead
            // stands for a value the window refuses.
            Entry('A', 1).ModeValues[0] = 50; // the value the window shows
            return true;
        };
        view.EnableButtons = [this](bool on) { log.push_back(on ? "buttons on" : "buttons off"); };
        view.EnableClickedButton = [this](bool on) { log.push_back(on ? "clicked on" : "clicked off"); };
    }
    void TearDown() override {
        EditorLink() = EditorServices{};
        SetGlobalDefaults();
    }
    static ParameterEntry& Entry(char letter, int number) {
        // FindParameterRow is 1-based, while ParameterTable is indexed from 0.
        return *Model.ParameterTable[FindParameterRow(letter, number) - 1];
    }

    EditorTransmitView view;
    std::vector<std::string> log;
    std::vector<bool> cnPatternActive;
    bool driveMatches = true;
    bool driveCustom = false;
    bool storeAccepted = true;
    // The -1 starting values show that the matching fake was never called.
    float sentAn01 = -1;
    int busyDuringSend = -1;
};

TEST_F(Transmit, GroupSendsTheShownValuesAndLeavesProgramMemoryAndDriveValuesAlone) {
    Entry('A', 1).ModeValues[0] = 10;
    Entry('A', 1).TransferValue = 77; // last value read from the drive
    // The shown value 50 is the one sent, but afterwards An-01 is back at 10 and TransferValue is
    // still 77. The expected log gives the order: store, clear the abort flag, disable the
    // buttons, compare, send, hide the window, enable the buttons.
    TransmitGroup('A', view);
    EXPECT_FLOAT_EQ(sentAn01, 50);
    EXPECT_FLOAT_EQ(Entry('A', 1).ModeValues[0], 10);
    EXPECT_FLOAT_EQ(Entry('A', 1).TransferValue, 77);
    EXPECT_EQ(busyDuringSend, 1);
    EXPECT_EQ(Link.CommBusy, 0);
    const std::vector<std::string> expected{"store",     "clear", "buttons off", "check1",
                                            "group An0", "hide",  "buttons on"};
    EXPECT_EQ(log, expected);
}

TEST_F(Transmit, GroupSendsNothingWhenTheDriveDoesNotMatchOrAValueIsRefused) {
    driveMatches = false;
    // When the drive does not match, nothing is sent, but the buttons are enabled again and the
    // busy flag is cleared.
    TransmitGroup('B', view);
    EXPECT_EQ(std::count(log.begin(), log.end(), "group Bn0"), 0);
    EXPECT_EQ(log.back(), "buttons on");
    EXPECT_EQ(Link.CommBusy, 0);

    log.clear();
    driveMatches = true;
    storeAccepted = false;
    // A refused value stops the transmit right after "store": no compare, no button changes, and
    // busy stays 0.
    TransmitGroup('B', view);
    EXPECT_EQ(log, std::vector<std::string>{"store"});
    EXPECT_EQ(Link.CommBusy, 0);
}

TEST_F(Transmit, CnGroupLeavesTheVfPatternOutForAFixedCurveInThisTransmitOnly) {
    bool lockedAfterStore = false;
    // The lock must run after the store and before the compare, so it lands at log[3], after
    // store, clear and buttons off.
    view.ApplyVfPatternLock = [&] {
        log.push_back("lock");
        lockedAfterStore = true;
    };
    driveCustom = false;
    TransmitGroup('C', view);
    EXPECT_TRUE(lockedAfterStore);
    // With a fixed curve, bit 0 of Cn-02..Cn-08 is clear while sending, yet every bit is set again
    // afterwards. With a custom pattern, all seven rows are sent active.
    EXPECT_EQ(cnPatternActive, std::vector<bool>(7, false));
    for (int n = 2; n <= 8; ++n)
        EXPECT_TRUE(Entry('C', n).FirmwareSet.all()) << n; // still active
    EXPECT_EQ(log[3], "lock");
    EXPECT_EQ(log[4], "check1");

    cnPatternActive.clear();
    driveCustom = true;
    TransmitGroup('C', view);
    EXPECT_EQ(cnPatternActive, std::vector<bool>(7, true));
}

TEST_F(Transmit, VfPatternLockFollowsProgramMemoryOfSn02) {
    ParameterEntry& sn02 = Entry('S', 2);
    sn02.ModeValues[0] = 2;
    // The lock rounds the Sn-02 program value: 2 locks, while 3.6 rounds to 4 and, like 4, does
    // not. Sn-02 is row 91, and Cn-02 to Cn-08 are the seven consecutive rows 37 to 43.
    EXPECT_TRUE(VfPatternLocked());
    sn02.ModeValues[0] = 3.6f; // rounds to 4
    EXPECT_FALSE(VfPatternLocked());
    sn02.ModeValues[0] = 4;
    EXPECT_FALSE(VfPatternLocked());
    EXPECT_EQ(FindParameterRow('S', 2), 91);
    EXPECT_EQ(FindParameterRow('C', 2), 37);
    EXPECT_EQ(FindParameterRow('C', 8), 43);
}

TEST_F(Transmit, SingleSendsTheRowAndRestoresEverything) {
    Entry('A', 1).ModeValues[0] = 10;
    // A single-row send also disables and re-enables the clicked button, and it logs the row and
    // mode as "single 1 0".
    TransmitSingle(1, view);
    EXPECT_FLOAT_EQ(sentAn01, 50);
    EXPECT_FLOAT_EQ(Entry('A', 1).ModeValues[0], 10);
    const std::vector<std::string> expected{"store",      "clear", "buttons off", "clicked off", "check1",
                                            "single 1 0", "hide",  "buttons on",  "clicked on"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Link.CommBusy, 0);
}

TEST_F(Transmit, SingleRefusesHiddenAndAdvancedRowsWithTheirMessages) {
    int locks = 0;
    view.ApplyVfPatternLock = [&] { ++locks; };
    ScriptedUi ui;
    // A hidden row shows the monitor-parameter message, and an AccessLevel of 1 shows the
    // no-advanced-permission message. Neither refusal calls any service, yet the V/f lock is
    // applied both times.
    Entry('C', 5).Hidden = 1;
    ui.Expect(msg::kMonitorParameter);
    TransmitSingle(FindParameterRow('C', 5), view);
    Entry('C', 5).Hidden = 0;
    Entry('C', 5).AccessLevel = 1;
    ui.Expect(msg::kNoAdvancedPermission);
    TransmitSingle(FindParameterRow('C', 5), view);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(locks, 2);
}

TEST_F(Transmit, SingleOfflineAsksToGoOnline) {
    ScriptedUi ui;
    Link.IsOnline = 0;
    int locks = 0;
    view.ApplyVfPatternLock = [&] { ++locks; };
    ui.Expect(msg::kEditorGoOnline, Answer::No);
    // Offline, answering No does nothing at all, not even the lock. Answering Yes with connection
    // type 1 opens comm setup, turns the networking bar on and then carries out the whole send.
    TransmitSingle(1, view);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Link.CommBusy, 0);
    EXPECT_EQ(locks, 0);

    ui.Expect(msg::kEditorGoOnline, Answer::Yes);
    Comm.ConnectionType = 1;
    TransmitSingle(1, view);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "commsetup");
    EXPECT_EQ(log[1], "bar on");
    EXPECT_EQ(log.back(), "clicked on");
    EXPECT_EQ(locks, 1);
}

} // namespace
