// The node picker and the scan window, driven with real clicks and keys: the picker returns the
// station highlighted when Select node is pressed (never an older click), nothing after a click
// beside every item or after Close; Cancel of a scan keeps the window up until the station being
// probed has answered or timed out, with the main window's commands blocked meanwhile.
#include "link/gui/network_windows.h"
#include "link/link_messages.h"
#include "link/network_scan.h"
#include "link/register_access.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/state.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace voradi;
using namespace voradi::test;

namespace {

QTreeWidgetItem* StationItem(int station) {
    QTreeWidgetItem* root = NWT->Tree()->topLevelItem(0);
    const QString prefix = QStringLiteral("%1 ").arg(station, 3, 10, QLatin1Char('0'));
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->text(0).startsWith(prefix)) return root->child(i);
    return nullptr;
}

void ClickItem(QTreeWidgetItem* item) {
    QTreeWidget* tree = NWT->Tree();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

QPushButton* Button(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(QLatin1String(name));
}

// Runs steps once the picker is up, then makes sure it closes (a failed check must not leave the
// modal window open); returns what the picker returned.
int Pick(const std::function<void()>& steps) {
    QTimer::singleShot(0, [steps] {
        steps();
        if (NWT->isVisible()) NWT->reject();
    });
    return SelectNetworkNode();
}

} // namespace

class TstNetworkWindows : public QObject {
    Q_OBJECT

private slots:
    void init() {
        EnsureApplication();
        SetGlobalDefaults();
        for (int s : {2, 3, 4, 5, 6})
            Link.NetworkNodes[static_cast<size_t>(s - 1)].Present = 1;
        Link.NetworkNodes[6].Present = 1;
        Link.NetworkNodes[6].TypeText = QStringLiteral("220V: 5 HP / 3.7 kW");
        CreateNetworkTreeWindow(nullptr);
    }
    void cleanup() { delete NWT; }

    void treeTexts() {
        QTimer::singleShot(0, [] {
            QTreeWidgetItem* root = NWT->Tree()->topLevelItem(0);
            QCOMPARE(root->text(0), QStringLiteral("DRIVE MASTER NETWORK"));
            QCOMPARE(root->childCount(), 6);
            QTreeWidgetItem* station = StationItem(7);
            QVERIFY(station);
            QCOMPARE(station->text(0), QStringLiteral("007 DO5146: 220V: 5 HP / 3.7 kW"));
            QCOMPARE(station->child(0)->text(0), QStringLiteral("007: Firmware Rev.#0.00"));
            QVERIFY(Button(NWT, "SelectDrive")->isVisible());
        });
        QTimer::singleShot(0, [] { NWT->reject(); });
        SelectNetworkNode();
        QCOMPARE(NWT->windowTitle(), QStringLiteral("Select Network Node"));

        // Read-only: no Select button.
        QTimer::singleShot(0, [] {
            QVERIFY(!Button(NWT, "SelectDrive")->isVisible());
            NWT->CloseButtonClick();
        });
        ShowNetworkTree();
        QCOMPARE(NWT->windowTitle(), QStringLiteral("Network Tree"));
    }

    // Click 002, move the highlight to 005 with the arrow keys, Select node: 5.
    void selectTakesTheHighlightedStation() {
        const int picked = Pick([] {
            ClickItem(StationItem(2));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(NWT->Tree(), Qt::Key_Down);
            QCOMPARE(NWT->Tree()->currentItem(), StationItem(5));
            QTest::mouseClick(Button(NWT, "SelectDrive"), Qt::LeftButton);
        });
        QCOMPARE(picked, 5);

        // The firmware line under a station picks that station too.
        const int firmware = Pick([] {
            QTreeWidgetItem* station = StationItem(3);
            station->setExpanded(true);
            ClickItem(station);
            QTest::keyClick(NWT->Tree(), Qt::Key_Down);
            QCOMPARE(NWT->Tree()->currentItem(), station->child(0));
            QTest::mouseClick(Button(NWT, "SelectDrive"), Qt::LeftButton);
        });
        QCOMPARE(firmware, 3);
    }

    // A click beside every item, or on the root, leaves nothing chosen: Select node asks for a
    // node and the picker stays open; Close then returns nothing.
    void nothingHighlightedPicksNothing() {
        ScriptedUi ui;
        const int picked = Pick([&ui] {
            QTreeWidget* tree = NWT->Tree();
            ClickItem(StationItem(2));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, tree->viewport()->height() - 3));
            QVERIFY(!tree->currentItem());
            ui.Expect(QStringLiteral("Please select Network node first!"));
            QTest::mouseClick(Button(NWT, "SelectDrive"), Qt::LeftButton);
            ui.VerifyAllShown();
            QVERIFY(NWT->isVisible());

            ClickItem(tree->topLevelItem(0)); // the root
            ui.Expect(QStringLiteral("Please select Network node first!"));
            QTest::mouseClick(Button(NWT, "SelectDrive"), Qt::LeftButton);
            ui.VerifyAllShown();

            ClickItem(StationItem(4)); // clicked, then closed: a cancel
            QTest::mouseClick(Button(NWT, "CloseButton"), Qt::LeftButton);
        });
        QCOMPARE(picked, -1);

        const int escaped = Pick([] {
            ClickItem(StationItem(6));
            QTest::keyClick(NWT, Qt::Key_Escape);
        });
        QCOMPARE(escaped, -1);
    }

    // Cancel while an absent station is probed: the window says it is stopping and stays (modal,
    // commands blocked) until that probe has ended; the stations found so far stay.
    void cancelWaitsForTheProbeInProgress() {
        InitializeDataModel();
        SimLink link({1, 2});
        Link.IsOnline = 1;
        Options.MaxScanNodes = 5;
        EventLog::Instance().Clear();
        bool cancelled = false;
        bool stoppingShown = false, busyWhileStopping = false, scanRanAfterCancel = false;
        bool probeRunningAtClose = true;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* window = qobject_cast<TNETWSCAN*>(QApplication::activeModalWidget());
            if (!window || cancelled || window->NodeAddressDisplay()->intValue() != 3 || !RequestInProgress())
                return;
            cancelled = true;
            QObject::connect(window, &QDialog::finished, [&] { probeRunningAtClose = NetworkScanRunning(); });
            QTest::mouseClick(Button(window, "ESCCANCEL"), Qt::LeftButton);
            stoppingShown = window->isVisible() &&
                            window->findChild<QLabel*>(QStringLiteral("ScanState"))->text() == msg::ScanStopping &&
                            !Button(window, "ESCCANCEL")->isEnabled();
            busyWhileStopping = Link.CommBusy == 1;
            scanRanAfterCancel = NetworkScanRunning();
        });
        watch.start();
        ScanDriveNetwork(nullptr);
        watch.stop();
        QVERIFY(cancelled);
        QVERIFY(stoppingShown);
        QVERIFY(busyWhileStopping);
        QVERIFY(scanRanAfterCancel);
        QVERIFY(!probeRunningAtClose);
        QCOMPARE(Link.CommBusy, uint8_t{0});
        QCOMPARE(PresentStations(), (QList<int>{1, 2}));
        QVERIFY(!LogTexts().contains(QLatin1String(msg::ScanSuccessful)));
        for (const SimRequest& r : link.Drive().Requests())
            QVERIFY(r.station <= 3); // stopped after station 3
    }
};

QTEST_MAIN(TstNetworkWindows)
#include "tst_network_windows.moc"
