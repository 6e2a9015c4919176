/*
 * Tests the start-up windows that CreateStartDialogs builds on an owner widget and reaches through
 * Hooks(): the welcome screen and its first-start panel, the default-class and initialize-drive
 * window, the automatic-updates and quick-setup choices, search and help. Each of these windows
 * runs modally, so the call that opens it blocks. OnModal therefore queues the clicks first, and
 * they run inside that window's own event loop. Results are read back from the hook return values,
 * Link, Options, Folders and the settings store. One test runs the welcome path through a real
 * TMainForm.
 */
#include "model/data_model.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/gui/help_window.h"
#include "shell/gui/main_form.h"
#include "shell/gui/search_dialog.h"
#include "shell/gui/start_dialogs.h"
#include "shell/help_documents.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "support/gui_test_ui.h"
#include "support/test_env.h"
#include "ui_auto_update_selection.h"
#include "ui_init_mode.h"
#include "ui_quick_setup_selection.h"
#include "ui_welcome.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace voradi;

namespace {

// Runs act on the next modal window of type T, once it is shown.
template <typename T> void OnModal(std::function<void(T*)> act) {
    // The timer has no parent; it deletes itself once it has acted.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Polls every 10 ms. The timer keeps firing inside the event loop of the modal window that the
    // test's hook call is blocked in.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        // Waits while no modal window is open, the active one is of another type, or it is not yet
        // visible.
        if (!w || !w->isVisible()) return;
        // Stopped before act runs, because act may open another modal window whose event loop
        // would otherwise fire this timer again.
        timer->stop();
        // deleteLater, not delete, because this runs inside the timer's own timeout slot.
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

} // namespace

class TstStartDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;
    // Parent of the dialogs made in init(); resetting it destroys them.
    std::unique_ptr<QWidget> owner;
    StartDialogs dialogs;
    SettingsStore Store() { return SettingsStore(QLatin1String(kKeySetup)); }

private slots:
    // The data model is set up once for the whole test case, not per test.
    void initTestCase() { InitializeDataModel(); }

    void init() {
        settings = std::make_unique<test::TempSettings>();
        Hooks() = ShellHooks{};
        // With FirstStart 0, the welcome screen opens without its first-start panel.
        Link.FirstStart = 0;
        Options.Motor50Hz = 0;
        owner = std::make_unique<QWidget>();
        // A fresh owner and a fresh set of dialogs for each test.
        dialogs = CreateStartDialogs(owner.get());
    }

    void cleanup() {
        // The dialog hooks are removed before the owner, and with it the dialogs built on it, is
        // destroyed.
        RemoveStartDialogHooks();
        owner.reset();
        Hooks() = ShellHooks{};
        settings.reset();
    }

    void welcomeActionsMapToChoices() {
        const char* buttons[] = {"GOONLINE",   "NewProject",  "OpenProject",
                                 "QuickSetup", "VisualSetup", "RecoverDrive"};
        for (int i = 0; i < 6; ++i) {
            // Only the third button carries a suffix: for i = 2 the child looked up is
            // OpenProjectPicture.
            const QString name = QLatin1String(buttons[i]) + (i == 2 ? QStringLiteral("Picture") : QString());
            // Queued before showWelcome(), which blocks in the modal window until the click closes
            // it.
            OnModal<TWelc>([name](TWelc* w) {
                QVERIFY(!w->FirstStartPanelVisible());
                QTest::mouseClick(w->findChild<QAbstractButton*>(name), Qt::LeftButton);
            });
            // Each button returns its position plus one: GOONLINE gives 1 and RecoverDrive gives
            // 6.
            QCOMPARE(Hooks().showWelcome(), i + 1);
        }
        // After the button choices the welcome box stays ticked, and it is stored as 1.
        QCOMPARE(Store().ReadString(QStringLiteral("PRG/L4")), QStringLiteral("1"));
        // Unticked and closed with the title bar: no choice, the welcome screen is off next time.
        OnModal<TWelc>([](TWelc* w) {
            w->Form().WelcBox->setChecked(false);
            w->close();
        });
        QCOMPARE(Hooks().showWelcome(), 0);
        QCOMPARE(Store().ReadString(QStringLiteral("PRG/L4")), QStringLiteral("0"));
        // The box is ticked again when shown; Close leaves it so.
        OnModal<TWelc>([](TWelc* w) {
            QVERIFY(w->Form().WelcBox->isChecked());
            w->Form().CloseButton->click();
        });
        QCOMPARE(Hooks().showWelcome(), 0);
        QCOMPARE(Store().ReadString(QStringLiteral("PRG/L4")), QStringLiteral("1"));
    }

    void firstStartPanelAsksForTheDefaultClass() {
        Link.FirstStart = 1;
        bool classShown = false;
        OnModal<TWelc>([&](TWelc* w) {
            QVERIFY(w->FirstStartPanelVisible());
            // Queued inside the welcome action because the class window opens from the welcome
            // window's own event loop.
            OnModal<TINITMODE>([&](TINITMODE* d) {
                classShown = true;
                QCOMPARE(d->windowTitle(), QStringLiteral("Select Default Class"));
                QVERIFY(d->Form().Accept->isVisible());
                QVERIFY(!d->Form().F3OK->isVisible());
                QVERIFY(!d->Form().ESCCANCEL->isVisible());
                QVERIFY(d->Form().Motor_60Hz->isChecked());
                QCOMPARE(d->Form().Motor_50Hz->text(), QStringLiteral("50Hz, 220/440V Class"));
                // The class window opens with InitCancelled already set to 1.
                QCOMPARE(Link.InitCancelled, 1);
                d->Form().Motor_50Hz->setChecked(true);
                d->Form().Accept->click();
            });
            // Blocks in the class window until Accept; the panel is hidden once it returns.
            w->Form().BitBtn3->click();
            QVERIFY(!w->FirstStartPanelVisible());
            w->Form().CloseButton->click();
        });
        QCOMPARE(Hooks().showWelcome(), 0);
        QVERIFY(classShown);
        // Accepting the class clears the stored first-start flag and stores the 50 Hz choice under
        // PRG/L24.
        QCOMPARE(Store().ReadString(QLatin1String(kFirstStartValue)), QStringLiteral("0"));
        QCOMPARE(Store().ReadString(QStringLiteral("PRG/L24")), QStringLiteral("1"));
        QCOMPARE(Options.Motor50Hz, uint8_t(1)); // in force at once
        QCOMPARE(Link.DefaultClassMode, uint16_t(1));

        // "Setup preferences" opens the Program setup through the main window's command.
        QStringList commands;
        // Records the handler names that the welcome window asks the main window to run.
        Hooks().runCommand = [&](const char* h) { commands << QLatin1String(h); };
        OnModal<TWelc>([](TWelc* w) {
            w->Form().BitBtn28->click();
            QVERIFY(!w->FirstStartPanelVisible());
            w->Form().CloseButton->click();
        });
        Hooks().showWelcome();
        QCOMPARE(commands, QStringList{QStringLiteral("Programsetup1Click")});
    }

    void firstStartThroughTheMainWindow() {
        // The main window's welcome path with the real dialogs: the updates choice, then the
        // welcome screen; a choice whose window is not in this build says so.
        RemoveStartDialogHooks();
        owner.reset();
        Folders.CommandLineFile.clear();
        // With StartupPromptsDone 0, showing the form runs the start-up prompts.
        Link.StartupPromptsDone = 0;
        test::GuiTestUi ui;
        TMainForm form;
        CreateStartDialogs(&form);
        // The updates window comes first. The welcome action is queued before CloseB so that it
        // catches the welcome window that opens next.
        OnModal<TAutoUpdateSelection>([](TAutoUpdateSelection* d) {
            d->Form().R2->setChecked(true);
            OnModal<TWelc>([](TWelc* w) {
                QVERIFY(w->FirstStartPanelVisible());
                w->Form().QuickSetup->click();
            });
            d->Form().CloseB->click();
        });
        // Quick setup, choice 4, has no window in this build, so the form shows this message.
        ui.Expect(QLatin1String(msg::kNotAvailableYet));
        form.show();
        // The prompts run after show() returns, so the test waits until the scripted message has
        // been used.
        QTRY_VERIFY(ui.script.empty());
        // Choosing R2 stores 0 under PRG/L50, leaves the update timer stopped and keeps status
        // panel 4 hidden.
        QCOMPARE(Store().ReadString(QStringLiteral("PRG/L50")), QStringLiteral("0"));
        QCOMPARE(Store().ReadString(QLatin1String(kFirstStartValue)), QStringLiteral("0"));
        QCOMPARE(Link.WelcomeChoice, 4);
        QVERIFY(!form.CheckUpdateStartTimer.isActive());
        QVERIFY(!form.STATUSPANEL4->isVisible());
        QVERIFY(ui.unexpected.isEmpty());
        // Removed again here because the form, and the dialogs built on it, is destroyed at the
        // end of this scope, before cleanup runs.
        RemoveStartDialogHooks();
    }

    void initializeModeVariants() {
        // DefaultClassMode 0 gives the Initialize Drive form of the window; with Motor50Hz set,
        // Option4 is shown.
        Link.DefaultClassMode = 0;
        Options.Motor50Hz = 1;
        OnModal<TINITMODE>([](TINITMODE* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Initialize Drive"));
            QVERIFY(!d->Form().Accept->isVisible());
            QVERIFY(d->Form().Option4->isVisible());
            QVERIFY(d->Form().Option1->isChecked());
            d->Form().Option3->setChecked(true);
            d->Form().F3OK->click();
        });
        dialogs.INITMODE->exec();
        // Option3 under 50 Hz gives InitVariant 11 and clears InitCancelled.
        QCOMPARE(Link.InitVariant, 11);
        QCOMPARE(Link.InitCancelled, 0);
        Options.Motor50Hz = 0;
        OnModal<TINITMODE>([](TINITMODE* d) {
            // With Motor50Hz 0, Option3 is hidden and Option2 takes the 230V/460V label.
            QVERIFY(!d->Form().Option3->isVisible());
            QCOMPARE(d->Form().Option2->text(), QStringLiteral("3 Wire Initialization 230V/460V"));
            // Escape leaves InitCancelled at 1.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        dialogs.INITMODE->exec();
        QCOMPARE(Link.InitCancelled, 1);
    }

    void automaticUpdatesChoice() {
        OnModal<TAutoUpdateSelection>([](TAutoUpdateSelection* d) { d->Form().CloseB->click(); });
        QVERIFY(Hooks().chooseAutoUpdates()); // R1 is preselected
        OnModal<TAutoUpdateSelection>([](TAutoUpdateSelection* d) {
            d->Form().R2->setChecked(true);
            d->Form().CloseB->click();
        });
        QVERIFY(!Hooks().chooseAutoUpdates());
        // Escape gives the same result as closing with R1.
        OnModal<TAutoUpdateSelection>([](TAutoUpdateSelection* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QVERIFY(Hooks().chooseAutoUpdates());
    }

    void quickSetupChoice() {
        const std::pair<const char*, int> cases[] = {
            {"OfflineSetup", 1}, {"OnlineSetup", 2}, {"CancelWizard", 0}};
        for (const auto& [button, choice] : cases) {
            OnModal<TQSetupSelection>([button](TQSetupSelection* d) {
                d->findChild<QPushButton*>(QLatin1String(button))->click();
            });
            QCOMPARE(Hooks().chooseQuickSetup(), choice);
        }
        // Escape returns 0, as CancelWizard does.
        OnModal<TQSetupSelection>([](TQSetupSelection* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QCOMPARE(Hooks().chooseQuickSetup(), 0);
    }

    void searchDialog() {
        TSearchIt search(owner.get());
        // The suggestion list holds 26 entries, and V/f is the last one.
        QCOMPARE(search.SearchBox()->count(), 26);
        QCOMPARE(search.SearchBox()->itemText(25), QStringLiteral("V/f"));
        // The last search text is put into the box when the dialog opens.
        Folders.LastSearchText = QStringLiteral("Motor");
        OnModal<TSearchIt>([](TSearchIt* d) {
            QCOMPARE(d->SearchBox()->currentText(), QStringLiteral("Motor"));
            d->SearchBox()->lineEdit()->setText(QStringLiteral("Torque+Limit"));
            // Return accepts: SearchAccepted becomes 1 and the typed text becomes the last search
            // text.
            QTest::keyClick(d->SearchBox()->lineEdit(), Qt::Key_Return);
        });
        Hooks().showSearchDialog();
        QCOMPARE(Link.SearchAccepted, uint8_t(1));
        QCOMPARE(Folders.LastSearchText, QStringLiteral("Torque+Limit"));
        QCOMPARE(search.SearchBox()->count(), 26); // Enter adds nothing to the suggestions
        // Close after typing: the old text stays and comes back next time.
        OnModal<TSearchIt>([](TSearchIt* d) {
            d->SearchBox()->lineEdit()->setText(QStringLiteral("Gain"));
            // F3OK closes without accepting, so SearchAccepted is 0 and the earlier text is kept.
            d->findChild<QPushButton*>(QStringLiteral("F3OK"))->click();
        });
        Hooks().showSearchDialog();
        QCOMPARE(Link.SearchAccepted, uint8_t(0));
        QCOMPARE(Folders.LastSearchText, QStringLiteral("Torque+Limit"));
        OnModal<TSearchIt>([](TSearchIt* d) {
            QCOMPARE(d->SearchBox()->currentText(), QStringLiteral("Torque+Limit"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        Hooks().showSearchDialog();
        QCOMPARE(Link.SearchAccepted, uint8_t(0));
    }

    void helpPages() {
        // Every topic that a window asks for has its page.
        for (const char* topic :
             {"contents", "Drive_Parameters", "QuickSetup", "VisualSetup", "MonitorPanel", "TrendRecorder",
              "Keypad", "StatusandDiagnosticsPanel", "Selecting_drive_type", "Communication_Setup"}) {
            THelpWindow help;
            help.ShowTopic(QLatin1String(topic));
            // Each topic loads the URL that HelpTopicUrl gives. A page over 100 characters shows
            // that real content loaded and not an empty page.
            QCOMPARE(help.Browser()->source(), HelpTopicUrl(QLatin1String(topic)));
            QVERIFY2(help.Browser()->toPlainText().size() > 100, topic);
        }
        // Opens the help as a child of the owner, which is how it is found below.
        ShowHelpWindow(owner.get(), QStringLiteral("Keypad"));
        auto* help = owner->findChild<THelpWindow*>();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Make sure it is safe")));
        // A relative link is resolved against qrc:/help/.
        emit help->Browser()->anchorClicked(QUrl(QStringLiteral("contents.htm")));
        QCOMPARE(help->Browser()->source(), QUrl(QStringLiteral("qrc:/help/contents.htm")));
        // An unknown topic reuses the open window and shows a note in place of a page.
        ShowHelpWindow(owner.get(), QStringLiteral("NoSuchTopic")); // the same window, a note
        QCOMPARE(owner->findChildren<THelpWindow*>().size(), 1);
        QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("no help page")));
        // A web link leaves the window only as https.
        QList<QUrl> opened;
        // The opener is saved and put back so that no later code keeps the lambda, which captures
        // the local list.
        auto saved = ExternalUrlOpener();
        ExternalUrlOpener() = [&](const QUrl& u) {
            opened << u;
            return true;
        };
        emit help->Browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/x")));
        ExternalUrlOpener() = saved;
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/x"))});
    }
};

QTEST_MAIN(TstStartDialogs)
#include "tst_start_dialogs.moc"
