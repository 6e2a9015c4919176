// The register primitives against the simulated drive over a real pseudo-terminal: values,
// stations, silent retries, the communication error dialog and the event log.
#include "link/comm_setup_hook.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/ticks.h"
#include "link_test_util.h"

using namespace voradi;
using namespace voradi::test;

namespace {
// Station the tests address when no try may be answered: every request to it in this file ends in
// the no-reply error.
constexpr uint8_t kAbsent = 9;
// Text that both the communication error dialog and its log entry carry when a request gets no
// reply in any of its tries.
const QString kNoReply = QStringLiteral("No message received!");
} // namespace

TEST_F(LinkTest, ReadsAndWritesSeveralStations) {
    ScriptedUi ui;
    // A reply wait no busy machine reaches: the punctual drive answers each request on its try.
    LinkClock::Instance().SetWatchdogInterval(50);
    // Each station holds 100 times its number at 0x0504 (100, 200, 300), so a reply taken from the
    // wrong station would show up as a wrong value.
    for (uint8_t s = 1; s <= 3; ++s)
        Drive().SetRegister(s, 0x0504, static_cast<uint16_t>(100 * s));
    for (uint8_t s = 1; s <= 3; ++s) {
        uint16_t value = 0;
        ASSERT_TRUE(ReadRegister(s, 0x0504, value));
        EXPECT_EQ(value, 100 * s);
    }
    // The write goes to station 2 only; station 1's 0x0400 staying 0 shows that each station keeps
    // its own register image.
    ASSERT_TRUE(WriteRegister(2, 0x0400, 4550));
    ASSERT_TRUE(WriteRegisterQuiet(3, RegCommand, CommandDriveMode));
    EXPECT_EQ(Drive().Register(2, 0x0400), 4550);
    EXPECT_EQ(Drive().Register(1, 0x0400), 0);
    uint16_t status = 0;
    ASSERT_TRUE(ReadRegisterQuiet(3, RegStatus, status));
    EXPECT_TRUE(StatusDriveMode(status) && StatusReady(status));
    // This register is never set by the test; 4 is the value the simulated drive reports for it.
    ASSERT_TRUE(ReadRegisterFast(1, RegInverterCapacity, status));
    EXPECT_EQ(status, 4);

    // Seven requests, one per call above (three reads, the write, the quiet write, the quiet read
    // and the fast read), so none needed a second try; index 3 is therefore the write to station
    // 2, sent with the Modbus write-single-register function 0x06.
    const std::vector<SimRequest> log = Drive().Requests();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[3].station, 2);
    EXPECT_EQ(log[3].function, 0x06);
    EXPECT_EQ(log[3].reg, 0x0400);
    EXPECT_EQ(log[3].value, 4550);
    // Requests that succeed add nothing to the event log.
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(LinkTest, FourLostRepliesAreRetriedSilently) {
    ScriptedUi ui;
    Drive().SetRegister(1, 0x0201, 600);
    // The first four tries lose their reply and the fifth is answered: RequestCount 5 shows the
    // link makes up to five tries before it reports anything.
    Drive().DropReplies(4);
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(1, 0x0201, value));
    EXPECT_EQ(value, 600);
    EXPECT_EQ(Drive().RequestCount(), 5);
    EXPECT_TRUE(ui.CommErrors().isEmpty());
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(LinkTest, FifthFailureShowsTheDialogAndRetrySendsOnceMore) {
    ScriptedUi ui;
    // Two dialogs are scripted: after five failed tries Retry makes one more try, and that try's
    // failure brings the second dialog, answered Abort.
    ui.ExpectCommError(CommErrorChoice::Retry, kNoReply);
    ui.ExpectCommError(CommErrorChoice::Abort, kNoReply);
    uint16_t value = 77;
    // The failed read also clears the caller's value, here from 77 to 0.
    EXPECT_FALSE(ReadRegister(kAbsent, RegStatus, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Drive().WaitForRequests(6), 6); // five sends, then one after Retry
    // ReadRegister never offers Ignore, so both dialogs were shown with it disabled; each dialog
    // adds one log line.
    EXPECT_EQ(ui.CommErrorIgnoreAllowed(), (QList<bool>{false, false}));
    EXPECT_EQ(LogTexts(), QStringList(2, QStringLiteral("Communication Error: No message received!")));
}

TEST_F(LinkTest, RetryAfterTheDialogCanSucceed) {
    ScriptedUi ui;
    ui.ExpectCommError(CommErrorChoice::Retry, kNoReply);
    Drive().SetRegister(2, RegMonOutputFrequency, 4550);
    // Five lost replies use up the first round; the try that Retry sends is the sixth and is
    // answered, so the read succeeds and one error is logged.
    Drive().DropReplies(5);
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(2, RegMonOutputFrequency, value));
    EXPECT_EQ(value, 4550);
    EXPECT_EQ(Drive().RequestCount(), 6);
    EXPECT_EQ(LogTexts().size(), 1);
}

TEST_F(LinkTest, SkippableReadIgnoredByTheUserOrByTheOption) {
    {
        ScriptedUi ui;
        ui.ExpectCommError(CommErrorChoice::Ignore, kNoReply);
        uint16_t value = 5;
        uint8_t skipped = 0;
        // ReadRegisterSkippable offers Ignore; choosing it returns true, sets skipped to 1 and
        // leaves 0 in value in place of 5.
        EXPECT_TRUE(ReadRegisterSkippable(kAbsent, 0x0400, value, skipped));
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(ui.CommErrorIgnoreAllowed(), QList<bool>{true});
    }
    // With IgnoreCommErrors set, the skippable read ignores the failure by itself: no dialog, but
    // the error is still logged and all five tries are still made.
    Options.IgnoreCommErrors = 1;
    // The log and the drive's request list are reset so the checks below see only this block.
    EventLog::Instance().Clear();
    Drive().ClearRequests();
    {
        ScriptedUi ui; // no dialog expected
        uint16_t value = 5;
        uint8_t skipped = 0;
        EXPECT_TRUE(ReadRegisterSkippable(kAbsent, 0x0400, value, skipped));
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Communication Error: No message received!")});
        EXPECT_EQ(Drive().WaitForRequests(5), 5);
    }
    {
        ScriptedUi ui; // ReadRegister offers no Ignore, so the option does not apply
        ui.ExpectCommError(CommErrorChoice::Abort, kNoReply);
        uint16_t value = 0;
        EXPECT_FALSE(ReadRegister(kAbsent, 0x0400, value));
    }
}

TEST_F(LinkTest, QuietPrimitivesGiveUpSilently) {
    ScriptedUi ui;
    uint16_t value = 9;
    // ReadRegisterFast stops after two tries; the quiet reads and the quiet write stop after five.
    // None of them shows a dialog or writes to the log, and a failed read sets value to 0.
    EXPECT_FALSE(ReadRegisterFast(kAbsent, RegInverterCapacity, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Drive().WaitForRequests(2), 2);
    Drive().ClearRequests();
    EXPECT_FALSE(ReadRegisterQuiet(kAbsent, RegStatus, value));
    EXPECT_EQ(Drive().WaitForRequests(5), 5);
    Drive().ClearRequests();
    EXPECT_FALSE(ReadRegisterQuiet2(kAbsent, RegStatus, value));
    EXPECT_EQ(Drive().WaitForRequests(5), 5);
    Drive().ClearRequests();
    EXPECT_FALSE(WriteRegisterQuiet(kAbsent, RegEnter, 0));
    EXPECT_EQ(Drive().WaitForRequests(5), 5);
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(LinkTest, ExceptionReplyToAWriteGoesToTheDialogAtOnce) {
    // The table is cut to this single entry, so the error text for register 0x0500 names it as
    // Bn-01 Acceleration Time 1.
    auto entry = std::make_unique<ParameterEntry>();
    entry->GroupLetter = 'B';
    entry->SubLetter = 'n';
    entry->Number = 1;
    entry->Register = 0x0500;
    entry->Name = QStringLiteral("Acceleration Time 1");
    Model.ParameterTable[0] = std::move(entry);
    Model.ParameterCount = 1;
    // Exception code 3 for 0x0500 shows as the upper/lower limit text. An exception reply ends the
    // write at its first try, so RequestCount stays 1.
    Drive().SetWriteException(1, 0x0500, 3);
    Drive().SetWriteException(1, 0x0501, 0x71); // a code of the drive's own

    ScriptedUi ui;
    const QString limit = QStringLiteral("Bn-01 Acceleration Time 1\r Write-in Upper/lower Limit Error");
    ui.ExpectCommError(CommErrorChoice::Ignore, limit);
    // Ignore lets the refused write count as done, so WriteRegister returns true.
    EXPECT_TRUE(WriteRegister(1, 0x0500, 9999));
    EXPECT_EQ(Drive().RequestCount(), 1);
    EXPECT_EQ(ui.CommErrorIgnoreAllowed(), QList<bool>{true});
    // In the log line the carriage return of the dialog text is replaced by a space.
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Communication Error: Bn-01 Acceleration Time 1  "
                                                     "Write-in Upper/lower Limit Error")});

    // Abort makes this write fail after its single request, which brings the total to 2.
    ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("?? CRC Error reported by the DO5146 !"));
    EXPECT_FALSE(WriteRegister(1, 0x0501, 1));
    EXPECT_EQ(Drive().RequestCount(), 2);
}

TEST_F(LinkTest, ExceptionReplyToAReadIsAShortReply) {
    // A short reply is told from a lost one by its first bytes; a 300 ms wait lets them in on a busy machine too.
    LinkClock::Instance().SetWatchdogInterval(30);
    ScriptedUi ui;
    // The read and write versions of this text differ: the read text has no space before the
    // exclamation mark, the write text has one.
    ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("Not enough data received from the DO5146!"));
    // Each of the five tries gets an exception reply, which the read takes as too short, so all
    // tries are used before the dialog appears.
    Drive().InjectFaults(std::vector<Fault>(5, Fault{FaultKind::Exception, 2}));
    uint16_t value = 0;
    EXPECT_FALSE(ReadRegister(1, 0x0400, value));
    EXPECT_EQ(Drive().RequestCount(), 5);
}

TEST_F(LinkTest, ShortWriteReplyAllowsIgnore) {
    // A short reply is told from a lost one by its first bytes; a 300 ms wait lets them in on a busy machine too.
    LinkClock::Instance().SetWatchdogInterval(30);
    ScriptedUi ui;
    ui.ExpectCommError(CommErrorChoice::Ignore, QStringLiteral("Not enough data received from the DO5146 !"));
    // A short write reply offers Ignore, so after five tries the user's Ignore makes the write
    // succeed.
    Drive().InjectFaults(std::vector<Fault>(5, Fault{FaultKind::Truncate, 6}));
    EXPECT_TRUE(WriteRegister(1, 0x0400, 1));
    EXPECT_EQ(Drive().RequestCount(), 5);
}

TEST_F(LinkTest, IgnoreCommErrorsLetsAFailingWriteGoOn) {
    // A short reply is told from a lost one by its first bytes; a 300 ms wait lets them in on a busy machine too.
    LinkClock::Instance().SetWatchdogInterval(30);
    // IgnoreCommErrors makes the Ignore choice for the short write reply itself: the write
    // succeeds, and only the log records the failure.
    Options.IgnoreCommErrors = 1;
    ScriptedUi ui; // no dialog
    Drive().InjectFaults(std::vector<Fault>(5, Fault{FaultKind::Truncate, 4}));
    EXPECT_TRUE(WriteRegister(1, 0x0400, 1));
    EXPECT_EQ(LogTexts(),
              QStringList{QStringLiteral("Communication Error: Not enough data received from the DO5146 !")});
    // A failure of another kind offers no Ignore: the dialog is shown.
    ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("Received CRC does not match !"));
    // A CRC failure on all five tries cannot be ignored even with the option set, so the dialog is
    // shown and the write fails.
    Drive().InjectFaults(std::vector<Fault>(5, Fault{FaultKind::CorruptCrc}));
    EXPECT_FALSE(WriteRegister(1, 0x0400, 1));
}

TEST_F(LinkTest, ClosedPortShowsTheOfflineBoxAndSendsNothing) {
    // With the port closed, each request shows the offline box and sends nothing;
    // SendFailedOffline is 1 after the first refusal.
    CloseLinkPort();
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Communication status: OFFLINE, please select communication setup!"));
    ui.Expect(QStringLiteral("Communication status: OFFLINE, please select communication setup!"));
    uint16_t value = 3;
    EXPECT_FALSE(ReadRegisterQuiet(1, RegStatus, value));
    // The refused read still clears value, from 3 to 0.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Link.SendFailedOffline, 1);
    int shown = 0;
    // The hook counts how often the refused write opens the communication setup; it is cleared
    // afterwards so that no later test calls this lambda once its captured counter is gone.
    SetCommSetupHook([&] { ++shown; });
    EXPECT_FALSE(WriteRegister(1, 0x0400, 1));
    SetCommSetupHook({});
    EXPECT_EQ(shown, 1);
    // Neither refusal reached the drive or the communication error dialog.
    EXPECT_EQ(Drive().RequestCount(), 0);
    EXPECT_TRUE(ui.CommErrors().isEmpty());
}

TEST_F(LinkTest, DriveFollowsTheCommandRegister) {
    ScriptedUi ui;
    uint16_t status = 0;
    // The simulated drive's status follows the command register: drive mode followed by the run
    // and reverse bits reads back as running in reverse.
    ASSERT_TRUE(WriteRegisterQuiet(2, RegCommand, CommandDriveMode));
    ASSERT_TRUE(WriteRegisterQuiet(2, RegCommand, CommandRunBit | CommandReverseBit));
    ASSERT_TRUE(ReadRegister(2, RegStatus, status));
    EXPECT_TRUE(StatusRunningReverse(status));
    EXPECT_TRUE(StatusDriveMode(status));
    // Clearing the command and then selecting program mode stops the drive and sets the
    // program-mode status.
    ASSERT_TRUE(WriteRegisterQuiet(2, RegCommand, 0));
    ASSERT_TRUE(WriteRegisterQuiet(2, RegCommand, CommandProgramMode));
    ASSERT_TRUE(ReadRegister(2, RegStatus, status));
    EXPECT_FALSE(StatusRunning(status));
    EXPECT_TRUE(StatusProgramMode(status));
    // Writes to RegEnter are counted per station, so station 1's count stays 0.
    ASSERT_TRUE(WriteRegisterQuiet(2, RegEnter, 0));
    EXPECT_EQ(Drive().EnterCount(2), 1);
    EXPECT_EQ(Drive().EnterCount(1), 0);
    // Parameter registers by the group rule, one image per station.
    ASSERT_TRUE(WriteRegister(1, ParameterRegister('B', 14), 250));
    ASSERT_TRUE(ReadRegister(1, RegPidProportionalGain, status));
    EXPECT_EQ(status, 250);
    ASSERT_TRUE(ReadRegister(2, RegPidProportionalGain, status));
    EXPECT_EQ(status, 0);
}
