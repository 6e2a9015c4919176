// The running copy's side of a later start: the window comes to the front and a handed-over file
// opens as the command-line file does, but only once no modal window is open and no drive
// operation runs.
#include "model/state.h"
#include "shell/gui/second_start.h"
#include "shell/shell_hooks.h"
#include "shell/single_instance.h"
#include "support/test_env.h"

#include <QDialog>
#include <QFile>
#include <QTest>

using namespace voradi;

class TstSecondStart : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Hooks() = ShellHooks{};
        Link.CommBusy = 0;
        Folders.CommandLineFile.clear();
        Folders.CommandLineFileExists = 0;
    }
    void cleanup() { Hooks() = ShellHooks{}; }

    void handedOverFilesOpenOnceTheProgramIsFree() {
        test::TempSettings folder;
        const QString first = folder.Path(QStringLiteral("first project.NL5"));
        QFile f(first);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString second = folder.Path(QStringLiteral("gone.NL5"));

        SingleInstanceGuard guard(folder.Dir());
        QWidget window;
        window.showMinimized();
        auto* receiver = new SecondStartReceiver(guard, &window);
        QStringList opened;
        QList<int> existed;
        int statusUpdates = 0;
        Hooks().openProjectFile = [&](const QString& path) {
            opened << path;
            existed << Folders.CommandLineFileExists;
            return true;
        };
        Hooks().updateStatusBar = [&] { ++statusUpdates; };

        // A drive operation runs: the window comes up, the file waits.
        Link.CommBusy = 1;
        emit guard.OpenRequested(first);
        QVERIFY(!window.isMinimized());
        QTest::qWait(600);
        QVERIFY(opened.isEmpty());
        QCOMPARE(receiver->Pending(), QStringList{first});
        Link.CommBusy = 0;
        QTRY_COMPARE(opened, QStringList{first});
        QCOMPARE(existed, QList<int>{1});
        QCOMPARE(Folders.CommandLineFile, first);
        QVERIFY(statusUpdates >= 1);

        // A modal window is open: the file waits until it is closed; a missing file is handed to
        // the open command all the same, which says so.
        QDialog modal(&window);
        modal.setModal(true);
        modal.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &modal);
        emit guard.OpenRequested(second);
        QTest::qWait(600);
        QCOMPARE(opened.size(), 1);
        modal.close();
        QTRY_COMPARE(opened, (QStringList{first, second}));
        QCOMPARE(existed, (QList<int>{1, 0}));
        QVERIFY(receiver->Pending().isEmpty());
    }
};

QTEST_MAIN(TstSecondStart)
#include "tst_second_start.moc"
