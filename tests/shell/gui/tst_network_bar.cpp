// The network bar's tree combo: "Go!" acts on the item the combo shows, however it was chosen
// (a click in its tree, or the arrow keys and Enter), never on an item chosen before.
#include "model/data_model.h"
#include "model/state.h"
#include "shell/gui/main_form.h"
#include "shell/gui/network_commands.h"
#include "shell/shell_hooks.h"
#include "support/test_env.h"

#include <QAction>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using namespace voradi;

class TstNetworkBar : public QObject {
    Q_OBJECT

private slots:
    void goTakesTheItemTheComboShows() {
        test::TempSettings settings;
        InitializeDataModel();
        Hooks() = ShellHooks{};
        TMainForm form;
        InstallNetworkCommands(form);
        Link.NetworkNodes[1].Present = 1;
        Link.NetworkNodes[4].Present = 1;
        RebuildNetworkTree(form);
        QStringList run;
        Hooks().runCommand = [&run](const char* handler) { run << QLatin1String(handler); };
        auto* combo = form.findChild<QComboBox*>(QStringLiteral("NETWORK"));
        QVERIFY(combo);
        auto* view = qobject_cast<QTreeView*>(combo->view());
        auto* model = qobject_cast<QStandardItemModel*>(combo->model());
        QVERIFY(view && model);
        const QModelIndex root = model->index(0, 0);
        const QModelIndex monitors2 = model->index(1, 0, model->index(0, 0, root));
        const QModelIndex monitors5 = model->index(1, 0, model->index(1, 0, root));
        QCOMPARE(monitors2.data().toString(), QStringLiteral("002: Monitors"));
        QCOMPARE(monitors5.data().toString(), QStringLiteral("005: Monitors"));

        // A click on 002's monitors.
        combo->showPopup();
        view->scrollTo(monitors2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(monitors2).center());
        QCOMPARE(combo->currentText(), QStringLiteral("002: Monitors"));

        // Then the keys: down to 005's monitors and Enter.
        combo->showPopup();
        view->setCurrentIndex(monitors2);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex(), monitors5);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("005: Monitors"));

        form.Action(QStringLiteral("GoNetworkClick"))->trigger();
        QCOMPARE(Comm.StationAddress, uint16_t{5});
        QCOMPARE(run, QStringList{QStringLiteral("MonitorPanelClick")});

        // The root after a new scan: Go! does nothing.
        RebuildNetworkTree(form);
        run.clear();
        Comm.StationAddress = 1;
        form.Action(QStringLiteral("GoNetworkClick"))->trigger();
        QCOMPARE(Comm.StationAddress, uint16_t{1});
        QVERIFY(run.isEmpty());
    }
};

QTEST_MAIN(TstNetworkBar)
#include "tst_network_bar.moc"
