// The keypad's serial control on a network of two drives, and commands that must not get lost:
// each station gets its own Sn-08 back, a running drive is never switched to PROGRAM mode
// unasked, a failed STOP/RUN/RESET stays pending until it gets through, and a lost port names the
// stations left under serial control.
#include "link/comm_messages.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "monitor/keypad.h"
#include "monitor/keypad_fixture.h"
#include "monitor/keypad_messages.h"
#include "support/scripted_ui.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace voradi;
using namespace voradi::test;

namespace {

class KeypadSerialTest : public KeypadTest {
protected:
    // A new keypad on drives that stand still with their own settings (for each row of a table).
    void FreshKeypad() {
        // A new line as well: unanswered tries of an earlier row make the link wait longer for
        // the drive (it takes them for a late drive).
        keypad.reset();
        link.reset();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2});
        Link.IsOnline = 1;
        ResetLineSharing();
        for (uint8_t station : {1, 2}) {
            Drive().SetRegister(station, RegStatus, StatusReadyBit);
            Drive().SetRegister(station, RegCommSelection, station == 1 ? kLocal : kLocal2);
        }
        keypad = std::make_unique<Keypad>();
        keypad->SetTimerDrivesTicks(false);
    }
    // Shown online on a scanned network of stations 1 and 2, station 1 selected, after one tick.
    void ShowOnNetwork() {
        Comm.ConnectionType = 1;
        Comm.StationAddress = 1;
        Link.NetworkScanned = 1;
        Link.NetworkNodes[0].Present = 1;
        Link.NetworkNodes[1].Present = 1;
        keypad->FormShow();
        keypad->Timer1Timer();
        ASSERT_EQ(keypad->Display().nodeItems, (QStringList{"Node 01", "Node 02"}));
    }
    void SelectStation(int station) {
        keypad->NodeChanged(station - 1);
        ASSERT_EQ(Comm.StationAddress, station);
        keypad->Timer1Timer();
    }
    // ON, then the STOP it queues.
    void TakeSerialControl() {
        keypad->SerialOnClick();
        keypad->Timer1Timer();
        keypad->Timer1Timer();
        ASSERT_TRUE(keypad->Display().CSEQ);
    }
    void StartTheDrive() {
        keypad->RunKey();
        keypad->Timer1Timer();
        keypad->Timer1Timer();
        ASSERT_EQ(keypad->DriveRunning, 1);
    }
    QStringList WritesTo(uint8_t station) const {
        QStringList out;
        for (const SimRequest& r : link->Drive().Requests())
            if (r.function == 6 && r.station == station) out << QStringLiteral("%1=%2").arg(r.reg).arg(r.value);
        return out;
    }
    static std::vector<Fault> FailAt(int request) {
        std::vector<Fault> faults(static_cast<std::size_t>(request), Fault{FaultKind::Drop, -1});
        faults.insert(faults.end(), 5, Fault{FaultKind::Drop, 0}); // every try of that request
        return faults;
    }
    static QString RegisterWrite(uint16_t reg, uint16_t value) { return QStringLiteral("%1=%2").arg(reg).arg(value); }
};

} // namespace

TEST_F(KeypadSerialTest, EachStationGetsItsOwnSettingBackWhateverNodeIsSelected) {
    struct Row {
        const char* name;
        std::vector<int> onAt;
        int endAt;
        bool withOff; // else closing
    };
    const Row rows[] = {
        {"ON at 1, OFF at node 2", {1}, 2, true},
        {"ON at 1, closed at node 2", {1}, 2, false},
        {"ON at 1 and 2, OFF at node 1", {1, 2}, 1, true},
        {"ON at 2 and 1, closed at node 2", {2, 1}, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui;
        FreshKeypad();
        ShowOnNetwork();
        Drive().ClearRequests();
        for (int station : row.onAt) {
            SelectStation(station);
            TakeSerialControl();
        }
        SelectStation(row.endAt);
        if (row.endAt != row.onAt.front()) {
            EXPECT_TRUE(keypad->Display().offEnabled); // OFF gives back the other station too
        }
        EventLog::Instance().Clear();
        if (row.withOff) {
            keypad->SerialOffClick();
            keypad->Timer1Timer();
        } else {
            EXPECT_TRUE(keypad->FormCloseQuery());
            keypad->FormClose();
        }
        EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
        EXPECT_EQ(Drive().Register(2, RegCommSelection), kLocal2);
        EXPECT_TRUE(keypad->SavedCommSelection.empty());
        EXPECT_EQ(Comm.StationAddress, row.endAt);
        QStringList offLines;
        for (int station : {1, 2})
            if (std::find(row.onAt.begin(), row.onAt.end(), station) != row.onAt.end())
                offLines << Logged(msg::LogSerialOff, station);
        EXPECT_EQ(LogTexts().filter(QStringLiteral("Serial control turned OFF")), offLines);
        if (row.onAt.size() == 1) EXPECT_EQ(WritesTo(2), QStringList{}); // never written
    }
}

TEST_F(KeypadSerialTest, ARunningDriveLeavesSerialControlOnlyWhenTheUserSaysSo) {
    struct Row {
        const char* name;
        std::function<bool(Keypad&)> end; // false: the keypad stays open
        const char* box;
        Answer answer;
        bool closes;
        bool givenBack;
    };
    const QString asked = QString::fromLatin1(msg::CloseWhileRunning).arg(1);
    const Row rows[] = {
        {"close, Cancel", [](Keypad& k) { return k.FormCloseQuery(); }, "asked", Answer::Cancel, false, false},
        {"close, keep serial control", [](Keypad& k) { return k.FormCloseQuery(); }, "asked", Answer::No, true,
         false},
        {"close, stop and give back", [](Keypad& k) { return k.FormCloseQuery(); }, "asked", Answer::Yes, true,
         true},
        {"close with nobody to ask", [](Keypad& k) { return k.FormCloseQuery(false); }, nullptr, Answer::Ok, true,
         true},
        {"OFF", [](Keypad& k) { k.SerialOffClick(); k.Timer1Timer(); return true; }, msg::kStopDriveFirst,
         Answer::Ok, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui;
        FreshKeypad();
        ShowOnline(false);
        TakeSerialControl();
        StartTheDrive();
        Drive().ClearRequests();
        EventLog::Instance().Clear();
        if (row.box) ui.Expect(row.box == std::string("asked") ? asked : QLatin1String(row.box), row.answer);
        EXPECT_EQ(row.end(*keypad), row.closes);
        ui.VerifyAllShown();
        const QStringList writes = Writes();
        if (row.givenBack) {
            EXPECT_EQ(writes, (QStringList{RegisterWrite(RegCommand, CommandDriveMode), RegisterWrite(RegCommand, 0),
                                           RegisterWrite(RegCommand, CommandProgramMode),
                                           RegisterWrite(RegCommSelection, kLocal)}));
            EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
            EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogStop), Logged(msg::LogSerialOff)}));
            EXPECT_TRUE(keypad->SavedCommSelection.empty());
        } else {
            EXPECT_EQ(writes, QStringList{}); // above all no PROGRAM mode
            EXPECT_EQ(Drive().OperationCommand(1), CommandRunBit);
            EXPECT_EQ(keypad->SavedCommSelection.count(1), 1u);
        }
        if (row.answer == Answer::No) EXPECT_EQ(LogTexts(), QStringList{Logged(msg::LogSerialKept)});
        if (!row.closes) {
            EXPECT_EQ(Link.KeypadOpen, 1);
            EXPECT_TRUE(keypad->Timer1Enabled());
            EXPECT_EQ(keypad->KeypadExiting, 0);
        }
    }
}

// The drive takes the write but its reply is lost: the setting before it is still given back.
TEST_F(KeypadSerialTest, SerialOnWhoseReplyIsLostIsStillGivenBack) {
    for (bool withOff : {true, false}) {
        SCOPED_TRACE(withOff ? "OFF" : "closing");
        ScriptedUi ui;
        FreshKeypad();
        ShowOnline(false);
        keypad->SerialOnClick();
        // status, status (stopped?), PROGRAM mode, Sn-08 read, then the Sn-08 write unanswered
        Drive().InjectFaults(FailAt(4));
        keypad->Timer1Timer();
        EXPECT_EQ(Drive().Register(1, RegCommSelection), kSerial);
        EXPECT_EQ(LogTexts(), QStringList{Logged(msg::LogSerialOnFailed)});
        keypad->Timer1Timer();
        EXPECT_TRUE(keypad->Display().CSEQ);
        EXPECT_TRUE(keypad->Display().offEnabled);
        if (withOff) {
            keypad->SerialOffClick();
            keypad->Timer1Timer();
        } else {
            EXPECT_TRUE(keypad->FormCloseQuery());
        }
        EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
        EXPECT_EQ(LogTexts().last(), Logged(msg::LogSerialOff));
    }
}

TEST_F(KeypadSerialTest, FailedStopRunResetStaysPendingUntilItGetsThrough) {
    struct Row {
        const char* name;
        std::function<void(Keypad&)> press;
        std::function<uint8_t(const KeypadRequests&)> pending;
        int failingRequest; // counted from the tick's status read (0)
        const char* failed;
        const char* done;
    };
    auto stop = [](Keypad& k) { k.StopKey(); };
    auto run = [](Keypad& k) { k.RunKey(); };
    auto reset = [](Keypad& k) { k.ResetKey(); };
    auto stopPending = [](const KeypadRequests& r) { return r.StopRequest; };
    auto runPending = [](const KeypadRequests& r) { return r.RunRequest; };
    auto resetPending = [](const KeypadRequests& r) { return r.ResetRequest; };
    const Row rows[] = {
        {"STOP, DRIVE mode unanswered", stop, stopPending, 1, msg::LogStopFailed, msg::LogStop},
        {"STOP, command write unanswered", stop, stopPending, 3, msg::LogStopFailed, msg::LogStop},
        {"RUN, DRIVE mode unanswered", run, runPending, 1, msg::LogRunFailed, msg::LogRun},
        {"RUN, command read unanswered", run, runPending, 2, msg::LogRunFailed, msg::LogRun},
        {"RESET, DRIVE mode unanswered", reset, resetPending, 1, msg::LogResetFailed, msg::LogReset},
        {"RESET, command write unanswered", reset, resetPending, 2, msg::LogResetFailed, msg::LogReset},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui;
        FreshKeypad();
        ShowOnline(true);
        row.press(*keypad);
        const bool driveMode = row.failingRequest == 1;
        // The way to DRIVE mode is shown once; the command stays pending all the same.
        if (driveMode) ui.Expect(QLatin1String(msg::DriveModeNeeded));
        // The first row fails twice: logged and shown once (each failure makes the link wait longer
        // for its next reply, so the other rows fail once).
        const int failures = &row == &rows[0] ? 2 : 1;
        for (int tick = 0; tick < failures; ++tick) {
            Drive().InjectFaults(FailAt(row.failingRequest));
            keypad->Timer1Timer();
            EXPECT_EQ(row.pending(keypad->Requests()), 1);
            EXPECT_EQ(keypad->Display().notice, Logged(row.failed));
            EXPECT_EQ(LogTexts(), QStringList{Logged(row.failed)});
            EXPECT_EQ(keypad->Display().pressedKey, KeypadKey::None);
        }
        ui.VerifyAllShown();
        Drive().ClearRequests();
        keypad->Timer1Timer();
        EXPECT_EQ(row.pending(keypad->Requests()), 0);
        EXPECT_TRUE(keypad->Display().notice.isEmpty());
        EXPECT_EQ(LogTexts(), (QStringList{Logged(row.failed), Logged(row.done)}));
        ASSERT_FALSE(Writes().isEmpty());
        EXPECT_EQ(Writes().first(), RegisterWrite(RegCommand, CommandDriveMode));
    }
}

TEST_F(KeypadSerialTest, AnotherKeyEndsTheRetriesOfResetButAPendingStopGoesFirst) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->ResetKey();
    Drive().InjectFaults(FailAt(2));
    keypad->Timer1Timer();
    ASSERT_EQ(keypad->Requests().ResetRequest, 1);
    keypad->DirectionKey(); // the user moves on: the RESET is no longer sent
    EXPECT_EQ(keypad->Requests().ResetRequest, 0);
    EXPECT_TRUE(keypad->Display().notice.isEmpty());
    keypad->Timer1Timer();
    keypad->Timer1Timer();
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogResetFailed), Logged(msg::LogReverse)}));

    EventLog::Instance().Clear();
    keypad->StopKey();
    Drive().InjectFaults(FailAt(1));
    ui.Expect(QLatin1String(msg::DriveModeNeeded));
    keypad->Timer1Timer();
    keypad->ResetKey(); // a STOP still pending is not given up for it, and goes first
    EXPECT_EQ(keypad->Requests().StopRequest, 1);
    keypad->Timer1Timer();
    keypad->Timer1Timer();
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogStopFailed), Logged(msg::LogStop), Logged(msg::LogReset)}));
}

TEST_F(KeypadSerialTest, ClosingSendsAPendingStopOrSaysItDidNotGetThrough) {
    for (bool lineAnswers : {true, false}) {
        SCOPED_TRACE(lineAnswers ? "sent at the close" : "not sent");
        ScriptedUi ui;
        FreshKeypad();
        ShowOnline(true);
        StartTheDrive();
        keypad->StopKey();
        Drive().InjectFaults(FailAt(1)); // the tick's DRIVE mode write
        ui.Expect(QLatin1String(msg::DriveModeNeeded));
        keypad->Timer1Timer();
        ASSERT_EQ(keypad->Requests().StopRequest, 1);
        if (!lineAnswers) {
            Drive().InjectFaults(FailAt(0));
            ui.Expect(QString::fromLatin1(msg::StopNotSentOnClose).arg(1));
        }
        EXPECT_TRUE(keypad->FormCloseQuery());
        ui.VerifyAllShown();
        EXPECT_EQ(StatusRunning(Drive().Register(1, RegStatus)), !lineAnswers);
        EXPECT_EQ(LogTexts().last(), Logged(lineAnswers ? msg::LogStop : msg::LogStopFailed));
    }
}

TEST_F(KeypadSerialTest, ALostPortNamesTheStationsLeftUnderSerialControl) {
    ScriptedUi ui;
    ShowOnNetwork();
    TakeSerialControl();
    SelectStation(2);
    TakeSerialControl();
    InstallKeypadLinkHooks(keypad.get());
    keypad->StopKey(); // not sent yet when the port goes
    ui.Expect(QStringLiteral("The communication port *"));
    Drive().CloseLine();
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(3000);
    WaitUntil([&] { return !ui.Shown().empty() || !limit.isActive(); });
    InstallKeypadLinkHooks(nullptr);
    ui.VerifyAllShown();
    ASSERT_EQ(ui.Shown().size(), 1u);
    const QString note = QString::fromLatin1(msg::LostWithSerialControl).arg(QStringLiteral("1, 2"));
    EXPECT_TRUE(ui.Shown()[0].text.endsWith(note)) << qPrintable(ui.Shown()[0].text);
    EXPECT_TRUE(LogTexts().contains(note.trimmed()));
    EXPECT_EQ(keypad->StationsUnderSerialControl(), (QList<int>{1, 2}));
    // The keypad stays open: its ticks send nothing (no offline box each time), the STOP waits.
    keypad->Timer1Timer();
    keypad->Timer1Timer();
    EXPECT_TRUE(keypad->Display().commLost);
    EXPECT_EQ(keypad->Requests().StopRequest, 1);
    EXPECT_EQ(keypad->Display().notice, Logged(msg::LogStopFailed, 2));
    EXPECT_EQ(ui.Shown().size(), 1u);
    // The keypad closes and the program ends before the port is back: the user is told what
    // stays behind.
    ui.Expect(QString::fromLatin1(msg::StopNotSentOnClose).arg(2));
    keypad->FormCloseQuery();
    const QString left = QString::fromLatin1(msg::EndsUnderSerialControl).arg(QStringLiteral("1, 2"));
    ui.Expect(left);
    EXPECT_TRUE(keypad->ReleaseForProgramEnd(true));
    EXPECT_EQ(LogTexts().last(), left);
}

TEST_F(KeypadSerialTest, APendingStopGoesToItsOwnStationWhateverNodeIsSelected) {
    ScriptedUi ui;
    ShowOnNetwork();
    TakeSerialControl();
    StartTheDrive();
    keypad->StopKey();
    Drive().InjectFaults(FailAt(1)); // the DRIVE-mode write of the STOP at station 1
    ui.Expect(QLatin1String(msg::DriveModeNeeded));
    keypad->Timer1Timer();
    ASSERT_EQ(keypad->PendingStopStations(), std::vector<uint8_t>{1});
    Drive().ClearRequests();
    EventLog::Instance().Clear();

    // Node 2 selected: the STOP still goes to station 1, and is shown with its address while it
    // does not get through.
    Drive().InjectFaults(FailAt(0));
    SelectStation(2);
    EXPECT_EQ(keypad->PendingStopStations(), std::vector<uint8_t>{1});
    EXPECT_EQ(keypad->Display().notice, Logged(msg::LogStopFailed, 1));
    keypad->Timer1Timer();
    EXPECT_TRUE(keypad->PendingStopStations().empty());
    EXPECT_EQ(keypad->Requests().StopRequest, 0);
    EXPECT_FALSE(StatusRunning(Drive().Register(1, RegStatus)));
    EXPECT_EQ(LogTexts(), QStringList{Logged(msg::LogStop, 1)});
    keypad->Timer1Timer(); // station 2's own tick
    EXPECT_EQ(WritesTo(2), QStringList{});
    EXPECT_EQ(WritesTo(1).last(), RegisterWrite(RegCommand, 0));
}

TEST_F(KeypadSerialTest, OtherCommandsPendingWhenAnotherNodeIsSelectedAreDropped) {
    struct Row {
        const char* name;
        std::function<void(Keypad&)> press;
        bool failOnce; // tried once at station 1 without getting through, else not tried yet
        const char* dropped;
    };
    const Row rows[] = {
        {"RUN", [](Keypad& k) { k.RunKey(); }, true, msg::DroppedRun},
        {"RESET", [](Keypad& k) { k.ResetKey(); }, true, msg::DroppedReset},
        {"FWD/REV", [](Keypad& k) { k.DirectionKey(); }, false, msg::DroppedDirection},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui;
        FreshKeypad();
        ShowOnNetwork();
        TakeSerialControl();
        row.press(*keypad);
        if (row.failOnce) {
            Drive().InjectFaults(FailAt(1));
            ui.Expect(QLatin1String(msg::DriveModeNeeded));
            keypad->Timer1Timer();
        }
        Drive().ClearRequests();
        EventLog::Instance().Clear();
        SelectStation(2);
        keypad->Timer1Timer();
        const QString reason = QString::fromLatin1(msg::LogDroppedOnNodeChange).arg(QLatin1String(row.dropped)).arg(1);
        EXPECT_EQ(keypad->Display().notice, reason);
        EXPECT_EQ(LogTexts(), QStringList{reason});
        EXPECT_FALSE(keypad->Requests().Any());
        EXPECT_EQ(WritesTo(1), QStringList{});
        EXPECT_EQ(WritesTo(2), QStringList{});
        EXPECT_FALSE(StatusRunning(Drive().Register(1, RegStatus)));
    }
}
