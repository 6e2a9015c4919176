// The keypad against the simulated drive: key decisions, the one-request-per-tick order, the
// commands on the wire, serial control (Sn-08), the reference, failures and the display part.
#include "link/comm_messages.h"
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/state.h"
#include "monitor/keypad.h"
#include "monitor/keypad_fixture.h"
#include "monitor/keypad_messages.h"
#include "monitor/keypad_values.h"
#include "monitor/line_sharing.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <memory>

using namespace voradi;
using namespace voradi::test;

// --- keys ------------------------------------------------------------------------------------------

TEST_F(KeypadTest, KeyDecisionTable) {
    // Each key is tried in three situations. ControlOn means ShowOnline(true), which sets serial
    // sequence and reference; ControlOff means ShowOnline(false).
    enum State { Offline, ControlOff, ControlOn };
    struct Row {
        const char* key;
        std::function<void(Keypad&)> press;
        const char* offline;
        const char* controlOff;
        const char* question; // asked when the control is on (confirmation option set)
        // Picks the request field this key should set, so one loop can check every key against the
        // same three expectations.
        std::function<uint8_t(const KeypadRequests&)> flag;
    };
    // Each row gives the text expected per situation. The offline entry of the reference row is
    // null because the test expects no box for it.
    const std::vector<Row> rows = {
        {"RUN", [](Keypad& k) { k.RunKey(); }, msg::RunOnlyOnline, msg::ControlOnForRun, msg::ConfirmRunCommand,
         [](const KeypadRequests& r) { return r.RunRequest; }},
        {"STOP", [](Keypad& k) { k.StopKey(); }, msg::StopOnlyOnline, msg::ControlOnForRun,
         msg::ConfirmStopCommand, [](const KeypadRequests& r) { return r.StopRequest; }},
        {"FWD/REV", [](Keypad& k) { k.DirectionKey(); }, msg::DirectionOnlyOnline, msg::ControlOnForForward,
         msg::ConfirmReverseCommand, [](const KeypadRequests& r) { return r.DirectionRequest; }},
        {"RESET", [](Keypad& k) { k.ResetKey(); }, msg::ResetOnlyOnline, msg::ControlOnForReset,
         msg::ConfirmResetCommand, [](const KeypadRequests& r) { return r.ResetRequest; }},
        {"reference", [](Keypad& k) { k.ReferenceEdited(QStringLiteral("12.5")); k.ReferenceExit(); }, nullptr,
         msg::ControlOnForReference, msg::ConfirmReferenceCommand,
         [](const KeypadRequests& r) { return r.ReferenceRequest; }},
        {"knob", [](Keypad& k) { k.KnobPressed(); k.KnobMoved(50); k.KnobReleased(); }, msg::KnobOnlyOnline,
         msg::ControlOnForReference, msg::ConfirmReferenceCommand,
         [](const KeypadRequests& r) { return r.ReferenceRequest; }},
    };
    // All confirmation options are set, so in the ControlOn column every key asks its question.
    // The scripted answer is Yes, so a request must then be queued.
    Options.ConfirmRun = Options.ConfirmStop = Options.ConfirmReset = Options.ConfirmReference =
        Options.ConfirmDirection = 1;
    for (const Row& row : rows) {
        for (State state : {Offline, ControlOff, ControlOn}) {
            SCOPED_TRACE(std::string(row.key) + " in state " + std::to_string(state));
            ScriptedUi ui;
            // A fresh keypad and reset line sharing for every case keep requests and open state
            // from leaking into the next case.
            keypad = std::make_unique<Keypad>();
            keypad->SetTimerDrivesTicks(false);
            ResetLineSharing();
            // OfflineDemo lets FormShow open the keypad without the link. IsOnline is set back to
            // 1 afterwards, and the offline texts are still expected, so the keypad judges the
            // press by how it was shown.
            if (state == Offline) {
                Link.IsOnline = 0;
                Link.OfflineDemo = 1;
                keypad->FormShow();
                Link.IsOnline = 1;
            } else {
                Link.OfflineDemo = 0;
                ShowOnline(state == ControlOn);
            }
            // For example, RUN with control off expects ControlOnForRun, and RUN with control on
            // expects ConfirmRunCommand.
            const char* expected = state == Offline ? row.offline : state == ControlOff ? row.controlOff : row.question;
            // A null entry adds no expectation, so VerifyAllShown then also fails if a box appears
            // that nobody expected.
            if (expected) ui.Expect(QLatin1String(expected), Answer::Yes);
            row.press(*keypad);
            ui.VerifyAllShown();
            // Only the confirmed ControlOn case may queue the request; offline presses and
            // control-off presses leave it at 0.
            EXPECT_EQ(row.flag(keypad->Requests()), state == ControlOn ? 1 : 0);
            if (state == Offline) {
                // OfflineDemo is cleared so that the next case, shown online, takes the normal
                // path.
                Link.OfflineDemo = 0;
                EXPECT_EQ(Link.KeypadOpen, 0);
            }
        }
    }
}

// Answering Abort to the reset question must leave every request clear, just as a refused question
// would.
TEST_F(KeypadTest, AbortedQuestionAndRunningDriveQueueNothing) {
    ScriptedUi ui;
    ShowOnline(true);
    Options.ConfirmReset = 1;
    ui.Expect(QLatin1String(msg::ConfirmResetCommand), Answer::Abort);
    keypad->ResetKey();
    EXPECT_FALSE(keypad->Requests().Any());
    // RUN while the drive runs: nothing queued, nothing shown.
    Drive().SetRegister(1, RegStatus, StatusReadyBit | StatusRunningBit | StatusDriveModeBit);
    // This tick reads the status word, so DriveRunning becomes 1 before RUN is pressed and the RUN
    // key then queues nothing.
    keypad->Timer1Timer();
    ASSERT_EQ(keypad->DriveRunning, 1);
    keypad->RunKey();
    EXPECT_FALSE(keypad->Requests().Any());
    // Control off while running: the STOP text for either key.
    Drive().SetRegister(1, RegCommSelection, kLocal);
    // The tick reads Sn-08 back as kLocal, so the keypad now sees serial control off while the
    // drive still runs.
    keypad->Timer1Timer();
    ui.Expect(QLatin1String(msg::ControlOnForStop));
    keypad->RunKey();
    ui.Expect(QLatin1String(msg::ControlOnForStop));
    keypad->StopKey();
}

// --- commands on the wire -----------------------------------------------------------------------------

TEST_F(KeypadTest, OneRequestPerTickStopFirstAndStopCancelsAQueuedRun) {
    // STOP is pressed last but goes out first, while the RESET pressed first waits a tick.
    ScriptedUi ui;
    ShowOnline(true);
    keypad->ResetKey();
    keypad->RunKey();
    keypad->StopKey(); // the RUN not sent yet is cancelled
    EXPECT_EQ(keypad->Requests().RunRequest, 0);
    // The first tick sends only the STOP, because at most one request goes out per tick.
    keypad->Timer1Timer();
    EXPECT_EQ(LogTexts(), QStringList{Logged(msg::LogStop)});
    EXPECT_EQ(keypad->Requests().ResetRequest, 1);
    // The second tick sends the RESET that was still queued.
    keypad->Timer1Timer();
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogStop), Logged(msg::LogReset)}));
    EXPECT_FALSE(keypad->Requests().Any());
    // With nothing queued, a third tick neither writes nor logs.
    keypad->Timer1Timer();
    EXPECT_EQ(LogTexts().size(), 2);
    // Writes keeps only function 6 requests, so these are the four register-1 writes of the two
    // commands, in the order the ticks sent them.
    EXPECT_EQ(Writes(), (QStringList{"1=256", "1=0", "1=256", "1=8"}));
    // A STOP sets the RUN LED blink even though the drive was never reported running.
    EXPECT_EQ(keypad->RunLedBlink, 1);
}

TEST_F(KeypadTest, RunAfterReverseWritesExactlyOne) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->DirectionKey();
    keypad->Timer1Timer();
    // The reverse key writes the reverse bit alone and does not start the drive.
    EXPECT_EQ(Drive().OperationCommand(1), CommandReverseBit);
    EXPECT_EQ(keypad->DriveReverse, 1);
    EXPECT_TRUE(keypad->Display().REVLED);
    keypad->RunKey();
    keypad->Timer1Timer();
    // After RUN, the command register holds exactly the run bit, as the test name says.
    EXPECT_EQ(Drive().OperationCommand(1), CommandRunBit);
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogReverse), Logged(msg::LogRun)}));
    keypad->Timer1Timer(); // the status word of this tick shows the drive running
    EXPECT_EQ(keypad->DriveRunning, 1);
    EXPECT_TRUE(keypad->Display().FWDLED);
    // The drive runs: STOP clears only the run bit and the RUN LED blinks until the drive stops.
    keypad->DirectionKey();
    keypad->Timer1Timer();
    keypad->StopKey();
    Drive().ClearRequests();
    keypad->Timer1Timer();
    // ClearRequests ran after the direction tick, so only the STOP tick's two writes to register 1
    // are counted here.
    EXPECT_EQ(Writes(), (QStringList{"1=256", "1=2"}));
    EXPECT_EQ(LogTexts().last(), Logged(msg::LogStop));
}

TEST_F(KeypadTest, RunLedBlinksAfterStopWhileTheDriveStillRuns) {
    ScriptedUi ui;
    ShowOnline(true);
    // STOP while the drive is stopped still arms the blink; the next tick's status word decides
    // whether the LED blinks.
    keypad->StopKey();
    keypad->Timer1Timer();
    ASSERT_EQ(keypad->RunLedBlink, 1);
    // The drive is still ramping down: status reports running.
    Drive().SetRegister(1, RegStatus, StatusReadyBit | StatusRunningBit | StatusDriveModeBit);
    QList<bool> lit;
    for (int i = 0; i < 4; ++i) {
        keypad->Timer1Timer();
        lit << keypad->Display().RUNLED;
    }
    // While the status word keeps reporting running after STOP, the RUN LED alternates on and off
    // once per tick.
    EXPECT_EQ(lit, (QList<bool>{true, false, true, false}));
}

TEST_F(KeypadTest, FailedRunIsNotSentAgainAfterAStop) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->RunKey();
    // Two drops of kind -1 are followed by five of kind 0, enough to make the RUN tick fail.
    std::vector<Fault> faults = {{FaultKind::Drop, -1}, {FaultKind::Drop, -1}};
    faults.insert(faults.end(), 5, Fault{FaultKind::Drop, 0});
    Drive().InjectFaults(faults);
    keypad->Timer1Timer();
    // A failed send keeps the RUN queued instead of dropping it.
    EXPECT_EQ(keypad->Requests().RunRequest, 1);
    // STOP cancels the queued RUN, so the two ticks send only the STOP.
    keypad->StopKey();
    keypad->Timer1Timer();
    keypad->Timer1Timer();
    // A command word of 0 shows the failed RUN never reached the drive later on.
    EXPECT_EQ(Drive().OperationCommand(1), 0);
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogRunFailed), Logged(msg::LogStop)}));
}

TEST_F(KeypadTest, RefusedDriveModeShowsTheMessageOnceAndKeepsTheCommand) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->ResetKey();
    // Writes to the command register answer with exception code 4 from now on.
    Drive().SetWriteException(1, RegCommand, 4);
    ui.Expect(QLatin1String(msg::DriveModeNeeded));
    keypad->Timer1Timer();
    // The second refusal must not open a second box; the message appears once for the repeated
    // failure.
    keypad->Timer1Timer(); // refused again: no second box
    ui.VerifyAllShown();
    // The RESET survives both refusals, and the pressed-key display is released.
    EXPECT_EQ(keypad->Requests().ResetRequest, 1);
    EXPECT_EQ(keypad->Display().pressedKey, KeypadKey::None);
    // Code 0 clears the exception, so the next tick's RESET goes through and empties the queue.
    Drive().SetWriteException(1, RegCommand, 0);
    keypad->Timer1Timer();
    EXPECT_FALSE(keypad->Requests().Any());
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogResetFailed), Logged(msg::LogReset)}));
}

TEST_F(KeypadTest, LostLinkKeepsTheRequestAndBlinksTheWarning) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->ResetKey();
    // Dropping five replies makes this tick's RESET fail as a lost link.
    Drive().DropReplies(5);
    keypad->Timer1Timer();
    EXPECT_TRUE(keypad->Display().commLost);
    EXPECT_EQ(keypad->Requests().ResetRequest, 1);
    // The failure text appears as the notice, and the request stays queued for the next tick.
    EXPECT_EQ(keypad->Display().notice, Logged(msg::LogResetFailed));
    EXPECT_TRUE(keypad->Timer1Enabled()); // the next tick tries again
    // Replies flow again, so the retry succeeds and clears both the lost-link flag and the notice.
    keypad->Timer1Timer();
    EXPECT_FALSE(keypad->Display().commLost);
    EXPECT_TRUE(keypad->Display().notice.isEmpty());
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogResetFailed), Logged(msg::LogReset)}));
}

// --- serial control --------------------------------------------------------------------------------

TEST_F(KeypadTest, SerialOnChangesOnlyTheControlBitsAndQueuesAStop) {
    ScriptedUi ui;
    ShowOnline(false);
    EXPECT_TRUE(keypad->Display().onEnabled);
    // Switching serial control on with the control off is a click that takes effect on the next
    // tick.
    keypad->SerialOnClick();
    keypad->Timer1Timer();
    // Only the control bits change: kLocal (7) becomes kSerial (4).
    EXPECT_EQ(Drive().Register(1, RegCommSelection), kSerial);
    // Turning serial control on also queues a STOP for the following tick.
    EXPECT_EQ(keypad->Requests().StopRequest, 1);
    EXPECT_TRUE(keypad->Display().CSEQ);
    EXPECT_TRUE(keypad->Display().offEnabled);
    keypad->Timer1Timer(); // the STOP puts the drive back into DRIVE mode
    EXPECT_TRUE(StatusDriveMode(Drive().Register(1, RegStatus)));
    EXPECT_EQ(LogTexts(), (QStringList{Logged(msg::LogSerialOn), Logged(msg::LogStop)}));
    // Switching off restores the Sn-08 value saved when serial control was switched on.
    keypad->SerialOffClick();
    keypad->Timer1Timer();
    EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
    EXPECT_FALSE(keypad->Display().CSEQ);
    // After the restore, the saved Sn-08 value is expected to be empty again.
    EXPECT_FALSE(!keypad->SavedCommSelection.empty());
}

TEST_F(KeypadTest, SerialOffWithoutOnSetsOnlyTheControlBits) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->SerialOffClick();
    keypad->Timer1Timer();
    // With no saved value, off just sets bits 0 and 1 on the read value: kSerial | 0x0003 is
    // 0x0007, the same as kLocal.
    EXPECT_EQ(Drive().Register(1, RegCommSelection), kSerial | 0x0003);
}

TEST_F(KeypadTest, SerialOnWithTheDriveRunningIsRefused) {
    ScriptedUi ui;
    ShowOnline(false);
    // The status word shows the drive running, so the switch must be refused.
    Drive().SetRegister(1, RegStatus, StatusReadyBit | StatusRunningBit | StatusDriveModeBit);
    keypad->SerialOnClick();
    ui.Expect(QLatin1String(msg::kStopDriveFirst));
    // The refusal happens on the tick, with one beep and the stop-first message. Sn-08 is not
    // written and nothing is logged.
    keypad->Timer1Timer();
    ui.VerifyAllShown();
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(KeypadTest, ClosingRestoresTheDrivesSerialSetting) {
    ScriptedUi ui;
    ShowOnline(false);
    keypad->SerialOnClick();
    keypad->Timer1Timer();
    ASSERT_EQ(Drive().Register(1, RegCommSelection), kSerial);
    // The close query writes back the Sn-08 value saved at switch-on, logs serial off, clears
    // KeypadOpen and stops the timer.
    keypad->FormCloseQuery();
    keypad->FormClose();
    EXPECT_EQ(Drive().Register(1, RegCommSelection), kLocal);
    EXPECT_EQ(Link.KeypadOpen, 0);
    EXPECT_FALSE(keypad->Timer1Enabled());
    EXPECT_EQ(LogTexts().last(), Logged(msg::LogSerialOff));
}

TEST_F(KeypadTest, FailedRestoreOnCloseIsShown) {
    ScriptedUi ui;
    ShowOnline(false);
    keypad->SerialOnClick();
    keypad->Timer1Timer();
    // Writes to Sn-08 are refused with code 4, so the restore on close fails.
    Drive().SetWriteException(1, RegCommSelection, 4);
    ui.Expect(Logged(msg::LogSerialOffFailed));
    keypad->FormCloseQuery();
    ui.VerifyAllShown();
    // After the failed restore, the saved value is kept.
    EXPECT_TRUE(!keypad->SavedCommSelection.empty());
}

// --- reference ----------------------------------------------------------------------------------------

TEST_F(KeypadTest, ReferenceAboveTheMaximumIsSentAsTheMaximum) {
    ScriptedUi ui;
    ShowOnline(true);
    // The maximum frequency was read while showing; the reference is limited to it.
    ASSERT_DOUBLE_EQ(keypad->KeypadMaxFrequency, 60.0);
    keypad->ReferenceEdited(QStringLiteral("75"));
    keypad->ReferenceExit();
    // 75 Hz is limited to 60 Hz, which is the full knob travel of 100.
    EXPECT_EQ(keypad->KnobPosition(), 100);
    keypad->Timer1Timer();
    // The reference register holds hundredths: 60.00 Hz gives 6000, and 45.5 Hz gives 4550.
    EXPECT_EQ(Drive().Register(1, RegReference), 6000);
    EXPECT_EQ(keypad->ReferenceText(), "60.00");
    EXPECT_EQ(LogTexts(), QStringList{"Keypad: Set reference to 60.00 Hz, address: 1"});
    keypad->ReferenceEdited(QStringLiteral("45.5"));
    keypad->ReferenceExit();
    keypad->Timer1Timer();
    EXPECT_EQ(Drive().Register(1, RegReference), 4550);
}

TEST_F(KeypadTest, ReferenceThatIsNoNumberIsRefused) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->ReferenceEdited(QStringLiteral("12.5"));
    keypad->ReferenceExit();
    // Each bad text is refused with a beep, and the field returns to the last accepted text, 12.5.
    for (const char* text : {"", ".", "1.2.3"}) {
        keypad->ReferenceEdited(QLatin1String(text));
        keypad->ReferenceExit();
        EXPECT_EQ(keypad->ReferenceText(), "12.5") << text;
    }
    EXPECT_EQ(ui.Beeps(), 3);
}

TEST_F(KeypadTest, ReferenceUnitOfTheFlashFileInTheLog) {
    ScriptedUi ui;
    // The unit is set before the show, so the display and the log say RPM instead of Hz.
    SerialCtl.ReferenceUnit = QStringLiteral("RPM");
    ShowOnline(true);
    EXPECT_EQ(keypad->Display().REFEXT, "RPM");
    keypad->ReferenceEdited(QStringLiteral("10"));
    keypad->ReferenceExit();
    keypad->Timer1Timer();
    EXPECT_EQ(LogTexts(), QStringList{"Keypad: Set reference to 10.00 RPM, address: 1"});
}

TEST_F(KeypadTest, ReferenceValues) {
    // A lone leading or trailing dot next to digits is accepted.
    EXPECT_EQ(ParseReferenceText(QStringLiteral("12.")), 12.0);
    EXPECT_EQ(ParseReferenceText(QStringLiteral(".5")), 0.5);
    // Signs, exponents, surrounding spaces and an empty text are all refused.
    for (const char* bad : {"", ".", "1.2.3", "-1", "1e3", " 1"})
        EXPECT_FALSE(ParseReferenceText(QLatin1String(bad)).has_value()) << bad;
    EXPECT_EQ(LimitReference(75, 60), 60);
    // 30 of a 60 maximum is knob position 50, that is 50 percent.
    EXPECT_EQ(KnobPositionForReference(30, 60), 50);
    // Without a maximum there is no position, and the knob text reads 0.00.
    EXPECT_FALSE(KnobPositionForReference(30, 0).has_value()); // maximum not read yet
    EXPECT_EQ(ReferenceTextForKnob(50, 0), "0.00");
    // Position 33 of a 60 maximum: 0.33 × 60 = 19.80.
    EXPECT_EQ(ReferenceTextForKnob(33, 60), "19.80");

    // Halves to even, with the flash file's reference step for a flash firmware.
    Project.FirmwareIndex = Model.BuiltInFirmwareCount + 1;
    SerialCtl.SerialReferenceLimitsGiven = 1;
    SerialCtl.SerialReferenceStep = 10;
    struct Case {
        double value;
        int word;
    };
    // With step 10: 12.25 gives 122.5 and rounds to 122; 12.35 gives 123.5 and 12.45 gives 124.5,
    // both rounding to 124; 0.05 gives 0.5 and rounds to 0; 0.15 gives 1.5 and rounds to 2.
    for (const Case& c : {Case{12.25, 122}, Case{12.35, 124}, Case{12.45, 124}, Case{0.05, 0}, Case{0.15, 2}})
        EXPECT_EQ(ReferenceRegisterValue(c.value), std::optional<uint16_t>(c.word)) << c.value;
    SerialCtl.SerialReferenceStep = 1000;
    // 70 × 1000 = 70000, which is above 65535, so no word is produced.
    EXPECT_FALSE(ReferenceRegisterValue(70).has_value()); // 70000 does not fit: never wrapped
    SerialCtl.SerialReferenceLimitsGiven = 0;
    // Without flash limits, the value is sent in hundredths.
    EXPECT_EQ(ReferenceRegisterValue(45.5), std::optional<uint16_t>(4550));
}

// --- display -----------------------------------------------------------------------------------------

TEST_F(KeypadTest, MonitorListsOfTheBuiltInSignals) {
    ScriptedUi ui;
    ShowOnline(true);
    const QStringList items = keypad->Display().monitorItems;
    // The list holds NOT USED followed by the seven built-in signals U01 to U07.
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0], "NOT USED");
    EXPECT_EQ(items[1], "U01 Frequency reference");
    EXPECT_EQ(items[7], "U07 Analog Input AUX");
    // The five monitor slots start on the signals at positions 1 to 5.
    EXPECT_EQ(keypad->Display().monitorSelection, (std::array<int, 5>{1, 2, 3, 4, 5}));
    keypad->MonitorSelected(0, 7);
    // Up from the last item wraps to 1, not to NOT USED at 0, and down from 1 wraps back to 7.
    keypad->MonitorUp();
    EXPECT_EQ(keypad->Display().monitorSelection[0], 1);
    keypad->MonitorDown();
    EXPECT_EQ(keypad->Display().monitorSelection[0], 7);
    keypad->MonitorSelected(0, 3);
    keypad->MonitorDown();
    EXPECT_EQ(keypad->Display().monitorSelection[0], 2);
}

TEST_F(KeypadTest, DisplayScalingTable) {
    struct Case {
        int position; // SignalTable position (1 = NOT USED)
        uint16_t raw;
        float minValue;
        const char* text;
        double value;
    };
    DriveRating.RatedCurrent = 16.4f;
    const Case cases[] = {
        {2, 4550, 0, "45.50", 45.5},          // frequency reference, 0.01 Hz
        {2, 0xFFF6, -180, "0.10", 0.1},       // a negative frequency shows without its sign
        {5, 123, 0, "12.3", 12.3},            // output current, scale 10
        {6, 650, 0, "650", 650},              // DC bus, scale 1
        {7, 512, 0, "51.2", 51.2},            // analog input, scale 10
        {6, 0xFFFE, -100, "-2", -2},          // a signed reading
    };
    for (const Case& c : cases) {
        // Positions count from 1, while SignalTable counts from 0.
        MonitorSignal& e = *Model.SignalTable[static_cast<std::size_t>(c.position - 1)];
        // MinValue decides signed reading here; it is restored so later cases and tests see the
        // table unchanged.
        const float saved = e.MinValue;
        e.MinValue = c.minValue;
        // For example, 0xFFF6 read signed is -10, which gives 0.10 shown without its sign; 0xFFFE
        // is -2.
        const KeypadValue v = ScaleKeypadValue(c.position, c.raw);
        e.MinValue = saved;
        EXPECT_EQ(v.text, c.text) << c.position << " " << c.raw;
        EXPECT_NEAR(v.value, c.value, 1e-9);
        // Scaling also stores the value in ModeValues[0] of the signal.
        EXPECT_NEAR(e.ModeValues[0], c.value, 1e-4);
    }
    // Display type 7 unsigned: the rated current gives the scale.
    MonitorSignal& current = *Model.SignalTable[4];
    current.Kind = 7;
    current.Scale = 100000;
    // With kind 7, the test expects raw 8192 to read as the rated current of 16.40.
    const KeypadValue v = ScaleKeypadValue(5, 8192);
    EXPECT_EQ(v.text, "16.40");
    current.Scale = 0;
    ScriptedUi ui;
    // A scale of 0 raises FatalError, and the fatal text names the table position.
    EXPECT_THROW(ScaleKeypadValue(5, 1), FatalError);
    EXPECT_EQ(ui.LastFatal(), "Parameter table entry error !, NO. 5");
}

TEST_F(KeypadTest, DisplayPartShowsOneMonitorValuePerTick) {
    ScriptedUi ui;
    Drive().SetRegister(1, RegMonDcBusVoltage, 650);
    Drive().SetRegister(1, RegMonOutputCurrent, 123);
    ShowOnline(true);
    // Selection indexes refer to monitorItems, so 5 is the DC bus signal and 4 is the output
    // current.
    keypad->MonitorSelected(0, 5); // DC bus on the main display
    keypad->MonitorSelected(1, 0); // NOT USED
    keypad->MonitorSelected(2, 4); // output current
    for (int i = 0; i < 4; ++i) keypad->Timer1Timer(); // slots 2..5 after the first tick's slot 1
    keypad->Timer1Timer();                             // slot 1 again
    EXPECT_DOUBLE_EQ(keypad->Display().DISPLAY1, 650);
    EXPECT_EQ(keypad->Display().display1Precision, 2);
    EXPECT_EQ(keypad->Display().mainMonitorText, "650 VDC"); // also in its own row
    keypad->MonitorSelected(0, 0); // NOT USED on the main display
    for (int i = 0; i < 5; ++i) keypad->Timer1Timer();
    // NOT USED on the main display shows 0 and "-", and an unused slot also shows "-".
    EXPECT_DOUBLE_EQ(keypad->Display().DISPLAY1, 0);
    EXPECT_EQ(keypad->Display().mainMonitorText, "-");
    EXPECT_EQ(keypad->Display().SIG[0], "-");
    EXPECT_EQ(keypad->Display().SIG[1], "12.3 A");
    // The maximum frequency label shows one decimal.
    EXPECT_EQ(keypad->Display().MaxFreqLabel, "60.0");
}

TEST_F(KeypadTest, TheMainMonitorRowShowsTheFrequencyReferenceAtFirst) {
    ScriptedUi ui;
    Drive().SetRegister(1, RegMonFrequencyReference, 5000);
    ShowOnline(true);
    // The default first slot is the frequency reference.
    ASSERT_EQ(keypad->Display().monitorItems.value(keypad->Display().monitorSelection[0]),
              "U01 Frequency reference");
    keypad->Timer1Timer(); // the first tick refreshes the main display
    // The first tick refreshes the main display: 5000 hundredths is 50.00 Hz.
    EXPECT_DOUBLE_EQ(keypad->Display().DISPLAY1, 50);
    EXPECT_EQ(keypad->Display().display1Precision, 2);
    EXPECT_EQ(keypad->Display().mainMonitorText, "50.00 Hz");
}

TEST_F(KeypadTest, FaultDisplay) {
    ScriptedUi ui;
    ShowOnline(true);
    // With the fault bit set, the running bit is ignored, so DriveRunning stays 0 and RUNLED stays
    // off.
    Drive().SetRegister(1, RegStatus, StatusRunningBit | StatusFaultBit | StatusDriveModeBit);
    Drive().SetRegister(1, RegFaultCode, 4);
    QList<bool> faultLed;
    for (int i = 0; i < 2; ++i) {
        keypad->Timer1Timer();
        faultLed << keypad->Display().FAULTLED;
        EXPECT_FALSE(keypad->Display().RUNLED);
        EXPECT_EQ(keypad->DriveRunning, 0);
    }
    // The fault LED blinks, alternating once per tick.
    EXPECT_EQ(faultLed, (QList<bool>{true, false}));
    EXPECT_TRUE(keypad->Display().faultPanelVisible);
    EXPECT_EQ(keypad->Display().FLT0L, "OL");
    EXPECT_EQ(keypad->Display().FLT0F, "Over Load 1 or 2");
    // RESET clears the fault: panel hidden and emptied.
    keypad->ResetKey();
    keypad->Timer1Timer();
    EXPECT_EQ(Drive().Register(1, RegFaultCode), 0);
    keypad->Timer1Timer(); // the next status word has no fault
    EXPECT_FALSE(keypad->Display().faultPanelVisible);
    EXPECT_TRUE(keypad->Display().FLT0L.isEmpty());
    EXPECT_FALSE(keypad->Display().FAULTLED);
}

TEST_F(KeypadTest, FailedMaximumReadLeavesTheDisplay) {
    ScriptedUi ui;
    ShowOnline(true);
    const KeypadDisplay before = keypad->Display();
    Drive().SetRegister(1, RegStatus, StatusRunningBit | StatusDriveModeBit);
    // One drop of kind -1 and five of kind 0 make this tick's reads fail.
    std::vector<Fault> faults = {{FaultKind::Drop, -1}};
    faults.insert(faults.end(), 5, Fault{FaultKind::Drop, 0});
    Drive().InjectFaults(faults);
    keypad->Timer1Timer();
    // The failed tick leaves the RUN LED and DriveRunning as they were, and raises no lost-link
    // warning.
    EXPECT_EQ(keypad->Display().RUNLED, before.RUNLED);
    EXPECT_EQ(keypad->DriveRunning, 0);
    EXPECT_FALSE(keypad->Display().commLost);
}

// --- sharing the line --------------------------------------------------------------------------------

TEST_F(KeypadTest, TickWaitsForTheTokenWhileAPollerRuns) {
    ScriptedUi ui;
    ShowOnline(true);
    uint8_t request = 0;
    // With the status poller running, the keypad still gets the first turn.
    PollingStarts(Poller::Status); // the keypad goes first
    keypad->Timer1Timer();
    EXPECT_GT(Drive().RequestCount(), 0);
    // After its tick, the keypad holds LinkToken 1.
    EXPECT_EQ(Link.LinkToken, 1);
    Drive().ClearRequests();
    // On the poller's turn, the keypad sends nothing.
    keypad->Timer1Timer(); // the poller's turn
    EXPECT_EQ(Drive().RequestCount(), 0);
    // The poller hands the line back after its step, so the keypad's next tick sends again.
    HandOverAfterStep(Poller::Status, request);
    keypad->Timer1Timer();
    EXPECT_GT(Drive().RequestCount(), 0);
    EXPECT_EQ(Link.LinkToken, 1);
}

TEST_F(KeypadTest, OfflineShowOnlyShows) {
    ScriptedUi ui;
    Link.IsOnline = 0;
    Link.OfflineDemo = 1;
    // An offline show only draws the form. KeypadOpen stays 0, the timer stays off, the ON button
    // is disabled and only the activation is logged.
    keypad->FormShow();
    EXPECT_EQ(Link.KeypadOpen, 0);
    EXPECT_FALSE(keypad->Timer1Enabled());
    EXPECT_EQ(keypad->Display().caption, msg::KeypadCaptionOffline);
    EXPECT_EQ(keypad->Display().MaxFreqLabel, "60.0");
    EXPECT_FALSE(keypad->Display().onEnabled);
    EXPECT_EQ(LogTexts(), QStringList{msg::LogActivated});
    // JOG is refused with the not-serial text.
    ui.Expect(QLatin1String(msg::JogNotSerial));
    keypad->JogKey();
}

TEST_F(KeypadTest, NetworkModeNodesAndTheUnscannedNetwork) {
    ScriptedUi ui;
    // Connection type 1 is a network. The unscanned network asks a question, and the answer No
    // leaves only the no-network item.
    Comm.ConnectionType = 1;
    ui.Expect(QLatin1String(msg::NetworkNotScanned), Answer::No);
    keypad->FormShow();
    ui.VerifyAllShown();
    EXPECT_EQ(keypad->Display().nodeItems, QStringList{msg::NoNetwork});
    Drive().ClearRequests();
    // On the unscanned network, a tick sends no request.
    keypad->Timer1Timer(); // no ticks on an unscanned network
    EXPECT_EQ(Drive().RequestCount(), 0);
    keypad->FormCloseQuery();

    Link.NetworkScanned = 1;
    // Nodes at indexes 0 and 2 become "Node 01" and "Node 03". Station 3 selects list index 1.
    Link.NetworkNodes[0].Present = 1;
    Link.NetworkNodes[2].Present = 1;
    Comm.StationAddress = 3;
    keypad->FormShow();
    EXPECT_EQ(keypad->Display().nodeItems, (QStringList{"Node 01", "Node 03"}));
    EXPECT_EQ(keypad->KeypadNodeIndex, 1);
    EXPECT_TRUE(keypad->Display().nodeListEnabled);
    // Choosing index 0 sets the station address to 1, and the next tick addresses station 1.
    keypad->NodeChanged(0);
    EXPECT_EQ(Comm.StationAddress, 1);
    keypad->Timer1Timer();
    ASSERT_GT(Drive().RequestCount(), 0);
    EXPECT_EQ(Drive().Requests().front().station, 1);
}

TEST_F(KeypadTest, ShownAgainWhileOpenKeepsQueuedCommands) {
    ScriptedUi ui;
    ShowOnline(true);
    keypad->StopKey();
    // Showing an already open keypad keeps its queued STOP, which the next tick still sends.
    keypad->FormShow(); // a polling window brings the open keypad up again
    EXPECT_EQ(keypad->Requests().StopRequest, 1);
    keypad->Timer1Timer();
    EXPECT_EQ(LogTexts().last(), Logged(msg::LogStop));
    keypad->FormCloseQuery();
    keypad->ResetKey();
    // After a close, a new show starts with no requests, dropping the RESET pressed while closed.
    keypad->FormShow(); // a new opening starts without requests
    EXPECT_FALSE(keypad->Requests().Any());
}
