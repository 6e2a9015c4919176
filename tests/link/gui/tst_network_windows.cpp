// The node picker: the tree of the last scan, a click on a station or its firmware line picks it,
// the root picks nothing and Select then asks for a node.
#include "link/gui/network_windows.h"
#include "link/network_scan.h"
#include "model/state.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace voradi;
using namespace voradi::test;

class TstNetworkWindows : public QObject {
    Q_OBJECT

private slots:
    void pickerTreeAndChoice() {
        EnsureApplication();
        SetGlobalDefaults();
        Link.NetworkNodes[6].Present = 1;
        Link.NetworkNodes[6].TypeText = QStringLiteral("220V: 5 HP / 3.7 kW");
        CreateNetworkTreeWindow(nullptr);
        int picked = 0;
        QTimer::singleShot(0, [&] {
            QTreeWidget* tree = NWT->Tree();
            QTreeWidgetItem* root = tree->topLevelItem(0);
            QCOMPARE(root->text(0), QStringLiteral("DRIVE MASTER NETWORK"));
            QCOMPARE(root->childCount(), 1);
            QTreeWidgetItem* station = root->child(0);
            QCOMPARE(station->text(0), QStringLiteral("007 DO5146: 220V: 5 HP / 3.7 kW"));
            QCOMPARE(station->child(0)->text(0), QStringLiteral("007: Firmware Rev.#0.00"));
            QVERIFY(NWT->findChild<QPushButton*>(QStringLiteral("SelectDrive"))->isVisible());
            NWT->NETWORKItemClicked(root);
            {
                ScriptedUi ui;
                ui.Expect(QStringLiteral("Please select Network node first!"));
                NWT->SelectDriveClick();
            }
            NWT->NETWORKItemClicked(station);
            NWT->SelectDriveClick();
        });
        picked = SelectNetworkNode();
        QCOMPARE(picked, 7);
        QCOMPARE(NWT->windowTitle(), QStringLiteral("Select Network Node"));

        // Read-only: no Select button.
        QTimer::singleShot(0, [] {
            QVERIFY(!NWT->findChild<QPushButton*>(QStringLiteral("SelectDrive"))->isVisible());
            NWT->CloseButtonClick();
        });
        ShowNetworkTree();
        QCOMPARE(NWT->windowTitle(), QStringLiteral("Network Tree"));
        delete NWT;
    }
};

QTEST_MAIN(TstNetworkWindows)
#include "tst_network_windows.moc"
