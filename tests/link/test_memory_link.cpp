// The link on the in-memory line: the bytes sent, a full output buffer, the receive store's
// wrap-around and the texts of the error report.
#include "link/line_sync.h"
#include "link/link_port.h"
#include "link/memory_transport.h"
#include "link/register_access.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace voradi;
using namespace voradi::test;

namespace {

// Each test gets a port opened on an in-memory line with a 10 ms watchdog and communication errors
// not ignored, so every failure reaches the scripted dialog.
class MemoryLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        Options.IgnoreCommErrors = 0;
        LinkClock::Instance().SetWatchdogInterval(10);
        AttachTransport(&line);
        ASSERT_TRUE(OpenLinkPort(SerialSettings{}));
        ResetLineSync(); // a new line: nothing is on its way
        EventLog::Instance().Clear();
    }
    // The port is closed while the line is still attached, and the transport is detached before
    // the member line is destroyed with the fixture.
    void TearDown() override {
        CloseLinkPort();
        AttachTransport(nullptr);
    }
    MemoryTransport line;
};

} // namespace

TEST_F(MemoryLinkTest, RequestBytesOnTheWireAndTheValueOfTheReply) {
    ScriptedUi ui;
    // The reply is queued before the read goes out, so the read finds it waiting; each request is
    // then checked byte for byte as written, one entry per request.
    line.QueueReply(QByteArray::fromHex("01030200"
                                        "04B987"));
    uint16_t value = 0;
    ASSERT_TRUE(ReadRegister(1, 0x0020, value));
    EXPECT_EQ(value, 4);
    line.QueueReply(QByteArray::fromHex("010600010200D96A"));
    ASSERT_TRUE(WriteRegisterQuiet(1, 0x0001, 0x0200));
    ASSERT_EQ(line.Written().size(), 2);
    EXPECT_EQ(line.Written()[0], QByteArray::fromHex("01030020000185C0"));
    EXPECT_EQ(line.Written()[1], QByteArray::fromHex("010600010200D96A"));
}

TEST_F(MemoryLinkTest, FrameWithoutRoomInTheOutputBufferEndsAsALostReply) {
    ScriptedUi ui;
    // Four free bytes are fewer than the eight of a read request, so nothing is written and the
    // read fails without a dialog.
    line.SetOutputFree(4);
    uint16_t value = 1;
    EXPECT_FALSE(ReadRegisterQuiet(1, 0x0020, value));
    EXPECT_TRUE(line.Written().isEmpty());
}

TEST_F(MemoryLinkTest, TheThousandAndFirstByteOverwritesTheFirst) {
    ClearReceiveBuffer();
    // The store holds 1000 bytes: byte 1000 wraps to index 0, leaving a count of 3 after 1003
    // bytes.
    QByteArray bytes(1003, 'a');
    bytes[1000] = 'X';
    line.Deliver(bytes);
    EXPECT_EQ(Rx.ReceiveCount, 3);
    EXPECT_EQ(Rx.ReceiveData[0], 'X');
    EXPECT_EQ(Rx.ReplyArrived, 1);
    ClearReceiveBuffer();
    EXPECT_EQ(Rx.ReceiveCount, 0);
    EXPECT_EQ(Rx.ReceiveData[0], 0);
}

TEST_F(MemoryLinkTest, ErrorReportLogsOneLineAndShowsTheTextUnchanged) {
    ScriptedUi ui;
    // The log line turns the carriage return, newline and backspace into spaces, while the dialog
    // text must arrive unchanged.
    const QString text = QStringLiteral("Bn-01 Name\r Write-in\nUpper\bX");
    ui.ExpectCommError(CommErrorChoice::Retry, text);
    EXPECT_EQ(ShowCommError(text, CommErrorNoIgnore), ResultRetry);
    EXPECT_EQ(Link.ErrRetry, 1);
    ASSERT_EQ(EventLog::Instance().Lines().size(), 1);
    EXPECT_TRUE(EventLog::Instance().Lines()[0].endsWith(
        QStringLiteral(" > Communication Error: Bn-01 Name  Write-in Upper X")));
    // An Abort resets the retry count that the Retry above raised to 1.
    ui.ExpectCommError(CommErrorChoice::Abort, text);
    EXPECT_EQ(ShowCommError(text, CommErrorIgnoreSkip), ResultAbort);
    EXPECT_EQ(Link.ErrRetry, 0);
    ui.ExpectCommError(CommErrorChoice::Ignore, text);
    EXPECT_EQ(ShowCommError(text, CommErrorIgnoreSkip), ResultSkip);
    EXPECT_EQ(Link.ErrIgnore, 1);
}
