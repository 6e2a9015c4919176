// Every window of the program on its screen: the program's window set is created as at start-up
// (CreateProgramWindows), and every window it owns plus every window made for one use is shown,
// each page of its tabs in turn, and checked: its frame (title bar included) inside the screen's
// free area, no tool bar with hidden buttons, every text whole, every button in reach, every field
// beside its label, no page with an empty band of more than 30 % of its height
// (window_audit_checks.h says how each is measured). A further check compares the windows opened
// with the window classes declared in the sources, so that a new window cannot be left out. With
// VORADI_SCREENSHOTS set to a folder, every window (and page) is saved there as a picture.
//
// The screen audited is the one the program opens its windows on (the primary screen), so that
// each window has the size the program picks for that screen. Offscreen that is the small screen
// (1024 x 768), or the large one (1600 x 1000) when VORADI_PRIMARY_SCREEN names it. Run with
// QT_QPA_PLATFORM=xcb on an X display with a window manager (tests/support/
// run_under_window_manager.sh), the windows get real frames and the window manager's placement;
// the first start's placement of the main window is checked there too.
#include "app/gui/program_windows.h"
#include "editors/group_binding.h"
#include "editors/gui/group_editors.h"
#include "editors/gui/quick_setup_window.h"
#include "link/gui/comm_error_dialog.h"
#include "link/gui/network_windows.h"
#include "model/data_model.h"
#include "model/gui/window_fitting.h"
#include "model/gui/window_geometry.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "monitor/gui/keypad_warning.h"
#include "monitor/gui/monitor_dialogs.h"
#include "monitor/gui/status_fault_window.h"
#include "overview/gui/export_progress_window.h"
#include "overview/gui/overview_window.h"
#include "overview/gui/report_preview.h"
#include "overview/report_document.h"
#include "overview/report_renderer.h"
#include "overview/report_rows.h"
#include "shell/gui/about_box.h"
#include "shell/gui/drive_setup_window.h"
#include "shell/gui/help_window.h"
#include "shell/gui/main_form.h"
#include "shell/gui/network_commands.h"
#include "shell/gui/program_setup.h"
#include "shell/gui/search_dialog.h"
#include "shell/gui/splash_window.h"
#include "shell/gui/start_dialogs.h"
#include "shell/gui/user_information.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "support/gui_test_ui.h"
#include "support/offscreen_screens.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "trend/gui/trend_dialogs.h"
#include "window_audit_checks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace voradi;

namespace {

using test::ScreenNamed;

bool RealWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The screen's name in test rows and screenshot names.
QString ScreenLabel(const QScreen* s) {
    if (!RealWindowManager()) return s->name();
    return QStringLiteral("wm%1x%2").arg(s->geometry().width()).arg(s->geometry().height());
}

// The screen the program opens its windows on: under a window manager the primary one; offscreen
// the one at the origin (a new window's place), the small one unless VORADI_PRIMARY_SCREEN names
// the large one.
QScreen* ProgramScreen() {
    if (RealWindowManager()) return QGuiApplication::primaryScreen();
    return QGuiApplication::screenAt(QPoint(0, 0));
}

QScreen* AuditScreen(const QString& label) {
    for (QScreen* s : QGuiApplication::screens())
        if (ScreenLabel(s) == label) return s;
    return nullptr;
}

// Under a window manager: waits until the window is framed and, for a moment, until its frame is
// inside the area (the window manager frames and may move a window a moment after it is mapped;
// the program then moves it in), so that the frame is measured, not a guess.
void WaitForFrame(QWidget* w, const QRect& area) {
    if (!RealWindowManager() || !w->windowHandle() || (w->windowFlags() & Qt::FramelessWindowHint)) return;
    if (w->windowType() == Qt::SplashScreen) return;
    (void)QTest::qWaitFor([w] { return !w->isVisible() || !w->windowHandle()->frameMargins().isNull(); }, 3000);
    QTest::qWait(50);
    (void)QTest::qWaitFor([w, area] { return !w->isVisible() || area.contains(test::FrameOf(w)); }, 3500);
    // The window system's last reports (a late size of an earlier showing among them) are in
    // once the window has kept its place and size for a moment.
    QRect last = w->geometry();
    QElapsedTimer steady;
    steady.start();
    QElapsedTimer total;
    total.start();
    while (steady.elapsed() < 200 && total.elapsed() < 3000 && w->isVisible()) {
        QTest::qWait(25);
        if (w->geometry() != last) {
            last = w->geometry();
            steady.restart();
        }
    }
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // A timer in the last round may have changed a text: its layout request is handled before
    // anything is measured.
    QCoreApplication::sendPostedEvents();
}

QString ClassOf(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()).section(QLatin1String("::"), -1);
}

// A colour target for the signal colour dialog.
struct Swatches : TrendColorTarget {
    QColor SwatchColor(int) const override { return Qt::red; }
    void SetSwatchColor(int, const QColor&) override {}
    void SetChannelColor(int, const QColor&) override {}
};

ReportDocument SampleReport() {
    ReportDocument doc;
    ApplyKindTexts(doc, 1);
    for (int i = 1; i <= 60; ++i)
        doc.rows.push_back({ReportRowKind::Parameter,
                            {QStringLiteral("    An-%1 Frequency command").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("%1.00 Hz").arg(i),
                             {}}});
    return doc;
}

struct OneUseWindow {
    QString name;
    std::function<std::unique_ptr<QWidget>(QWidget* owner)> make;
    bool needsDrive = false; // the window talks to a drive as it shows
};

// The windows made for one use (created, shown and freed by a command), beside those the program
// window set owns for the whole run.
std::vector<OneUseWindow> OneUseWindows() {
    static Swatches swatches;
    static const ReportRenderer renderer(SampleReport());
    std::vector<OneUseWindow> list;
    auto add = [&list](const char* name, std::function<std::unique_ptr<QWidget>(QWidget*)> make) {
        list.push_back({QLatin1String(name), std::move(make)});
    };
    for (char letter : {'A', 'B', 'C', 'S'})
        list.push_back({QStringLiteral("group_%1n").arg(QChar::fromLatin1(letter).toLower()), [letter](QWidget* o) {
                            auto editor = CreateGroupEditor(letter, o);
                            BindGroupForm(letter, 'n');
                            return std::unique_ptr<QWidget>(editor.release());
                        }});
    add("quick_setup", [](QWidget* o) { return std::make_unique<TQuickSetup>(o); });
    add("drive_setup_selection", [](QWidget* o) { return std::make_unique<TCTRLMETH>(o); });
    add("comm_error", [](QWidget* o) { return std::make_unique<TERRFORM>(o); });
    add("network_scan", [](QWidget* o) {
        Options.MaxScanNodes = 4; // the scan starts when the window shows: keep it short
        return std::make_unique<TNETWSCAN>(o);
    });
    list.back().needsDrive = true;
    add("about", [](QWidget* o) { return std::make_unique<TAboutBox>(o); });
    add("help", [](QWidget* o) {
        auto w = std::make_unique<THelpWindow>(o);
        w->ShowTopic(QStringLiteral("contents"));
        return w;
    });
    add("welcome_auto_update", [](QWidget* o) { return std::make_unique<TAutoUpdateSelection>(o); });
    add("welcome_quick_setup_selection", [](QWidget* o) { return std::make_unique<TQSetupSelection>(o); });
    add("user_information", [](QWidget* o) { return std::make_unique<TUserInformation>(o); });
    add("user_information2", [](QWidget* o) { return std::make_unique<TUserInformation2>(o); });
    add("report_preview", [](QWidget* o) {
        return std::make_unique<ReportPreview>(renderer.AsPaged(), QStringLiteral("Report"), o);
    });
    add("export_progress", [](QWidget* o) {
        auto w = std::make_unique<TWinV2>(o);
        w->ShowProgress(QStringLiteral("Exporting An-01"));
        return w;
    });
    add("splash", [](QWidget*) { return std::make_unique<TLOADING>(); });
    add("status_and_faults", [](QWidget* o) { return std::make_unique<TStatFault>(o); });
    add("monitor_meter_setup", [](QWidget* o) { return std::make_unique<TSETMONI>(o); });
    add("monitor_scaling", [](QWidget* o) { return std::make_unique<TSCALE>(o); });
    add("keypad_warning", [](QWidget* o) { return std::make_unique<TWarning>(o); });
    add("trend_signal_colours", [](QWidget* o) { return std::make_unique<TSIGCOLOR>(swatches, o); });
    add("trend_sample_rate", [](QWidget* o) { return std::make_unique<TSMP>(o); });
    add("trend_trigger", [](QWidget* o) { return std::make_unique<TTRG>(o); });
    add("welcome_first_start", [](QWidget* o) {
        auto* defaultClass = new TINITMODE(o); // freed with the main window
        Link.FirstStart = 1; // the first start shows its own panel (AuditOnScreen clears it again)
        return std::make_unique<TWelc>(*defaultClass, o);
    });
    return list;
}

} // namespace

class TstWindowAudit : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;
    QStringList opened;    // classes of the windows the audit showed
    QStringList failures;  // every fault, window by window

    // Shows one window on the screen, checks it (each page of its tabs in turn) and hides it.
    void Audit(QWidget* w, const QString& name, QScreen* target, const std::function<void()>& afterShow = {}) {
        const QString cls = ClassOf(w);
        for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
            opened << QString::fromLatin1(m->className()).section(QLatin1String("::"), -1);
        if (qEnvironmentVariableIsSet("VORADI_AUDIT_TRACE")) qInfo("audit %s %s", qPrintable(name), qPrintable(cls));
        const QRect area = target->availableGeometry();
        if (!RealWindowManager()) {
            w->setScreen(target);
            if (!w->parentWidget()) w->move(area.topLeft()); // where a window manager puts a new window
        }
        w->show();
        if (auto* m = qobject_cast<TMainForm*>(w)) { // no start-up prompts: the audit opens every window
            m->WelcomeTimer.stop();
            m->Timer1.stop();
            m->CheckUpdateStartTimer.stop();
        }
        if (afterShow) afterShow();
        // A window that ends its work and closes itself at once (the network scan) is checked as
        // it was shown.
        if (!QTest::qWaitForWindowExposed(w) && w->isVisible()) {
            failures << QStringLiteral("%1 (%2) was not shown").arg(name, cls);
            return;
        }
        WaitForFrame(w, area);
        Settle();
        auto windowFaults = [&] { return test::PlacementFaults(w, area) + test::ToolBarFaults(w) + test::DialogFaults(w); };
        // A window manager gives the last size and place when it gets round to them, late on a busy
        // machine: the window is taken as it stands once it is right, or after a generous bound.
        if (RealWindowManager())
            (void)QTest::qWaitFor([&] {
                Settle();
                return !w->isVisible() || windowFaults().isEmpty();
            }, 5000);
        QStringList faults = windowFaults();
        auto checkPage = [&](const QString& page, QWidget* pageWidget) {
            auto pageFaultsNow = [&] {
                return test::TextFaults(w) + test::ReachFaults(w) + test::LabelDistanceFaults(w) +
                       test::EmptyBandFaults(pageWidget, page.isEmpty() ? QStringLiteral("window") : QStringLiteral("page"));
            };
            // As above: a late size from the window manager is awaited, not raced.
            if (RealWindowManager())
                (void)QTest::qWaitFor([&] {
                    Settle();
                    return !w->isVisible() || pageFaultsNow().isEmpty();
                }, 3000);
            const QStringList pageFaults = pageFaultsNow();
            for (const QString& f : pageFaults) faults << (page.isEmpty() ? f : page + QStringLiteral(": ") + f);
            const QString shots = test::ScreenshotFolder();
            if (!shots.isEmpty())
                w->grab().save(QStringLiteral("%1/%2_%3%4.png")
                                   .arg(shots, name, ScreenLabel(target), page.isEmpty() ? QString() : QLatin1Char('_') + page));
        };
        // Under a window manager, the whole screen as the user sees it: frames and the owner too.
        if (RealWindowManager() && !test::ScreenshotFolder().isEmpty())
            target->grabWindow(0).save(
                QStringLiteral("%1/%2_%3_screen.png").arg(test::ScreenshotFolder(), name, ScreenLabel(target)));
        // The outermost tab widgets: every page is shown once.
        QList<QTabWidget*> tabs;
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            if (t->window() == w && t->isVisibleTo(w)) tabs << t;
        if (tabs.isEmpty()) {
            checkPage(QString(), w);
        } else {
            faults << test::EmptyBandFaults(w, QStringLiteral("window"));
            for (QTabWidget* t : tabs) {
                const int before = t->currentIndex();
                for (int p = 0; p < t->count(); ++p) {
                    if (!t->isTabEnabled(p) && t->tabBar()->isVisible()) continue;
                    t->setCurrentIndex(p);
                    Settle();
                    checkPage(QStringLiteral("%1page%2").arg(t->objectName()).arg(p + 1, 2, 10, QLatin1Char('0')),
                              t->widget(p));
                }
                t->setCurrentIndex(before);
            }
        }
        faults.removeDuplicates();
        for (const QString& f : faults) {
            const QString line = QStringLiteral("%1 [%2] on %3: %4").arg(name, cls, ScreenLabel(target), f);
            failures << line;
        }
        w->hide();
        Settle();
    }

    void AuditOnScreen(const QString& screenName, int connectionType) {
        QScreen* target = AuditScreen(screenName);
        QVERIFY(target);
        Comm.ConnectionType = static_cast<uint8_t>(connectionType);
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Ok;
        std::unique_ptr<ProgramWindows> program = CreateProgramWindows();
        TMainForm* main = program->mainForm.get();
        const QString suffix = connectionType ? QStringLiteral("_network") : QString();
        Audit(main, QStringLiteral("main_window") + suffix, target, [&] {
            // The connection type as the communications setup leaves it, with a scanned network.
            Comm.ConnectionType = static_cast<uint8_t>(connectionType);
            main->SetNetworkBarVisible(connectionType != 0);
            RebuildNetworkTree(*main);
            Settle();
        });
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Every window the program keeps for the whole run.
        QList<QWidget*> owned;
        for (QWidget* w : main->findChildren<QWidget*>())
            if (w->isWindow() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::Popup) owned << w;
        owned << program->programSetup.get() << program->searchDialog.get();
        for (QWidget* w : owned) {
            QString name = w->objectName().isEmpty() ? ClassOf(w) : w->objectName();
            Audit(w, name.toLower() + suffix, target);
        }
        if (connectionType) return; // the rest does not depend on the connection
        for (const OneUseWindow& one : OneUseWindows()) {
            std::unique_ptr<test::SimLink> drive;
            if (one.needsDrive) drive = std::make_unique<test::SimLink>(std::initializer_list<uint8_t>{1});
            std::unique_ptr<QWidget> w = one.make(main);
            Audit(w.get(), one.name, target);
        }
        Link.FirstStart = 0;
    }

private slots:
    void initTestCase() {
        settings = std::make_unique<test::TempSettings>();
        InitializeDataModel();
        Link.ApplicationRunning = 1;
        SettingsStore(QLatin1String(kKeySetup)).WriteBool(QLatin1String(kFirstStartValue), false);
        Options.ShowWelcome = 0;
        Options.StartupQuestions = 0;
        Options.VisualSetupFirst = 0;
        Options.UpdateCheckEnabled = 0;
        // A scanned network with long drive texts (the node picker and the network bar show them).
        for (int station : {1, 2, 17}) {
            Link.NetworkNodes[station].Present = 1;
            Link.NetworkNodes[station].TypeText = QStringLiteral("220V: 7.5 HP / 5.5 kW");
        }
        Link.NetworkScanned = 1;
    }

    void everyWindowFitsAndShowsEverything_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("connectionType");
        const QString screen = ScreenLabel(ProgramScreen());
        for (int type : {0, 1})
            QTest::addRow("%s connection %d", qPrintable(screen), type) << screen << type;
    }

    void everyWindowFitsAndShowsEverything() {
        QFETCH(QString, screen);
        QFETCH(int, connectionType);
        failures.clear();
        AuditOnScreen(screen, connectionType);
        Comm.ConnectionType = 0;
        for (const QString& f : failures) qWarning("FAULT %s", qPrintable(f));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 faults (listed above)").arg(failures.size())));
    }

    // The first start: the main window opens with its whole frame, title bar first, inside the
    // screen's free area, the place it saves is on the screen, and the next start opens it there
    // again (not a frame's height further down each time).
    void firstStartPlacesTheMainWindowOnTheScreen() {
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Ok;
        SettingsStore places{QLatin1String(kKeyWindowPlaces)};
        places.WriteString(QStringLiteral("MAIN"), QString());
        QScreen* screen = ProgramScreen();
        const QRect area = screen->availableGeometry();
        QRect inner;
        {
            std::unique_ptr<ProgramWindows> program = CreateProgramWindows();
            TMainForm* main = program->mainForm.get();
            main->show();
            main->WelcomeTimer.stop();
            main->Timer1.stop();
            QVERIFY(QTest::qWaitForWindowExposed(main));
            WaitForFrame(main, area);
            Settle();
            const QRect frame = test::FrameOf(main);
            QVERIFY2(area.contains(frame), qPrintable(test::DescribeRect(frame) + QStringLiteral(" outside ") +
                                                      test::DescribeRect(area)));
            QVERIFY2(main->geometry().top() > frame.top() || !RealWindowManager(), "no title bar");
            inner = main->geometry();
            SaveWindowGeometry(main, QStringLiteral("MAIN")); // as the window's close does
            main->hide();
        }
        const QStringList saved = places.ReadString(QStringLiteral("MAIN")).split(QLatin1Char(' '));
        QCOMPARE(saved.size(), 4);
        const QRect place(saved[0].toInt(), saved[1].toInt(), saved[2].toInt(), saved[3].toInt());
        QVERIFY2(screen->geometry().contains(place.topLeft()), qPrintable(places.ReadString(QStringLiteral("MAIN"))));
        std::unique_ptr<ProgramWindows> again = CreateProgramWindows();
        TMainForm* main = again->mainForm.get();
        main->show();
        main->WelcomeTimer.stop();
        main->Timer1.stop();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        WaitForFrame(main, area);
        Settle();
        // Where it was (a window manager may still put a window a frame's height off the place
        // asked for while it maps it, never further).
        const QPoint drift = main->geometry().topLeft() - inner.topLeft();
        QVERIFY2(std::abs(drift.x()) <= kUsualWindowFrame.left() && std::abs(drift.y()) <= kUsualWindowFrame.top(),
                 qPrintable(test::DescribeRect(main->geometry()) + QStringLiteral(" was ") + test::DescribeRect(inner)));
        QVERIFY(area.contains(test::FrameOf(main)));
        main->hide();
    }

    // The overview opened by its command on a large screen uses it, and opens again where the
    // user left it.
    void overviewUsesTheLargeScreenAndKeepsItsPlace() {
        if (RealWindowManager()) QSKIP("one screen under the window manager");
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Ok;
        QScreen* large = ScreenNamed(QLatin1String(test::kLargeScreen));
        const QRect area = large->availableGeometry();
        SettingsStore(QLatin1String(kKeyWindowPlaces)).WriteString(QStringLiteral("OVERVIEW"), QString());
        std::unique_ptr<ProgramWindows> program = CreateProgramWindows();
        TMainForm* main = program->mainForm.get();
        main->setScreen(large);
        main->move(area.topLeft());
        main->show();
        main->WelcomeTimer.stop();
        main->Timer1.stop();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TPRMVIEW1* overview = PRMVIEW1;
        QVERIFY(overview);
        overview->ShowModeless();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QVERIFY2(overview->width() > 1016 && overview->height() > 736,
                 qPrintable(test::DescribeRect(overview->geometry())));
        QVERIFY(area.contains(overview->frameGeometry()));
        overview->move(area.topLeft() + QPoint(40, 30));
        overview->resize(1200, 800);
        QCoreApplication::processEvents();
        overview->hide();
        overview->ShowModeless();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QCOMPARE(overview->size(), QSize(1200, 800));
        QCOMPARE(overview->pos(), area.topLeft() + QPoint(40, 30));
        overview->hide();
    }

    // Runs last: every window class of the sources was opened above.
    void everyDeclaredWindowWasAudited() {
        const QString sources = qEnvironmentVariable("VORADI_SOURCE_DIR");
        QVERIFY2(!sources.isEmpty(), "VORADI_SOURCE_DIR names the source folder (ctest sets it)");
        const QStringList declared = test::DeclaredWindowClasses(sources);
        QVERIFY(declared.size() > 20);
        QStringList missing;
        for (const QString& cls : declared)
            if (!opened.contains(cls)) missing << cls;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not audited: ") + missing.join(QLatin1String(", "))));
    }

    void cleanupTestCase() {
        Hooks() = ShellHooks{};
        settings.reset();
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) test::UseOffscreenScreens();
    QApplication app(argc, argv);
    InstallWindowFitting();
    TstWindowAudit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_audit.moc"
