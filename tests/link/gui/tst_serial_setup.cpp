// The "Communications Setup" window offscreen against the simulated drive on a pseudo-terminal:
// showing, Accept, Cancel, Test, the automatic station search and the checked edits.
#include "link/comm_messages.h"
#include "link/comm_port.h"
#include "link/comm_settings.h"
#include "link/gui/serial_setup.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "ui_serial_setup.h"

#include <QtTest>

#include <memory>

using namespace voradi;
using namespace voradi::test;

namespace {

// Reads a value under the SETUP group of the communications settings; "<missing>" tells an absent
// key apart from a stored value.
QString Stored(const QString& name) {
    return SettingsStore(QString::fromLatin1(kKeyCommSettings))
        .ReadString(QStringLiteral("SETUP/") + name, QStringLiteral("<missing>"));
}

// The question the automatic search asks when station 5 answers; the \r puts the question on a
// second line.
const QString kFound5 = QStringLiteral("Drive found at address: 5\rContinue searching?");

} // namespace

class TstSerialSetup : public QObject {
    Q_OBJECT

private:
    // Both are made anew in init and released in cleanup, so each test starts with empty settings
    // and a simulated drive that has seen no requests.
    std::unique_ptr<TempSettings> settings_;
    std::unique_ptr<SimLink> sim_;

    // Counts what the simulated drive received for one station and register, retries included; an
    // absent station costs 5 requests for a single read. The default register is the one that Test
    // and the automatic search read.
    int Requests(uint8_t station, uint16_t reg = RegLinkTest) const {
        int n = 0;
        for (const SimRequest& r : sim_->Drive().Requests())
            n += r.station == station && r.reg == reg ? 1 : 0;
        return n;
    }
    // Waiting until the window is exposed lets later checks of visibility and enabled state see a
    // window that is really up.
    static void Show(TSerialsetup& setup) {
        setup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&setup));
    }
    // Online through the window's Accept with the stored settings.
    void GoOnline(TSerialsetup& setup) {
        Show(setup);
        setup.OKBTNClick();
        QVERIFY(!setup.isVisible());
        QCOMPARE(Link.IsOnline, uint8_t{1});
    }

private slots:
    // Only station 5 answers on the simulated network, so every other station times out.
    void init() {
        SetGlobalDefaults();
        settings_ = std::make_unique<TempSettings>();
        sim_ = std::make_unique<SimLink>(std::initializer_list<uint8_t>{5});
        CloseLinkPort(); // the program opens the port itself
        // Stored settings: the simulated drive's pseudo-terminal, a short response delay.
        Comm.PortName = sim_->Drive().SlavePath();
        Comm.ResponseDelay = 10;
        Comm.EchoBack = 0; // the simulated adapter does not echo
        Save_baud();
        SetGlobalDefaults();
        ProgramPort(SettingsFromComm());
        // The watchdog starts at 10, matching the response delay; Accept and Test change it to the
        // delay in the edit (30 and 80 below).
        LinkClock::Instance().SetWatchdogInterval(10);
        EventLog::Instance().Clear();
    }
    // The simulated drive is released before the settings, and the link flags are cleared by hand
    // so the next test starts offline.
    void cleanup() {
        sim_.reset();
        settings_.reset();
        Link.PortOpen = 0;
        Link.IsOnline = 0;
    }

    // Each stored index is turned into the text of its control: baud index 1 shows 4800, parity
    // index 2 shows Even Parity, and connection type 2 checks RS485. EchoBack 1 also sets
    // Link.EchoPresent.
    void showSetsTheControlsFromTheSettings() {
        ScriptedUi ui;
        Comm.PortName = sim_->Drive().SlavePath();
        Comm.BaudRateIndex = 1;
        Comm.ParityIndex = 2;
        Comm.StopBits = 1;
        Comm.DataBits = 7;
        Comm.StationAddress = 12;
        Comm.ConnectionType = 2;
        Comm.EchoBack = 1;
        Comm.ResponseDelay = 40;
        Comm.TransmissionDelay = 2;
        Save_baud();
        SetGlobalDefaults();

        TSerialsetup setup;
        Show(setup);
        Ui::TSerialsetup& c = setup.Controls();
        QCOMPARE(c.Comport->currentText(), sim_->Drive().SlavePath());
        QCOMPARE(c.BAUDR->currentText(), QStringLiteral("4800"));
        QCOMPARE(c.PARITY->currentText(), QStringLiteral("Even Parity"));
        QCOMPARE(c.STOPBITS->currentText(), QStringLiteral("1 Stop Bit"));
        QCOMPARE(c.DATAFORMAT->currentText(), QStringLiteral("7 Bits"));
        QCOMPARE(c.Address->text(), QStringLiteral("12"));
        QCOMPARE(c.RESPONSE->text(), QStringLiteral("40"));
        QCOMPARE(c.TRANSMIT_DELAY->text(), QStringLiteral("2"));
        QVERIFY(c.RS485L->isChecked() && !c.RS232L->isChecked());
        QVERIFY(c.SER1->isChecked());
        QVERIFY(c.ECHOB->isChecked());
        // Abort is enabled only while a search runs, and the RS422, USB and medium controls stay
        // hidden.
        QVERIFY(!c.AbortScan->isEnabled());
        QVERIFY(c.RS422L->isHidden() && c.USB->isHidden() && c.ConnectionMediumGroup->isHidden());
        QCOMPARE(Link.EchoPresent, uint8_t{1});
        QCOMPARE(setup.windowTitle(), QStringLiteral("Communications Setup"));
        setup.CANCELClick();
        QCOMPARE(ui.ShownTexts(), QStringList{});
    }

    void acceptOpensThePortAndSaves() {
        ScriptedUi ui;
        bool shownOnline = false;
        // The connection runs in the context of this test object but captures a local by
        // reference, so it is dropped right after Accept.
        auto c1 = connect(&OnlineDisplay::Instance(), &OnlineDisplay::OnlineChanged, this,
                          [&](bool online) { shownOnline = online; });
        TSerialsetup setup;
        Show(setup);
        setup.Controls().Address->setText(QStringLiteral("5"));
        setup.Controls().RESPONSE->setText(QStringLiteral("30"));
        setup.Controls().RS485L->setChecked(true);
        setup.OKBTNClick();
        disconnect(c1);

        QVERIFY(!setup.isVisible());
        QCOMPARE(setup.result(), int(QDialog::Accepted));
        QCOMPARE(Link.IsOnline, uint8_t{1});
        QCOMPARE(Link.PortOpen, uint8_t{1});
        QVERIFY(shownOnline);
        QCOMPARE(Comm.StationAddress, uint16_t{5});
        QCOMPARE(Comm.ConnectionType, uint16_t{2});
        // The watchdog interval follows the response delay taken on Accept: 30 in the edit gives
        // 30.
        QCOMPARE(LinkClock::Instance().WatchdogInterval(), 30);
        QCOMPARE(Stored(QStringLiteral("ADDRESS")), QStringLiteral("5"));
        QCOMPARE(Stored(QStringLiteral("TYPE")), QStringLiteral("2"));
        QCOMPARE(Stored(QStringLiteral("PORTNAME")), sim_->Drive().SlavePath());
        // The log holds the online message and ends with the RS485 one.
        QVERIFY(LogTexts().contains(QString::fromLatin1(msg::kCommOnline)));
        QCOMPARE(LogTexts().last(), QString::fromLatin1(msg::kOnlineRs485));
        uint16_t value = 0;
        // A real register read at station 5 shows that the port Accept opened is working.
        QVERIFY(ReadRegister(5, RegInverterCapacity, value));
        QCOMPARE(ui.ShownTexts(), QStringList{});
    }

    // The station must lie between 1 and 31; 0, 32 and an empty edit are each refused with the
    // same message.
    void acceptRefusesAStationOutsideTheNetwork_data() {
        QTest::addColumn<QString>("station");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("32") << QStringLiteral("32");
        QTest::newRow("empty") << QString();
    }
    void acceptRefusesAStationOutsideTheNetwork() {
        QFETCH(QString, station);
        ScriptedUi ui;
        ui.Expect(QString::fromLatin1(msg::kAddressRange));
        TSerialsetup setup;
        Show(setup);
        setup.Controls().RESPONSE->setText(QStringLiteral("50"));
        setup.Controls().BAUDR->setCurrentIndex(0);
        // The address is set after the other edits, to show that a refused Accept keeps them in
        // the window.
        setup.Controls().Address->setText(station);
        setup.OKBTNClick();

        // The window stays open with the other edits; nothing is taken, opened or saved.
        QVERIFY(setup.isVisible());
        QCOMPARE(ui.ShownTexts(), QStringList{QString::fromLatin1(msg::kAddressRange)});
        QCOMPARE(ui.Beeps(), 1);
        // Only the address edit goes back to the stored station 1, and one beep goes with the
        // message. Comm keeps its values from init: response delay 10 and baud index 3, which is
        // 19200.
        QCOMPARE(setup.Controls().Address->text(), QStringLiteral("1"));
        QCOMPARE(setup.Controls().RESPONSE->text(), QStringLiteral("50"));
        QCOMPARE(setup.Controls().BAUDR->currentIndex(), 0);
        QCOMPARE(Comm.StationAddress, uint16_t{1});
        QCOMPARE(Comm.ResponseDelay, 10);
        QCOMPARE(Comm.BaudRateIndex, uint16_t{3});
        QCOMPARE(Link.PortOpen, uint8_t{0});
        QCOMPARE(Stored(QStringLiteral("RESPONSE_DELAY")), QStringLiteral("10"));

        // Corrected, Accept goes through with the edits made before.
        setup.Controls().Address->setText(QStringLiteral("5"));
        // Once the address is valid, the same Accept takes the response delay 50 and baud index 0
        // that were entered before the refusal.
        setup.OKBTNClick();
        QVERIFY(!setup.isVisible());
        QCOMPARE(Comm.ResponseDelay, 50);
        QCOMPARE(Comm.BaudRateIndex, uint16_t{0});
        QCOMPARE(Stored(QStringLiteral("ADDRESS")), QStringLiteral("5"));
    }

    // With a port that cannot be opened, Accept shows two boxes: the open error, whose text after
    // the line break is not fixed (so only its start is checked), then an error box asking whether
    // to ignore it.
    void acceptWithAnUnopenablePortAsksToIgnore() {
        const QString missing = QStringLiteral("/nonexistent/ttyVORADI0");
        {
            ScriptedUi ui;
            ui.Expect(QString::fromLatin1(msg::kUnableToOpenPort) + QStringLiteral("\r*"));
            // Answering No keeps the window open and saves nothing; Comm.PortName already holds
            // the refused port until Cancel puts the earlier one back.
            ui.Expect(QString::fromLatin1(msg::kPortNotOpenedIgnore), Answer::No);
            TSerialsetup setup;
            Show(setup);
            setup.Controls().Comport->setCurrentText(missing);
            setup.OKBTNClick();
            QVERIFY(setup.isVisible());
            QCOMPARE(ui.ShownTexts().size(), 2);
            QVERIFY(ui.ShownTexts().at(0).startsWith(QString::fromLatin1(msg::kUnableToOpenPort) +
                                                     QLatin1Char('\r')));
            QCOMPARE(ui.ShownTexts().at(1), QString::fromLatin1(msg::kPortNotOpenedIgnore));
            QCOMPARE(ui.Shown().at(1).kind, BoxKind::Error);
            QCOMPARE(Stored(QStringLiteral("PORTNAME")), sim_->Drive().SlavePath()); // nothing saved
            QCOMPARE(Link.IsOnline, uint8_t{0});
            // Cancel then drops what the refused Accept took.
            QCOMPARE(Comm.PortName, missing);
            setup.CANCELClick();
            QCOMPARE(Comm.PortName, sim_->Drive().SlavePath());
        }
        {
            ScriptedUi ui;
            ui.Expect(QString::fromLatin1(msg::kUnableToOpenPort) + QStringLiteral("\r*"));
            // Answering Yes closes the window offline, logs the invalid-port message and still
            // stores the missing port name.
            ui.Expect(QString::fromLatin1(msg::kPortNotOpenedIgnore), Answer::Yes);
            TSerialsetup setup;
            Show(setup);
            setup.Controls().Comport->setCurrentText(missing);
            setup.OKBTNClick();
            QVERIFY(!setup.isVisible());
            QCOMPARE(LogTexts().last(), QString::fromLatin1(msg::kOfflineInvalidPort));
            QCOMPARE(Stored(QStringLiteral("PORTNAME")), missing);
            QCOMPARE(ui.ShownTexts().size(), 2);
        }
    }

    // Test makes exactly ten link-test reads at the edited station and fills the bar to 100 %. It
    // leaves the link online and re-enables every button, without storing the station.
    void testReadsTheLinkTestRegisterTenTimes() {
        ScriptedUi ui;
        TSerialsetup setup;
        Show(setup);
        setup.Controls().Address->setText(QStringLiteral("5"));
        // A reply timeout no busy machine reaches: each of the ten reads is answered on its try.
        setup.Controls().RESPONSE->setText(QStringLiteral("200"));
        setup.TestComClick();
        QCOMPARE(Requests(5), 10);
        QCOMPARE(setup.Controls().PBAR1->value(), 100);
        QCOMPARE(setup.Controls().PERC->text(), QStringLiteral("100 %"));
        QCOMPARE(Link.IsOnline, uint8_t{1});
        for (QWidget* w :
             {static_cast<QWidget*>(setup.Controls().OkBtn), static_cast<QWidget*>(setup.Controls().CANCEL),
              static_cast<QWidget*>(setup.Controls().TestCom),
              static_cast<QWidget*>(setup.Controls().Automatic),
              static_cast<QWidget*>(setup.Controls().HELP)})
            QVERIFY(w->isEnabled());
        // Test takes the station from the edit without storing it.
        QCOMPARE(Comm.StationAddress, uint16_t{1});
        QCOMPARE(ui.ShownTexts(), QStringList{});
        setup.CANCELClick();
    }

    // The first failing read shows the communication error box; answering Abort ends the test
    // there. Station 7 gets 5 requests, which is the tries of one read, and the bar stays at 0 %.
    void testStopsAtTheFirstFailure() {
        ScriptedUi ui;
        ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("No message received!"));
        TSerialsetup setup;
        Show(setup);
        setup.Controls().Address->setText(QStringLiteral("7"));
        setup.TestComClick();
        QCOMPARE(ui.CommErrors().size(), 1);
        QCOMPARE(Requests(7), 5);
        QCOMPARE(setup.Controls().PBAR1->value(), 0);
        QCOMPARE(setup.Controls().PERC->text(), QStringLiteral("0 %"));
        setup.CANCELClick();
    }

    // The search goes up from station 1: stations 1 to 4 each cost 5 silent tries, and station 5
    // answers at its first. Answering No stops the search, so station 6 is never asked. One drive
    // found means no echo is expected.
    void automaticSearchFindsStationFive() {
        ScriptedUi ui;
        ui.Expect(kFound5, Answer::No);
        TSerialsetup setup;
        Show(setup);
        setup.AutomaticClick();
        QCOMPARE(ui.ShownTexts(), QStringList{kFound5});
        QCOMPARE(ui.Shown().at(0).buttons, Buttons::YesNo);
        QCOMPARE(setup.Controls().Address->text(), QStringLiteral("5"));
        for (uint8_t s = 1; s <= 4; ++s)
            QCOMPARE(Requests(s), 5); // silent tries of an absent station
        QCOMPARE(Requests(5), 1);
        QCOMPARE(Requests(6), 0);
        QCOMPARE(Link.EchoPresent, uint8_t{0}); // single drive: no echo expected
        QVERIFY(!setup.Controls().AbortScan->isEnabled());
        QVERIFY(setup.Controls().Address->isEnabled() && setup.Controls().OkBtn->isEnabled());
        // The found station is taken only by Accept.
        QCOMPARE(Comm.StationAddress, uint16_t{1});
        // The found address only sits in the edit; Comm takes it when Accept is pressed.
        setup.OKBTNClick();
        QCOMPARE(Comm.StationAddress, uint16_t{5});
    }

    void automaticSearchAbortedBeforeAnyStation() {
        ScriptedUi ui;
        TSerialsetup setup;
        Show(setup);
        // The single shot runs inside the search's own event processing, where Abort is already
        // enabled, and clicks it before the search reaches station 2. The address edit is then
        // left at 31 and no box is shown.
        QTimer::singleShot(0, &setup, [&] {
            QVERIFY(setup.Controls().AbortScan->isEnabled());
            QTest::mouseClick(setup.Controls().AbortScan, Qt::LeftButton);
        });
        setup.AutomaticClick();
        QCOMPARE(setup.Controls().Address->text(), QStringLiteral("31"));
        QCOMPARE(Requests(2), 0);
        QCOMPARE(ui.ShownTexts(), QStringList{});
        setup.CANCELClick();
    }

    void automaticSearchAbortedAfterAStationWasFound() {
        ScriptedUi ui;
        ui.Expect(kFound5, Answer::Yes);
        TSerialsetup setup;
        Show(setup);
        QTimer poll;
        // This poll aborts once the first box has been shown. Although the answer was Yes (go on
        // searching), the search stops before station 7 and the edit keeps the found 5.
        connect(&poll, &QTimer::timeout, &setup, [&] {
            if (!ui.Shown().empty()) setup.AbortscanClick();
        });
        poll.start(5);
        setup.AutomaticClick();
        poll.stop();
        QCOMPARE(setup.Controls().Address->text(), QStringLiteral("5"));
        QCOMPARE(Requests(7), 0);
        QCOMPARE(ui.ShownTexts(), QStringList{kFound5});
        setup.CANCELClick();
    }

    // The edits made for Test go to the open transport at once: baud index 0 gives 2400, parity
    // index 2, and the watchdog takes the delay 80. Cancel must undo all of that without touching
    // the stored settings.
    void cancelPutsThePortBackAsItWas() {
        ScriptedUi ui;
        TSerialsetup setup;
        GoOnline(setup);
        QCOMPARE(LinkTransport().Settings().BaudRate, 19200);
        const int watchdog = LinkClock::Instance().WatchdogInterval();

        Show(setup);
        setup.Controls().BAUDR->setCurrentIndex(0);
        setup.Controls().PARITY->setCurrentIndex(2);
        setup.Controls().STOPBITS->setCurrentIndex(0);
        setup.Controls().RESPONSE->setText(QStringLiteral("80"));
        setup.Controls().Address->setText(QStringLiteral("5"));
        setup.TestComClick();
        QCOMPARE(LinkTransport().Settings().BaudRate, 2400);
        QCOMPARE(LinkTransport().Settings().ParityIndex, 2);
        QCOMPARE(LinkClock::Instance().WatchdogInterval(), 80);

        // Activating the window again (as after a message box) keeps what is being tested.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&setup, &activate);
        QCOMPARE(setup.Controls().BAUDR->currentIndex(), 0);

        // After Cancel the link is still online on the original settings: 19200, no parity, two
        // stop bits, a response delay of 10 and the earlier watchdog. The store still holds baud
        // index 3, and a read at station 5 succeeds.
        setup.CANCELClick();
        QVERIFY(!setup.isVisible());
        QCOMPARE(setup.result(), int(QDialog::Rejected));
        QCOMPARE(Link.IsOnline, uint8_t{1});
        QVERIFY(LinkTransport().IsOpen());
        QCOMPARE(LinkTransport().Settings().BaudRate, 19200);
        QCOMPARE(LinkTransport().Settings().ParityIndex, 0);
        QCOMPARE(LinkTransport().Settings().StopBits, 2);
        QCOMPARE(Comm.StopBits, uint16_t{2});
        QCOMPARE(Comm.ResponseDelay, 10);
        QCOMPARE(LinkClock::Instance().WatchdogInterval(), watchdog);
        QCOMPARE(Stored(QStringLiteral("BAUDRATE")), QStringLiteral("3"));
        uint16_t value = 0;
        QVERIFY(ReadRegister(5, RegLinkTest, value));
        QCOMPARE(ui.ShownTexts(), QStringList{});
    }

    // A test started offline opens the port and goes online only for the test; Cancel closes the
    // port again.
    void cancelAfterATestFromOfflineGoesOfflineAgain() {
        ScriptedUi ui;
        TSerialsetup setup;
        Show(setup);
        setup.Controls().Address->setText(QStringLiteral("5"));
        setup.TestComClick();
        QCOMPARE(Link.IsOnline, uint8_t{1});
        setup.CANCELClick();
        QCOMPARE(Link.IsOnline, uint8_t{0});
        QCOMPARE(Link.PortOpen, uint8_t{0});
        QVERIFY(!LinkTransport().IsOpen());
    }

    // Each baud index brings its own transmit delay (0 gives 3, 1 and 2 give 2, 3 gives 1), and
    // the response delay is reset to 25 every time. activated is emitted by hand because
    // setCurrentIndex does not emit it.
    void baudRateChangeSetsTheDelays() {
        ScriptedUi ui;
        TSerialsetup setup;
        Show(setup);
        QComboBox* baud = setup.Controls().BAUDR;
        for (const auto& [index, delay] : {std::pair{0, "3"}, {1, "2"}, {2, "2"}, {3, "1"}}) {
            baud->setCurrentIndex(index);
            emit baud->activated(index);
            QCOMPARE(setup.Controls().TRANSMIT_DELAY->text(), QString::fromLatin1(delay));
            QCOMPARE(setup.Controls().RESPONSE->text(), QStringLiteral("25"));
        }
        setup.CANCELClick();
    }

    // The window has to be active for the focus changes to count as leaving an edit. A typed
    // letter is dropped with a beep, so "4x0" becomes 40. Leaving the edit with 40 out of range
    // shows the message and puts 1 back. A response delay of 3 is below its range and becomes 10.
    void editsTakeDigitsOnlyAndCheckTheirRangeWhenLeft() {
        ScriptedUi ui;
        ui.Expect(QString::fromLatin1(msg::kAddressRangeExit));
        ui.Expect(QString::fromLatin1(msg::kResponseDelayRange));
        TSerialsetup setup;
        Show(setup);
        QVERIFY(QTest::qWaitForWindowActive(&setup));
        QLineEdit* address = setup.Controls().Address;
        address->setFocus(Qt::TabFocusReason);
        address->clear();
        QTest::keyClicks(address, QStringLiteral("4x0"));
        QCOMPARE(address->text(), QStringLiteral("40"));
        QCOMPARE(ui.Beeps(), 1);
        setup.Controls().RESPONSE->setFocus(Qt::TabFocusReason); // leaving the address edit
        QCOMPARE(address->text(), QStringLiteral("1"));
        setup.Controls().RESPONSE->setText(QStringLiteral("3"));
        setup.Controls().TRANSMIT_DELAY->setFocus(Qt::TabFocusReason);
        QCOMPARE(setup.Controls().RESPONSE->text(), QStringLiteral("10"));
        QCOMPARE(ui.ShownTexts(), (QStringList{QString::fromLatin1(msg::kAddressRangeExit),
                                               QString::fromLatin1(msg::kResponseDelayRange)}));
        setup.CANCELClick();
    }

    // A read on the closed port fails, shows the offline message and opens the setup window. The
    // single shot runs while that read is still pending: its Test reaches station 5 ten times and
    // its Accept goes online, and afterwards no request is left in progress and the next read
    // succeeds.
    void aRequestOnTheClosedPortOpensTheWindow() {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("Communication status: OFFLINE, please select communication setup!"));
        TSerialsetup setup;
        bool shown = false;
        QTimer::singleShot(50, &setup, [&] {
            shown = setup.isVisible();
            // The window's link test reaches the drive although the request that opened the
            // window has not ended yet.
            setup.Controls().Address->setText(QStringLiteral("5"));
            setup.Controls().RESPONSE->setText(QStringLiteral("200")); // no busy machine reaches it
            setup.TestComClick();
            QCOMPARE(setup.Controls().PERC->text(), QStringLiteral("100 %"));
            setup.OKBTNClick();
        });
        uint16_t value = 0;
        QVERIFY(!ReadRegisterQuiet(5, RegLinkTest, value));
        QVERIFY(shown);
        QCOMPARE(Requests(5), 10);
        QVERIFY(!RequestInProgress());
        QCOMPARE(Link.IsOnline, uint8_t{1}); // the user went online in the window
        QVERIFY(ReadRegisterQuiet(5, RegLinkTest, value));
    }
};

QTEST_MAIN(TstSerialSetup)
#include "tst_serial_setup.moc"
