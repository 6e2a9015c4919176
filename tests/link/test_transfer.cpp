// Parameter transfer against the simulated drive: reading every active entry, skipped reads,
// the order of write all with its ENTER writes, aborts, and writes the drive refuses.
#include "link/register_access.h"
#include "link/register_map.h"
#include "link/transfer.h"
#include "link/transfer_progress.h"
#include "link/value_conversion.h"
#include "model/entry_rules.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace voradi;
using namespace voradi::test;

namespace {

// The drive's log with each request once: a try that repeats the station's previous register
// request (its reply was lost or came late; markers may stand between them) is that request
// again. How many tries a request takes is the scheduler's to decide on a busy machine.
std::vector<SimRequest> RequestsOnce(const SimDrive& drive) {
    // Only writes (function 6) and single-register reads (function 3 with value 1) are compared.
    // Every other request is kept without changing the per-station memory, which is how markers
    // between a request and its repeat are passed over.
    std::vector<SimRequest> out;
    std::map<uint8_t, SimRequest> last;
    for (const SimRequest& r : drive.Requests()) {
        if (r.function == 6 || (r.function == 3 && r.value == 1)) {
            const auto it = last.find(r.station);
            // A request equal in function, register and value to the last one kept for its station
            // is dropped. Example: station 1 logs read 0x0400, a marker, read 0x0400, write 0x0401
            // = 5; the result is read 0x0400, the marker, write 0x0401. Two deliberate identical
            // writes in a row would also fold into one.
            if (it != last.end() && it->second.function == r.function && it->second.reg == r.reg &&
                it->second.value == r.value)
                continue;
            // Only a compared request that is kept becomes the station's reference.
            last[r.station] = r;
        }
        out.push_back(r);
    }
    return out;
}

// Progress view that records what the transfer code does to it instead of drawing a window;
// lastPercent stays -1 until SetProgress is called.
struct FakeProgress final : TransferProgressView {
    void ShowInFront() override {
        ++shown;
        visible = true;
        // With abortOnShow set, the abort click happens as soon as the transfer shows its window,
        // so the abort comes before any parameter write.
        if (abortOnShow) TransferAbortClick();
    }
    void HideWindow() override { visible = false; }
    void SetTitle(const QString& text) override { titles << text; }
    void SetProgress(int percent, const QString&, const QString&) override { lastPercent = percent; }
    bool abortOnShow = false;
    bool visible = false;
    int shown = 0;
    int lastPercent = -1;
    QStringList titles;
};

class TransferTest : public ::testing::Test {
protected:
    // Each test gets a fresh project, a simulated link serving station 1 only, the link marked
    // online, an empty event log and the fake progress view installed.
    void SetUp() override {
        EnsureApplication();
        FreshProject();
        // Both options are cleared so that comm errors go to the dialog and no drive-change
        // confirmation is asked, unless a test sets them itself.
        Options.IgnoreCommErrors = 0;
        Options.ConfirmDriveChange = 0;
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1});
        // A reply wait no busy machine reaches: what a punctual drive is asked, it answers.
        LinkClock::Instance().SetWatchdogInterval(50);
        Link.IsOnline = 1;
        EventLog::Instance().Clear();
        SetTransferProgressView(&progress);
    }
    void TearDown() override {
        // The view is unregistered before the link is reset, so no transfer code is left pointing
        // at the fixture's progress member.
        SetTransferProgressView(nullptr);
        link.reset();
    }
    SimDrive& Drive() { return link->Drive(); }

    // A value other than the program value that the entry accepts.
    static float OtherValue(const ParameterEntry& e) {
        // List entries give their VF mode value. Other entries give MaxValue, or MinValue when the
        // VF value already equals MaxValue. Example: for a range of 0 to 100, a program value of
        // 100 gives 0 and a program value of 40 gives 100.
        if (e.Kind == List) return e.ModeValues[VF];
        return e.ModeValues[VF] == e.MaxValue ? e.MinValue : e.MaxValue;
    }
    int ActiveCount(const QString& groups) const {
        int n = 0;
        // Counts the table entries whose group letter is among the letters in groups and which are
        // active in VF mode; ActiveCount("ABCS") is the number of reads a full receive should
        // make.
        for (int i = 0; i < Model.ParameterCount; ++i) {
            const ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
            n += groups.contains(QLatin1Char(e.GroupLetter)) && IsActiveInMode(e, VF) ? 1 : 0;
        }
        return n;
    }
    static std::map<uint16_t, char> GroupOfRegister() {
        std::map<uint16_t, char> m;
        // Maps each entry's register to its group letter so that a logged write can be traced back
        // to its group; if two entries shared a register, the later one in the table would win.
        for (int i = 0; i < Model.ParameterCount; ++i)
            m[Model.ParameterTable[static_cast<size_t>(i)]->Register] =
                Model.ParameterTable[static_cast<size_t>(i)]->GroupLetter;
        return m;
    }

    std::unique_ptr<SimLink> link;
    FakeProgress progress;
};

} // namespace

TEST_F(TransferTest, ReadAllTakesEveryActiveEntryFromTheDriveAndAppliesOnlyWhenAsked) {
    ScriptedUi ui;
    // The drive image holds OtherValue of each entry, and expected keeps the same values by table
    // position for the check after the apply.
    LoadDriveImage(Drive(), 1, VF, OtherValue);
    std::vector<float> expected;
    for (int i = 0; i < Model.ParameterCount; ++i)
        expected.push_back(OtherValue(*Model.ParameterTable[static_cast<size_t>(i)]));
    Drive().ClearRequests();
    ASSERT_TRUE(ReceiveAllParameters(VF));

    int reads = 0;
    // Each read is counted once, so retries on a slow machine leave the count unchanged; it must
    // match the active entries of groups A, B, C and S.
    for (const SimRequest& r : RequestsOnce(Drive()))
        reads += r.function == 3 && r.value == 1 ? 1 : 0;
    EXPECT_EQ(reads, ActiveCount(QStringLiteral("ABCS")));
    // After the receive the link is no longer busy, and the progress window had one title, reached
    // 100 percent and is hidden again.
    EXPECT_EQ(Link.CommBusy, 0);
    EXPECT_EQ(Link.ShowNoParameterMessages, 1);
    EXPECT_EQ(progress.titles, QStringList{QStringLiteral("Receiving Parameters from the DO5146")});
    EXPECT_EQ(progress.lastPercent, 100);
    EXPECT_FALSE(progress.visible);

    ParameterEntry& b = *EntryByCode(QStringLiteral("Bn-01"));
    // The received value lands only in TransferValue; ModeValues keeps the program value until
    // ApplyReceivedValues runs.
    EXPECT_FLOAT_EQ(b.TransferValue, OtherValue(b));
    EXPECT_NE(b.ModeValues[VF], b.TransferValue); // program memory untouched until applied
    EXPECT_TRUE(SkippedReads().isEmpty());
    ApplyReceivedValues();
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        // After the apply, each active entry holds the drive's value; the inverter capacity
        // register is left out of this check.
        if (IsActiveInMode(e, VF) && e.Register != RegInverterCapacity) {
            EXPECT_FLOAT_EQ(e.ModeValues[VF], expected[static_cast<size_t>(i)]) << CodeText(e).toStdString();
        }
    }
}

// A read skipped by Ignore keeps the program value, also when the entry's transfer value still
// holds an older value; only entries read successfully are applied.
TEST_F(TransferTest, ASkippedReadKeepsTheProgramValue) {
    ParameterEntry& a2 = *EntryByCode(QStringLiteral("An-02"));
    ParameterEntry& a3 = *EntryByCode(QStringLiteral("An-03"));
    // The program values are kept so that each pass can compare against them. a3 is reset at the
    // start of every pass because the previous pass's apply gave it the drive value.
    const float program = a2.ModeValues[VF];
    const float a3Program = a3.ModeValues[VF];
    const float a3Drive = OtherValue(a3);
    LoadDriveImage(Drive(), 1, VF, OtherValue);
    for (bool byOption : {true, false}) {
        a3.ModeValues[VF] = a3Program;
        SCOPED_TRACE(byOption ? "IgnoreCommErrors" : "dialog");
        EventLog::Instance().Clear();
        a2.TransferValue = 77.0f; // left over from an earlier transfer
        Options.IgnoreCommErrors = byOption ? 1 : 0;
        ScriptedUi ui;
        if (!byOption) ui.ExpectCommError(CommErrorChoice::Ignore, QStringLiteral("No message received!"));
        // All five tries of a2's read lose their reply: with the option set the read is ignored
        // without a dialog, otherwise the dialog is answered Ignore.
        Drive().InjectRegisterFaults(1, a2.Register, std::vector<Fault>(5, Fault{FaultKind::Drop}));
        ASSERT_TRUE(ReceiveAllParameters(VF));
        // The skipped entry gets the program value as its transfer value, which replaces the stale
        // 77, and it is not marked received, while a3 is.
        EXPECT_FLOAT_EQ(a2.TransferValue, program);
        EXPECT_FALSE(EntryReceived(PositionOf(QStringLiteral("An-02"))));
        EXPECT_TRUE(EntryReceived(PositionOf(QStringLiteral("An-03"))));
        // The skipped read is listed by its code and name, and the log holds both the comm error
        // and the IGNORED line.
        EXPECT_EQ(SkippedReads(), QStringList{QStringLiteral("An-02 ") + a2.Name});
        EXPECT_TRUE(LogTexts().contains(QStringLiteral("Communication Error: No message received!")));
        EXPECT_TRUE(LogTexts().contains(QStringLiteral("Parameter receive error NO#: An-02 ") + a2.Name +
                                        QStringLiteral("\t IGNORED!")));
        // The apply keeps a2's program value and takes a3's value from the drive.
        ApplyReceivedValues();
        EXPECT_FLOAT_EQ(a2.ModeValues[VF], program);
        EXPECT_FLOAT_EQ(a3.ModeValues[VF], a3Drive);
    }
}

// Entries that the receive did not read (not in the read mode, hidden by the firmware) keep the
// user's value even when their transfer value differs.
TEST_F(TransferTest, ApplyLeavesEntriesThatWereNotReadAlone) {
    ScriptedUi ui;
    ParameterEntry& b1 = *EntryByCode(QStringLiteral("Bn-01"));
    b1.AccessLevel = 1; // advanced: not read
    const float user = b1.ModeValues[VF];
    // TransferValue is made to differ from the user's value, so the check below shows that the
    // apply skips entries that were not read, not merely entries whose values already match.
    b1.TransferValue = OtherValue(b1);
    LoadDriveImage(Drive(), 1, VF, OtherValue);
    ASSERT_TRUE(ReceiveAllParameters(VF));
    ApplyReceivedValues();
    EXPECT_FLOAT_EQ(b1.ModeValues[VF], user);
}

TEST_F(TransferTest, WriteAllSendsGroupsABAndSThenCEachFollowedByEnter) {
    ScriptedUi ui;
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        e.ModeValues[VF] = OtherValue(e);
    }
    Drive().SetRegister(1, RegVfCurve, 1); // a fixed V/f curve: Cn-02..Cn-08 stay out
    Drive().ClearRequests();
    ASSERT_TRUE(TransmitAllParameters(VF, 0));

    // order gains a group letter each time the group of the written register changes, and a '|'
    // for each ENTER write. Writes of one group in a row add one letter, so A, A, B, ENTER gives
    // "AB|".
    const auto groups = GroupOfRegister();
    QString order;
    std::vector<uint16_t> written;
    for (const SimRequest& r : Drive().Requests()) {
        if (r.function != 6) continue;
        if (r.reg == RegEnter) {
            order += QLatin1Char('|');
        } else if (auto it = groups.find(r.reg); it != groups.end()) {
            if (order.isEmpty() || order.back() != QLatin1Char(it->second)) order += QLatin1Char(it->second);
            written.push_back(r.reg);
        }
    }
    // ABS|C| means groups A, B and S were written, then one ENTER, then group C and a second
    // ENTER.
    EXPECT_EQ(order, QStringLiteral("ABS|C|"));
    EXPECT_EQ(Drive().EnterCount(1), 2);
    // No write went to Cn-02 through Cn-08 while the V/f curve register is 1.
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(std::count(written.begin(), written.end(), ParameterRegister('C', n)), 0) << n;
    // Every other active entry holds its VF value in register form, and each of the two passes
    // logged one transmit line.
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        if (!IsActiveInMode(e, VF) || (e.GroupLetter == 'C' && e.Number >= 2 && e.Number <= 8)) continue;
        EXPECT_EQ(Drive().Register(1, e.Register), ParameterValueToRegister(e, VF))
            << CodeText(e).toStdString();
    }
    EXPECT_EQ(LogTexts().count(QStringLiteral("Transmitted Parameters to DO5146")), 2);
    EXPECT_EQ(progress.titles.value(0), QStringLiteral("Transmitting Parameters to the DO5146"));
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(Link.CommBusy, 0);
}

TEST_F(TransferTest, AnAbortFromTheProgressWindowStopsBeforeTheFirstParameter) {
    // planned is taken from a complete transmit first: the registers it writes, leaving out the
    // command and ENTER registers.
    int planned = 0;
    {
        // The parameters of a whole transmit: the registers it writes. Counted once each: a write
        // whose reply comes late on a busy machine is sent again.
        ScriptedUi ui;
        Drive().ClearRequests();
        ASSERT_TRUE(TransmitAllParameters(VF, 0));
        for (const SimRequest& r : RequestsOnce(Drive()))
            planned += r.function == 6 && r.reg != RegCommand && r.reg != RegEnter ? 1 : 0;
    }
    ScriptedUi ui;
    // Nothing was written: the user is told the drive keeps its settings.
    ui.Expect(
        QStringLiteral(
            "Data transfer aborted: none of the %1 parameters was written; the DO5146 keeps its settings.")
            .arg(planned));
    // This time the abort comes as soon as the progress window is first shown.
    progress.abortOnShow = true;
    Drive().ClearRequests();
    EventLog::Instance().Clear();
    // The ENTER count carries over from the complete transmit above, so the count read here is the
    // baseline for showing that the aborted run sent no ENTER.
    const int enters = Drive().EnterCount(1);
    EXPECT_FALSE(TransmitAllParameters(VF, 0));
    EXPECT_EQ(LogTexts(),
              QStringList{QStringLiteral("Transmit aborted: none of %1 parameters written").arg(planned)});
    for (const SimRequest& r : Drive().Requests())
        if (r.function == 6) {
            EXPECT_EQ(r.reg, RegCommand) << "only the PROGRAM mode command is written";
        }
    EXPECT_EQ(Drive().EnterCount(1), enters);
    // The aborted transmit sets TransferAborted and leaves the window hidden.
    EXPECT_EQ(Link.TransferAborted, 1);
    EXPECT_FALSE(progress.visible);
}

TEST_F(TransferTest, WritesTheDriveRefusesAreReportedAtTheEnd) {
    ParameterEntry& b2 = *EntryByCode(QStringLiteral("Bn-02"));
    // Exception code 3 for Bn-02 makes every write of it come back refused with the limit error
    // text.
    Drive().SetWriteException(1, b2.Register, 3);
    const QString code = QStringLiteral("Bn-02 ") + b2.Name;
    int planned = 0;
    {
        // With the option set, the refusal is ignored without a dialog. The transmit of group B
        // completes, counts the write as ignored, lists it as refused and reports it in a message
        // at the end.
        Options.IgnoreCommErrors = 1;
        ScriptedUi ui;
        ui.Expect(QStringLiteral("The DO5146 did not confirm 1 parameter value(s):\r") + code +
                  QStringLiteral("\rThese values may not have been taken over: check them in the drive."));
        const int before = IgnoredWriteCount();
        ASSERT_TRUE(TransmitParameterGroups(QStringLiteral("B"), QStringLiteral("n"), VF, false, false));
        EXPECT_EQ(IgnoredWriteCount(), before + 1);
        EXPECT_EQ(RefusedWrites(), QStringList{code});
        const QStringList log = LogTexts();
        EXPECT_TRUE(log.contains(QStringLiteral("Communication Error: ") + code +
                                 QStringLiteral("  Write-in Upper/lower Limit Error")))
            << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Transmitted Parameters to DO5146 - 1 not confirmed")));
        // The plain completion line is replaced by the line that carries the count of values not
        // confirmed.
        EXPECT_FALSE(log.contains(QStringLiteral("Transmitted Parameters to DO5146")));
        EXPECT_TRUE(log.contains(QStringLiteral("Parameters not confirmed by the DO5146: 1 (") + code +
                                 QLatin1Char(')')));
        // This is the single ENTER of the completed group B transmit.
        EXPECT_EQ(Drive().EnterCount(1), 1);
        // planned includes Bn-02, because its refused write was still sent.
        for (const SimRequest& r : RequestsOnce(Drive()))
            planned += r.function == 6 && r.reg != RegCommand && r.reg != RegEnter ? 1 : 0;
    }
    // Without the option the dialog comes at the first refusal; Abort stops without ENTER, and the
    // user learns how far the transmit got.
    Options.IgnoreCommErrors = 0;
    ScriptedUi ui;
    // Without the option, the first refusal opens the dialog. Abort ends the transmit before its
    // ENTER, so the ENTER count stays at the 1 left by the first run.
    ui.ExpectCommError(CommErrorChoice::Abort);
    ui.Expect(QStringLiteral("Data transfer aborted: *"));
    Link.TransferAborted = 0;
    Drive().ClearRequests();
    EventLog::Instance().Clear();
    EXPECT_FALSE(TransmitParameterGroups(QStringLiteral("B"), QStringLiteral("n"), VF, false, false));
    EXPECT_EQ(Link.TransferAborted, 1);
    EXPECT_EQ(Drive().EnterCount(1), 1);
    EXPECT_TRUE(RefusedWrites().isEmpty());
    int written = 0;
    // written counts the parameter writes that went through: Bn-02's refused write is left out,
    // and no ENTER was sent. It must lie strictly between 0 and planned.
    for (const SimRequest& r : RequestsOnce(Drive()))
        written += r.function == 6 && r.reg != RegCommand && r.reg != b2.Register ? 1 : 0;
    ASSERT_GT(written, 0);
    ASSERT_LT(written, planned);
    // The final message gives the number written and the number planned; the log line carries the
    // same two numbers.
    EXPECT_EQ(ui.ShownTexts().last(),
              QStringLiteral("Data transfer aborted: %1 of %2 parameters were written to the DO5146.\r"
                             "The drive now holds a mix of old and new parameter values.")
                  .arg(written)
                  .arg(planned));
    EXPECT_TRUE(LogTexts().contains(
        QStringLiteral(
            "Transmit aborted: %1 of %2 parameters written, the drive holds a mix of old and new values")
            .arg(written)
            .arg(planned)));
}

TEST_F(TransferTest, ARunningDriveTakesOnlyParametersWritableWhileRunning) {
    ScriptedUi ui;
    // The status register reports ready and running, so the transmit asks before it goes on;
    // answered Yes, it writes only entries whose RunWritable is 1.
    ui.Expect(QStringLiteral("Motor is running, proceed transmitting only enabled parameters?"), Answer::Yes);
    Drive().SetRegister(1, RegStatus, StatusReadyBit | StatusRunningBit);
    Drive().ClearRequests();
    ASSERT_TRUE(TransmitAllParameters(VF, 0));
    const auto groups = GroupOfRegister();
    int writes = 0;
    for (const SimRequest& r : Drive().Requests()) {
        if (r.function != 6 || r.reg == RegEnter || r.reg == RegCommand) continue;
        ++writes;
        for (int i = 0; i < Model.ParameterCount; ++i)
            if (Model.ParameterTable[static_cast<size_t>(i)]->Register == r.reg) {
                EXPECT_EQ(Model.ParameterTable[static_cast<size_t>(i)]->RunWritable, 1) << r.reg;
            }
    }
    // At least one run-writable parameter was written, so the check in the loop above actually
    // ran.
    EXPECT_GT(writes, 0);
}

TEST_F(TransferTest, GroupsWithNothingToTransferWarnUnlessAllParametersRun) {
    ScriptedUi ui;
    // Group X holds no active entries in the fresh project, so both the receive and the transmit
    // of it warn, beep and still return true.
    ui.Expect(QStringLiteral("This page contains no active parameters"));
    EXPECT_TRUE(ReceiveParameterGroups(QStringLiteral("X"), QStringLiteral("n"), VF));
    ui.Expect(QStringLiteral("This page contains no active parameters"));
    EXPECT_TRUE(TransmitParameterGroups(QStringLiteral("X"), QStringLiteral("n"), VF, false, false));
    // The entry at position 0 is expected to be inactive, so its single transmit warns as well;
    // each of the three warnings beeps once.
    ui.Expect(QStringLiteral("This parameter is currently not active"));
    EXPECT_TRUE(TransmitSingleParameter(0, VF));
    EXPECT_EQ(ui.Beeps(), 3);
}

TEST_F(TransferTest, ASingleParameterIsWrittenWithEnterAndLogged) {
    ScriptedUi ui;
    ParameterEntry& b3 = *EntryByCode(QStringLiteral("Bn-03"));
    b3.ModeValues[VF] = OtherValue(b3);
    // A single transmit writes the register, follows it with one ENTER, logs the entry's code and
    // name and uses its own progress title.
    ASSERT_TRUE(TransmitSingleParameter(PositionOf(QStringLiteral("Bn-03")), VF));
    EXPECT_EQ(Drive().Register(1, b3.Register), ParameterValueToRegister(b3, VF));
    EXPECT_EQ(Drive().EnterCount(1), 1);
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Transmitted single parameter no: Bn-03 ") + b3.Name));
    EXPECT_EQ(progress.titles, QStringList{QStringLiteral("Transmitting Parameter")});
}

TEST_F(TransferTest, AnAbortedWriteAllOrSingleTransmitTellsHowFarItGot) {
    // Write all refused at Bn-02 in its first pass: group C was never written.
    int planned = 0;
    {
        // The planned count comes from a complete run, which also sends the two ENTER writes that
        // the check below relies on.
        ScriptedUi ui;
        Drive().ClearRequests();
        ASSERT_TRUE(TransmitAllParameters(VF, 0));
        for (const SimRequest& r : RequestsOnce(Drive()))
            planned += r.function == 6 && r.reg != RegCommand && r.reg != RegEnter ? 1 : 0;
    }
    ParameterEntry& b2 = *EntryByCode(QStringLiteral("Bn-02"));
    // Exception code 7 for Bn-02 stops the next write all at Bn-02 once the dialog is answered
    // Abort.
    Drive().SetWriteException(1, b2.Register, 7);
    {
        ScriptedUi ui;
        ui.ExpectCommError(CommErrorChoice::Abort);
        ui.Expect(QStringLiteral("Data transfer aborted: *"));
        Drive().ClearRequests();
        EventLog::Instance().Clear();
        EXPECT_FALSE(TransmitAllParameters(VF, 0));
        int written = 0;
        // Bn-02's refused write is not counted, but the writes sent before it are, and there must
        // be at least one of them.
        for (const SimRequest& r : RequestsOnce(Drive()))
            written += r.function == 6 && r.reg != RegCommand && r.reg != b2.Register ? 1 : 0;
        ASSERT_GT(written, 0);
        EXPECT_EQ(ui.ShownTexts().last(),
                  QString::fromLatin1("Data transfer aborted: %1 of %2 parameters were written "
                                      "to the DO5146.\rThe drive now holds a mix of old and "
                                      "new parameter values.")
                      .arg(written)
                      .arg(planned));
        EXPECT_EQ(Drive().EnterCount(1), 2); // only the complete run's two
    }
    // A single transmit refused by the drive: nothing was written.
    ScriptedUi ui;
    // The single transmit of Bn-02 is refused at its only write, so both the message and the log
    // say that none of 1 parameter was written.
    ui.ExpectCommError(CommErrorChoice::Abort);
    ui.Expect(QStringLiteral(
        "Data transfer aborted: none of the 1 parameters was written; the DO5146 keeps its settings."));
    Link.TransferAborted = 0;
    EventLog::Instance().Clear();
    EXPECT_FALSE(TransmitSingleParameter(PositionOf(QStringLiteral("Bn-02")), VF));
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Transmit aborted: none of 1 parameters written")));
}
