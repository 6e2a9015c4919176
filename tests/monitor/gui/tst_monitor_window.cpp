// The monitor panel window: showing it offline (demonstration), the meters after a value, the
// meter setup and scaling dialogs, the strip charts' time window, opening a setup file and the
// readout report page.
#include "model/data_model.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "monitor/gui/instruments.h"
#include "monitor/gui/monitor_dialogs.h"
#include "monitor/gui/monitor_report.h"
#include "monitor/gui/monitor_window.h"
#include "monitor/gui/time_axis_ticker.h"
#include "monitor/line_sharing.h"
#include "monitor/monitor_file.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_settings.h"
#include "monitor/monitor_values.h"
#include "overview/report_renderer.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"
#include "model/gui/window_fitting.h"
#include "model/gui/window_geometry.h"
#include "support/gui_test_ui.h"
#include "support/offscreen_screens.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QToolBar>
#include <QCheckBox>
#include <QTimer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QtMath>
#include <QToolButton>

using namespace voradi;

namespace {

using test::ScreenNamed;

// Formats a rectangle for failure messages as width x height at its top-left corner; a 800 by 600
// rectangle at 40,40 gives "800x600 at 40,40".
QString Describe(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Shows a window on a screen where a window manager would put it, fitted to the screen.
void ShowOn(QWidget* w, QScreen* screen) {
    // The screen is set before the move, so the offset is taken from that screen's available area,
    // 40 pixels in from its top-left corner.
    w->setScreen(screen);
    w->move(screen->availableGeometry().topLeft() + QPoint(40, 40));
    w->show();
    // On failure, QVERIFY records it and returns from this helper only; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Lets queued events run before the caller reads the geometry, such as resizes posted after
    // show.
    QCoreApplication::processEvents();
}

// Nothing is written unless test::ScreenshotFolder gives a non-empty folder; the picture is saved
// there as the name plus ".png".
void Shoot(QWidget* w, const QString& name) {
    const QString folder = test::ScreenshotFolder();
    if (!folder.isEmpty()) QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Every tool bar of the window shows all its buttons (none behind the extension button) inside
// the window.
void VerifyToolBarsWhole(QWidget* window) {
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    QVERIFY(!bars.isEmpty());
    for (QToolBar* bar : bars) {
        // Qt gives a tool bar's extension button this object name and shows it only when some
        // actions don't fit, so a visible one fails the check.
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY2(!more || !more->isVisible(), qPrintable(bar->objectName()));
        for (QAction* a : bar->actions()) {
            QWidget* w = bar->widgetForAction(a);
            if (!w) continue; // separators
            // The item's origin is mapped into window coordinates so it can be tested against the
            // window's own rectangle; a button cut off by the window's right edge fails.
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            QVERIFY2(w->isVisible() && window->rect().contains(r),
                     qPrintable(bar->objectName() + QLatin1Char(' ') + w->objectName()));
        }
    }
}

// The time labels of a chart, as drawn, in order: none overlaps the next.
void VerifyTimeLabelsApart(StripChart* chart, const QString& what) {
    // Tick positions and labels are computed when the chart is replotted, so this makes them match
    // the current range before they are read.
    chart->replot();
    const QVector<double> ticks = chart->xAxis->tickVector();
    const QVector<QString> labels = chart->xAxis->tickVectorLabels();
    QVERIFY2(!ticks.isEmpty(), qPrintable(what));
    const QFontMetrics metrics(chart->xAxis->tickLabelFont());
    // Starting far to the left lets the first drawn label always pass.
    double previousRight = -1e9;
    for (int i = 0; i < ticks.size(); ++i) {
        const double x = chart->xAxis->coordToPixel(ticks[i]);
        // Ticks more than one pixel outside the axis rectangle are not drawn, so they are skipped;
        // the one-pixel margin allows for rounding at the ends.
        if (x < chart->xAxis->axisRect()->left() - 1 || x > chart->xAxis->axisRect()->right() + 1) continue;
        // Each label is taken as centred on its tick. With ticks at 100 and 140 px and labels 50
        // px wide, the first spans 75..125 and the second starts at 115, which is not past 125, so
        // the check fails.
        const double half = metrics.horizontalAdvance(labels[i]) / 2.0;
        QVERIFY2(x - half > previousRight, qPrintable(what + QStringLiteral(": ") + labels.join(QLatin1Char(' '))));
        previousRight = x + half;
    }
}

} // namespace

// Qt Test runs each private slot as a test, calls init before and cleanup after each one, and
// calls initTestCase once before all of them.
class TstMonitorWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;
    // Built in init and destroyed in cleanup, so each test gets a new panel and no window state
    // carries over.
    std::unique_ptr<TMoni> moni;

private slots:
    void initTestCase() { InitializeDataModel(); }

    void init() {
        // The temporary settings come first and the panel comes last, so the panel is built only
        // after every global has been reset.
        settings = std::make_unique<test::TempSettings>();
        // Assigning a default-constructed ShellHooks drops any hooks a previous test installed.
        Hooks() = ShellHooks{};
        SetGlobalDefaults();
        InitializeDataModel();
        ResetMonitorGlobals();
        ResetMonitorSettings();
        ResetLineSharing();
        moni = std::make_unique<TMoni>();
    }
    // Only the panel is destroyed here; the temporary settings stay until the next init replaces
    // them.
    void cleanup() { moni.reset(); }

    void offlineShowSetsUpTheDemonstration() {
        test::ScriptedUi ui;
        // Offline with the demonstration allowed: the checks below expect Start and Save disabled
        // and only the demonstration available.
        Link.IsOnline = 0;
        Link.OfflineDemo = 1;
        moni->FormShow();
        QCOMPARE(moni->windowTitle(), QStringLiteral("DO5146 Monitor Panel : OFFLINE"));
        QVERIFY(!moni->StartB->isEnabled());
        QVERIFY(!moni->SaveFileButton->isEnabled());
        QVERIFY(moni->DemoMode->isEnabled());
        QCOMPARE(moni->Window(1).MonSig->count(), 8);
        QCOMPARE(moni->Window(1).MonSig->currentText(), QStringLiteral("NOT USED"));
        QCOMPARE(moni->Window(1).Node->currentText(), QStringLiteral("No Network"));

        // Four ticks move all four windows; values stay below each gauge's maximum.
        double fraction = 0.5;
        // The demonstration takes its values from this function. Fixing the fraction at 0.5 makes
        // them predictable, so the checks expect 50 on each gauge and "50 %".
        moni->Demo() = MonitorDemo([&fraction] { return fraction; });
        // The first click starts the demonstration timer; the second click below stops it.
        moni->DemoModeClick();
        QVERIFY(moni->DemoTimer.isActive());
        // The tick handler is called directly rather than waiting for the timer, so exactly four
        // ticks happen.
        for (int tick = 0; tick < 4; ++tick) moni->DemoTimerTimer();
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(moni->Window(n).L->Value(), 50.0);
            QVERIFY(moni->Window(n).L->isEnabled());
        }
        QCOMPARE(moni->PINV->text(), QStringLiteral("50 %"));
        // Four ticks give four points on chart series 0.
        QCOMPARE(moni->PIDCHART->PointCount(0), 4);
        QCOMPARE(moni->PIDCHART->PointCount(2), 0); // the feedback gets no demonstration value
        moni->DemoModeClick();
        QVERIFY(!moni->DemoTimer.isActive());
    }

    void metersFollowAValueAndTheScaling() {
        // The text and the number are both set; as shown further down, clearing only the text is
        // enough to disable the displays, even though the number stays 200.
        Mon.MonitorValueText = QStringLiteral("200");
        Mon.MonitorValue = 200;
        Mon.MonitorDecimals = 0;
        Mon.MeterMin = 0;
        Mon.MeterMax = 800;
        // The expected numbers follow from 200 on a 0..800 meter: 25 is 200/800 as a percentage,
        // the span 1600 is twice the maximum, and the second of the three sections ends at 600,
        // three quarters of the range.
        moni->UpdateMeters(2);
        MonitorWindowParts& w = moni->Window(2);
        QCOMPARE(w.L->Maximum(), 800.0);
        QCOMPARE(w.LN->Maximum(), 800.0);
        QCOMPARE(w.LS->Span(), 1600.0);
        QCOMPARE(w.DIGB->Value(), 25.0);
        QCOMPARE(w.V->text(), QStringLiteral("200"));
        QCOMPARE(w.L->Sections().size(), size_t(3));
        QCOMPARE(w.L->Sections()[1].end, 600.0);
        QCOMPARE(w.CHART->PointCount(), 1);

        // Scaling active at 50 on a gauge that starts at a negative minimum: -50..50.
        w.L->SetRange(-100, 100);
        w.LN->SetRange(-100, 100);
        Scaling.MonitorScaleActive[2] = 1;
        Scaling.MonitorScaleMax[2] = 50;
        moni->UpdateMeters(2);
        QCOMPARE(w.L->Minimum(), -50.0);
        QCOMPARE(w.L->Maximum(), 50.0);
        QCOMPARE(w.LS->Span(), 100.0);

        // No value: the analog display and the meters are disabled.
        Mon.MonitorValueText.clear();
        moni->UpdateMeters(2);
        QVERIFY(!w.V->isEnabled());
        QVERIFY(!w.L->isEnabled());
    }

    void meterSetupWithoutAndWithItsDialog() {
        // With the dialog turned off, MonitorSetup applies the stored kind directly. MeterChart is
        // expected to select page 4 and to be saved as 4 under MENU/MONITORMTR3.
        Mon.ShowMeterDialog = 0;
        MeterSetup.MeterTypes[3] = MeterChart;
        moni->MonitorSetup(3);
        QCOMPARE(moni->Window(3).Meters->currentIndex(), 4);
        // The default of -1 makes a missing key fail the comparison instead of passing as 0.
        SettingsStore mon{QLatin1String(kKeyMonitorSettings)};
        QCOMPARE(mon.ReadInt(QStringLiteral("MENU/MONITORMTR3"), -1), 4);
        Mon.ShowMeterDialog = 1;

        // The dialog cancelled: the window keeps its kind.
        TSETMONI dialog;
        // The dialog works on the window named here; for window 3, whose kind is the chart,
        // FormShow is expected to check Trend.
        MeterSetup.MeterSetupMonitor = 3;
        dialog.FormShow();
        QVERIFY(dialog.Trend->isChecked());
        dialog.L1S->setChecked(true);
        // Cancel leaves MeterTypes[3] at 4 even though L1S was checked. Accept then stores DIG as
        // kind 3 and colour index 2.
        dialog.Cancel();
        QCOMPARE(MeterSetup.MeterTypes[3], 4);
        dialog.FormShow();
        dialog.DIG->setChecked(true);
        dialog.COLORBOX->setCurrentIndex(2);
        dialog.Accept();
        QCOMPARE(MeterSetup.MeterTypes[3], 3);
        QCOMPARE(MeterSetup.MeterDigitalColours[3], 2);
    }

    void scalingDialogClampsItsMaximum() {
        TSCALE dialog;
        Scaling.ScaleSignalNo = 2;
        dialog.FormShow();
        // The title carries ScaleSignalNo, so 2 here.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Monitor Signal 2 Scaling"));
        QCOMPARE(dialog.MaxL->text(), QStringLiteral("100.00"));
        dialog.MaxL->setText(QStringLiteral("5000"));
        // On leaving the field the maximum is clamped and shown with two decimals: 5000 becomes
        // 2000.00, and 0 becomes 1.00.
        dialog.MaxLExit();
        QCOMPARE(dialog.MaxL->text(), QStringLiteral("2000.00"));
        dialog.MaxL->setText(QStringLiteral("0"));
        dialog.MaxLExit();
        QCOMPARE(dialog.MaxL->text(), QStringLiteral("1.00"));
        // setText leaves the cursor at the end, so the typed characters are appended to "1.00".
        QTest::keyClicks(dialog.MaxL, QStringLiteral("a-5"));
        QCOMPARE(dialog.MaxL->text(), QStringLiteral("1.005")); // only digits and "." pass
        dialog.MaxL->setText(QStringLiteral("75"));
        dialog.CB1->setChecked(true);
        // Accept stores the maximum and the active flag for signal 2 and writes the text "75.00"
        // under SCALE/MSCALE2.
        dialog.Accept();
        QCOMPARE(Scaling.MonitorScaleMax[2], 75.0);
        QCOMPARE(Scaling.MonitorScaleActive[2], uint8_t(1));
        SettingsStore scl{QLatin1String(kKeyScalingSettings)};
        QCOMPARE(scl.ReadString(QStringLiteral("SCALE/MSCALE2")), QStringLiteral("75.00"));
    }

    void stripChartKeepsOnlyItsTimeWindow() {
        StripChart chart(1);
        const QDateTime start = QDateTime::currentDateTime();
        chart.SetTimeAxis(0, start); // 1 second
        for (int i = 0; i < 5000; ++i) chart.AddPoint({double(i)}, start.addMSecs(i * 10));
        // 50 s of points at 10 ms: only the last second's points are kept.
        QVERIFY(chart.PointCount() <= 102);
        QVERIFY(chart.PointCount() >= 99);
        QCOMPARE(chart.xAxis->label(), QStringLiteral("Time Span: 1 sec"));
    }

    void openSetupAppliesSignalsAndMeterKinds() {
        test::ScriptedUi ui;
        Link.IsOnline = 0;
        // Offline with no demonstration, so only the loaded setup changes the windows.
        Link.OfflineDemo = 0;
        moni->FormShow();
        MonitorFileContent c;
        // Entries are per window in order: window 1 gets signal 2 and kind 4, window 3 gets signal
        // 5 and kind 3.
        c.signalIndex = {2, 0, 5, 1};
        c.meterTypes = {4, 7, 3, 1};
        const QString path = settings->Path(QStringLiteral("setup.NO5"));
        QVERIFY(WriteMonitorFile(path, c));
        // Window 2 is preset to kind 1 so that the invalid 7 from the file can be seen to leave it
        // unchanged.
        MeterSetup.MeterTypes[2] = 1;
        // The scripted interface hands this path to the open-file chooser; VerifyAllShown then
        // checks that every expected message was shown.
        ui.ExpectOpenFile(path);
        moni->Loadsetup1Click();
        ui.VerifyAllShown();
        QCOMPARE(moni->Window(1).MonSig->currentIndex(), 2);
        QCOMPARE(moni->Window(3).MonSig->currentIndex(), 5);
        QCOMPARE(moni->Window(1).Meters->currentIndex(), 4);
        QCOMPARE(MeterSetup.MeterTypes[2], 1); // 7 is no meter kind: unchanged
        QCOMPARE(moni->Window(3).Meters->currentIndex(), 3);
        QCOMPARE(Mon.ShowMeterDialog, uint8_t(1));

        // Saving under setup.txt warns and writes setup.NO5 (replacing the file after asking).
        ui.ExpectSaveFile(settings->Path(QStringLiteral("setup.txt")));
        // Expected in this order: the extension warning, then the replace question for the .NO5
        // path, answered Yes; the question's line break is "\r".
        ui.Expect(QLatin1String(msg::MonFileExtensionChanged));
        ui.Expect(path + QStringLiteral(" already exists!\rDo you want to replace it?"), Answer::Yes);
        moni->Savesetup1Click();
        ui.VerifyAllShown();
        MonitorFileReading r;
        // Reading back confirms that window 1's signal 2 and meter kind 4 were written.
        QVERIFY(ReadMonitorFile(path, 0, 8, r));
        QCOMPARE(r.sLineValues[0], 2.0);
        QCOMPARE(r.mLineValues[0], 4.0);
    }

    void reportPageShowsTheBlocks() {
        MonitorReportBlocks b;
        b.signal = {QStringLiteral("Output Frequency"), QStringLiteral("NOT USED"), QStringLiteral("NOT USED")};
        b.value = {QStringLiteral("50.00"), QStringLiteral("0"), QStringLiteral("0")};
        b.unit = {QStringLiteral("Hz"), QString(), QString()};
        // The report has three blocks: one used signal and two "NOT USED" rows.
        const PagedDocument doc = MonitorReportDocument(BuildMonitorReport(b, false));
        QCOMPARE(doc.pageCount(), 1);
        // A 408 by 528 image under a 0.5 scale takes page coordinates up to 816 by 1056.
        QImage page(408, 528, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        p.scale(0.5, 0.5);
        doc.paintPage(p, 0);
        p.end();
        // A pixel counts as dark when its grey level is below 128; more than 500 of them shows
        // that text was drawn, not just a blank page.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) ++dark;
        QVERIFY(dark > 500);
    }

    void mainWindowCommandOpensThePanelOfflineAndWaitsWhileBusy() {
        test::GuiTestUi ui;
        TMainForm main;
        // InstallMonitorPanel returns the panel that the main window's command opens.
        TMoni* panel = InstallMonitorPanel(main);
        QAction* command = main.Action(QStringLiteral("MonitorPanelClick"));
        QVERIFY(command->isEnabled());
        Link.IsOnline = 0;
        // While communication is busy the command is expected to do nothing, so the panel stays
        // hidden.
        Link.CommBusy = 1;
        command->trigger(); // busy: nothing
        QVERIFY(!panel->isVisible());
        Link.CommBusy = 0;
        QString shown;
        // The check after trigger expects it to return only once the panel is closed, so the title
        // is read and Exit pressed from a timer that fires while trigger runs.
        QTimer::singleShot(50, panel, [panel, &shown] {
            shown = panel->windowTitle();
            panel->ExitButtonClick();
        });
        command->trigger();
        QCOMPARE(shown, QStringLiteral("DO5146 Monitor Panel : OFFLINE"));
        // Opening offline turns the demonstration on.
        QCOMPARE(Link.OfflineDemo, uint8_t(1));
        QVERIFY(ui.unexpected.isEmpty());
    }

    // Four rows: each screen offline and online, named like "<screen> online".
    void panelFitsTheScreenWithItsWholeToolBar_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("online");
        for (const char* screen : {test::kSmallScreen, test::kLargeScreen})
            for (bool online : {false, true})
                QTest::addRow("%s %s", screen, online ? "online" : "offline") << QString::fromLatin1(screen) << online;
    }

    void panelFitsTheScreenWithItsWholeToolBar() {
        QFETCH(QString, screen);
        QFETCH(bool, online);
        test::ScriptedUi ui;
        Link.IsOnline = online ? 1 : 0;
        Link.OfflineDemo = online ? 0 : 1;
        moni->FormShow();
        QScreen* target = ScreenNamed(screen);
        QVERIFY(target);
        // Opened the first time on this screen (not where the previous row left it).
        SettingsStore(QLatin1String(kKeyWindowPlaces)).WriteString(QStringLiteral("MONITOR"), QString());
        ShowOn(moni.get(), target);
        // Offline rows run eight demonstration ticks and wait 150 ms, so the screenshot and the
        // geometry check see a panel showing values.
        if (!online) {
            moni->DemoModeClick();
            for (int tick = 0; tick < 8; ++tick) moni->DemoTimerTimer();
            QTest::qWait(150);
        }
        Shoot(moni.get(), QStringLiteral("monitor_panel_%1_%2").arg(screen, online ? "online" : "demo"));
        QVERIFY2(target->availableGeometry().contains(moni->frameGeometry()), qPrintable(Describe(moni->frameGeometry())));
        VerifyToolBarsWhole(moni.get());
        // The timer is stopped and the link set offline so the next row and cleanup don't start
        // with a demonstration running.
        moni->DemoTimer.stop();
        Link.IsOnline = 0;
    }

    void timeAxesNeverPrintLabelsOnTopOfEachOther() {
        test::ScriptedUi ui;
        Link.IsOnline = 0;
        Link.OfflineDemo = 1;
        moni->FormShow();
        ShowOn(moni.get(), ScreenNamed(QLatin1String(test::kSmallScreen)));
        // Timebase indices from the shortest to the longest span tried, each checked for
        // overlapping labels.
        for (int span : {0, 2, 4, 9, 10, 15, 20, 26}) {
            moni->TIMEBASE->setCurrentIndex(span);
            // The change handler is called directly after setting the index so the chart's span
            // follows it.
            moni->TIMEBASEChange();
            VerifyTimeLabelsApart(moni->PIDCHART, QStringLiteral("PID chart, span %1").arg(span));
            // Whole-second ticks print no milliseconds.
            if (TimeAxisStep(moni->PIDCHART->xAxis) >= 1)
                for (const QString& label : moni->PIDCHART->xAxis->tickVectorLabels())
                    QVERIFY2(!label.contains(QLatin1Char('.')), qPrintable(label));
        }
        // The meter setup dialog, parented to the panel; its preview is the only StripChart it
        // contains.
        TSETMONI dialog(moni.get());
        MeterSetup.MeterSetupMonitor = 1;
        dialog.FormShow();
        ShowOn(&dialog, ScreenNamed(QLatin1String(test::kSmallScreen)));
        auto* preview = dialog.findChild<StripChart*>();
        QVERIFY(preview);
        VerifyTimeLabelsApart(preview, QStringLiteral("meter setup preview"));
        Shoot(&dialog, QStringLiteral("meter_setup_%1").arg(QLatin1String(test::kSmallScreen)));
        dialog.close();
    }

    void idleChartsDoNotReplot() {
        test::ScriptedUi ui;
        Link.IsOnline = 0;
        Link.OfflineDemo = 0;
        // Offline without demonstration, so no data should arrive and nothing should need drawing.
        moni->FormShow();
        ShowOn(moni.get(), ScreenNamed(QLatin1String(test::kSmallScreen)));
        // Waiting first lets the replots from showing the panel finish before counting starts.
        QTest::qWait(300);
        int replots = 0;
        for (StripChart* chart : moni->findChildren<StripChart*>())
            connect(chart, &QCustomPlot::afterReplot, this, [&replots] { ++replots; });
        // Any replot during this second counts as work done while idle.
        QTest::qWait(1000);
        QCOMPARE(replots, 0);
    }

    void escapeClosesThePanel() {
        test::ScriptedUi ui;
        Link.IsOnline = 0;
        Link.OfflineDemo = 1;
        // Wherever the focus is (a list, a knob, the chart), Escape leaves as Exit does.
        QWidget* focus[] = {moni->Window(1).MonSig, moni->PKNOB, moni->PIDCHART};
        // Each pass shows the panel again, starts the demonstration and clears the stop request,
        // so each pass proves on its own that Escape hides the panel, stops the timer and asks the
        // monitor to stop.
        for (QWidget* w : focus) {
            moni->FormShow();
            moni->show();
            moni->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(moni.get()));
            moni->DemoModeClick();
            QVERIFY(moni->DemoTimer.isActive());
            Mon.MonitorStopRequest = 0;
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY2(!moni->isVisible(), qPrintable(w->metaObject()->className()));
            QVERIFY(!moni->DemoTimer.isActive());
            QCOMPARE(Mon.MonitorStopRequest, uint8_t(1));
        }
        // While the report preview is open, Escape only says so (as Exit does).
        moni->FormShow();
        moni->show();
        QVERIFY(QTest::qWaitForWindowActive(moni.get()));
        // With a report preview open, Escape is expected only to show MonClosePreview; the panel
        // stays visible.
        Mon.MonitorPreviewOpen = 1;
        ui.Expect(QLatin1String(msg::MonClosePreview));
        QTest::keyClick(moni->PKNOB, Qt::Key_Escape);
        ui.VerifyAllShown();
        QVERIFY(moni->isVisible());
        // The preview flag is cleared before closing.
        Mon.MonitorPreviewOpen = 0;
        moni->close();
    }

    void gaugeDrawsItsFaceOnceAndOnlyTheNeedlePerRefresh() {
        AngularGauge g;
        g.resize(200, 200);
        g.SetRange(0, 800);
        g.SetSections(GaugeSections(0, 800));
        g.SetLabel(QStringLiteral("Hz"));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // repaint paints at once, so FaceBuilds is already up to date when it is read.
        g.repaint();
        QCOMPARE(g.FaceBuilds(), 1);
        // The cached face is in device pixels: at a ratio of 2, a 200 by 200 gauge has a 400 by
        // 400 face.
        QCOMPARE(g.CachedFace().size(), g.size() * g.devicePixelRatioF());
        QCOMPARE(g.CachedFace().devicePixelRatioF(), g.devicePixelRatioF());
        const QImage before = g.grab().toImage();
        // A refresh as the loop sends it: the same range, sections, precision and label, a new value.
        for (int i = 1; i <= 20; ++i) {
            g.SetRange(0, 800);
            g.SetSections(GaugeSections(0, 800));
            g.SetPrecision(0);
            g.SetLabel(QStringLiteral("Hz"));
            g.SetValue(i * 30);
            g.repaint();
        }
        QCOMPARE(g.FaceBuilds(), 1);
        QVERIFY(g.grab().toImage() != before); // the needle moved
        // What the face shows changes: drawn again, once each.
        g.SetRange(0, 400);
        g.repaint();
        QCOMPARE(g.FaceBuilds(), 2);
        g.SetSections(GaugeSections(0, 400));
        g.SetPrecision(1);
        g.repaint();
        QCOMPARE(g.FaceBuilds(), 3);
        g.resize(260, 240);
        g.repaint();
        QCOMPARE(g.FaceBuilds(), 4);
        QCOMPARE(g.CachedFace().size(), g.size() * g.devicePixelRatioF());
        g.setEnabled(false);
        g.repaint();
        QCOMPARE(g.FaceBuilds(), 5);

        // A linear gauge getting ten new values, 0 to 90, should also build its face only once.
        LinearGauge ln;
        ln.resize(90, 200);
        ln.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ln));
        for (int i = 0; i < 10; ++i) {
            ln.SetValue(i * 10);
            ln.repaint();
        }
        QCOMPARE(ln.FaceBuilds(), 1);
    }

    // At rest the needle and the sliding scale's index line leave the value texts free: no pixel
    // of a tick label changes when the needle is drawn, and no red pixel of the index line lies
    // on the value text at the centre.
    void restingNeedleAndIndexLineLeaveTheTextsFree_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<int>("precision");
        // Rows cover the panel's own size, a small gauge with two decimals, and a wide gauge with
        // a negative minimum.
        QTest::newRow("panel 0..800") << QSize(200, 200) << 0.0 << 0;
        QTest::newRow("small, 2 decimals") << QSize(140, 120) << 0.0 << 2;
        QTest::newRow("wide, -100..100") << QSize(300, 180) << -100.0 << 1;
    }

    void restingNeedleAndIndexLineLeaveTheTextsFree() {
        QFETCH(QSize, size);
        QFETCH(double, minimum);
        QFETCH(int, precision);
        // A negative minimum selects a maximum of 100, otherwise 800, which gives the ranges
        // 0..800 and -100..100.
        const double maximum = minimum < 0 ? 100 : 800;
        AngularGauge g;
        g.resize(size);
        g.SetRange(minimum, maximum);
        g.SetPrecision(precision);
        g.SetSections(GaugeSections(minimum, maximum));
        g.SetLabel(QStringLiteral("Hz"));
        // Value 0 and a reset maximum pointer leave only the resting needle over the face.
        g.SetValue(0);
        g.ResetMaxPointer();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The widget grab is RGB32 and the face ARGB32 with its alpha kept, so an opaque face
        // pixel (alpha 255) compares equal to the matching shown pixel unless the needle changed
        // it.
        const QImage shown = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage face = g.CachedFace().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), face.size());
        // Labels 0 to 4, each rectangle rounded outward and clipped to the widget.
        for (int i = 0; i <= 4; ++i) {
            const QRect label = g.TickLabelRect(i).toAlignedRect().intersected(g.rect());
            QVERIFY(!label.isEmpty());
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x)
                    // Only where the face is drawn (outside the dial the widget's background shows).
                    QVERIFY2(qAlpha(face.pixel(x, y)) < 255 || shown.pixel(x, y) == face.pixel(x, y),
                             qPrintable(QStringLiteral("the needle crosses label %1 at %2,%3").arg(i).arg(x).arg(y)));
        }

        SlidingScale ls;
        ls.resize(size.width() / 2, size.height());
        // The span is twice the maximum: 1600 for 0..800 and 200 for -100..100.
        ls.SetSpan(2 * maximum);
        ls.SetPrecision(precision);
        ls.SetValue(0);
        ls.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ls));
        const QImage scale = ls.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The centre value text at the row's precision, for example "0.00" with two decimals.
        const QString centre = QString::number(0.0, 'f', precision);
        const QFontMetrics fm(ls.font());
        const int textWidth = fm.horizontalAdvance(centre);
        // The text is taken as right-aligned at LabelRight and centred vertically.
        const QRect text(int(ls.LabelRight()) - textWidth, ls.height() / 2 - fm.height() / 2, textWidth, fm.height());
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                const QColor c = scale.pixelColor(x, y);
                // A pixel with red above 150 and green and blue below 100 is taken to be part of
                // the index line.
                QVERIFY2(!(c.red() > 150 && c.green() < 100 && c.blue() < 100),
                         qPrintable(QStringLiteral("the index line crosses \"%1\" at %2,%3").arg(centre).arg(x).arg(y)));
            }
    }

    void gaugesAtRestPointToTheStartOfTheirScale() {
        test::ScriptedUi ui;
        Link.IsOnline = 1;
        Link.OfflineDemo = 0;
        // Online, so window 2 shows its angular gauge, as checked below.
        moni->FormShow();
        moni->show();
        QVERIFY(QTest::qWaitForWindowExposed(moni.get()));
        AngularGauge* gauge = moni->Window(2).L;
        QCOMPARE(moni->Window(2).Meters->currentWidget(), gauge);
        // A dark pixel on the needle, between the hub and the labels, at an angle of the scale.
        auto needleAt = [gauge](double value) {
            gauge->repaint();
            const QImage picture = gauge->grab().toImage();
            const QRectF dial = gauge->Dial();
            const double a = qDegreesToRadians(gauge->AngleOf(value));
            const double r = dial.width() * 0.15;
            const QPoint at(qRound(dial.center().x() + r * std::cos(a)), qRound(dial.center().y() - r * std::sin(a)));
            return qGray(picture.pixel(at)) < 80;
        };
        // At rest the needle stands on the first mark of the scale, its minimum.
        QCOMPARE(gauge->Value(), gauge->Minimum());
        QVERIFY(needleAt(gauge->Minimum()));
        // The midpoint of the scale must be light, so a dark pixel at the minimum can't come from
        // some other mark.
        QVERIFY(!needleAt((gauge->Minimum() + gauge->Maximum()) / 2));
        // After a reading and a stop the needle goes back to position 0: the start of a 0..800 scale.
        Mon.MonitorValueText = QStringLiteral("200");
        Mon.MonitorValue = 200;
        Mon.MonitorDecimals = 0;
        Mon.MeterMin = 0;
        Mon.MeterMax = 800;
        moni->UpdateMeters(2);
        QVERIFY(needleAt(200));
        // After a reset the value is expected to be 0, the start of the 0..800 scale.
        moni->ResetGaugePointers();
        QCOMPARE(gauge->Value(), 0.0);
        QVERIFY(needleAt(0));
        QVERIFY(!needleAt(200));
        Link.IsOnline = 0;
    }

    void printWithThePreviewOpenOnlyInforms() {
        test::ScriptedUi ui;
        Mon.MonitorPreviewOpen = 1;
        ui.Expect(QLatin1String(msg::MonClosePreview));
        // With the preview open, Exit is expected to show MonClosePreview and nothing else.
        moni->ExitButtonClick();
        ui.VerifyAllShown();
        Mon.MonitorPreviewOpen = 0;
    }
};

int main(int argc, char** argv) {
    // Called before the QApplication is constructed, which is when Qt picks its platform plugin.
    test::UseOffscreenScreens();
    QApplication app(argc, argv);
    // Window fitting is installed once the application exists and before any test window is shown.
    InstallWindowFitting();
    TstMonitorWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_monitor_window.moc"
