// Opening and closing the port on the simulated drive's pseudo-terminal, and the online display.
#include "link/comm_messages.h"
#include "link/comm_port.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "link_test_util.h"
#include "model/ticks.h"

using namespace voradi;
using namespace voradi::test;

namespace {

// The fixture starts from the shared link set-up with the port closed and records every online or
// offline change that OnlineDisplay emits in shown. On tear-down it programs the port from the
// Comm settings again, so later tests get neither the pseudo-terminal nor a missing path.
class CommPortTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        CloseLinkPort(); // the program opens the port itself here
        // The connection is made after CloseLinkPort, so any change that close might signal never
        // reaches shown, and each test sees only the changes it causes itself.
        connection = QObject::connect(&OnlineDisplay::Instance(), &OnlineDisplay::OnlineChanged,
                                      [this](bool online) { shown << online; });
        // The log is cleared again after the close, so LogTexts holds only what the test produces;
        // the unopenable-port test counts on exactly two lines.
        EventLog::Instance().Clear();
    }
    void TearDown() override {
        // Disconnecting first means no later signal can call the lambda, which captures this
        // fixture.
        QObject::disconnect(connection);
        ProgramPort(SettingsFromComm());
        LinkTest::TearDown();
    }
    // These are default serial settings with only the port name changed, set to the slave side of
    // the simulated drive's pseudo-terminal.
    SerialSettings PtySettings() const {
        SerialSettings s;
        s.PortName = link->Drive().SlavePath();
        return s;
    }
    QList<bool> shown;
    QMetaObject::Connection connection;
};

} // namespace

TEST_F(CommPortTest, GoesOnlineOnAPseudoTerminalAndOfflineAgain) {
    ScriptedUi ui;
    ProgramPort(PtySettings());
    OpenCommPort();
    EXPECT_EQ(Link.PortOpen, 1);
    EXPECT_EQ(Link.IsOnline, 1);
    EXPECT_EQ(shown, QList<bool>{true});
    // (A pseudo-terminal has no modem lines: the transport notes that in the log first.)
    EXPECT_EQ(LogTexts().last(), QString::fromLatin1(msg::kCommOnline));

    uint16_t value = 0;
    // A read over the opened port reaches the simulated drive, whose station 2 reports 4 as its
    // inverter capacity.
    EXPECT_TRUE(ReadRegister(2, RegInverterCapacity, value));
    EXPECT_EQ(value, 4);

    // NetworkScanned is set by hand so the test can see that closing the port resets it to 0.
    Link.NetworkScanned = 1;
    CloseCommPort();
    EXPECT_EQ(Link.PortOpen, 0);
    EXPECT_EQ(Link.IsOnline, 0);
    EXPECT_EQ(Link.NetworkScanned, 0);
    EXPECT_FALSE(LinkTransport().IsOpen());
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    EXPECT_EQ(LogTexts().last(), QString::fromLatin1(msg::kCommOffline));
}

TEST_F(CommPortTest, AnUnopenablePortWarnsAndStaysOffline) {
    ScriptedUi ui;
    ui.Expect(QString::fromLatin1(msg::kUnableToOpenPort) + QStringLiteral("\r*"));
    SerialSettings missing;
    missing.PortName = QStringLiteral("/nonexistent/ttyVORADI0");
    ProgramPort(missing);
    // IsOnline is preset to 1 so the test can see that the failed open clears it and emits a
    // single false change.
    Link.IsOnline = 1;
    OpenCommPort();
    EXPECT_EQ(Link.PortOpen, 0);
    EXPECT_EQ(Link.IsOnline, 0);
    EXPECT_EQ(shown, QList<bool>{false});
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].kind, BoxKind::Warning);
    // The reason is in the event log, then the offline line.
    const QStringList log = LogTexts();
    ASSERT_EQ(log.size(), 2);
    // The first log line names the port and then the reason; whatever follows this prefix is taken
    // as the system reason and must reappear in the box.
    const QString prefix = QStringLiteral("Serial port /nonexistent/ttyVORADI0: ");
    ASSERT_TRUE(log[0].startsWith(prefix));
    EXPECT_EQ(log[1], QString::fromLatin1(msg::kCommOffline));
    // The box gives the system's reason on its second line, as the log does.
    const QString reason = log[0].mid(prefix.size());
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(ui.Shown()[0].text, QString::fromLatin1(msg::kUnableToOpenPort) + QLatin1Char('\r') + reason);
}

TEST_F(CommPortTest, ProgrammedPortFallsBackToTheSettingsAndWatchdogFollowsTheResponseDelay) {
    // With PortName empty, the programmed port falls back to LegacyPortName of PortIndex 2, and
    // BaudRateIndex 1 gives 4800.
    Comm.PortName.clear();
    Comm.PortIndex = 2;
    Comm.BaudRateIndex = 1;
    ProgramPort(SettingsFromComm());
    EXPECT_EQ(ProgrammedPort().PortName, LegacyPortName(2));
    EXPECT_EQ(ProgrammedPort().BaudRate, 4800);
    // LegacyPortIndex inverts LegacyPortName (index 7 comes back as 7) and gives -1 for a name
    // outside that set.
    EXPECT_EQ(LegacyPortIndex(LegacyPortName(7)), 7);
    EXPECT_EQ(LegacyPortIndex(QStringLiteral("/dev/ttyUSB0")), -1);

    // A ResponseDelay of 25 becomes a watchdog interval of 25, one for one.
    Comm.ResponseDelay = 25;
    ProgramWatchdog();
    EXPECT_EQ(LinkClock::Instance().WatchdogInterval(), 25);
    // The interval is set back to 10 so that later tests in the process do not run with 25.
    LinkClock::Instance().SetWatchdogInterval(10);
}
