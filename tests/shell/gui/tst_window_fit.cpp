// The shell's windows on a small (1024 x 768) and a large (1600 x 1000) screen, offscreen: the
// main window opens inside the screen's free area with every button of its main tool bar shown,
// and the program setup with its buttons in reach. With VORADI_SCREENSHOTS set to a folder, the
// windows are also saved there as pictures.
#include "link/gui/comm_error_dialog.h"
#include "link/gui/drive_recognition_window.h"
#include "link/gui/serial_setup.h"
#include "link/gui/transfer_progress_window.h"
#include "model/data_model.h"
#include "model/gui/window_fitting.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/gui/drive_setup_window.h"
#include "shell/gui/main_form.h"
#include "shell/gui/program_setup.h"
#include "shell/gui/user_information.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "support/gui_test_ui.h"
#include "support/offscreen_screens.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace voradi;

namespace {

using test::ScreenNamed;

// True only when the widget is visible and its whole rectangle, mapped into the window's
// coordinates, lies inside the window. For example, a 100 x 30 button at x 750 in an 800-wide
// window reaches 850 and fails.
bool InView(QWidget* window, QWidget* w) {
    return w->isVisible() && window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
}

// Formats a rectangle for failure messages, for example 1024x700 at 0,0.
QString Describe(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Saves nothing unless the screenshot folder is set; the result of the save is not checked.
void Shoot(QWidget* w, const QString& name) {
    const QString folder = test::ScreenshotFolder();
    if (!folder.isEmpty()) w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TstWindowFit : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;

private slots:
    void initTestCase() { InitializeDataModel(); }

    // Each test gets fresh settings, cleared hooks, the first-start flag off, and the listed
    // startup options and connection type zeroed, so every window opens from the same state.
    void init() {
        settings = std::make_unique<test::TempSettings>();
        Hooks() = ShellHooks{};
        SettingsStore(QLatin1String(kKeySetup)).WriteBool(QLatin1String(kFirstStartValue), false);
        Options.ShowWelcome = 0;
        Options.StartupQuestions = 0;
        Options.VisualSetupFirst = 0;
        Options.UpdateCheckEnabled = 0;
        Comm.ConnectionType = 0;
    }
    // Hooks and the connection type go back to zero before the temporary settings are released.
    void cleanup() {
        Hooks() = ShellHooks{};
        Comm.ConnectionType = 0;
        settings.reset();
    }

    // Two screens times two connection types give four rows.
    void mainWindowFitsWithItsWholeMainToolBar_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("connectionType");
        for (const char* screen : {test::kSmallScreen, test::kLargeScreen})
            for (int type : {0, 1})
                QTest::addRow("%s connection %d", screen, type) << QString::fromLatin1(screen) << type;
    }

    void mainWindowFitsWithItsWholeMainToolBar() {
        QFETCH(QString, screen);
        QFETCH(int, connectionType);
        Comm.ConnectionType = static_cast<uint8_t>(connectionType);
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Ok;
        QScreen* target = ScreenNamed(screen);
        QVERIFY(target);
        const QRect area = target->availableGeometry();
        TMainForm form;
        form.setScreen(target);
        form.move(area.topLeft()); // where a window manager puts a new window on that screen
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Lets pending layout and resize events run so that the geometry checked below is the
        // settled one.
        QCoreApplication::processEvents();
        Shoot(&form, QStringLiteral("main_window_%1_connection%2").arg(screen).arg(connectionType));
        // frameGeometry includes the window frame, so the title bar and borders must fit inside
        // the free area too.
        QVERIFY2(area.contains(form.frameGeometry()), qPrintable(Describe(form.frameGeometry())));

        auto* main = form.findChild<QToolBar*>(QStringLiteral("Main"));
        QVERIFY(main && main->isVisible());
        const QList<QAction*> actions = main->actions();
        // The main bar must carry exactly seven actions ending in Help Contents, so a missing or
        // extra button fails here before the visibility checks.
        QCOMPARE(actions.size(), 7);
        QCOMPARE(actions.last()->text(), QStringLiteral("Help Contents"));
        // Every visible bar is checked, not only Main, and each action's widget must lie fully
        // inside the window.
        for (QToolBar* bar : form.findChildren<QToolBar*>()) {
            if (!bar->isVisible()) continue;
            // A bar too narrow for its buttons hides the rest behind its extension button.
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY2(!more || !more->isVisible(), qPrintable(bar->objectName()));
            for (QAction* a : bar->actions()) {
                QWidget* w = bar->widgetForAction(a);
                QVERIFY2(w && InView(&form, w), qPrintable(bar->objectName() + QLatin1Char(' ') + a->text()));
            }
        }
    }

    // Without the event log the main window is as tall as its bars, header and status row (no
    // empty grey half); showing the log gives it room, hiding the log takes the room back.
    void mainWindowHeightFollowsTheEventLog_data() {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {test::kSmallScreen, test::kLargeScreen})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    // Measures the compact height first and compares against it later. For example, with an
    // available height of 700 the compact window must stay under 233 pixels and the window with
    // the log must exceed 466. The central widget may be at most 4 pixels taller than its size
    // hint.
    void mainWindowHeightFollowsTheEventLog() {
        QFETCH(QString, screen);
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Ok;
        QScreen* target = ScreenNamed(screen);
        const QRect area = target->availableGeometry();
        TMainForm form;
        form.setScreen(target);
        form.move(area.topLeft());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
        QVERIFY(!form.InfoC->isVisible());
        QWidget* central = form.centralWidget();
        const int compact = form.height();
        QVERIFY2(central->height() <= central->sizeHint().height() + 4,
                 qPrintable(QStringLiteral("%1 px for %2").arg(central->height()).arg(central->sizeHint().height())));
        QVERIFY2(compact < area.height() / 3, qPrintable(QString::number(compact)));

        form.ShowEventLogClick();
        QCoreApplication::processEvents();
        QVERIFY(form.InfoC->isVisible());
        QVERIFY2(form.height() > area.height() * 2 / 3, qPrintable(QString::number(form.height())));
        QVERIFY(form.InfoCenter->height() >= form.InfoCenter->minimumHeight());
        QVERIFY2(area.contains(form.frameGeometry()), qPrintable(Describe(form.frameGeometry())));

        // A second toggle hides the log, and the height must return to the exact compact value,
        // not merely shrink.
        form.ShowEventLogClick();
        QCoreApplication::processEvents();
        QVERIFY(!form.InfoC->isVisible());
        QCOMPARE(form.height(), compact);
    }

    // Each window is shown alone on the small screen, offset from its free area's corner. It must
    // end inside that area with every button that would be visible within it fully in view.
    void otherWindowsFitTheSmallScreen() {
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Ok;
        QScreen* target = ScreenNamed(QLatin1String(test::kSmallScreen));
        const QRect area = target->availableGeometry();
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.push_back(std::make_unique<TERRFORM>());
        windows.push_back(std::make_unique<TWinV>());
        windows.push_back(std::make_unique<TSerialsetup>());
        windows.push_back(std::make_unique<TransferProgressWindow>());
        windows.push_back(std::make_unique<TCTRLMETH>());
        windows.push_back(std::make_unique<TUserInformation>());
        windows.push_back(std::make_unique<TUserInformation2>());
        for (const auto& w : windows) {
            const QString name = QLatin1String(w->metaObject()->className());
            w->setScreen(target);
            w->move(area.topLeft() + QPoint(300, 200)); // partly off the screen unless moved in
            w->show();
            QVERIFY2(QTest::qWaitForWindowExposed(w.get()), qPrintable(name));
            QCoreApplication::processEvents();
            // The screenshot name drops any namespace from the class name, keeping only the part
            // after the last ::.
            Shoot(w.get(),
                  QStringLiteral("window_%1_%2")
                      .arg(name.section(QLatin1String("::"), -1), QLatin1String(test::kSmallScreen)));
            QVERIFY2(area.contains(w->frameGeometry()),
                     qPrintable(name + QLatin1Char(' ') + Describe(w->frameGeometry())));
            // isVisibleTo ignores buttons that the window itself hides, so only buttons meant to
            // show are required to be in view.
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(w.get()))
                    QVERIFY2(InView(w.get(), b), qPrintable(name + QLatin1Char(' ') + b->objectName()));
            // Hidden before the next window is shown, so only one window is up at a time.
            w->hide();
        }
    }

    void programSetupKeepsItsButtonsInReach_data() {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {test::kSmallScreen, test::kLargeScreen})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    void programSetupKeepsItsButtonsInReach() {
        QFETCH(QString, screen);
        QScreen* target = ScreenNamed(screen);
        const QRect area = target->availableGeometry();
        // Placed 100 pixels in from the corner, the dialog must still fit and keep OK and Cancel
        // fully visible.
        TPSetup dialog;
        dialog.setScreen(target);
        dialog.move(area.topLeft() + QPoint(100, 100));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        Shoot(&dialog, QStringLiteral("program_setup_%1").arg(screen));
        QVERIFY2(area.contains(dialog.frameGeometry()), qPrintable(Describe(dialog.frameGeometry())));
        for (const char* name : {"OKBTN", "CANCEL"})
            QVERIFY2(InView(&dialog, dialog.findChild<QPushButton*>(QLatin1String(name))), name);
        // Every option in view without scrolling, in two columns side by side (the long texts
        // wrap on the small screen).
        auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("Scroll"));
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        auto* left = dialog.findChild<QWidget*>(QStringLiteral("Group1"));
        auto* right = dialog.findChild<QWidget*>(QStringLiteral("Group2"));
        // Mapping the point at Group1's width gives its right edge, so Group2 must begin to the
        // right of that edge for the options to count as two columns.
        QVERIFY2(right->mapTo(&dialog, QPoint(0, 0)).x() > left->mapTo(&dialog, QPoint(left->width(), 0)).x(),
                 "the options stand in two columns");
    }
};

// A custom main replaces QTEST_MAIN for two reasons: the offscreen screens are set up before the
// QApplication is constructed, and window fitting is installed before any test window exists.
int main(int argc, char** argv) {
    test::UseOffscreenScreens();
    QApplication app(argc, argv);
    InstallWindowFitting();
    TstWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_fit.moc"
