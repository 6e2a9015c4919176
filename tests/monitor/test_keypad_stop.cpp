// A STOP never waits behind a box: the keypad's timer runs while the box about DRIVE mode is
// open, a key's question never holds a tick half done, a polling window that does not hand the
// line over does not hold the STOP back, and serial control ON/OFF shows nothing modal in a tick.
// The drive's own record of what it received decides, never the clock.
#include "link/comm_messages.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/state.h"
#include "model/ticks.h"
#include "monitor/keypad.h"
#include "monitor/keypad_fixture.h"
#include "monitor/keypad_messages.h"
#include "monitor/status_fault.h"
#include "monitor/status_messages.h"
#include "shell/shell_hooks.h"
#include "support/scripted_ui.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace voradi;
using namespace voradi::test;

namespace {

class KeypadStopTest : public KeypadTest {
protected:
    // Shown online with serial control, the drive started, the DRIVE-mode write unanswered on
    // every try from now on; the keypad's own timer drives its ticks.
    void RunningDriveThatLosesDriveModeReplies() {
        ShowOnline(true);
        keypad->RunKey();
        keypad->Timer1Timer();
        keypad->Timer1Timer();
        ASSERT_TRUE(StatusRunning(Drive().Register(1, RegStatus)));
        EventLog::Instance().Clear();
        Drive().SetWriteUnanswered(1, RegCommand, CommandDriveMode, true);
        keypad->SetTimerDrivesTicks(true);
    }
    // Waits in the event loop until done, or a generous while has passed.
    static bool WaitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        WaitUntil([&] { return done() || clock.elapsed() > 20000; });
        return done();
    }
    int DriveModeWrites() const {
        int n = 0;
        for (const SimRequest& r : link->Drive().Requests())
            n += r.function == 6 && r.reg == RegCommand && r.value == CommandDriveMode;
        return n;
    }
    bool Stopped() { return !StatusRunning(Drive().Register(1, RegStatus)); }
    // A new keypad on a new line, the drive as at the start (for the next row of a table).
    void FreshLine() {
        keypad.reset();
        link.reset();
        ResetLineSharing();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2});
        Link.IsOnline = 1;
        Drive().SetRegister(1, RegCommSelection, kLocal);
        keypad = std::make_unique<Keypad>();
        keypad->SetTimerDrivesTicks(false);
        EventLog::Instance().Clear();
    }
    // The line answers again: returns once the drive has its STOP, with the keypad's status reads
    // (its ticks) from here to the STOP's write in ticksToStop.
    bool LineAnswersAgain(int& ticksToStop) {
        const int from = Drive().RequestCount();
        Drive().SetWriteUnanswered(1, RegCommand, CommandDriveMode, false);
        if (!WaitFor([&] { return Stopped(); })) return false;
        const std::vector<SimRequest> requests = Drive().Requests();
        ticksToStop = 0;
        for (std::size_t i = static_cast<std::size_t>(from); i < requests.size(); ++i) {
            const SimRequest& r = requests[i];
            if (r.function == 3 && r.reg == RegStatus && r.value == 1) ++ticksToStop;
            if (r.function == 6 && r.reg == RegCommand && r.value == 0) break;
        }
        return true;
    }
};

} // namespace

TEST_F(KeypadStopTest, TheDriveModeBoxDoesNotStopTheTimer) {
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::DriveModeNeeded));
    RunningDriveThatLosesDriveModeReplies();
    keypad->StopKey();
    // The box is shown without waiting for its OK, and stays open: the ticks go on sending the
    // STOP (five tries each).
    ASSERT_TRUE(WaitFor([&] { return DriveModeWrites() >= 15; }));
    EXPECT_EQ(ui.Notices(), QStringList{QLatin1String(msg::DriveModeNeeded)}); // once
    EXPECT_EQ(keypad->Requests().StopRequest, 1);
    EXPECT_EQ(keypad->Display().notice, Logged(msg::LogStopFailed));
    int ticks = 0;
    ASSERT_TRUE(LineAnswersAgain(ticks));
    EXPECT_LE(ticks, 2);
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogStopFailed), Logged(msg::LogStop)}));
    EXPECT_EQ(ui.Notices().size(), 1);
}

TEST_F(KeypadStopTest, AKeysQuestionNeverHoldsATickWithAPendingStop) {
    ScriptedUi ui;
    Options.ConfirmReset = 1;
    ui.Expect(QLatin1String(msg::DriveModeNeeded));
    ui.Expect(QLatin1String(msg::ConfirmResetCommand), Answer::Abort);
    bool questionInsideATick = true;
    bool stoppedWhileOpen = false;
    int ticks = 0;
    ui.WhileBoxOpen([&](const QString&) {
        // The user leaves the question open: the STOP still goes out.
        questionInsideATick = KeypadTickInProgress();
        const int tried = DriveModeWrites();
        if (!WaitFor([&] { return DriveModeWrites() >= tried + 10; })) return;
        stoppedWhileOpen = LineAnswersAgain(ticks);
    });
    RunningDriveThatLosesDriveModeReplies();
    keypad->StopKey();
    // RESET pressed while a tick waits for a reply to the STOP's DRIVE-mode write.
    bool pressed = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (pressed || !KeypadTickInProgress() || !RequestInProgress() || DriveModeWrites() == 0) return;
        pressed = true;
        keypad->ResetKey();
    });
    watch.start();
    ASSERT_TRUE(WaitFor([&] { return ui.ShownTexts().size() == 2; }));
    watch.stop();
    EXPECT_FALSE(questionInsideATick);
    EXPECT_TRUE(stoppedWhileOpen);
    EXPECT_LE(ticks, 2);
    EXPECT_EQ(keypad->Requests().ResetRequest, 0); // aborted
}

TEST_F(KeypadStopTest, APendingStopDoesNotWaitForAPollerThatHoldsTheToken) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->RunKey();
    keypad->Timer1Timer();
    keypad->Timer1Timer();
    PollingStarts(Poller::Status);
    keypad->Timer1Timer(); // the keypad's turn; then the poller's, and it does not hand back
    ASSERT_EQ(Link.LinkToken, 1);
    Drive().ClearRequests();
    keypad->Timer1Timer();
    EXPECT_EQ(Drive().RequestCount(), 0); // nothing pending: the keypad waits for its turn
    keypad->StopKey();
    keypad->Timer1Timer();
    EXPECT_FALSE(StatusRunning(Drive().Register(1, RegStatus)));
    EXPECT_EQ(Link.LinkToken, 1); // the poller's turn is left as it was
    EXPECT_EQ(LogTexts().last(), Logged(msg::LogStop));
}

TEST_F(KeypadStopTest, SerialControlShowsNothingModalInATick) {
    ScriptedUi ui;
    ShowOnline(false);
    // ON, the status read before PROGRAM mode unanswered: no communication error dialog (the
    // scripted interface fails on one), the notice line and the log say it.
    std::vector<Fault> faults = {Fault{FaultKind::Drop, -1}};
    faults.insert(faults.end(), 5, Fault{FaultKind::Drop, 0});
    Drive().InjectFaults(faults);
    keypad->SerialOnClick();
    keypad->Timer1Timer();
    EXPECT_EQ(keypad->Display().notice, Logged(msg::LogSerialOnFailed));
    EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
    EXPECT_TRUE(ui.CommErrors().isEmpty());
    // ON with the drive running: the box does not wait for its OK.
    Drive().SetRegister(1, RegStatus, StatusReadyBit | StatusRunningBit | StatusDriveModeBit);
    ui.Expect(QLatin1String(msg::kStopDriveFirst));
    keypad->SerialOnClick();
    keypad->Timer1Timer();
    EXPECT_EQ(ui.Notices(), QStringList{QLatin1String(msg::kStopDriveFirst)});
    EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
}

TEST_F(KeypadStopTest, APollersFailedReadShowsNoDialogThatHoldsThePendingStop) {
    // A network of stations 1 and 2; the keypad runs the drive at 1, the status window polls 2,
    // which has gone silent.
    ScriptedUi ui;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Folders.DataFolder = folder.path();
    Comm.ConnectionType = 1;
    Comm.StationAddress = 1;
    Link.NetworkScanned = 1;
    Link.NetworkNodes[0].Present = 1;
    Link.NetworkNodes[1].Present = 1;
    StatusDiagnostics status;
    status.FormCreate();
    status.FormShow();
    status.NodeSelected(1);
    status.ContinuousScan = false;
    ui.Expect(QLatin1String(msg::DriveModeNeeded));
    RunningDriveThatLosesDriveModeReplies(); // the keypad's timer runs from here on
    keypad->StopKey();
    ASSERT_TRUE(WaitFor([&] { return DriveModeWrites() >= 5; }));
    ASSERT_EQ(keypad->PendingStopStations(), std::vector<uint8_t>{1});
    Drive().RemoveStation(2);

    // The status window's read fails: no communication error dialog (the scripted interface
    // fails the test on one); its own box comes once the line is free, and the STOP goes out
    // while that box is open.
    ui.Expect(QLatin1String(msg::StatusCommFailed));
    bool stoppedWhileOpen = false;
    int ticks = 0;
    ui.WhileBoxOpen([&](const QString& text) {
        if (text == QLatin1String(msg::StatusCommFailed)) stoppedWhileOpen = LineAnswersAgain(ticks);
    });
    status.StartStatClick();
    ui.VerifyAllShown();
    EXPECT_TRUE(ui.CommErrors().isEmpty());
    EXPECT_TRUE(stoppedWhileOpen);
    EXPECT_LE(ticks, 2);
    EXPECT_TRUE(LogTexts().contains(
        QString::fromLatin1(msg::LogPollerReadFailed).arg(2).arg(QStringLiteral("0020"))));
    EXPECT_TRUE(LogTexts().contains(Logged(msg::LogStop)));
    Comm.ConnectionType = 0;
}

TEST_F(KeypadStopTest, APendingStopGoesOutBeforeAScanOrTheScanWaits) {
    for (bool lineAnswers : {true, false}) {
        SCOPED_TRACE(lineAnswers ? "sent before the scan" : "scan refused");
        ScriptedUi ui;
        Comm.ConnectionType = 1;
        Link.NetworkScanned = 1;
        Link.NetworkNodes[0].Present = 1;
        bool stoppedBeforeScan = false;
        int scans = 0;
        Hooks().scanNetwork = [&] {
            ++scans;
            stoppedBeforeScan = Stopped();
        };
        ui.Expect(QLatin1String(msg::DriveModeNeeded));
        ShowOnline(true);
        keypad->RunKey();
        keypad->Timer1Timer();
        keypad->Timer1Timer();
        ASSERT_FALSE(Stopped());
        Drive().SetWriteUnanswered(1, RegCommand, CommandDriveMode, true);
        keypad->StopKey();
        keypad->Timer1Timer();
        ASSERT_EQ(keypad->Requests().StopRequest, 1);
        Drive().SetWriteUnanswered(1, RegCommand, CommandDriveMode, !lineAnswers);
        const QString refused = QString::fromLatin1(msg::ScanRefusedStopPending).arg(1);
        if (!lineAnswers) ui.Expect(refused);
        keypad->ScanNetworkClick();
        ui.VerifyAllShown();
        EXPECT_EQ(scans, lineAnswers ? 1 : 0);
        EXPECT_EQ(stoppedBeforeScan, lineAnswers);
        EXPECT_EQ(keypad->Requests().StopRequest, lineAnswers ? 0 : 1);
        EXPECT_EQ(keypad->Timer1Enabled(), true);
        if (!lineAnswers) EXPECT_TRUE(LogTexts().contains(refused));
        Hooks().scanNetwork = nullptr;
        Comm.ConnectionType = 0;
        Drive().SetWriteUnanswered(1, RegCommand, CommandDriveMode, false);
        FreshLine();
    }
}
