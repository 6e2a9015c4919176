/*
 * Qt Test cases for the Help commands that InstallHelpCommands puts on the main window: help
 * pages, the web site link, the About box, the update check with its status-row notice, and the
 * parameter search. Each test builds a fresh TMainForm, installs the commands and then calls
 * Start, which marks a later start. init swaps the external URL opener for a recorder, so no
 * browser starts and every requested address lands in opened. GuiTestUi answers the boxes a test
 * scripts with Expect and collects any others in unexpected. cleanup puts the opener, hooks and
 * settings back so no test leaks state into the next.
 */
#include "link/gui/serial_setup.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/gui/about_box.h"
#include "shell/gui/drive_setup_window.h"
#include "shell/gui/help_commands.h"
#include "shell/gui/help_window.h"
#include "shell/gui/main_form.h"
#include "shell/gui/search_dialog.h"
#include "shell/help_documents.h"
#include "shell/help_messages.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "support/gui_test_ui.h"
#include "support/test_env.h"
#include "ui_about_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

using namespace voradi;

namespace {

// Polls every 10 ms for an active modal widget of type T and hands it to act once it is visible.
// It must be armed before the command that opens the dialog, because that command blocks in the
// dialog's own event loop until the dialog closes. After the first match the timer deletes itself.
template <typename T> void OnModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        // A modal of another type, or one not shown yet, is passed over; the timer tries again on
        // its next tick.
        if (!w || !w->isVisible()) return;
        // Stopped before act runs, so act runs only once even if it spins nested event loops while
        // closing the dialog.
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

// An https address on 127.0.0.1 where nothing listens: the check ends at once, unreachable.
QString DeadAddress() {
    // listen with no port named lets the system pick a free loopback port; closing the server
    // right after leaves that port with no listener, so a connection to it is refused at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("https://127.0.0.1:%1/voradi.txt").arg(port);
}

} // namespace

class TstHelpCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;
    // The opener that was in place before init; cleanup restores it.
    std::function<bool(const QUrl&)> savedOpener;
    // Every URL the code under test asked to open, in order; tests compare it to show whether a
    // link was opened.
    QList<QUrl> opened;
    // A new store on the kKeySetup section for each call; its writes go to the temporary settings
    // that init made.
    SettingsStore Store() { return SettingsStore(QLatin1String(kKeySetup)); }

    // A later start with the update check asked for.
    void Start(TMainForm& form) {
        // With first start written as false and the welcome, question and visual-setup options
        // zeroed, showing the form skips the first-start path. UpdateCheckEnabled is left as the
        // test set it, so the startup check depends on that flag.
        Store().WriteBool(QLatin1String(kFirstStartValue), false);
        Options.ShowWelcome = 0;
        Options.StartupQuestions = 0;
        Options.VisualSetupFirst = 0;
        Link.StartupPromptsDone = 0;
        form.show();
    }

private slots:
    void initTestCase() {
        InitializeDataModel();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); // 127.0.0.1, never through a proxy
    }

    void init() {
        settings = std::make_unique<test::TempSettings>();
        // Hooks set by one test, such as showParametersForKeyword, would otherwise still be set in
        // the next.
        Hooks() = ShellHooks{};
        // The update check is on by default here; tests that must not see its timer zero it before
        // Start.
        Options.UpdateCheckEnabled = 1;
        Folders.CommandLineFile.clear();
        savedOpener = ExternalUrlOpener();
        opened.clear();
        // The recorder reports success, so callers act as if a browser had opened the page.
        ExternalUrlOpener() = [this](const QUrl& u) {
            opened << u;
            return true;
        };
    }

    void cleanup() {
        ExternalUrlOpener() = savedOpener;
        RemoveHelpCommandHooks();
        Hooks() = ShellHooks{};
        // Dropping TempSettings ends this test's settings; the next init makes new ones.
        settings.reset();
    }

    void commandsAreEnabled() {
        TMainForm form;
        InstallHelpCommands(form);
        for (const char* h : {"Contents1Click", "MANUAL1", "btnHomePageClick", "CheckforUpdatesClick",
                              "About1Click", "STATUSPANEL4Click", "searchClick"})
            QVERIFY2(form.Action(QLatin1String(h))->isEnabled(), h);
        QVERIFY(form.findChild<QToolButton*>(QStringLiteral("SpeedButton6"))->isEnabled());
        // No box is scripted here, so the no-link message further down ends up in ui.unexpected.
        test::GuiTestUi ui;
        Start(form);
        form.Action(QStringLiteral("Contents1Click"))->trigger();
        auto* help = form.findChild<THelpWindow*>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->Browser()->source(), QUrl(QStringLiteral("qrc:/help/contents.htm")));
        // No web site set: "Visit us on the web" says so and opens nothing; set, it opens it.
        form.Action(QStringLiteral("btnHomePageClick"))->trigger();
        // Exactly one unexpected box is allowed, with the no-link text. It is cleared so that the
        // final check covers only the second trigger.
        QCOMPARE(ui.unexpected, QStringList{QLatin1String(msg::kNoLinkTarget)});
        QVERIFY(opened.isEmpty());
        ui.unexpected.clear();
        // Written after InstallHelpCommands and still honoured: the web site address is read when
        // the command runs, not when it is installed.
        Store().WriteString(QLatin1String(kWebSiteValue), QStringLiteral("https://example.org/voradi/"));
        form.Action(QStringLiteral("btnHomePageClick"))->trigger();
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/voradi/"))});
        QVERIFY(ui.unexpected.isEmpty());
    }

    // Help requests from other windows reach the same THelpWindow: the drive-type dialog's
    // HELPClick and the serial setup's HelpRequested signal. Both windows are made as children of
    // the form before the commands are installed. The update check is off so that no startup timer
    // runs.
    void helpButtonsOfOtherWindows() {
        TMainForm form;
        auto* selection = new TCTRLMETH(&form);
        auto* setup = new TSerialsetup(&form);
        InstallHelpCommands(form);
        test::GuiTestUi ui;
        Options.UpdateCheckEnabled = 0;
        Start(form);
        selection->HELPClick();
        auto* help = form.findChild<THelpWindow*>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->Browser()->source(), QUrl(QStringLiteral("qrc:/help/Selecting_drive_type.htm")));
        // A topic name becomes qrc:/help/<name>.htm, here Communication_Setup.htm, shown in the
        // help window that is already open.
        emit setup->HelpRequested(QStringLiteral("Communication_Setup"));
        QCOMPARE(help->Browser()->source(), QUrl(QStringLiteral("qrc:/help/Communication_Setup.htm")));
        QVERIFY(ui.unexpected.isEmpty());
    }

    // Only an https address becomes a link, and the blanks around it are dropped. Plain http and a
    // bare word show no link at all.
    void aboutBox_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("link"); // the address shown and opened; empty: no link shown
        QTest::newRow("none set") << QString() << QString();
        QTest::newRow("https site") << QStringLiteral(" https://example.org/voradi/ ")
                                    << QStringLiteral("https://example.org/voradi/");
        QTest::newRow("plain http") << QStringLiteral("http://example.org/") << QString();
        QTest::newRow("not an address") << QStringLiteral("voradi") << QString();
    }

    void aboutBox() {
        QFETCH(QString, setting);
        QFETCH(QString, link);
        // An empty setting writes nothing, so the "none set" row covers a missing value rather
        // than an empty one.
        if (!setting.isEmpty()) Store().WriteString(QLatin1String(kWebSiteValue), setting);
        TMainForm form;
        InstallHelpCommands(form);
        test::GuiTestUi ui;
        Start(form);
        bool shownLink = false;
        QString shownText;
        // The lambda records what the box shows and activates the link with the expected address.
        // It then clicks fcShapeBtn3, which ends the modal box so that trigger below can return.
        OnModal<TAboutBox>([&](TAboutBox* about) {
            QCOMPARE(about->windowTitle(), QStringLiteral("About RORA DO5146 Link Software"));
            QCOMPARE(about->Form().Version->text(), QStringLiteral("Version 1.22.00"));
            QCOMPARE(about->Form().URL->toolTip(), QStringLiteral("Click here to visit our website"));
            shownLink = about->Form().URL->isVisible();
            shownText = about->Form().URL->text();
            if (shownLink) emit about->Form().URL->linkActivated(link);
            about->Form().fcShapeBtn3->click();
        });
        // trigger returns only after the box has closed, so shownLink and shownText are filled in
        // by the time the checks run.
        form.Action(QStringLiteral("About1Click"))->trigger();
        QCOMPARE(shownLink, !link.isEmpty());
        if (link.isEmpty()) {
            QVERIFY(shownText.isEmpty());
            QVERIFY(opened.isEmpty());
        } else {
            QVERIFY(shownText.contains(link));
            QCOMPARE(opened, QList<QUrl>{QUrl(link)});
        }
        QVERIFY(ui.unexpected.isEmpty());
        // After it closes, the About box is not left behind as a child of the form.
        QVERIFY(form.findChildren<TAboutBox*>().isEmpty()); // exists only while shown
    }

    void noCheckWithoutAnAddress() {
        // The update check is on, but no address is set: nothing waits, nothing is shown.
        TMainForm form;
        InstallHelpCommands(form);
        test::GuiTestUi ui;
        Start(form);
        // With no update address the startup timer is not armed, even though the check is enabled.
        QVERIFY(!form.CheckUpdateStartTimer.isActive());
        QVERIFY(!form.STATUSPANEL4->isVisible());
        // The command still answers.
        ui.Expect(QLatin1String(msg::kUpdateNotSetUp));
        form.Action(QStringLiteral("CheckforUpdatesClick"))->trigger();
        // QTRY lets the answer arrive through the event loop instead of during trigger.
        QTRY_VERIFY(ui.script.empty());
        QVERIFY(ui.unexpected.isEmpty());
    }

    void startupCheckShowsTheNoticeOnlyWhileItRuns() {
        // An address where nothing listens: the startup timer arms, and the check fails quickly
        // once it runs.
        Store().WriteString(QLatin1String(kUpdateAddressValue), DeadAddress());
        TMainForm form;
        UpdateNotice* notice = InstallHelpCommands(form);
        test::GuiTestUi ui;
        Start(form);
        QVERIFY(form.CheckUpdateStartTimer.isActive());
        QVERIFY(!form.STATUSPANEL4->isVisible());
        // Stopping the timer and calling the hook directly stands in for the timer firing, without
        // waiting for it.
        form.CheckUpdateStartTimer.stop();
        Hooks().startupUpdateCheck(); // the timer's 3 s are up
        QVERIFY(notice->Checker().Running());
        QVERIFY(form.STATUSPANEL4->isVisible());
        QCOMPARE(form.STATUSPANEL4->text(), QStringLiteral("Checking for updates..."));
        // A manual check while one is running answers kUpdateRunning at once. The plain QVERIFY
        // below shows that the answer came within trigger.
        ui.Expect(QLatin1String(msg::kUpdateRunning));
        form.Action(QStringLiteral("CheckforUpdatesClick"))->trigger();
        QVERIFY(ui.script.empty());
        // The server cannot be reached: the notice goes, silently.
        QTRY_VERIFY(!notice->Checker().Running());
        QVERIFY(!form.STATUSPANEL4->isVisible());
        QVERIFY(ui.unexpected.isEmpty());
        // The kUpdateRunning answer is the one box in the whole test.
        QCOMPARE(ui.shown.size(), 1);
    }

    void userCheckReplacesTheWaitingStartupCheck() {
        Store().WriteString(QLatin1String(kUpdateAddressValue), DeadAddress());
        TMainForm form;
        UpdateNotice* notice = InstallHelpCommands(form);
        test::GuiTestUi ui;
        Start(form);
        QVERIFY(form.CheckUpdateStartTimer.isActive());
        ui.Expect(QLatin1String(msg::kUpdateHostUnreachable));
        // A manual check cancels the waiting startup timer. Because the user asked, the
        // unreachable host is reported with kUpdateHostUnreachable.
        form.Action(QStringLiteral("CheckforUpdatesClick"))->trigger();
        QVERIFY(!form.CheckUpdateStartTimer.isActive());
        QTRY_VERIFY(!notice->Checker().Running());
        QTRY_VERIFY(ui.script.empty());
        QVERIFY(ui.unexpected.isEmpty());
    }

    void updateAvailableBlinksUntilClicked() {
        TMainForm form;
        UpdateNotice* notice = InstallHelpCommands(form);
        test::GuiTestUi ui;
        Options.UpdateCheckEnabled = 0;
        Start(form);
        // The interactive flag is zeroed after Start, so the Finished emitted below counts as a
        // background check: a blinking notice and no box.
        Link.UpdateCheckInteractive = 0;
        const UpdateResult newer{UpdateOutcome::Newer,
                                 {QStringLiteral("1.30.00"), QUrl(QStringLiteral("https://example.org/dl"))}};
        emit notice->Checker().Finished(newer);
        QVERIFY(form.STATUSPANEL4->isVisible());
        QCOMPARE(form.STATUSPANEL4->text(), QStringLiteral("Update Available"));
        QCOMPARE(form.STATUSPANEL4->toolTip(), QStringLiteral("Click here to download update."));
        QVERIFY(notice->FlashTimer.isActive());
        // Each FlashTimerTimer call toggles the notice text: the first call empties it, the second
        // brings back "Update Available" and the third empties it again.
        notice->FlashTimerTimer();
        QCOMPARE(form.STATUSPANEL4->text(), QString());
        notice->FlashTimerTimer();
        QCOMPARE(form.STATUSPANEL4->text(), QStringLiteral("Update Available"));
        notice->FlashTimerTimer();
        // A click stops the blinking and runs the check the user sees (no address here).
        ui.Expect(QLatin1String(msg::kUpdateNotSetUp));
        // The text is empty at this point, so the check after the click shows that the click puts
        // it back.
        form.STATUSPANEL4->click();
        QVERIFY(!notice->FlashTimer.isActive());
        QCOMPARE(form.STATUSPANEL4->text(), QStringLiteral("Update Available"));
        QTRY_VERIFY(ui.script.empty());
        // The user's check that finds the update asks before the page goes to the browser.
        Link.UpdateCheckInteractive = 1;
        ui.Expect(UpdateResultText(newer), Answer::Yes);
        emit notice->Checker().Finished(newer);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/dl"))});
        QVERIFY(ui.unexpected.isEmpty());
    }

    void searchFromTheStatusRow() {
        TMainForm form;
        InstallHelpCommands(form);
        // The search dialog exists as a child of the form before SpeedButton6 opens it modally.
        TSearchIt search(&form);
        QStringList overviews;
        Hooks().showParametersForKeyword = [&](const QString& k) { overviews << k; };
        test::GuiTestUi ui;
        Options.UpdateCheckEnabled = 0;
        Start(form);
        // Types the keyword into the dialog's editable combo and presses PRGBUTTON, which ends the
        // modal dialog.
        OnModal<TSearchIt>([](TSearchIt* d) {
            d->SearchBox()->lineEdit()->setText(QStringLiteral("Acceleration"));
            d->findChild<QPushButton*>(QStringLiteral("PRGBUTTON"))->click();
        });
        form.findChild<QToolButton*>(QStringLiteral("SpeedButton6"))->click();
        QCOMPARE(overviews, QStringList{QStringLiteral("Acceleration")});
        // The search is also written to the event log, with the keyword in quotes.
        QCOMPARE(test::LogTexts().last(), QStringLiteral("Parameter Search for \"Acceleration\""));
        QVERIFY(ui.unexpected.isEmpty());
    }
};

// QTEST_MAIN makes the main() that creates the application object and runs each private slot as a
// test, with init before it and cleanup after it.
QTEST_MAIN(TstHelpCommands)
#include "tst_help_commands.moc"
