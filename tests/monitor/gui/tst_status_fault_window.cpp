// The status and fault diagnostics window: the Diagnostics command, the window following its
// logic (demonstration), the fault history buttons (save with the extension rule, print of an
// empty memo, clear) and the status report's content and information lines.
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/gui/keypad_widgets.h"
#include "monitor/gui/status_fault_window.h"
#include "monitor/line_sharing.h"
#include "monitor/status_messages.h"
#include "shell/gui/main_form.h"
#include "model/gui/window_fitting.h"
#include "model/gui/window_geometry.h"
#include "model/settings_store.h"
#include "shell/shell_hooks.h"
#include "support/offscreen_screens.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>

using namespace voradi;

namespace {

// Answers boxes and dialogs from a script; records every box.
class ScriptUi final : public UserInterface {
public:
    // Makes itself the global interface while it exists and removes itself when destroyed, so each
    // test's instance covers only that test.
    ScriptUi() { SetUserInterface(this); }
    ~ScriptUi() override { SetUserInterface(nullptr); }
    // Every text is recorded. Scripted answers are used in order, and once they run out every box
    // gets Ok.
    Answer Message(BoxKind, const QString& text, Buttons) override {
        shown << text;
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return Answer::Ok;
    }
    void Beep() override {}
    // Throwing makes a fatal message fail the test instead of ending the program.
    [[noreturn]] void Fatal(const QString& text) override { throw FatalError(text.toStdString()); }
    CommErrorChoice CommError(const QString&, bool) override { return CommErrorChoice::Abort; }
    bool EditProjectInformation(bool) override { return false; }
    // Counts the calls and always writes two lines into the report text; the cancelled flag is set
    // only when reportAccept is false, and the return value follows reportAccept.
    bool EditReportInformation(bool) override {
        ++reportDialogs;
        Info.ReportInfoText = QStringLiteral("typed line 1\ntyped line 2");
        Info.ReportInfoCancelled = reportAccept ? 0 : 1;
        return reportAccept;
    }
    QString ChooseOpenFile(const QString&, const QString&, const QString&) override { return file; }
    // Keeps the proposed name so a test can check the default the window offers.
    QString ChooseSaveFile(const QString&, const QString&, const QString& proposed) override {
        lastProposed = proposed;
        return file;
    }
    std::deque<Answer> answers;
    QStringList shown;
    // The path returned by both file choosers.
    QString file, lastProposed;
    bool reportAccept = true;
    int reportDialogs = 0;
};

} // namespace

class TstStatusFaultWindow : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void initTestCase() { InitializeDataModel(); }

    void init() {
        SetGlobalDefaults();
        // Pointing the data folder at the temporary directory keeps the running history file out
        // of real folders; removing NVFLTHIS.TXT means each test starts without one.
        Folders.DataFolder = folder.path();
        Hooks() = ShellHooks{};
        ResetLineSharing();
        Link.IsOnline = 0;
        Link.OfflineDemo = 1;
        QFile::remove(QDir(folder.path()).filePath(QStringLiteral("NVFLTHIS.TXT")));
    }

    void diagnosticsCommandOpensTheWindowModallyAndFreesIt() {
        TMainForm form;
        InstallDiagnostics(form);
        QAction* action = form.Action(QStringLiteral("DiagnosticsClick"));
        QVERIFY(action->isEnabled());
        Link.OfflineDemo = 0;
        QStringList seen;
        QSize firstSize, hint;
        // The window is expected to be modal, so trigger blocks. This closure polls every 20 ms
        // until the modal window is visible, then records its title and the demonstration flag and
        // presses Exit; it reschedules itself through the reference capture.
        std::function<void()> closeIt = [&] {
            auto* window = qobject_cast<TStatFault*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) return QTimer::singleShot(20, this, closeIt);
            seen << window->windowTitle() << QString::number(Link.OfflineDemo);
            // The first time at the size its pages need, not at a share of the screen.
            firstSize = window->size();
            hint = window->sizeHint();
            window->ExitB->click();
        };
        QTimer::singleShot(20, this, closeIt);
        action->trigger();
        QCOMPARE(seen, (QStringList{QLatin1String(msg::StatusCaptionOffline), QStringLiteral("1")}));
        // On first opening, the window is expected to be at its size hint.
        QCOMPARE(firstSize, hint);
        // After Exit, no TStatFault is left under the form, so the window is expected to be
        // deleted once closed.
        QVERIFY(form.findChildren<TStatFault*>().isEmpty());
        QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("NVFLTHIS.TXT"))));

        // Busy: nothing opens.
        Link.CommBusy = 1;
        action->trigger();
        Link.CommBusy = 0;
        QVERIFY(form.findChildren<TStatFault*>().isEmpty());
    }

    void demonstrationFillsTheLampsAndTheFault() {
        TStatFault w;
        w.show();
        QVERIFY(!w.StartB->isEnabled());
        QVERIFY(w.DemoMode->isEnabled());
        // Clicking DemoMode is expected to fill the fault code, the description and the lamps at
        // once, with no timer ticks.
        w.DemoMode->click();
        QCOMPARE(w.FLTCODE->text(), QStringLiteral("OC/GF"));
        QCOMPARE(w.FLTDES->text(), QStringLiteral("Over Current / Ground Fault"));
        QVERIFY(w.ERRLED->IsLit());
        QVERIFY(w.FAULT->IsLit()); // the drive shown has the fault it names
        QVERIFY(w.R3A->IsLit());
        QVERIFY(!w.R3B->IsLit());
        QCOMPARE(w.InfoCenter->toPlainText().split(QLatin1Char('\n')).first(),
                 QLatin1String(msg::FaultHistoryHeading));
        w.close();
    }

    void windowFitsTheScreenWithItsWholeToolBar_data() {
        QTest::addColumn<QString>("screen");
        // One row per screen, named after it.
        for (const char* screen : {test::kSmallScreen, test::kLargeScreen})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    void windowFitsTheScreenWithItsWholeToolBar() {
        QFETCH(QString, screen);
        QScreen* target = nullptr;
        // Finds the screen whose name matches the row; with no match, target stays null and the
        // check fails.
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == screen) target = s;
        QVERIFY(target);
        const QRect area = target->availableGeometry();
        // Opened the first time on this screen (not where the previous row left it).
        SettingsStore(QLatin1String(kKeyWindowPlaces)).WriteString(QStringLiteral("DIAGNOSTICS"), QString());
        TStatFault w;
        w.setScreen(target);
        w.move(area.topLeft() + QPoint(40, 40));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Filling the demonstration values can change the layout; processEvents lets that settle
        // before the geometry is checked.
        w.DemoMode->click();
        QCoreApplication::processEvents();
        const QString shots = test::ScreenshotFolder();
        if (!shots.isEmpty())
            QVERIFY(w.grab().save(QStringLiteral("%1/status_window_%2.png").arg(shots, screen)));
        QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                 .arg(w.frameGeometry().width())
                                                                 .arg(w.frameGeometry().height())
                                                                 .arg(w.frameGeometry().x())
                                                                 .arg(w.frameGeometry().y())));
        const QList<QToolBar*> bars = w.findChildren<QToolBar*>();
        // The window is expected to have exactly two tool bars, both checked whole.
        QCOMPARE(bars.size(), 2);
        for (QToolBar* bar : bars) {
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY2(!more || !more->isVisible(), qPrintable(bar->objectName()));
            for (QAction* a : bar->actions()) {
                QWidget* item = bar->widgetForAction(a);
                if (!item) continue;
                const QRect r(item->mapTo(&w, QPoint(0, 0)), item->size());
                QVERIFY2(item->isVisible() && w.rect().contains(r), qPrintable(item->objectName()));
            }
        }
        w.close();
    }

    void historySaveForcesTheExtensionAndAsksBeforeReplacing() {
        ScriptUi ui;
        TStatFault w;
        w.show();
        ui.file = QDir(folder.path()).filePath(QStringLiteral("faults.txt"));
        // Choosing "faults.txt" is expected to warn about the extension and write faults.NFH
        // instead; the proposed name is NVPROJECT.NFH in the data folder.
        w.SpeedButton4Click();
        QCOMPARE(ui.shown, QStringList{QLatin1String(msg::FaultHistoryExtensionMismatch)});
        const QString written = QDir(folder.path()).filePath(QStringLiteral("faults.NFH"));
        QVERIFY(QFile::exists(written));
        QCOMPARE(ui.lastProposed, QDir(folder.path()).filePath(QStringLiteral("NVPROJECT.NFH")));

        // Replacing: No keeps the old file.
        ui.shown.clear();
        ui.file = written;
        w.InfoCenter->setPlainText(QStringLiteral("edited by hand"));
        // The replace question is answered No, so the memo edited by hand must not reach the file.
        ui.answers = {Answer::No};
        w.SpeedButton4Click();
        QCOMPARE(ui.shown.size(), 1);
        // The question starts with the full path followed by the FaultHistoryAlreadyExists text.
        QVERIFY(ui.shown[0].startsWith(written + QLatin1String(msg::FaultHistoryAlreadyExists)));
        QFile f(written);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("edited by hand"));
        f.close();

        // Opening it shows it; closing keeps the running history.
        w.SpeedButton5Click();
        ui.file = written;
        w.SpeedButton1Click();
        QVERIFY(w.Logic().History().ShowingSavedFile());
        w.close();
        QFile running(QDir(folder.path()).filePath(QStringLiteral("NVFLTHIS.TXT")));
        QVERIFY(running.open(QIODevice::ReadOnly));
        // The running history file is expected to hold two CRLF-terminated lines.
        QCOMPARE(running.readAll().count("\r\n"), 2);
    }

    void printingAnEmptyMemoSaysSo() {
        ScriptUi ui;
        TStatFault w;
        // The printer chooser is replaced so no printer dialog opens; it always reports success.
        w.choosePrinter = [](QPrinter&) { return true; };
        w.show();
        w.InfoCenter->clear();
        QVERIFY(w.Logic().History().Lines().isEmpty());
        // With an empty memo and no history lines, the only box expected is FaultHistoryEmpty.
        w.SpeedButton3Click();
        QCOMPARE(ui.shown, QStringList{QLatin1String(msg::FaultHistoryEmpty)});
        w.SpeedButton5Click();
        QCOMPARE(w.InfoCenter->toPlainText().split(QLatin1Char('\n')).size(), 2);
        w.close();
    }

    void statusReportUsesTheInformationOnlyWhenNotCancelled() {
        ScriptUi ui;
        TStatFault w;
        std::vector<StatusReportContent> reports;
        // Records each report instead of previewing it, and checks that StatusPreviewOpen is 1
        // while the preview runs.
        w.showReportPreview = [&](const StatusReportContent& c) {
            reports.push_back(c);
            QCOMPARE(w.Logic().StatusPreviewOpen, uint8_t{1});
        };
        w.show();
        w.DemoMode->click();
        // Three presses: Yes with the dialog rejected, Yes with it accepted, then No, which skips
        // the dialog. That gives two dialogs and information text only in the second report.
        ui.answers = {Answer::Yes};
        ui.reportAccept = false;
        w.PrintBClick();
        ui.answers = {Answer::Yes};
        ui.reportAccept = true;
        w.PrintBClick();
        ui.answers = {Answer::No};
        w.PrintBClick();
        QCOMPARE(reports.size(), std::size_t{3});
        QCOMPARE(ui.reportDialogs, 2);
        QVERIFY(reports[0].info.isEmpty());
        QCOMPARE(reports[1].info,
                 (QStringList{QStringLiteral("typed line 1"), QStringLiteral("typed line 2")}));
        QVERIFY(reports[2].info.isEmpty());
        QCOMPARE(reports[0].title, QLatin1String(msg::StatusReportTitle));
        // Block 3 carries the demonstration fault as "code: description".
        QCOMPARE(reports[0].blocks[3].lines,
                 QStringList{QStringLiteral("OC/GF: Over Current / Ground Fault")});
        QCOMPARE(reports[0].network, QStringLiteral("No Network"));
        // The flag is expected back at 0 once each preview returns.
        QCOMPARE(w.Logic().StatusPreviewOpen, uint8_t{0});
        w.close();
    }
};

int main(int argc, char** argv) {
    // Set up before the QApplication is constructed, as in the monitor window tests, so both
    // screens exist.
    test::UseOffscreenScreens();
    QApplication app(argc, argv);
    InstallWindowFitting();
    TstStatusFaultWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_status_fault_window.moc"
