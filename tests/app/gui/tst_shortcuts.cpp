// The same keys mean different commands in different windows (Ctrl+P: the main window's modified
// parameter list, the overview's printout; Ctrl+C: the main window's compare, the overview's
// copy): a key pressed in one window runs that window's command only, and Ctrl+C copies where
// text is selected.
#include "app/gui/program_windows.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "overview/gui/overview_window.h"
#include "shell/gui/main_form.h"
#include "shell/program_options.h"
#include "support/gui_test_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace voradi;

namespace {

// Closes any modal window a wrongly fired command would open, so that the test goes on.
void CloseModalsSoon(QObject* context) {
    // Rearms itself every 200 ms for the whole run, so a modal window opened by a wrongly fired
    // key is closed and the test never blocks on it; Qt drops the pending call once the context
    // object is destroyed.
    QTimer::singleShot(200, context, [context] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        CloseModalsSoon(context);
    });
}

} // namespace

class TstShortcuts : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;
    std::unique_ptr<ProgramWindows> program;

    // Finds a main window action by its handler name; each test checks the pointer before using
    // it.
    QAction* Main(const char* handler) { return program->mainForm->Action(QLatin1String(handler)); }

private slots:
    void initTestCase() {
        settings = std::make_unique<test::TempSettings>();
        InitializeDataModel();
        Link.ApplicationRunning = 1;
        // This is written before CreateProgramWindows runs, so the windows are created with the
        // first start already marked done.
        SettingsStore(QLatin1String(kKeySetup)).WriteBool(QLatin1String(kFirstStartValue), false);
        program = CreateProgramWindows();
        TMainForm* main = program->mainForm.get();
        main->show();
        // The start-up timers are stopped so that their prompts cannot come up in the middle of a
        // key test.
        main->WelcomeTimer.stop();
        main->Timer1.stop();
        main->CheckUpdateStartTimer.stop();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // The closing loop starts only after the main window is exposed, and it runs until the
        // test object goes away.
        CloseModalsSoon(this);
    }

    // Each row pairs a key with the overview action that owns it and the main window action bound
    // to the same key.
    void aWindowsOwnKeyDoesNotRunTheMainWindowsCommand_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("overviewHandler");
        QTest::addColumn<QString>("mainHandler");
        QTest::newRow("Ctrl+P") << "Ctrl+P" << "FullPrintout1Click" << "ModifiedParametersClick";
        QTest::newRow("Ctrl+Q") << "Ctrl+Q" << "QuickPrint1Click" << "QuickClick";
        QTest::newRow("Ctrl+S") << "Ctrl+S" << "PrinterSetup1Click" << "SerialSetup1Click";
        QTest::newRow("Ctrl+C") << "Ctrl+C" << "Copy1Click" << "Programsettingstodrive1Click";
    }

    void aWindowsOwnKeyDoesNotRunTheMainWindowsCommand() {
        QFETCH(QString, key);
        QFETCH(QString, overviewHandler);
        QFETCH(QString, mainHandler);
        test::GuiTestUi ui;
        // Any question a fired command asks is answered Ok.
        ui.answerEverything = Answer::Ok;
        TPRMVIEW1* overview = PRMVIEW1;
        QVERIFY(overview);
        overview->ShowModeless();
        // A key sequence goes to the active window, so the overview is made active, and the test
        // waits for that, before the key is sent.
        QApplication::setActiveWindow(overview);
        QVERIFY(QTest::qWaitForWindowActive(overview));
        auto* own = overview->findChild<QAction*>(overviewHandler);
        QVERIFY(own);
        QAction* main = Main(mainHandler.toLatin1().constData());
        QVERIFY(main);
        QSignalSpy ownRuns(own, &QAction::triggered);
        QSignalSpy mainRuns(main, &QAction::triggered);
        QTest::keySequence(overview, QKeySequence(key));
        // Processing events lets a queued trigger arrive before the spies are counted.
        QCoreApplication::processEvents();
        QCOMPARE(mainRuns.count(), 0);
        // A disabled action ignores its shortcut, so the overview's own action is expected to run
        // once only while it is enabled.
        if (own->isEnabled()) QCOMPARE(ownRuns.count(), 1);
        overview->hide();
    }

    // With text selected in the event log, Ctrl+C copies that text and does not trigger the main
    // window's Programsettingstodrive1Click action.
    void ctrlCCopiesTheSelectedEventLogText() {
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Ok;
        TMainForm* main = program->mainForm.get();
        // The log panel is made visible so that the log can take focus and keys.
        main->InfoC->setVisible(true);
        LogEvent(QStringLiteral("Drive 1 answered"));
        QApplication::setActiveWindow(main);
        QVERIFY(QTest::qWaitForWindowActive(main));
        QPlainTextEdit* log = main->InfoCenter;
        log->setFocus();
        log->selectAll();
        QVERIFY(log->textCursor().hasSelection());
        // Clearing the clipboard first means the check below sees only what this key press copied.
        QApplication::clipboard()->clear();
        QSignalSpy compare(Main("Programsettingstodrive1Click"), &QAction::triggered);
        QTest::keySequence(log, QKeySequence(QStringLiteral("Ctrl+C")));
        QCoreApplication::processEvents();
        QCOMPARE(compare.count(), 0);
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Drive 1 answered")));

        // Without a selection the key is the main window's compare.
        QTextCursor cursor = log->textCursor();
        // The cursor is a copy, so clearing its selection takes effect only once it is set back on
        // the log.
        cursor.clearSelection();
        log->setTextCursor(cursor);
        QTest::keySequence(log, QKeySequence(QStringLiteral("Ctrl+C")));
        QCoreApplication::processEvents();
        // Without a selection, the compare action runs once only if it is enabled; otherwise the
        // count stays at 0.
        QCOMPARE(compare.count(), Main("Programsettingstodrive1Click")->isEnabled() ? 1 : 0);
    }

    void cleanupTestCase() {
        // The program windows are freed before the temporary settings, the reverse of the order
        // they were created in.
        program.reset();
        settings.reset();
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TstShortcuts)

#include "tst_shortcuts.moc"
