// Putting a station's line back in step after a try that failed: the marker and the drives that
// answer it with an exception, an echo or not at all; replies of other stations; a drive that
// is late only now and then; two stations of which one is late.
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

// "03:0400" for a read of one register, "03:0020x2" for a read of two, "08", "06:0400=7".
QStringList Wire(const std::vector<SimRequest>& requests, uint8_t station) {
    QStringList out;
    for (const SimRequest& r : requests) {
        if (r.station != station) continue;
        QString s = QStringLiteral("%1").arg(r.function, 2, 16, QLatin1Char('0'));
        if (r.function == 0x08) {
            out << s;
            continue;
        }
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
        if (r.station == station && (r.function == 0x08 || (r.function == 0x03 && r.value != 1))) ++n;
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
// next request to that station the marker goes out, and a punctual line pays nothing.
TEST_F(LineSyncTest, TheMarkerFollowsARetryAndIsAnsweredAsTheDriveCan) {
    const struct {
        DiagnosticsAnswer answer;
        QStringList wire;
    } cases[] = {
        {DiagnosticsAnswer::Exception, {"03:0400", "03:0400", "08", "03:0401", "03:0402"}},
        {DiagnosticsAnswer::Echo, {"03:0400", "03:0400", "08", "03:0401", "03:0402"}},
        // Function 08 unanswered: the read of two registers takes its place.
        {DiagnosticsAnswer::Ignore, {"03:0400", "03:0400", "08", "03:0020x2", "03:0401", "03:0402"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ScriptedUi ui;
        link.reset(); // a fresh line
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1});
        for (uint16_t i = 0; i < 3; ++i)
            Drive().SetRegister(1, static_cast<uint16_t>(0x0400 + i), Word(1, i));
        Drive().SetDiagnosticsAnswer(1, c.answer);
        Drive().DropReplies(1);
        uint16_t value = 0;
        for (uint16_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(ReadRegister(1, static_cast<uint16_t>(0x0400 + i), value));
            EXPECT_EQ(value, Word(1, i));
        }
        EXPECT_EQ(Wire(Drive().Requests(), 1), c.wire);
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
// of which one is late on every reply: read after read, every value is its register's own
// (Retry on every dialog), and the late station never puts the punctual one out of step. (That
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
// resynchronisation, and that an exception 0x88 that an older marker may have caused ends none.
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

    // First marker: function 08. A late read reply before its answer is passed over; the
    // exception 0x88 ends the resynchronisation.
    const QByteArray m1 = NextMarker(1);
    ASSERT_EQ(static_cast<uint8_t>(m1[1]), FunctionDiagnostics);
    NoteRequestSent(m1);
    const QByteArray m2 = NextMarker(1); // the second try takes the read of two registers
    ASSERT_EQ(static_cast<uint8_t>(m2[1]), FunctionReadRegister);
    EXPECT_EQ(static_cast<uint8_t>(m2[5]), 2);
    NoteRequestSent(m2);
    auto at = Arrive({SimDrive::ReadReplyFrame(1, 4), SimDrive::ReadReplyFrame(2, 7), WithCrc({1, 0x88, 1})});
    EXPECT_TRUE(IsLateFrame(1, true, at[0], 7));  // the capacity's late reply
    EXPECT_TRUE(IsLateFrame(1, true, at[1], 7));  // another station's
    EXPECT_FALSE(IsLateFrame(1, true, at[2], 5)); // the marker's answer
    ASSERT_TRUE(AnswersRunningMarker(1, at[2], 5));
    NoteReplyTaken(1, at[2], 5, true);
    EXPECT_TRUE(InStepFor(status));
    EXPECT_EQ(LineOf(1).resyncs, 1);

    // The read marker m2 is still open. Out of step again (a status try unanswered, a write to
    // follow): its answer, with four data bytes, ends nothing of the new resynchronisation.
    NoteRequestSent(status);
    NoteRequestSent(status);
    NoteRequestSent(BuildWriteRequest(1, RegCommand, 2));
    EXPECT_FALSE(InStepFor(write)); // another value for the same register is open
    const QByteArray m3 = NextMarker(1);
    NoteRequestSent(m3);
    at = Arrive({WithCrc({1, 0x03, 4, 0, 4, 0, 0})});
    EXPECT_FALSE(AnswersRunningMarker(1, at[0], 9));
    EXPECT_TRUE(IsLateFrame(1, true, at[0], 9));
    // m1 was answered, so m3 may be function 08 again: its 0x88 is the answer, for nothing else
    // open could give it.
    ASSERT_EQ(static_cast<uint8_t>(m3[1]), FunctionDiagnostics);
    at = Arrive({WithCrc({1, 0x88, 1})});
    EXPECT_TRUE(AnswersRunningMarker(1, at[0], 5));

    // With an earlier function-08 marker still open, an exception 0x88 may be its: not taken,
    // and the next marker is the read of a register count no open read has.
    ResetLineSync();
    NoteRequestSent(status);
    NoteRequestSent(NextMarker(1)); // 08, never answered
    NoteRequestSent(NextMarker(1)); // 03 x2, never answered
    at = Arrive({SimDrive::ReadReplyFrame(1, 0x0004)});
    NoteReplyTaken(1, at[0], 7, false); // a status read answered...
    NoteRequestSent(capacity);          // ...then a capacity read lost: out of step for status
    const QByteArray m4 = NextMarker(1);
    EXPECT_EQ(static_cast<uint8_t>(m4[1]), FunctionReadRegister);
    EXPECT_EQ(static_cast<uint8_t>(m4[5]), 3); // two is taken by the open marker
    NoteRequestSent(m4);
    at = Arrive({WithCrc({1, 0x88, 1}), WithCrc({1, 0x03, 4, 0, 4, 0, 0}),
                 WithCrc({1, 0x03, 6, 0, 4, 0, 0, 0, 0})});
    EXPECT_FALSE(AnswersRunningMarker(1, at[0], 5));
    EXPECT_FALSE(AnswersRunningMarker(1, at[1], 9));
    EXPECT_TRUE(AnswersRunningMarker(1, at[2], 11));
}
