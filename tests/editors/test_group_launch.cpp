// The main window's side of the group editor commands: log line, busy test, node choice.
#include "editors/editor_messages.h"
#include "editors/group_launch.h"
#include "model/event_log.h"
#include "model/state.h"
#include "shell/shell_hooks.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

// SetUp restores global defaults and empties the event log so each test counts only its own log
// lines; TearDown removes both shell hooks so a lambda installed by one test cannot answer in the
// next.
class GroupLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        SetGlobalDefaults();
        EventLog::Instance().Clear();
    }
    void TearDown() override {
        Hooks().selectNetworkNode = nullptr;
        Hooks().scanNetwork = nullptr;
        SetGlobalDefaults();
    }
};

TEST_F(GroupLaunch, LogsThenOpensWithTheHighlightCleared) {
    Link.GroupBnHighlight = 7;
    // Opening the Bn editor succeeds, resets the group's highlight from 7 to -1 and writes exactly
    // one log line with the activation text.
    EXPECT_TRUE(PrepareGroupEditorCommand('B'));
    EXPECT_EQ(Link.GroupBnHighlight, -1);
    ASSERT_EQ(EventLog::Instance().Lines().size(), 1);
    EXPECT_TRUE(EventLog::Instance().Lines().back().endsWith(" > Parameter group Bn activated"));
}

TEST_F(GroupLaunch, BusyLogsAndDoesNothingElse) {
    Link.CommBusy = 1;
    Link.GroupCnHighlight = 3;
    // While communication is busy, the command returns false and leaves the Cn highlight at 3, but
    // it still writes its single log line.
    EXPECT_FALSE(PrepareGroupEditorCommand('C'));
    EXPECT_EQ(Link.GroupCnHighlight, 3);
    EXPECT_EQ(EventLog::Instance().Lines().size(), 1);
}

TEST_F(GroupLaunch, NetworkModeNeedsAChosenNode) {
    ScriptedUi ui;
    Comm.ConnectionType = 1;
    // With connection type 1 and no network scan yet, the not-scanned question is shown, and
    // answering No makes the command fail.
    ui.Expect(msg::kGroupNetworkNotScanned, Answer::No);
    EXPECT_FALSE(PrepareGroupEditorCommand('S'));

    Link.NetworkScanned = 1;
    // Once the network is scanned, the node returned by the selection hook becomes the station
    // address; a return of -1 means no node was chosen, so the command fails.
    Hooks().selectNetworkNode = [] { return 5; };
    EXPECT_TRUE(PrepareGroupEditorCommand('S'));
    EXPECT_EQ(Comm.StationAddress, 5);
    Hooks().selectNetworkNode = [] { return -1; };
    EXPECT_FALSE(PrepareGroupEditorCommand('S'));
}

} // namespace
