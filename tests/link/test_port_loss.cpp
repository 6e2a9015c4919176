// The serial device goes away (an unplugged adapter; here the far end of the pseudo-terminal
// closes): the program closes the port, goes offline, ends the running operation as failed,
// tells the user once, and then stays idle.
#include "link/comm_messages.h"
#include "link/comm_port.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/transfer.h"
#include "link_test_util.h"
#include "model/ticks.h"
#include "support/drive_project.h"

#include <QTimer>

#include <functional>

#include <sys/resource.h>
#include <time.h>

using namespace voradi;
using namespace voradi::test;

namespace {

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Runs the event loop for ms milliseconds.
void RunEvents(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    WaitUntil([&timer] { return !timer.isActive(); });
}

// Runs the event loop until done holds; ms only bounds a test that would otherwise hang.
void RunEventsUntil(const std::function<bool()>& done, int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    WaitUntil([&] { return done() || !timer.isActive(); });
}

// Share of one core the whole process uses while the event loop runs for five seconds.
double CpuShareOverFiveSeconds() {
    const double cpu0 = CpuSeconds();
    const double wall0 = WallSeconds();
    RunEvents(5000);
    return (CpuSeconds() - cpu0) / (WallSeconds() - wall0);
}

class PortLossTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        FreshProject();
        CloseLinkPort();
        connection = QObject::connect(&OnlineDisplay::Instance(), &OnlineDisplay::OnlineChanged,
                                      [this](bool online) { shown << online; });
        SerialSettings s;
        s.PortName = Drive().SlavePath();
        ProgramPort(s);
        ScriptedUi ui;
        OpenCommPort();
        EXPECT_EQ(Link.IsOnline, 1);
        EventLog::Instance().Clear();
        shown.clear();
    }
    void TearDown() override {
        QObject::disconnect(connection);
        ProgramPort(SettingsFromComm());
        LinkTest::TearDown();
    }
    void ExpectOfflineAndToldOnce(const ScriptedUi& ui) {
        EXPECT_EQ(Link.PortOpen, 0);
        EXPECT_EQ(Link.IsOnline, 0);
        EXPECT_FALSE(LinkTransport().IsOpen());
        EXPECT_EQ(shown, QList<bool>{false});
        EXPECT_TRUE(ui.CommErrors().isEmpty());
        ASSERT_EQ(ui.Shown().size(), 1u);
        EXPECT_EQ(ui.Shown()[0].kind, BoxKind::Error);
        EXPECT_TRUE(ui.Shown()[0].text.contains(Drive().SlavePath())) << qPrintable(ui.Shown()[0].text);
        const QStringList log = LogTexts();
        EXPECT_EQ(
            log.filter(QStringLiteral("Communication port ") + Drive().SlavePath() + QStringLiteral(" lost"))
                .size(),
            1)
            << qPrintable(log.join(QLatin1Char('|')));
        EXPECT_TRUE(log.contains(QString::fromLatin1(msg::kCommOffline)));
    }
    QList<bool> shown;
    QMetaObject::Connection connection;
};

} // namespace

TEST_F(PortLossTest, LostWhileIdle) {
    ScriptedUi ui;
    ui.Expect(QStringLiteral("The communication port *"));
    Drive().CloseLine();
    RunEventsUntil([&ui] { return !ui.Shown().empty(); }, 20000);
    ExpectOfflineAndToldOnce(ui);
    EXPECT_LT(CpuShareOverFiveSeconds(), 0.05);
    EXPECT_EQ(ui.Shown().size(), 1u);
}

TEST_F(PortLossTest, LostDuringReadAll) {
    ScriptedUi ui;
    ui.Expect(QStringLiteral("The communication port *"));
    Drive().SetReplyLateness(5); // read all takes well over half a second
    // The line goes away once the drive has served a few of the reads.
    int readsBefore = -1;
    auto closer = QObject::connect(&LinkClock::Instance(), &LinkClock::Woken, [&] {
        if (readsBefore >= 0 || Drive().RequestCount() < 3) return;
        readsBefore = Drive().RequestCount();
        Drive().CloseLine();
    });
    EXPECT_FALSE(ReceiveAllParameters(Project.ControlModeIndex));
    QObject::disconnect(closer);
    EXPECT_GE(readsBefore, 3);
    EXPECT_EQ(Link.TransferAborted, 1);
    ExpectOfflineAndToldOnce(ui);
    EXPECT_LT(CpuShareOverFiveSeconds(), 0.05);
    EXPECT_EQ(ui.Shown().size(), 1u);

    // Afterwards a request finds the port closed: the offline box, nothing sent.
    ui.Expect(QStringLiteral("Communication status: OFFLINE, please select communication setup!"));
    uint16_t value = 0;
    EXPECT_FALSE(ReadRegisterQuiet(1, 0x0121, value));
}

TEST_F(PortLossTest, LostDuringATransmitStopsItWithTheCountOfWrittenParameters) {
    ScriptedUi ui;
    ui.Expect(QStringLiteral("The communication port *"));
    ui.Expect(QStringLiteral("Data transfer aborted: *"));
    Options.ConfirmDriveChange = 0;
    Drive().SetReplyLateness(5);
    QTimer::singleShot(200, [&] { Drive().CloseLine(); });
    EXPECT_FALSE(TransmitParameterGroups(QStringLiteral("ABS"), QStringLiteral("Nn"),
                                         Project.ControlModeIndex, false, false));
    ui.VerifyAllShown();
    EXPECT_EQ(ui.Shown().size(), 2u);
    EXPECT_TRUE(ui.CommErrors().isEmpty());
    EXPECT_EQ(Link.IsOnline, 0);
    EXPECT_EQ(Drive().EnterCount(1), 0);
}
