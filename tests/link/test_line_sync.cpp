// Putting a station's line back in step after a try that failed: the marker (a read of the status
// block, answered also by a drive that frames only functions 03 and 06); replies of other
// stations; a drive that is late only now and then; two stations of which one is late.
#include "link/line_sync.h"
#include "link/link_port.h"
#include "link/modbus_frame.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/ticks.h"
#include "link_test_util.h"

#include <algorithm>
#include <map>

using namespace voradi;
using namespace voradi::test;

namespace {

constexpr char kResynchronised[] = "Line to station %1 resynchronised after a late reply";

// "03:0400" for a read of one register, "03:0020x2" for a read of two, "06:0400=7".
QStringList Wire(const std::vector<SimRequest>& requests, uint8_t station) {
    QStringList out;
    for (const SimRequest& r : requests) {
        if (r.station != station) continue;
        QString s = QStringLiteral("%1").arg(r.function, 2, 16, QLatin1Char('0'));
        s += QStringLiteral(":%1").arg(r.reg, 4, 16, QLatin1Char('0')).toUpper();
        if (r.function == 0x03 && r.value != 1) s += QStringLiteral("x%1").arg(r.value);
        if (r.function == 0x06) s += QStringLiteral("=%1").arg(r.value);
        out << s;
    }
    return out;
}

int Markers(const std::vector<SimRequest>& requests, uint8_t station) {
    int n = 0;
    for (const SimRequest& r : requests)
        if (r.station == station && r.function != 0x06 && r.value != 1) ++n;
    return n;
}

class LineSyncTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        for (uint8_t s : {1, 2, 3})
            for (uint16_t i = 0; i < 16; ++i)
                Drive().SetRegister(s, static_cast<uint16_t>(0x0400 + i), Word(s, i));
    }
    static uint16_t Word(uint8_t station, uint16_t i) { return static_cast<uint16_t>(1000 * station + i); }
};

} // namespace

// A retry that succeeds after a lost reply leaves the retry's own reply on its way: before the
// next request to that station the marker goes out, and a punctual line pays nothing. A drive
// that frames the line as a libmodbus slave knowing only functions 03 and 06 answers it as well.
TEST_F(LineSyncTest, TheMarkerFollowsARetryAndIsAReadOfTheStatusBlock) {
    for (const bool onlyReadAndWrite : {false, true}) {
        SCOPED_TRACE(onlyReadAndWrite);
        ScriptedUi ui;
        link.reset(); // a fresh line
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1});
        // A reply wait no busy machine reaches: only the dropped reply costs a try.
        LinkClock::Instance().SetWatchdogInterval(50);
        for (uint16_t i = 0; i < 3; ++i)
            Drive().SetRegister(1, static_cast<uint16_t>(0x0400 + i), Word(1, i));
        Drive().SetOnlyReadAndWrite(1, onlyReadAndWrite);
        Drive().DropReplies(1);
        uint16_t value = 0;
        for (uint16_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(ReadRegister(1, static_cast<uint16_t>(0x0400 + i), value));
            EXPECT_EQ(value, Word(1, i));
        }
        EXPECT_EQ(Wire(Drive().Requests(), 1),
                  (QStringList{"03:0400", "03:0400", "03:0020x2", "03:0401", "03:0402"}));
        EXPECT_EQ(LineOf(1).resyncs, 1);
    }
}

// A drive that stops answering while its line is out of step: the marker's tries count as the
// request's, and the user gets the dialog a silent drive gets; the request itself never goes
// out, as no reply of its could be told from an earlier one.
TEST_F(LineSyncTest, AnUnansweredMarkerEndsInTheSilentDriveDialog) {
    ScriptedUi ui;
    Drive().DropReplies(1);
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(2, 0x0400, value));
    Drive().RemoveStation(2);
    Drive().ClearRequests();
    ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("No message received!"));
    EXPECT_FALSE(ReadRegister(2, 0x0401, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Drive().RequestCount(), 5);
    EXPECT_EQ(Markers(Drive().Requests(), 2), 5);
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Communication Error: No message received!")});
}

// A reply that comes from station 2 while station 1 is asked is passed over and counted as
// station 2's; station 1 gets its own value from one request. Tries to station 2 that failed
// before never delay station 1.
TEST_F(LineSyncTest, AnotherStationsReplyIsPassedOverAndDelaysNobody) {
    ScriptedUi ui;
    Drive().RemoveStation(2);
    uint16_t value = 0;
    EXPECT_FALSE(ReadRegisterFast(2, 0x0400, value));
    Drive().ClearRequests();
    Drive().InjectFaults({{FaultKind::Foreign, 2}});
    ASSERT_TRUE(ReadRegister(1, 0x0401, value));
    EXPECT_EQ(value, Word(1, 1));
    EXPECT_EQ(Wire(Drive().Requests(), 1), QStringList{"03:0401"});
    EXPECT_EQ(LineOf(2).lateReplies, 1);
    EXPECT_EQ(LineOf(1).lateReplies, 0);
    // Written alone, station 2's reply is not station 1's: the try fails as a wrong station.
    Drive().InjectFaults({{FaultKind::CorruptStation}});
    ASSERT_TRUE(ReadRegister(1, 0x0402, value));
    EXPECT_EQ(value, Word(1, 2));
    EXPECT_TRUE(LogTexts().isEmpty());
}

// The table of the late drive, for a drive that is late only now and then and for two stations
// of which one is late on every reply, both framing the line as libmodbus slaves that know only
// functions 03 and 06 (any other function would cost them their framing): read after read,
// every value is its register's own (Retry on every dialog), and the late station never puts the
// punctual one out of step. Punctual again, both stations answer every read with its own value,
// and nothing but reads and writes ever reached the line (so no station lost its framing). (That
// a line out of step is put back and says so in the log is shown with a drive whose late replies
// come when the test lets them: LinkTest.LateReplyIsNeverTakenForALaterRequest.)
TEST_F(LineSyncTest, LateNowAndThenOrOnOneStationOnlyNeverMixesValues) {
    struct Case {
        const char* name;
        int watchdogMs;
        int everyFifthLateMs; // station 1: every fifth reply this late
        int station2LateMs;   // station 2: every reply this late
    } cases[] = {
        {"every fifth reply 6 timeouts late", 5, 300, 0},
        {"every fifth reply 6 timeouts late, slower clock", 10, 600, 0},
        {"station 2 late 1.5 timeouts, station 1 punctual", 10, 0, 150},
        {"station 2 late 3 timeouts, station 1 punctual", 5, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ui.AllowAnyCommError(CommErrorChoice::Retry);
        link.reset();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2});
        for (uint8_t s : {1, 2})
            for (uint16_t i = 0; i < 16; ++i)
                Drive().SetRegister(s, static_cast<uint16_t>(0x0400 + i), Word(s, i));
        EventLog::Instance().Clear();
        LinkClock::Instance().SetWatchdogInterval(c.watchdogMs);
        Drive().SetOccasionalLateness(1, c.everyFifthLateMs > 0 ? 5 : 0, c.everyFifthLateMs);
        Drive().SetStationLateness(2, c.station2LateMs);
        for (uint8_t s : {1, 2})
            Drive().SetOnlyReadAndWrite(s, true);
        const bool twoStations = c.station2LateMs > 0;
        std::map<uint8_t, int> wrong;
        for (int round = 0; round < 2; ++round) {
            for (uint16_t i = 0; i < 8; ++i) {
                for (uint8_t s : {1, 2}) {
                    if (s == 2 && !twoStations) continue;
                    uint16_t value = 0;
                    ASSERT_TRUE(ReadRegister(s, static_cast<uint16_t>(0x0400 + i), value));
                    if (value != Word(s, i)) ++wrong[s];
                }
            }
        }
        EXPECT_EQ(wrong[1], 0);
        EXPECT_EQ(wrong[2], 0);
        // Whether a late reply is still on its way when a wait ends is the scheduler's to decide
        // (a busy machine may hold the link up until it is in); so is whether a punctual reply
        // comes inside its wait. A punctual station whose every read went out once was never put
        // out of step by the late one: no marker, nothing late, nothing resynchronised.
        const auto requests = Drive().Requests();
        const auto readsOfStation1 = std::count_if(requests.begin(), requests.end(), [](const SimRequest& r) {
            return r.station == 1 && r.function == 0x03 && r.value == 1;
        });
        if (twoStations && readsOfStation1 == 16) {
            EXPECT_EQ(Markers(requests, 1), 0);
            EXPECT_EQ(LineOf(1).lateReplies, 0);
            EXPECT_FALSE(LogTexts().contains(QString::fromLatin1(kResynchronised).arg(1)));
        }

        Drive().SetOccasionalLateness(1, 0, 0);
        Drive().SetStationLateness(2, 0);
        for (uint16_t i = 0; i < 8; ++i) {
            for (uint8_t s : {1, 2}) {
                uint16_t value = 0;
                ASSERT_TRUE(ReadRegister(s, static_cast<uint16_t>(0x0408 + i), value));
                EXPECT_EQ(value, Word(s, static_cast<uint16_t>(8 + i)));
            }
        }
        for (const uint8_t function : Drive().ReceivedFunctions())
            EXPECT_TRUE(function == 0x03 || function == 0x06) << int(function);
        // The log names nothing but resynchronisations and the dialogs.
        for (const QString& line : LogTexts())
            EXPECT_TRUE(line == QString::fromLatin1(kResynchronised).arg(1) ||
                        line == QString::fromLatin1(kResynchronised).arg(2) ||
                        line.startsWith(QStringLiteral("Communication Error: ")))
                << qPrintable(line);
    }
}

namespace {

// Puts frames into the receive store as if they had arrived; returns their offsets.
std::vector<int> Arrive(const std::vector<std::vector<uint8_t>>& frames) {
    ClearReceiveBuffer();
    std::vector<int> starts;
    for (const auto& f : frames) {
        starts.push_back(Rx.ReceiveCount);
        for (uint8_t b : f)
            Rx.ReceiveData[static_cast<std::size_t>(Rx.ReceiveCount++)] = b;
    }
    return starts;
}

std::vector<uint8_t> WithCrc(std::vector<uint8_t> frame) {
    const uint16_t crc = ModbusCRC16(frame.data(), frame.size());
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

} // namespace

// The rules without a drive: what is trusted while requests are open, which marker answer ends a
// resynchronisation, and that the answer of an older marker or an exception ends none.
TEST(LineSyncRules, OnlyAnAnswerNoOpenRequestCouldHaveGivenPutsTheLineInStep) {
    SetGlobalDefaults();
    ResetLineSync();
    const QByteArray capacity = BuildReadRequest(1, RegInverterCapacity);
    const QByteArray status = BuildReadRequest(1, RegStatus);
    const QByteArray write = BuildWriteRequest(1, RegCommand, 1);
    NoteRequestSent(capacity); // two tries, no answer
    NoteRequestSent(capacity);
    EXPECT_TRUE(InStepFor(capacity)); // its reply is as good as any
    EXPECT_FALSE(InStepFor(status));  // a read reply could be the capacity's
    EXPECT_TRUE(InStepFor(write));    // a write reply names its register
    EXPECT_TRUE(InStepFor(BuildReadRequest(2, RegStatus))); // another station

    // The marker reads the status register and the fault code; its second try is the same read
    // (an answer to either will do). A late read reply and another station's reply before its
    // answer are passed over.
    const QByteArray m1 = NextMarker(1);
    EXPECT_EQ(m1, BuildReadRequest(1, RegStatus, 2));
    NoteRequestSent(m1);
    EXPECT_EQ(NextMarker(1), m1);
    NoteRequestSent(m1);
    auto at = Arrive(
        {SimDrive::ReadReplyFrame(1, 4), SimDrive::ReadReplyFrame(2, 7), WithCrc({1, 3, 4, 0, 4, 0, 0})});
    EXPECT_TRUE(IsLateFrame(1, true, at[0], 7));  // the capacity's late reply
    EXPECT_TRUE(IsLateFrame(1, true, at[1], 7));  // another station's
    EXPECT_FALSE(IsLateFrame(1, true, at[2], 9)); // the marker's answer
    ASSERT_TRUE(AnswersRunningMarker(1, at[2], 9));
    NoteReplyTaken(1, at[2], 9, true);
    EXPECT_TRUE(InStepFor(status));
    EXPECT_EQ(LineOf(1).resyncs, 1);

    // One of the two markers is still open. Out of step again (a status try unanswered, a write
    // to follow): the next marker has a register count no open read has, three registers from
    // the output current on. The older marker's answer ends nothing, nor does an exception.
    NoteRequestSent(status);
    NoteRequestSent(status);
    NoteRequestSent(BuildWriteRequest(1, RegCommand, 2));
    EXPECT_FALSE(InStepFor(write)); // another value for the same register is open
    const QByteArray m2 = NextMarker(1);
    EXPECT_EQ(m2, BuildReadRequest(1, RegMonOutputCurrent, 3));
    NoteRequestSent(m2);
    at =
        Arrive({WithCrc({1, 3, 4, 0, 4, 0, 0}), WithCrc({1, 0x83, 2}), WithCrc({1, 3, 6, 0, 4, 0, 0, 0, 0})});
    EXPECT_FALSE(AnswersRunningMarker(1, at[0], 9));
    EXPECT_TRUE(IsLateFrame(1, true, at[0], 9));
    EXPECT_TRUE(IsLateFrame(1, true, at[1], 5));
    EventLog::Instance().Clear(); // an exception while a marker waits: the drive may refuse it
    NoteRefusedMarker(1, at[1]);
    NoteRefusedMarker(1, at[1]);
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Station 1 answered the status read that checks its line with an "
                                                     "exception; its requests wait until the line is back in step")});
    EXPECT_TRUE(AnswersRunningMarker(1, at[2], 11));
    NoteReplyTaken(1, at[2], 11, true);
    EXPECT_TRUE(InStepFor(write));
}

// A try sent before the port was opened again, or before a write to its register that is still
// open, is not an earlier try of a read: the read waits for a marker. Frames that came between
// two requests each account for their own request.
TEST(LineSyncRules, AnEarlierTryCountsOnlyInTheSameOpeningAndWithNoWriteBetween) {
    SetGlobalDefaults();
    ResetLineSync();
    const QByteArray read = BuildReadRequest(1, 0x0100);
    NoteRequestSent(read);
    EXPECT_TRUE(InStepFor(read));
    NoteLineOpened();
    EXPECT_FALSE(InStepFor(read));
    EXPECT_TRUE(InStepFor(BuildReadRequest(2, 0x0100))); // nothing is open to station 2

    ResetLineSync();
    NoteRequestSent(read);
    NoteRequestSent(BuildWriteRequest(1, 0x0100, 777));
    EXPECT_FALSE(InStepFor(read));                             // its reply may be from before the write
    EXPECT_TRUE(InStepFor(BuildWriteRequest(1, 0x0100, 777))); // the write's own tries
    ResetLineSync();
    NoteRequestSent(BuildWriteRequest(1, 0x0100, 777)); // a write before the read is no matter
    NoteRequestSent(read);
    EXPECT_TRUE(InStepFor(read));

    // Three tries; the last took the first reply, the other two came after it.
    ResetLineSync();
    for (int i = 0; i < 3; ++i)
        NoteRequestSent(read);
    const auto at = Arrive(
        {SimDrive::ReadReplyFrame(1, 5), SimDrive::ReadReplyFrame(1, 5), SimDrive::ReadReplyFrame(1, 5)});
    NoteReplyTaken(1, at[0], 7, false);
    EXPECT_FALSE(InStepFor(BuildReadRequest(1, 0x0101)));
    NoteFramesBetweenRequests();
    EXPECT_EQ(LineOf(1).lateReplies, 2);
    EXPECT_TRUE(InStepFor(BuildReadRequest(1, 0x0101)));
}
