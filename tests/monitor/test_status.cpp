// The status and fault diagnostics window's logic against the simulated drive: the twelve
// readings and what they light, the fault latch and the history line, the communication failure,
// the demonstration, line sharing with an open keypad; the fault texts; the fault history files
// (running history in a fresh and an unwritable folder, ".NFH" round trip, the extension rule) and
// the blocks of the status report.
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/state.h"
#include "monitor/fault_history.h"
#include "monitor/fault_texts.h"
#include "monitor/keypad_messages.h"
#include "monitor/line_sharing.h"
#include "monitor/status_fault.h"
#include "monitor/status_messages.h"
#include "monitor/status_report.h"
#include "monitor/status_values.h"
#include "shell/shell_hooks.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace voradi;
using namespace voradi::test;

namespace {

// Matches by substring rather than whole line, so a message text counts as found even inside a
// longer logged line; an empty log or no match gives false.
bool LogContains(const QString& text) {
    for (const QString& line : EventLog::Instance().Lines())
        if (line.contains(text)) return true;
    return false;
}

// Before each test: a fresh temporary data folder, a simulated link serving station 1 only, online
// and out of demonstration, an empty event log, and a status window already created and shown.
class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        InitializeDataModel();
        ResetLineSharing();
        // The fault history files are written in the data folder, so each test needs its own valid
        // temporary folder before the window opens.
        ASSERT_TRUE(folder.isValid());
        Folders.DataFolder = folder.path();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1});
        Link.IsOnline = 1;
        Link.OfflineDemo = 0;
        EventLog::Instance().Clear();
        // The window is built only after the link and the online flags are set, so its FormShow
        // sees this state.
        status = std::make_unique<StatusDiagnostics>();
        status->FormCreate();
        status->FormShow();
    }
    void TearDown() override {
        // The window goes first, then the simulated link, and line sharing is reset so no holder
        // of the line carries over into the next test.
        status.reset();
        link.reset();
        ResetLineSharing();
    }
    SimDrive& Drive() { return link->Drive(); }
    // Station 1 is the only station the fixture's drive serves.
    void Set(uint16_t reg, uint16_t value) { Drive().SetRegister(1, reg, value); }
    // One scan of twelve registers ("Continuous scan" not ticked).
    void Scan() {
        // With continuous scanning off, StartStatClick makes one pass over the status registers
        // and returns, so the results can be checked right after the call.
        status->ContinuousScan = false;
        status->StartStatClick();
    }
    QStringList FaultLines() const {
        // The history starts with the heading and the file-date line (see the fault history
        // tests), so what remains is one line per latched fault.
        return status->History().RunningLines().mid(2); // after the two header lines
    }

    QTemporaryDir folder;
    std::unique_ptr<SimLink> link;
    std::unique_ptr<StatusDiagnostics> status;
};

} // namespace

TEST_F(StatusTest, OneScanReadsTheTwelveRegistersInOrderAndShowsThem) {
    Set(RegStatus, 0x0001);
    Set(RegMonFrequencyReference, 6000);
    Set(RegMonOutputFrequency, 6000);
    Set(RegMonOutputVoltage, 230);
    Set(RegMonOutputCurrent, 123);
    Set(RegMonDcBusVoltage, 325);
    Set(RegMonAnalogVin, 512);
    Set(RegMonAnalogAux, 1024);
    Set(RegMonInputTerminals, 0x0005);
    Set(RegMonOutputTerminals, 5);
    // Clears the drive's request log so that only the scan's requests are checked below.
    Drive().ClearRequests();
    Scan();

    std::vector<uint16_t> read;
    for (const SimRequest& r : Drive().Requests()) {
        EXPECT_EQ(r.function, 3);
        read.push_back(r.reg);
    }
    // Every request is a function 3 read, one per register, in the order of kStatusRegisters.
    EXPECT_EQ(read, std::vector<uint16_t>(kStatusRegisters.begin(), kStatusRegisters.end()));
    // After one pass, polling is off again: Start is enabled, Stop and the keypad button are not.
    EXPECT_EQ(Link.StatusPolling, 0);
    EXPECT_TRUE(status->Window().startEnabled);
    EXPECT_FALSE(status->Window().stopEnabled);
    EXPECT_FALSE(status->Window().keypadEnabled);

    const DriveStatusView& v = status->Values();
    EXPECT_TRUE(v.RUN);
    EXPECT_FALSE(v.STOP);
    EXPECT_FALSE(v.REV);
    // The frequency readings are shown divided by 100 (6000 gives "60.00"), the voltage as read,
    // and the current divided by 10 (123 gives "12.3").
    EXPECT_EQ(v.U[0], "60.00");
    EXPECT_EQ(v.U[1], "60.00");
    EXPECT_EQ(v.U[2], "230");
    EXPECT_EQ(v.U[3], "12.3");
    EXPECT_EQ(v.U[4], "325");
    // The analog readings are scaled so that 1024 is 100 % and 10 V: 512 gives 50.00 % and 5.00 V.
    EXPECT_EQ(v.VIN_PCT, "50.00");
    EXPECT_EQ(v.VIN, "5.00");
    EXPECT_EQ(v.AUX_PCT, "100.00");
    EXPECT_EQ(v.AUX, "10.00");
    // Input terminal word 0x0005 has bits 0 and 2 set, which light S[0] and S[2] and leave S[1]
    // dark.
    EXPECT_TRUE(v.S[0]);
    EXPECT_FALSE(v.S[1]);
    EXPECT_TRUE(v.S[2]);
    // Output terminal word 5 has bits 0 and 2 set: R2A_R2C and R1A are lit, and DO1 (bit 1) stays
    // dark.
    EXPECT_TRUE(v.R2A_R2C);
    EXPECT_TRUE(v.R1A);
    EXPECT_FALSE(v.DO1);
    EXPECT_FALSE(v.ERRLED);
    EXPECT_EQ(v.FLTCODE, "-");
    EXPECT_EQ(v.FLTDES, "-");
    // With no fault bit, the fault fields show "-" and the error lamp stays off.
    EXPECT_TRUE(LogContains(QLatin1String(msg::StatusLogActivated)));
}

// Each status word is scanned on its own and checked against every lamp; the fault relay follows
// the Fault lamp, with R3A on and R3B off while faulted.
TEST_F(StatusTest, StatusWordsLightTheirLamps) {
    struct Row {
        uint16_t word;
        bool stop, run, rev, ready, fault;
    };
    // 0x0003 shows reverse only because bit 0 (running) is set too; bit 1 alone (0x0002) still
    // counts as stopped. 0x000C lights Ready and Fault together and counts as stopped.
    const Row rows[] = {
        {0x0001, false, true, false, false, false}, {0x0003, false, false, true, false, false},
        {0x000C, true, false, false, true, true},   {0x0000, true, false, false, false, false},
        {0x0002, true, false, false, false, false}, // direction bit alone: stopped
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        Set(RegStatus, row.word);
        Scan();
        const DriveStatusView& v = status->Values();
        EXPECT_EQ(v.STOP, row.stop);
        EXPECT_EQ(v.RUN, row.run);
        EXPECT_EQ(v.REV, row.rev);
        EXPECT_EQ(v.READY, row.ready);
        EXPECT_EQ(v.FAULT, row.fault);
        EXPECT_EQ(v.R3A, row.fault);
        EXPECT_EQ(v.R3B, !row.fault);
    }
}

// Bit 0 drives R2A_R2C, bit 1 DO1 and bit 2 R1A; 5 lights the first and third, and 7 lights all
// three.
TEST_F(StatusTest, OutputTerminalBits) {
    const struct {
        uint16_t value;
        bool r2a, do1, r1a;
    } rows[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                {4, false, false, true},  {5, true, false, true},  {7, true, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        Set(RegMonOutputTerminals, row.value);
        Scan();
        EXPECT_EQ(status->Values().R2A_R2C, row.r2a);
        EXPECT_EQ(status->Values().DO1, row.do1);
        EXPECT_EQ(status->Values().R1A, row.r1a);
    }
}

// A fault is latched, so a fault that stays across scans adds one history line. Only a status
// without the fault bit but with READY or RUN ends the latch.
TEST_F(StatusTest, FaultLatchAddsOneLinePerFault) {
    Set(RegStatus, StatusFaultBit);
    Set(RegFaultCode, 2);
    // Three scans with the same fault still pending must leave one history line, not three.
    for (int i = 0; i < 3; ++i)
        Scan();
    ASSERT_EQ(FaultLines().size(), 1);
    EXPECT_TRUE(FaultLines()[0].endsWith(QStringLiteral(": OV, Over Voltage Fault")))
        << FaultLines()[0].toStdString();
    EXPECT_EQ(status->Values().FLTCODE, "OV");
    EXPECT_EQ(status->Values().FLTDES, "Over Voltage Fault");
    EXPECT_TRUE(status->Values().ERRLED);

    // A drive that reports READY together with its fault still has it: no second line.
    Set(RegStatus, StatusFaultBit | StatusReadyBit);
    // The fault bit stays set beside READY, so the latch holds and no line is added.
    for (int i = 0; i < 3; ++i)
        Scan();
    EXPECT_EQ(FaultLines().size(), 1);

    // READY without the fault ends it; the next fault adds a line.
    Set(RegStatus, StatusReadyBit);
    Set(RegFaultCode, 0);
    Scan();
    // READY with the fault bit clear releases the latch.
    EXPECT_EQ(status->FaultLatched, 0);
    Set(RegStatus, StatusFaultBit);
    // Code 4096 decodes to UV, and two scans of it add only one more line.
    Set(RegFaultCode, 4096);
    Scan();
    Scan();
    ASSERT_EQ(FaultLines().size(), 2);
    EXPECT_TRUE(FaultLines()[1].endsWith(QStringLiteral(": UV, Under Voltage 1,2,3 Fault")));

    // RUN ends it too.
    Set(RegStatus, StatusRunningBit);
    // Running with the fault bit clear ends the latch as well, so the fault that follows adds a
    // third line.
    Scan();
    Set(RegStatus, StatusFaultBit);
    Scan();
    EXPECT_EQ(FaultLines().size(), 3);

    // Closing saves the running history where the next opening finds it.
    status->FormClose();
    // A second window loads the running history from the same data folder that FormClose wrote it
    // to.
    StatusDiagnostics again;
    again.FormShow();
    EXPECT_EQ(again.History().RunningLines(), status->History().RunningLines());
}

// Changed is checked after each step, and a full pass ends when StatusStep equals kStatusSteps;
// the third full pass presses Stop from inside the loop, so StartStatClick returns only after that
// and at least three passes of requests were sent.
TEST_F(StatusTest, ContinuousScanRunsUntilStopped) {
    status->ContinuousScan = true;
    int scans = 0;
    QObject::connect(status.get(), &StatusDiagnostics::Changed, [&] {
        if (status->StatusStep == kStatusSteps && ++scans == 3) status->STOPBClick();
    });
    Drive().ClearRequests();
    status->StartStatClick();
    EXPECT_GE(Drive().RequestCount(), 3 * kStatusSteps);
    EXPECT_EQ(Link.StatusPolling, 0);
    EXPECT_TRUE(status->Window().startEnabled);
}

TEST_F(StatusTest, ASilentDriveEndsPollingWithTheWarning) {
    ScriptedUi ui;
    // The communication error is answered with Abort, then the failure warning must appear, along
    // with exactly one beep.
    ui.ExpectCommError(CommErrorChoice::Abort);
    ui.Expect(QLatin1String(msg::StatusCommFailed));
    Drive().RemoveStation(1);
    Scan();
    ui.VerifyAllShown();
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(Link.StatusPolling, 0);
    EXPECT_TRUE(status->Window().startEnabled);
    // The display keeps its initial "0.00" because a scan cut short leaves the shown values as
    // they were.
    EXPECT_EQ(status->Values().U[0], "0.00"); // a scan cut short changes nothing on screen
}

// In network mode (connection type 1) the window needs a scanned network: without one it offers a
// scan, and Start only warns and sends nothing.
TEST_F(StatusTest, NetworkModeNeedsAScannedNetworkAndReadsTheSelectedNode) {
    ScriptedUi ui;
    Comm.ConnectionType = 1;
    // Declining the offered scan leaves the network unscanned.
    ui.Expect(QLatin1String(msg::NetworkNotScanned), Answer::No);
    status->FormShow();
    ui.Expect(QLatin1String(msg::StatusScanFirst));
    Drive().ClearRequests();
    status->StartStatClick();
    EXPECT_EQ(Drive().RequestCount(), 0);

    // A scanned network of stations 1 and 3: the list selects the node of StationAddress.
    link = nullptr;
    // The old simulated link is destroyed before the new one for stations 1 and 3 is made, so the
    // two never exist together.
    link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 3});
    Link.IsOnline = 1;
    // Node entries are indexed by station minus one: NetworkNodes[2] marks station 3 as present.
    Link.NetworkScanned = 1;
    Link.NetworkNodes[0].Present = 1;
    Link.NetworkNodes[2].Present = 1;
    Comm.StationAddress = 3;
    status->FormShow();
    EXPECT_EQ(status->Window().nodeItems,
              (QStringList{QStringLiteral("Node 01"), QStringLiteral("Node 03")}));
    // StationAddress 3 selects the second entry, "Node 03".
    EXPECT_EQ(status->Window().nodeIndex, 1);
    // Choosing the first entry switches the reads to station 1.
    status->NodeSelected(0);
    Drive().ClearRequests();
    Scan();
    // Each of the twelve registers read at station 1 only (a read whose reply comes late on a
    // busy machine is sent again: counted once).
    std::set<uint16_t> read;
    for (const SimRequest& r : Drive().Requests()) {
        EXPECT_EQ(r.station, 1);
        // Reads sent again show up more than once in the log; collecting them in a set counts each
        // register once.
        if (r.function == 3 && r.value == 1) read.insert(r.reg);
    }
    EXPECT_EQ(read, std::set<uint16_t>(kStatusRegisters.begin(), kStatusRegisters.end()));
    ui.VerifyAllShown();
    // Comm is global, so connection type 0 is restored here.
    Comm.ConnectionType = 0;
}

// Pressing Scan network during continuous polling must stop the loop and then run the scan hook
// once, after polling has fully ended.
TEST_F(StatusTest, ScanNetworkStopsPollingAndScansOnceTheLoopHasEnded) {
    ScriptedUi ui;
    Comm.ConnectionType = 1;
    Link.NetworkScanned = 1;
    Link.NetworkNodes[0].Present = 1;
    status->FormShow();
    bool scannedWhilePolling = false;
    int scans = 0;
    // The hook stands in for the scan: it records whether polling was still going, adds station 5
    // (entry 4) and makes it the selected station.
    Hooks().scanNetwork = [&] {
        ++scans;
        scannedWhilePolling = status->LoopRunning() || Link.StatusPolling != 0;
        Link.NetworkNodes[4].Present = 1; // station 5 answers too
        Comm.StationAddress = 5;
    };
    QObject::connect(status.get(), &StatusDiagnostics::GaugeChanged, [&](int step) {
        // Pressed only at step 4 of the first pass; the scans guard keeps a later pass from
        // pressing again.
        if (step == 4 && scans == 0) status->ScanNetwClick();
    });
    status->ContinuousScan = true;
    // Continuous polling would run forever; StartStatClick returns here only because the scan
    // press stopped it.
    status->StartStatClick();
    // The hook captures locals by reference, so it is cleared before they go out of scope.
    Hooks().scanNetwork = nullptr;
    EXPECT_EQ(scans, 1);
    EXPECT_FALSE(scannedWhilePolling);
    // After the scan the node list is rebuilt from the network entries, and the newly chosen
    // station 5 is selected.
    EXPECT_EQ(status->Window().nodeItems,
              (QStringList{QStringLiteral("Node 01"), QStringLiteral("Node 05")}));
    EXPECT_EQ(status->Window().nodeIndex, 1);
    EXPECT_TRUE(status->Window().nodeListEnabled);
    EXPECT_TRUE(status->Window().startEnabled);
    EXPECT_FALSE(status->Window().stopEnabled);
    Comm.ConnectionType = 0;
}

// Offline with the demonstration on, the window sends no request: Start, Stop and the node list
// are disabled and only the demo button works.
TEST_F(StatusTest, DemonstrationOfflineShowsRandomValuesAndFaultOne) {
    Link.IsOnline = 0;
    Link.OfflineDemo = 1;
    Comm.ConnectionType = 1;
    status->FormShow();
    EXPECT_FALSE(status->Window().startEnabled);
    EXPECT_FALSE(status->Window().stopEnabled);
    EXPECT_TRUE(status->Window().demoEnabled);
    EXPECT_FALSE(status->Window().nodeListEnabled);
    EXPECT_EQ(status->Window().caption, QLatin1String(msg::StatusCaptionOffline));
    Drive().ClearRequests();
    status->DemoModeClick();
    EXPECT_EQ(Drive().RequestCount(), 0);
    // The demonstration always shows fault code 1, which decodes to OC/GF.
    EXPECT_EQ(status->Values().FLTCODE, "OC/GF");
    EXPECT_TRUE(status->Values().ERRLED);
    // The drive shown has the fault: its Fault lamp is lit and the fault relay agrees.
    EXPECT_TRUE(status->Values().FAULT);
    EXPECT_TRUE(status->Values().R3A);
    EXPECT_FALSE(status->Values().R3B);
    EXPECT_TRUE(status->Window().demoEnabled);
    // Readings are indexed from 1 to kStatusSteps; reading 11 holds the fixed fault code, and
    // every other reading is a random value no larger than 255.
    for (int i = 1; i <= kStatusSteps; ++i) {
        if (i == 11) continue;
        EXPECT_LE(status->StatusValues[static_cast<std::size_t>(i)], 255);
    }
    // Offline values never reach the fault latch, so the history gets no line.
    EXPECT_EQ(FaultLines().size(), 0); // no latch offline
    Comm.ConnectionType = 0;
}

// The demonstration forces the fault bit into the random status reading, so the Fault lamp always
// agrees with the fault code it shows.
TEST(StatusDemo, EveryRandomStatusWordCarriesTheFaultOfTheShownFaultCode) {
    for (int random : {0, 1, 3, 4, 8, 0x37, 254}) {
        const uint16_t word = DemoStatusReading(1, static_cast<uint16_t>(random));
        // Only StatusFaultBit is changed; all other bits keep the random value, whether the fault
        // bit was already set or not.
        EXPECT_EQ(word & ~StatusFaultBit, random & ~StatusFaultBit) << random; // the other bits stay random
        StatusReadings readings{};
        readings[1] = word;
        // Reading 11 is the fault code, and its demonstration value decodes to OC/GF for any
        // random input.
        readings[11] = DemoStatusReading(11, static_cast<uint16_t>(random));
        const DriveStatusView view = DecodeDriveStatus(readings);
        EXPECT_TRUE(view.FAULT) << random;
        EXPECT_TRUE(view.ERRLED) << random;
        EXPECT_EQ(view.FLTCODE, "OC/GF");
    }
    // Readings other than the status word and the fault code pass the random value through
    // unchanged.
    EXPECT_EQ(DemoStatusReading(5, 123), 123);
}

// With the keypad open, the status scan and keypad ticks take turns on the line, and each tick
// here must be granted as shared.
TEST_F(StatusTest, WithTheKeypadOpenOneRegisterIsReadBetweenTwoKeypadTicks) {
    ASSERT_TRUE(KeypadShown()); // the keypad is open beside the window
    // The window's own step at each keypad tick: the drive's request log is no clock for this
    // (its thread may log a try of the last read only after the next tick).
    std::vector<int> stepsAtTicks;
    // This timer stands in for the keypad's own timer; it fires while Scan waits in the event
    // loop.
    QTimer keypadTimer;
    keypadTimer.setInterval(5);
    QObject::connect(&keypadTimer, &QTimer::timeout, [&] {
        const KeypadTickGrant grant = BeginKeypadTick();
        // A tick that is not granted leaves the line alone and is not counted.
        if (grant == KeypadTickGrant::None) return;
        EXPECT_EQ(grant, KeypadTickGrant::Shared);
        stepsAtTicks.push_back(status->StatusStep);
        EndKeypadTick(grant);
    });
    keypadTimer.start();
    Drive().ClearRequests();
    Scan();
    keypadTimer.stop();
    // At least one tick per status step shows that the scan gave up the line between its reads.
    ASSERT_GE(stepsAtTicks.size(), std::size_t{kStatusSteps});
    // The first tick comes before the first read is done.
    EXPECT_EQ(stepsAtTicks.front(), 0); // the keypad goes first
    // Between two ticks one register is read: the window's step moves on by one at most.
    for (std::size_t i = 1; i < stepsAtTicks.size(); ++i)
        EXPECT_LE(stepsAtTicks[i] - stepsAtTicks[i - 1], 1) << "tick " << i;
    // Every status register was read (a late try read again, never another register).
    std::set<uint16_t> all;
    for (const SimRequest& r : Drive().Requests())
        if (r.function == 3 && r.value == 1) all.insert(r.reg);
    EXPECT_EQ(all, std::set<uint16_t>(kStatusRegisters.begin(), kStatusRegisters.end()));
    // Stopping leaves the keypad open; closing the window does not leave the line blocked.
    EXPECT_EQ(Link.KeypadOpen, 1);
    // Closing the keypad frees the line sharing state that the open keypad held.
    KeypadClosing();
}

// Pressing the keypad button during a scan is held as a request and is honoured at the next
// hand-over of the line, not in the middle of a read.
TEST_F(StatusTest, KeypadButtonWhilePollingIsTakenAtTheNextHandOver) {
    int shown = 0;
    KeypadWindow().showBeside = [&](QWidget*) {
        ++shown;
        KeypadShown();
    };
    QObject::connect(status.get(), &StatusDiagnostics::GaugeChanged, [&](int step) {
        // Pressed once, at step 3 of the scan.
        if (step == 3 && shown == 0) status->DigitalOperator1Click();
    });
    QTimer keypadTimer; // the keypad ticks once it is open
    keypadTimer.setInterval(5);
    QObject::connect(&keypadTimer, &QTimer::timeout, [] {
        const KeypadTickGrant grant = BeginKeypadTick();
        EndKeypadTick(grant);
    });
    keypadTimer.start();
    Scan();
    keypadTimer.stop();
    EXPECT_EQ(shown, 1);
    // The held request is cleared once the keypad has been shown.
    EXPECT_EQ(status->StatusKeypadRequest, 0);
    EXPECT_EQ(Drive().RequestCount() > 0, true);
    KeypadWindow() = {};
    KeypadClosing();
}

// --- fault texts -----------------------------------------------------------------------------------

TEST(FaultTexts, SingleAndCombinedCodes) {
    // Only 0 or a single known bit decodes to a name; any unknown bit (16) or combination of bits
    // (3, 4096 | 1) gives "---" and "Error".
    const struct {
        uint16_t code;
        const char* shortText;
        const char* longText;
    } rows[] = {
        {0, "---", "None"},
        {1, "OC/GF", "Over Current / Ground Fault"},
        {2, "OV", "Over Voltage Fault"},
        {4, "OL", "Over Load 1 or 2"},
        {8, "OH", "Over Heat Fault"},
        {128, "EF", "External Fault 3/5/6/7/8"},
        {256, "CPF", "Control Circuit CPF02,03,04,05 Fault"},
        {512, "OL3", "Motor Overload 3"},
        {4096, "UV", "Under Voltage 1,2,3 Fault"},
        {3, "---", "Error"},
        {16, "---", "Error"},
        {4096 | 1, "---", "Error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_STREQ(FaultCodeToText(row.code).shortText, row.shortText);
        EXPECT_STREQ(FaultCodeToText(row.code).longText, row.longText);
    }
}

// --- fault history files -----------------------------------------------------------------------------

class FaultHistoryTest : public ::testing::Test {
protected:
    // Fault history tests need no drive, only a fresh data folder and an empty log.
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        ASSERT_TRUE(folder.isValid());
        Folders.DataFolder = folder.path();
        EventLog::Instance().Clear();
    }
    QTemporaryDir folder;
};

TEST_F(FaultHistoryTest, FreshFolderStartsWithTheHeaderAndWritesTheFile) {
    FaultHistory history;
    // A fixed time makes the file-date line predictable.
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 11, 12));
    history.Load(now);
    ASSERT_EQ(history.Lines().size(), 2);
    EXPECT_EQ(history.Lines()[0], QLatin1String(msg::FaultHistoryHeading));
    // The second header line is the file-date text followed by the date in the user's short
    // format.
    EXPECT_EQ(history.Lines()[1], QLatin1String(msg::FaultHistoryFileDate) + UserShortDate(now.date()));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("NVFLTHIS.TXT"));
    ASSERT_TRUE(QFile::exists(path));
    QStringList onDisk;
    ASSERT_TRUE(ReadHistoryFile(path, onDisk));
    EXPECT_EQ(onDisk, history.Lines());
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The file is written with CRLF line ends, including after the last line.
    EXPECT_TRUE(raw.readAll().endsWith("\r\n"));
}

TEST_F(FaultHistoryTest, AnUnwritableFolderIsLoggedNotIgnored) {
    // A data folder below a plain file can never be created, whoever runs the test.
    QFile blocker(QDir(folder.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Folders.DataFolder = blocker.fileName() + QStringLiteral("/data");
    FaultHistory history;
    history.Load();
    // Even unwritten, the history keeps its two header lines.
    EXPECT_EQ(history.Lines().size(), 2); // the window still shows a history
    EXPECT_TRUE(LogContains(QLatin1String(msg::FaultHistoryLogNotWritten)));
    // The log is cleared so the next check shows that SaveOnClose logs the failure again, not the
    // earlier Load.
    EventLog::Instance().Clear();
    history.Add(QStringLiteral("OV, Over Voltage Fault"));
    history.SaveOnClose();
    EXPECT_TRUE(LogContains(QLatin1String(msg::FaultHistoryLogNotWritten)));
}

TEST_F(FaultHistoryTest, AnUnreadableRunningHistoryIsNeverOverwritten) {
    const QString path = FaultHistoryLogPath();
    // A folder at the running history's path makes reading it as text fail.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder in the file's place cannot be read as text
    FaultHistory history;
    history.Load();
    EXPECT_TRUE(LogContains(QLatin1String(msg::FaultHistoryLogNotRead)));
    history.SaveOnClose();
    EXPECT_TRUE(LogContains(QLatin1String(msg::FaultHistoryLogKept)));
    // The unreadable path is left as a folder: the save keeps it rather than writing over it.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A saved file reopens with the same lines, but closing still writes the running history, never
// the opened file.
TEST_F(FaultHistoryTest, SavedHistoryRoundTripAndOpeningKeepsTheRunningHistory) {
    FaultHistory history;
    history.Load();
    history.Add(QStringLiteral("OV, Over Voltage Fault"));
    const QStringList running = history.Lines();
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("faults.NFH"));
    // Save writes the lines shown, including the added fault, to the chosen .NFH file.
    ASSERT_TRUE(history.Save(saved));

    FaultHistory other;
    other.Load();
    other.Clear();
    ASSERT_TRUE(other.Open(saved));
    EXPECT_TRUE(other.ShowingSavedFile());
    EXPECT_EQ(other.Lines(), running);
    other.SaveOnClose();
    QStringList onDisk;
    ASSERT_TRUE(ReadHistoryFile(FaultHistoryLogPath(), onDisk));
    // Only the two header lines are on disk, because the running file was never saved with the
    // added fault.
    EXPECT_EQ(onDisk.size(), 2); // the running history (header only), not the opened file
    EXPECT_EQ(other.RunningLines(), onDisk);

    // A new fault shows the running history again; an unreadable file leaves the memo as it was.
    other.Add(QStringLiteral("UV, Under Voltage 1,2,3 Fault"));
    // Adding a fault switches the display back from the opened file to the running history: header
    // plus one line.
    EXPECT_FALSE(other.ShowingSavedFile());
    EXPECT_EQ(other.Lines().size(), 3);
    // A missing file returns false and the lines already shown stay as they were.
    EXPECT_FALSE(other.Open(QDir(folder.path()).filePath(QStringLiteral("missing.NFH"))));
    EXPECT_EQ(other.Lines().size(), 3);
}

// The last suffix of the file name alone is replaced by .NFH; a dot in a folder name or a leading
// dot does not count as a suffix. The comparison is case-sensitive, so ".nfh" is reported as a
// mismatch.
TEST_F(FaultHistoryTest, SaveTargetsTheNfhExtensionOnTheFileNameOnly) {
    const struct {
        const char* chosen;
        const char* path;
        bool mismatch;
    } rows[] = {
        {"/d/faults.txt", "/d/faults.NFH", true},
        {"/d/faults.NFH", "/d/faults.NFH", false},
        {"/d/faults.nfh", "/d/faults.NFH", true},
        {"/d/faults", "/d/faults.NFH", false},
        {"/d/my.folder/faults", "/d/my.folder/faults.NFH", false},
        {"/d/a.b.txt", "/d/a.b.NFH", true},
        {"/d/.hidden", "/d/.hidden.NFH", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        const HistoryTarget t = ForceHistoryExtension(QLatin1String(row.chosen));
        EXPECT_EQ(t.path, QLatin1String(row.path));
        EXPECT_EQ(t.mismatch, row.mismatch);
    }
    // With both first arguments empty, the default name is proposed in the given folder.
    EXPECT_EQ(ProposedHistoryName({}, {}, QStringLiteral("/d")), QStringLiteral("/d/NVPROJECT.NFH"));
    // The slashes in the name become underscores, so the result stays inside the given folder; no
    // extension is added.
    EXPECT_EQ(ProposedHistoryName({}, QStringLiteral("../x/y"), QStringLiteral("/d")),
              QStringLiteral("/d/.._x_y"));
    // A non-empty first argument is returned as it stands.
    EXPECT_EQ(ProposedHistoryName(QStringLiteral("/p/a.NL5"), QStringLiteral("n"), QStringLiteral("/d")),
              QStringLiteral("/p/a.NL5"));
}

// --- status report -----------------------------------------------------------------------------------

TEST(StatusReport, BlocksFromTheDisplay) {
    // Reading 1 is the status word, 2 the frequency reference, 9 and 10 the terminal words and 11
    // the fault code.
    StatusReadings values{};
    values[1] = 0x000C; // READY, FAULT, stopped
    values[2] = 6000;
    values[9] = 0x0005;  // S1, S3
    values[10] = 0x0006; // DO1, R1A
    values[11] = 1;
    const DriveStatusView view = DecodeDriveStatus(values);
    const auto blocks = BuildStatusReportBlocks(view);
    EXPECT_EQ(blocks[0].title, "DO5146 Drive Status");
    // The status block lists Ready, Stopped and Fault in that order.
    EXPECT_EQ(blocks[0].lines, (QStringList{"- READY", "- STOPPED", "- FAULT"}));
    // The label is padded with ten spaces ahead of the value, which is formatted as " 60.00 Hz".
    EXPECT_EQ(blocks[1].lines[0],
              QStringLiteral("Frequency reference:") + QString(10, QLatin1Char(' ')) + " 60.00 Hz");
    EXPECT_EQ(blocks[2].lines[0], "Input Terminals (Closed): [S1][S3]");
    EXPECT_EQ(blocks[2].lines[2], "Output Terminals (Closed): [DO1][R1A]");
    EXPECT_EQ(blocks[2].lines[4], "Analog Input VIN: 0.00 V [0.00 %]");
    EXPECT_EQ(blocks[3].lines, QStringList{"OC/GF: Over Current / Ground Fault"});

    // All-zero readings give the "no terminals" and "no faults" lines instead of lists.
    const auto quiet = BuildStatusReportBlocks(DecodeDriveStatus(StatusReadings{}));
    EXPECT_EQ(quiet[2].lines[0], "No Input Terminals are active (closed)");
    EXPECT_EQ(quiet[2].lines[2], "No Output Terminals are active");
    EXPECT_EQ(quiet[3].lines, QStringList{"No Faults are currently active"});

    // In network mode the node name is added to the title; without it the plain title is used.
    const StatusReportContent network = BuildStatusReport(view, true, QStringLiteral("Node 05"), {},
                                                          QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    EXPECT_EQ(network.title, "Status and Fault Diagnostics Report, Node 05");
    EXPECT_EQ(network.date.left(2), "01");
    EXPECT_EQ(BuildStatusReport(view, false, QStringLiteral("No Network"), {}).title,
              "Status and Fault Diagnostics Report");
}
