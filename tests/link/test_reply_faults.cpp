// Replies that go wrong on the line: corrupted fields, split and padded replies, echoing
// adapters, late replies, a drive that takes another value than the one written, and requests
// started while another one waits.
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/ticks.h"
#include "link_test_util.h"

#include <QTimer>

#include <chrono>
#include <thread>

using namespace voradi;
using namespace voradi::test;

TEST_F(LinkTest, CorruptedRepliesAreReportedWithTheirText) {
    const struct {
        FaultKind fault;
        bool write;
        const char* text;
    } cases[] = {
        {FaultKind::CorruptStation, false, "Slave Address returned does not match!"},
        {FaultKind::CorruptFunction, false, "Function No. returned does not match!"},
        {FaultKind::CorruptCount, false, "Number of Bytes Received does not match!"},
        {FaultKind::CorruptCrc, false, "Received CRC does not match!"},
        {FaultKind::CorruptStation, true, "Slave Address returned does not match !"},
        {FaultKind::CorruptFunction, true, "Function No. returned does not match !"},
        {FaultKind::CorruptRegister, true, "Parameter No. Received does not match !"},
        {FaultKind::CorruptCrc, true, "Received CRC does not match !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedUi ui;
        ui.ExpectCommError(CommErrorChoice::Abort, QString::fromLatin1(c.text));
        Drive().ClearRequests();
        Drive().InjectFaults(std::vector<Fault>(5, Fault{c.fault}));
        uint16_t value = 0;
        EXPECT_FALSE(c.write ? WriteRegister(2, 0x0401, 7) : ReadRegister(2, 0x0401, value));
        EXPECT_EQ(Drive().RequestCount(), 5);
    }
    EXPECT_EQ(Drive().PendingFaults(), 0);
}

TEST_F(LinkTest, SplitAndPaddedRepliesAreAccepted) {
    ScriptedUi ui;
    // Reply waits far beyond the pieces' gap and any busy machine: every reply counts on its try.
    LinkClock::Instance().SetWatchdogInterval(50);
    Drive().SetRegister(1, 0x0500, 1234);
    Drive().SetRegister(1, 0x0501, 4321);
    Drive().InjectFaults({{FaultKind::Split, 40}, {FaultKind::Extra, 5}, {FaultKind::Split, 30}});
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(1, 0x0500, value)); // second piece 40 ms later: a fresh wait
    EXPECT_EQ(value, 1234);
    ASSERT_TRUE(ReadRegister(1, 0x0501, value)); // five bytes after the reply
    EXPECT_EQ(value, 4321);
    ASSERT_TRUE(WriteRegister(1, 0x0502, 55));
    ASSERT_TRUE(ReadRegister(1, 0x0500, value)); // the padding never reaches the next request
    EXPECT_EQ(value, 1234);
    EXPECT_EQ(Drive().RequestCount(), 4);
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(LinkTest, EchoOfTheAdapter) {
    ScriptedUi ui;
    // A reply wait no busy machine reaches: each echoed reply counts on its try.
    LinkClock::Instance().SetWatchdogInterval(50);
    Drive().SetRegister(3, 0x0201, 600);
    Drive().SetEcho(true);
    Link.EchoPresent = 1;
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(3, 0x0201, value));
    EXPECT_EQ(value, 600);
    ASSERT_TRUE(WriteRegister(3, 0x0202, 2300));
    EXPECT_EQ(Drive().Register(3, 0x0202), 2300);
    // The echoed part is not tested.
    Drive().InjectFaults({{FaultKind::Echo, 1}});
    ASSERT_TRUE(ReadRegister(3, 0x0202, value));
    EXPECT_EQ(value, 2300);
    EXPECT_EQ(Drive().RequestCount(), 3);
    LinkClock::Instance().SetWatchdogInterval(10); // the failures below wait out every try

    // Expecting an echo the adapter does not send: too few bytes.
    Drive().SetEcho(false);
    ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("Not enough data received from the DO5146!"));
    EXPECT_FALSE(ReadRegister(3, 0x0201, value));

    // An echo the program does not expect: the request's bytes are taken as the reply. (Station 2:
    // the replies station 3 sent above came where the echo was expected, so its tries are still
    // open and its next read would wait for a marker first.)
    Link.EchoPresent = 0;
    Drive().SetEcho(true);
    ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("Number of Bytes Received does not match!"));
    EXPECT_FALSE(ReadRegister(2, 0x0400, value));
}

TEST_F(LinkTest, LateReplyIsNeverTakenForALaterRequest) {
    ScriptedUi ui;
    Drive().SetRegister(1, 0x0400, 1111);
    Drive().SetRegister(1, 0x0401, 2222);
    Drive().SetRegister(1, 0x0402, 3333);

    // The drive holds the reply to the first try back until the retry comes: it arrives in the
    // wait of the retry, just before the retry's own reply.
    Drive().InjectFaults({{FaultKind::Held}});
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(1, 0x0400, value));
    EXPECT_EQ(value, 1111);
    ASSERT_TRUE(ReadRegister(1, 0x0401, value));
    EXPECT_EQ(value, 2222);

    // The probe gives up while the drive holds its replies back; they come just before the
    // drive's answer to the station's next request, while the link waits for that answer.
    Drive().HoldReplies(1, 0x0400);
    EXPECT_FALSE(ReadRegisterFast(1, 0x0400, value));
    ASSERT_TRUE(ReadRegister(1, 0x0402, value));
    EXPECT_EQ(value, 3333);
    EXPECT_EQ(Drive().HeldReplies(), 0);
    ASSERT_TRUE(ReadRegister(1, 0x0401, value));
    EXPECT_EQ(value, 2222);
    // No dialog and no error; the log names only that the line was put back in step, which it
    // was at least after the probe's held replies.
    const QString resynchronised = QStringLiteral("Line to station 1 resynchronised after a late reply");
    EXPECT_TRUE(LogTexts().contains(resynchronised));
    for (const QString& line : LogTexts())
        EXPECT_EQ(line, resynchronised);
}

TEST_F(LinkTest, BytesThatArrivedBeforeTheRequestAreDiscarded) {
    ScriptedUi ui;
    Drive().SetRegister(1, 0x0400, 1111);
    // A reply nobody asked for reaches the port while the program is busy elsewhere.
    Drive().SendUnasked(SimDrive::ReadReplyFrame(1, 9999));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(1, 0x0400, value));
    EXPECT_EQ(value, 1111);
}

TEST_F(LinkTest, WriteReplyWithAnotherValueIsLoggedAndTheWriteStands) {
    ScriptedUi ui;
    Drive().InjectFaults({{FaultKind::AlterValue, 4551}});
    EXPECT_TRUE(WriteRegister(2, RegReference, 4550));
    EXPECT_EQ(Drive().RequestCount(), 1);
    EXPECT_EQ(
        LogTexts(),
        QStringList{QStringLiteral(
            "Write reply differs: station 2, register 0x0002, value written 4550, value returned 4551")});
}

TEST_F(LinkTest, ARequestFromAHandlerInsideAWaitIsRefused) {
    ScriptedUi ui;
    Drive().SetRegister(1, RegStatus, 0x0004);
    // The drive holds its reply until the handler has run, so the handler runs inside the wait
    // however late the machine lets it; the wait outlasts any busy machine.
    LinkClock::Instance().SetWatchdogInterval(50);
    Drive().HoldReplies(1, RegStatus);
    bool nestedResult = true;
    int nestedCalls = 0;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++nestedCalls;
        uint16_t v = 0;
        nestedResult = ReadRegisterQuiet(2, RegStatus, v);
        // The reply the read waits for goes out once the drive has it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Drive().HeldReplies() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Drive().ReleaseHeldReplies();
    });
    timer.start(20); // fires while the read below waits for its reply
    const int refusedBefore = RefusedNestedRequests();
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(1, RegStatus, value));
    EXPECT_EQ(value, 0x0004);
    EXPECT_EQ(nestedCalls, 1);
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(RefusedNestedRequests(), refusedBefore + 1);
    const auto log = Drive().Requests();
    ASSERT_EQ(log.size(), 1u); // the nested request sent nothing
    EXPECT_EQ(log[0].station, 1);
    EXPECT_FALSE(RequestInProgress());
}

TEST_F(LinkTest, PseudoTerminalOpensAlthoughItHasNoModemLines) {
    // SimLink opened the port; DTR/RS-485 on a pseudo-terminal could not be set, which is logged.
    CloseLinkPort();
    EventLog::Instance().Clear();
    SerialSettings settings;
    settings.PortName = Drive().SlavePath();
    ASSERT_TRUE(OpenLinkPort(settings));
    EXPECT_EQ(Link.PortOpen, 1);
    const QStringList log = LogTexts();
    EXPECT_TRUE(log.filter(QStringLiteral("RS-485 mode")).size() == 1) << qPrintable(log.join(QLatin1Char('|')));
    for (const QString& line : log)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Serial port ") + settings.PortName)) << qPrintable(line);
    ScriptedUi ui;
    uint16_t value = 0;
    EXPECT_TRUE(ReadRegister(1, RegInverterCapacity, value));
}
