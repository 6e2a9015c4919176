/*
 * Qt Test cases for TMainForm as a whole. They cover the command table and its shortcuts, and what
 * showing the form does depending on the first-start flag, a file named on the command line and
 * the update option. They also cover closing, the event log panel, printing with no printer and
 * commands refused while the link is busy. init resets the link, comm, folder and option globals
 * and the hooks, and gives each test new temporary settings, which the form reads as it is shown.
 * Hooks stand in for other windows and for file actions, and GuiTestUi answers the boxes each test
 * scripts.
 */
#include "model/data_model.h"
#include "model/dialog_folders.h"
#include "model/event_log.h"
#include "model/gui/printers.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/gui/main_form.h"
#include "shell/gui/main_form_actions.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "shell/update_check.h"
#include "support/gui_test_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace voradi;

class TstMainForm : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;
    SettingsStore Setup() { return SettingsStore(QLatin1String(kKeySetup)); }

    // A later start: no first start, no welcome screen, no questions, no update check.
    void QuietStart() {
        // QuietStart writes into the settings that init made, so it must run after init and before
        // the form is shown.
        SettingsStore s = Setup();
        s.WriteBool(QLatin1String(kFirstStartValue), false);
        Options.ShowWelcome = 0;
        Options.StartupQuestions = 0;
        Options.VisualSetupFirst = 0;
        // Tests that want the update check turn it on again after QuietStart.
        Options.UpdateCheckEnabled = 0;
    }

private slots:
    void initTestCase() { InitializeDataModel(); }

    void init() {
        settings = std::make_unique<test::TempSettings>();
        Hooks() = ShellHooks{};
        // These globals live for the whole process, so each test starts from the same link and
        // comm state.
        Link.CommBusy = 0;
        Link.IsOnline = 0;
        Link.StartupPromptsDone = 0;
        Comm.ConnectionType = 0;
        Folders.CommandLineFile.clear();
        // The welcome screen is on by default, so the first-start test gets the welcome path
        // without any setup of its own.
        Options.ShowWelcome = 1;
        Options.UpdateCheckEnabled = 0;
    }

    void cleanup() {
        Hooks() = ShellHooks{};
        settings.reset();
    }

    // Walks kMainActions. Every handler must have an action, enabled exactly when its inFrame
    // field says so. No two actions may share a non-empty shortcut; shortcuts collects the ones
    // seen so far.
    void everyCommandIsPresentAndSharesNoShortcut() {
        TMainForm form;
        QSet<QString> shortcuts;
        for (const MainAction& a : kMainActions) {
            QAction* action = form.Action(QLatin1String(a.handler));
            QVERIFY2(action, a.handler);
            QCOMPARE(action->isEnabled(), a.inFrame);
            const QString key = action->shortcut().toString();
            if (!key.isEmpty()) {
                QVERIFY2(!shortcuts.contains(key), qPrintable(key));
                shortcuts.insert(key);
            }
        }
        QCOMPARE(form.Action(QStringLiteral("Memory1Click"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+V")));
        QVERIFY(form.Action(QStringLiteral("Visualprogramming1Click"))->shortcut().isEmpty());
        QStringList menus;
        for (QAction* m : form.menuBar()->actions())
            menus << m->text();
        QCOMPARE(menus, (QStringList{"&File", "D&rive", "&Startup", "&Help"}));
        // A menu's mnemonic is no command's Alt shortcut (Qt would fire neither): Alt+D is Diagnostics.
        for (const QString& menu : menus) {
            // Takes the letter after '&' as an Alt shortcut. For "D&rive", indexOf gives 1 and the
            // letter at 2 is 'r', which gives "Alt+R".
            const QString mnemonic = QStringLiteral("Alt+") + menu.at(menu.indexOf(QLatin1Char('&')) + 1).toUpper();
            QVERIFY2(!shortcuts.contains(mnemonic), qPrintable(mnemonic));
        }
        QCOMPARE(form.Action(QStringLiteral("DiagnosticsClick"))->shortcut(), QKeySequence(QStringLiteral("Alt+D")));
        QCOMPARE(form.findChildren<QToolBar*>().size(), 5);
    }

    // On a first start the welcome path takes precedence over a file on the command line. The
    // welcome timer runs instead of Timer1, the hook runs once, the file stays closed and the
    // first-start flag is written.
    void firstStartShowsTheWelcomePathEvenWithAFile() {
        // The command-line file must exist, so an empty one is made in the temporary settings
        // folder.
        const QString file = settings->Path(QStringLiteral("p.NL5"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Folders.CommandLineFile = file;
        QStringList opened;
        Hooks().openProjectFile = [&](const QString& p) {
            opened << p;
            return true;
        };
        int welcomes = 0;
        Hooks().showWelcome = [&] {
            ++welcomes;
            return 0;
        };
        test::GuiTestUi ui;
        TMainForm form;
        form.show();
        QVERIFY(form.WelcomeTimer.isActive());
        QVERIFY(!form.Timer1.isActive());
        QTRY_COMPARE(welcomes, 1);
        QVERIFY(opened.isEmpty());
        // ReadBool defaults to true, so reading false shows that the form wrote the flag.
        QCOMPARE(Setup().ReadBool(QLatin1String(kFirstStartValue), true), false);
        QCOMPARE(EventLog::Instance().Lines().size(), 1); // the welcome line
        QVERIFY(ui.unexpected.isEmpty());
    }

    void fileOnTheCommandLineOpensWithoutPrompts() {
        QuietStart();
        Setup().WriteBool(QStringLiteral("PRG/L50"), true);
        Setup().WriteString(QLatin1String(kUpdateAddressValue), QStringLiteral("https://127.0.0.1:9/voradi.txt"));
        Options.UpdateCheckEnabled = 1;
        const QString file = settings->Path(QStringLiteral("my project.NL5"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Folders.CommandLineFile = file;
        QStringList opened;
        Hooks().openProjectFile = [&](const QString& p) {
            opened << p;
            return true;
        };
        test::GuiTestUi ui;
        TMainForm form;
        form.show();
        // The file is opened during show itself, which is why no QTRY is needed. Neither start
        // timer runs afterwards.
        QCOMPARE(opened, QStringList{file});
        QVERIFY(!form.WelcomeTimer.isActive());
        QVERIFY(!form.Timer1.isActive());
        // The check waits for its 3 s; its notice shows only while it runs.
        QVERIFY(form.CheckUpdateStartTimer.isActive());
        QVERIFY(!form.STATUSPANEL4->isVisible());
        QVERIFY(ui.unexpected.isEmpty());
    }

    void laterStartWithoutOptionsShowsNothing() {
        QuietStart();
        test::GuiTestUi ui;
        TMainForm form;
        form.show();
        // Timer1 runs and then stops by itself; no box is shown while it runs.
        QVERIFY(form.Timer1.isActive());
        QTRY_VERIFY(!form.Timer1.isActive());
        QVERIFY(!form.CheckUpdateStartTimer.isActive());
        QVERIFY(ui.shown.isEmpty());
        QCOMPARE(form.StatusPanel1->text(), QStringLiteral(" OFFLINE, SINGLE"));
        QCOMPARE(form.StatusPanelClass->text(), QStringLiteral(" 230V/460V/60Hz"));
        QVERIFY(!form.NetworkingBar->isVisible());
    }

    // A busy link refuses to close with one beep and no box. If the save is cancelled
    // (saveProjectAs returns false) the window stays, and Cancel on the end question stays too.
    // Only Ok followed by No closes the form, and on that close the last search text and the tool
    // bar state are written.
    void closeIsRefusedWhileBusyAndAfterACancelledSave() {
        QuietStart();
        test::GuiTestUi ui;
        Hooks().saveProjectAs = [] { return false; };
        TMainForm form;
        form.show();
        Link.CommBusy = 1;
        QVERIFY(!form.close());
        QCOMPARE(ui.beeps, 1);
        Link.CommBusy = 0;
        ui.Expect(QLatin1String(msg::kEndProgram), Answer::Ok);
        ui.Expect(QLatin1String(msg::kSaveOnEnd), Answer::Yes);
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        ui.Expect(QLatin1String(msg::kEndProgram), Answer::Cancel);
        QVERIFY(!form.close());
        ui.Expect(QLatin1String(msg::kEndProgram), Answer::Ok);
        ui.Expect(QLatin1String(msg::kSaveOnEnd), Answer::No);
        // Set just before the close that succeeds, so the FHIS/SF check shows that it was written
        // on the way out.
        Folders.LastSearchText = QStringLiteral("PID");
        QVERIFY(form.close());
        QVERIFY(ui.unexpected.isEmpty());
        QCOMPARE(Setup().ReadString(QStringLiteral("FHIS/SF")), QStringLiteral("PID"));
        QVERIFY(!SettingsStore(QLatin1String(kKeyMainMenu)).ReadBytes(QStringLiteral("STATE")).isEmpty());
    }

    void eventLogPanel() {
        QuietStart();
        test::GuiTestUi ui;
        TMainForm form;
        form.show();
        // The panel starts hidden. The first ShowEventLogClick shows it, stores PRG/L11 as true
        // and switches the tool tip to "Hide".
        QVERIFY(!form.InfoC->isVisible());
        form.ShowEventLogClick();
        QVERIFY(form.InfoC->isVisible());
        QCOMPARE(Setup().ReadBool(QStringLiteral("PRG/L11"), false), true);
        QCOMPARE(form.ShowEventLog->toolTip(), QStringLiteral("Hide event log"));
        LogEvent(QStringLiteral("Communication ONLINE"));
        const QString before = form.InfoCenter->toPlainText();
        QVERIFY(before.endsWith(QStringLiteral(" > Communication ONLINE")));
        form.InfoCenter->setFocus();
        // Typing and Backspace leave the text as it was, so the panel takes no edits.
        QTest::keyClicks(form.InfoCenter, QStringLiteral("abc"));
        QTest::keyClick(form.InfoCenter, Qt::Key_Backspace);
        QCOMPARE(form.InfoCenter->toPlainText(), before);

        // Save into a dotted folder under a .txt name: warned, written as .INF, opened again.
        const QString folder = settings->Path(QStringLiteral("logs.2026"));
        QVERIFY(QDir().mkpath(folder));
        // Returns an empty name, like a cancelled dialog, unless the proposal is NVPROJECT.INF in
        // the dialog start folder. A different proposal would save nothing and fail the file
        // check.
        form.chooseSaveLogFile = [&](const QString& proposed) {
            if (proposed != QDir(DialogStartFolder()).filePath(QStringLiteral("NVPROJECT.INF"))) return QString();
            return folder + QStringLiteral("/day.txt");
        };
        ui.Expect(QLatin1String(msg::kExtensionMismatch), Answer::Ok);
        form.SaveEventLogClick();
        // day.INF rather than day.2026/… shows that the dot in the folder name logs.2026 is not
        // taken for an extension.
        QVERIFY(QFile::exists(folder + QStringLiteral("/day.INF")));
        form.ClearInfoClick();
        // After clearing, the text has no line break, so at most one line is left.
        QCOMPARE(form.InfoCenter->toPlainText().count(QLatin1Char('\n')), 0);
        form.chooseOpenLogFile = [&](const QString& proposed) {
            if (proposed != QStringLiteral("*.INF")) return QString();
            return folder + QStringLiteral("/day.INF");
        };
        form.OpenEventLogClick();
        // Opening the saved file brings back exactly the text from before it was cleared.
        QCOMPARE(form.InfoCenter->toPlainText(), before);
        form.ShowEventLogClick();
        QVERIFY(!form.InfoC->isVisible());
        QVERIFY(ui.unexpected.isEmpty());
    }

    void printingWithoutAPrinterOffersTheDialogOnly() {
        if (PrinterReady()) QSKIP("a printer is installed on this machine");
        QuietStart();
        test::GuiTestUi ui;
        TMainForm form;
        form.show();
        ui.Expect(QLatin1String(msg::kPrinterNotAvailable), Answer::Ok);
        // The print dialog follows (closed here if the platform shows one); nothing is printed.
        QTimer closer;
        // Closes whatever modal widget is active, every 100 ms, until closer goes out of scope at
        // the end of the test.
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        closer.start(100);
        form.PrinterSetup1Click();
        QVERIFY(ui.unexpected.isEmpty());
        // An empty script shows that the kPrinterNotAvailable box was actually shown and answered.
        QVERIFY(ui.script.empty());
    }

    void busyCommandsDoNothing() {
        QuietStart();
        test::GuiTestUi ui;
        int setups = 0;
        Hooks().showSerialSetup = [&] { ++setups; };
        TMainForm form;
        form.show();
        Link.CommBusy = 1;
        // While the link is busy, neither command reaches showSerialSetup.
        form.Action(QStringLiteral("OLNClick"))->trigger();
        form.Action(QStringLiteral("SerialSetup1Click"))->trigger();
        QCOMPARE(setups, 0);
        Link.CommBusy = 0;
        // Once the link is free, OLNClick leads to the serial setup hook exactly once.
        form.Action(QStringLiteral("OLNClick"))->trigger();
        QCOMPARE(setups, 1);
        QVERIFY(ui.unexpected.isEmpty());
    }
};

// QTEST_MAIN makes the main() that creates the application object and runs each private slot, with
// init and cleanup around it.
QTEST_MAIN(TstMainForm)
#include "tst_main_form.moc"
