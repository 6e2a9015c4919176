// The trend recorder window's controls: what acquisition, the recorder and automatic playback
// leave usable, the blinking trigger and record LEDs, the clock's formats, and the tool bars that
// show every command on a 1024 x 768 and a 1600 x 1000 screen (offscreen), the chart's share of the
// window and the pages' fields beside their labels. With
// VORADI_SCREENSHOTS set to a folder, the window is saved there at both sizes.
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/gui/window_fitting.h"
#include "model/gui/window_geometry.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "monitor/line_sharing.h"
#include "shell/shell_hooks.h"
#include "support/drive_project.h"
#include "support/label_gaps.h"
#include "support/offscreen_screens.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "trend/gui/trend_dialogs.h"
#include "trend/gui/trend_window.h"
#include "trend/trend_chart_rules.h"
#include "trend/trend_messages.h"
#include "trend/trend_playback.h"
#include "trend/trend_recorder.h"
#include "trend/trend_state.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace voradi;

namespace {

// Each test builds a fresh TOscilloscope on globals that init() resets and cleanup() tears down,
// so no test sees another's recorder file, polling flag, hooks or trend view. A test::ScriptedUi
// answers message boxes, and a test::SimLink stands in for the drive where acquisition must run.
// Start1 returns only after Stop, so acquisition tests start a QTimer first; it fires from inside
// the loop, checks the controls once data arrives, then triggers Stop. Screen tests pick one of
// two offscreen screens, which main() installs before QApplication exists, and window fitting is
// installed before any window opens.
constexpr int kItemOutputFrequency = 2;

using test::ScreenNamed;

// The actions of the window that must be off while acquisition runs.
const char* const kOffWhileRunning[] = {"Start1",          "Playback1",          "Clear1",
                                        "SaveRecord1",     "Recording1",         "Recording_off1",
                                        "Export1",         "CopytoClipboard1",   "Print1",
                                        "Trigger1",        "CustRate",           "FastReverse1",
                                        "Reverse1",        "Forward1",           "FastForward1",
                                        "HomeStartPoint1", "AutomaticPlayback1", "ZoomModeOn1",
                                        "CursorModeOn1",   "ScrollModeOn1",      "NormalModeOn1"};

} // namespace

// The settings member holds the running test's temporary settings; init() replaces it and
// cleanup() drops it, so each test writes into its own folder.
class TstTrendControls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;

    // Reads whether the window's action with this object name is enabled, looking it up through
    // Action().
    bool Enabled(TOscilloscope& w, const char* name) { return w.Action(QLatin1String(name))->isEnabled(); }
    // Finds a descendant of the window by both type and object name; null when nothing matches
    // both.
    template <class T> T* Child(TOscilloscope& w, const char* name) {
        return w.findChild<T*>(QLatin1String(name));
    }

private slots:
    // Both offscreen screens must exist before any test asks for them by name; the data model is
    // built once for the whole run.
    void initTestCase() {
        QVERIFY(ScreenNamed(test::kSmallScreen));
        QVERIFY(ScreenNamed(test::kLargeScreen));
        InitializeDataModel();
    }

    // Resets everything the window reads when it is built, so each test starts offline, not
    // playback-only, with no scanned network and no colour-dialog override, and with the temp
    // folder inside this test's settings directory.
    void init() {
        settings = std::make_unique<test::TempSettings>();
        test::FreshProject();
        Folders.TempFolder = settings->Dir();
        ResetTrendState();
        ResetLineSharing();
        Hooks() = ShellHooks{};
        KeypadWindow() = KeypadWindowHooks{};
        Link.IsOnline = 0;
        Link.TrendPlaybackOnly = 0;
        Link.NetworkScanned = 0;
        Comm.ConnectionType = 0;
        TrendColorDialog() = nullptr;
    }

    // The trend view is detached and polling cleared, then any recording file is closed, and only
    // then is the temporary settings folder dropped.
    void cleanup() {
        SetTrendView(nullptr);
        Link.TrendPolling = 0;
        CloseRecordingFile();
        settings.reset();
    }

    // While the loop runs only Stop, the keypad and the view stay usable; at its end every command
    // comes back, except those a running recorder keeps off.
    void acquisitionLocksTheCommandsUntilItEnds_data() {
        // One row with the recorder idle and one with it recording before Start, because a running
        // recorder keeps more commands off once the loop ends.
        QTest::addColumn<bool>("recording");
        QTest::newRow("recorder off") << false;
        QTest::newRow("recorder on") << true;
    }
    void acquisitionLocksTheCommandsUntilItEnds() {
        QFETCH(bool, recording);
        test::ScriptedUi ui;
        test::SimLink link({1});
        // The simulated drive at station 1 answers the acquisition loop; its registers are set
        // before the window is built.
        link.Drive().SetRegister(1, RegMaxOutputFrequency, 600);
        link.Drive().SetRegister(1, 0x0024, 3000);
        TOscilloscope w;
        w.show();
        // Channel 1 gets a real signal; without one, Start ends before its loop, as the next test
        // shows.
        w.SignalList(1)->setCurrentIndex(kItemOutputFrequency);
        if (recording) {
            w.Action(QStringLiteral("Recording1"))->trigger();
            QCOMPARE(Trend.TrendRecording, 1);
            // The recorder's file stays open: Save (which closes it) and the signals wait.
            QVERIFY(!Enabled(w, "SaveRecord1"));
            QVERIFY(!w.SignalList(1)->isEnabled());
            QVERIFY(Enabled(w, "Recording_off1"));
            QVERIFY(Enabled(w, "Start1"));
        }
        // Names of the controls found enabled during the loop; the check fails listing them all.
        QStringList stillOn;
        // Set the first time the checks run, so they happen once and Stop is triggered once.
        bool checked = false;
        QTimer watch;
        watch.setInterval(10);
        // Runs inside Start's loop: it waits until graph 0 holds two points, which shows that
        // acquisition is under way, then records each control still enabled and triggers Stop to
        // end the loop.
        connect(&watch, &QTimer::timeout, &w, [&] {
            if (w.Chart()->graph(0)->dataCount() < 2 || checked) return;
            checked = true;
            for (const char* name : kOffWhileRunning)
                if (Enabled(w, name)) stillOn << QLatin1String(name);
            // All six signal lists must be off, not only the one in use.
            for (int k = 1; k <= 6; ++k)
                if (w.SignalList(k)->isEnabled()) stillOn << QStringLiteral("Signal%1").arg(k);
            for (const char* name : {"SampleBox", "RealVal", "PLAYBACKBAR", "Speedbar"})
                if (Child<QWidget>(w, name)->isEnabled()) stillOn << QLatin1String(name);
            // Stop and the keypad (DigitalOperator1) must stay usable; either one off is reported.
            if (!Enabled(w, "Stop1") || !Enabled(w, "DigitalOperator1"))
                stillOn << QStringLiteral("(Stop off)");
            // The chart's tool-tip hint is cleared while running and must be back afterwards.
            if (!w.Chart()->toolTip().isEmpty()) stillOn << QStringLiteral("(chart hint)");
            w.Action(QStringLiteral("Stop1"))->trigger();
        });
        watch.start();
        // Blocks until the watch triggers Stop, which is why the watch is started before this
        // call.
        w.Action(QStringLiteral("Start1"))->trigger(); // runs until Stop
        watch.stop();
        // Fails if the loop ended before graph 0 ever held two points.
        QVERIFY(checked);
        QVERIFY2(stillOn.isEmpty(), qPrintable(stillOn.join(QLatin1Char(' '))));
        // Stopping acquisition leaves the recorder as it was.
        QCOMPARE(Trend.TrendRecording, recording ? 1 : 0);
        for (const char* name : {"Start1", "Playback1", "Clear1", "Print1", "Trigger1", "NormalModeOn1"})
            QVERIFY2(Enabled(w, name), name);
        QVERIFY(!Enabled(w, "Stop1"));
        QVERIFY(!Enabled(w, "DigitalOperator1"));
        // While the recorder is still on, Save, Export, Copy and channel 1's signal list stay off
        // and only Recording_off1 is offered; with the recorder off it is the other way round.
        QCOMPARE(Enabled(w, "SaveRecord1"), !recording);
        QCOMPARE(Enabled(w, "Export1"), !recording);
        QCOMPARE(Enabled(w, "CopytoClipboard1"), !recording);
        QCOMPARE(Enabled(w, "Recording_off1"), recording);
        QCOMPARE(Enabled(w, "Recording1"), !recording);
        QCOMPARE(w.SignalList(1)->isEnabled(), !recording);
        QVERIFY(!w.Chart()->toolTip().isEmpty());
        if (recording) {
            // Turning the recorder off gives back Save, Recording1 and the signal list.
            w.Action(QStringLiteral("Recording_off1"))->trigger();
            QVERIFY(Enabled(w, "SaveRecord1") && Enabled(w, "Recording1") && w.SignalList(1)->isEnabled());
        }
        w.hide();
    }

    // A start that ends before its loop (no signal, a silent drive) gives every command back.
    void aStartThatEndsEarlyGivesTheCommandsBack_data() {
        // Both rows reach Start without entering the loop: one has no signal chosen, the other has
        // a signal but no drive answering.
        QTest::addColumn<bool>("silentDrive");
        QTest::newRow("no signal selected") << false;
        QTest::newRow("the drive does not answer") << true;
    }
    void aStartThatEndsEarlyGivesTheCommandsBack() {
        QFETCH(bool, silentDrive);
        test::ScriptedUi ui;
        test::SimLink link({1});
        TOscilloscope w;
        w.show();
        if (silentDrive) {
            w.SignalList(1)->setCurrentIndex(kItemOutputFrequency);
            Comm.StationAddress = 7; // nobody there
            // Every comm error is answered with Abort, and the window's failure message must then
            // appear.
            ui.AllowAnyCommError(CommErrorChoice::Abort);
            ui.Expect(QLatin1String(msg::kTrendCommFailed));
        } else {
            // With no signal chosen, Start reports that and returns.
            ui.Expect(QLatin1String(msg::kNoSignalsSelected));
        }
        w.Action(QStringLiteral("Start1"))->trigger();
        // Fails if a scripted message was not shown.
        ui.VerifyAllShown();
        // After an early end the commands are as before Start: these are back, while Stop,
        // Recording_off1 and the keypad stay off.
        for (const char* name : {"Start1", "Clear1", "SaveRecord1", "Export1", "CopytoClipboard1", "Print1",
                                 "Recording1", "NormalModeOn1", "HomeStartPoint1"})
            QVERIFY2(Enabled(w, name), name);
        for (const char* name : {"Stop1", "Recording_off1", "DigitalOperator1"})
            QVERIFY2(!Enabled(w, name), name);
        QVERIFY(Child<QWidget>(w, "SampleBox")->isEnabled());
        QVERIFY(w.RealVal()->isEnabled());
        w.hide();
    }

    // Automatic playback runs on a recording marked as loaded, with channel 1 visible. The test
    // checks the controls while it runs, then ends it with Home.
    void automaticPlaybackLocksTheStepControls() {
        test::ScriptedUi ui;
        Link.TrendPlaybackOnly = 1;
        TOscilloscope w;
        w.show();
        Trend.Setup[0].SignalItem = kItemOutputFrequency;
        Trend.Setup[0].Visible = true;
        // Applies the channel setup written into Trend, so that channel 1's show box takes part in
        // the checks below.
        w.SetupChanged();
        Trend.PlaybackLoaded = 1;
        Trend.PlaybackEndTime = -1;
        w.Action(QStringLiteral("AutomaticPlayback1"))->trigger();
        // Automatic playback must have started before the controls are checked.
        QCOMPARE(Trend.AutoPlayback, 1);
        // While it runs, the step commands are off, Home stays on, the position slider is off, the
        // speed slider is on, and channel 1's show box and value label are off.
        for (const char* name :
             {"FastReverse1", "Reverse1", "Forward1", "FastForward1", "AutomaticPlayback1"})
            QVERIFY2(!Enabled(w, name), name);
        QVERIFY(Enabled(w, "HomeStartPoint1"));
        QVERIFY(!Child<QSlider>(w, "PLAYBACKBAR")->isEnabled());
        QVERIFY(Child<QSlider>(w, "Speedbar")->isEnabled());
        QVERIFY(!w.ShowBox(1)->isEnabled());
        QVERIFY(!w.ValueLabel(1)->isEnabled());
        // Home ends it: the controls come back.
        w.Action(QStringLiteral("HomeStartPoint1"))->trigger();
        QCOMPARE(Trend.AutoPlayback, 0);
        for (const char* name :
             {"FastReverse1", "Reverse1", "Forward1", "FastForward1", "AutomaticPlayback1"})
            QVERIFY2(Enabled(w, name), name);
        QVERIFY(Child<QSlider>(w, "PLAYBACKBAR")->isEnabled());
        // The speed slider is the one control that turns off again when playback ends.
        QVERIFY(!Child<QSlider>(w, "Speedbar")->isEnabled());
        QVERIFY(w.ShowBox(1)->isEnabled());
        QVERIFY(!w.ShowBox(2)->isEnabled()); // no signal: stays off
        Trend.PlaybackLoaded = 0;
        w.hide();
    }

    // One state per tick: the armed trigger blinks its LED and its channel's outline (every
    // outline for "Auto"); recording blinks the record LED.
    void ledsAndOutlinesBlink_data() {
        // Row 2 makes channel 1's outline the one that must stay steady; row 0 stands for Auto, so
        // it must blink too.
        QTest::addColumn<int>("triggerChannel");
        QTest::newRow("trigger on channel 2") << 2;
        QTest::newRow("trigger Auto") << 0;
    }
    void ledsAndOutlinesBlink() {
        QFETCH(int, triggerChannel);
        test::ScriptedUi ui;
        TOscilloscope w;
        w.show();
        auto* trg = Child<QLabel>(w, "TRGLED");
        auto* rec = Child<QLabel>(w, "RECORDLED");
        // A channel's colour swatch carries its outline as the "outlined" property.
        auto outlined = [&w](int k) {
            return w.findChild<QLabel*>(QStringLiteral("SIGCOLOR%1").arg(k))->property("outlined").toBool();
        };
        // Trend is armed and set to recording directly, and Timer1Timer is called by hand, so each
        // call is exactly one tick.
        Trend.TriggerArmed = 1;
        Trend.TriggerChannel = static_cast<uint16_t>(triggerChannel);
        Trend.TrendRecording = 1;
        QList<bool> trgStates, recStates, outline2, outline1;
        // Four ticks give three transitions to compare.
        for (int tick = 0; tick < 4; ++tick) {
            w.Timer1Timer();
            trgStates << trg->property("lit").toBool();
            recStates << rec->property("lit").toBool();
            outline2 << outlined(2);
            outline1 << outlined(1);
        }
        // Each tick must flip the trigger LED, the record LED and channel 2's outline; channel 1's
        // outline flips only for Auto.
        for (int tick = 1; tick < 4; ++tick) {
            QVERIFY(trgStates[tick] != trgStates[tick - 1]);
            QVERIFY(recStates[tick] != recStates[tick - 1]);
            QVERIFY(outline2[tick] != outline2[tick - 1]);
            QCOMPARE(outline1[tick] != outline1[tick - 1], triggerChannel == 0);
        }
        // Disarmed and not recording: LEDs off, outlines solid.
        Trend.TriggerArmed = 0;
        Trend.TrendRecording = 0;
        // Checked over two ticks, so that one dark tick is not taken for a blink.
        for (int tick = 0; tick < 2; ++tick) {
            w.Timer1Timer();
            QVERIFY(!trg->property("lit").toBool());
            QVERIFY(!rec->property("lit").toBool());
            for (int k = 1; k <= 6; ++k)
                QVERIFY(outlined(k));
        }
        w.hide();
    }

    void theClockShowsFixedFormats() {
        test::ScriptedUi ui;
        TOscilloscope w;
        w.show();
        // One tick fills the clock labels.
        w.Timer1Timer();
        const QString time = Child<QLabel>(w, "Timedisplay")->text();
        const QString date = Child<QLabel>(w, "Datedisplay")->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(time).hasMatch(),
                 qPrintable(time));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(date).hasMatch(),
                 qPrintable(date));
        QCOMPARE(date, QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        // With AMPM checked, the next tick keeps two-digit fields and adds a space and a
        // lower-case am or pm.
        Child<QCheckBox>(w, "AMPM")->setChecked(true);
        w.Timer1Timer();
        const QString ampm = Child<QLabel>(w, "Timedisplay")->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d (am|pm)$")).match(ampm).hasMatch(),
                 qPrintable(ampm));
        w.hide();
    }

    // Opened at its design size, the window takes most of its screen and stays inside it.
    void theWindowUsesItsScreen_data() { everyCommandIsInViewOnBothScreens_data(); }
    // The window is placed 10,30 into the available area before it shows. Once exposed, its frame,
    // title bar included, must lie inside the area and cover at least 80% of each side; for
    // example, an area 1000 wide needs a window at least 800 wide (1000 * 8 / 10).
    void theWindowUsesItsScreen() {
        QFETCH(QString, screen);
        test::ScriptedUi ui;
        QScreen* target = ScreenNamed(screen.toLatin1().constData());
        const QRect area = target->availableGeometry();
        TOscilloscope w;
        w.setScreen(target);
        w.move(area.topLeft() + QPoint(10, 30));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(area.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(w.width()).arg(w.height())));
        // Even a screen that loses 40 pixels to a task bar and 30 to the title bar holds the
        // window at its smallest.
        QVERIFY2(w.minimumSizeHint().height() <= 768 - 40 - 30,
                 qPrintable(QString::number(w.minimumSizeHint().height())));
        QVERIFY(w.minimumSizeHint().width() <= 1024 - 12);
        QVERIFY(w.width() >= area.width() * 8 / 10);
        QVERIFY(w.height() >= area.height() * 8 / 10);
        w.hide();
    }

    // Closed at a place, the window opens there again; a place on no screen (a screen since
    // removed) or too large for the screen opens inside the screen.
    void theWindowReturnsToItsPlace() {
        test::ScriptedUi ui;
        QScreen* small = ScreenNamed(test::kSmallScreen);
        const QRect area = small->availableGeometry();
        QRect closedAt;
        {
            TOscilloscope w;
            w.setScreen(small);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // A place inside the small screen that differs from the default; the short wait lets
            // the geometry settle before it is read.
            w.setGeometry(area.left() + 20, area.top() + 30, 900, 700);
            QTest::qWait(20);
            closedAt = w.geometry();
            w.close(); // the close box
        }
        {
            // A second window, built after the first is destroyed, must open at the saved
            // geometry.
            TOscilloscope w;
            w.setScreen(small);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.geometry(), closedAt);
            w.hide();
        }
        // The stored place is overwritten with a rectangle at 5000,3000 sized 1500 x 950, which
        // lies off the small screen and is larger than it; the next window must still open inside
        // the available area.
        SettingsStore{QLatin1String(kKeyWindowPlaces)}.WriteString(QLatin1String(kTrendWindowName), QStringLiteral("5000 3000 1500 950"));
        TOscilloscope w;
        w.setScreen(small);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(
            area.contains(w.frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        w.hide();
    }

    // Every tool bar shows all its commands (its extension button hidden), and the window lies
    // inside the screen, on a small and a large screen.
    void everyCommandIsInViewOnBothScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("1024x768") << QString::fromLatin1(test::kSmallScreen);
        QTest::newRow("1600x1000") << QString::fromLatin1(test::kLargeScreen);
    }
    void everyCommandIsInViewOnBothScreens() {
        QFETCH(QString, screen);
        test::ScriptedUi ui;
        QScreen* target = ScreenNamed(screen.toLatin1().constData());
        TOscilloscope w;
        w.setScreen(target);
        const QRect area = target->availableGeometry();
        // Placed at the area's corner and made 20 x 40 smaller than the area, which leaves room
        // for the frame.
        w.move(area.topLeft());
        w.resize(area.size() - QSize(20, 40));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Lets the tool bars finish their layout before they are measured.
        QTest::qWait(50);
        QVERIFY2(
            area.contains(w.frameGeometry()),
            qPrintable(QStringLiteral("%1 in %2")
                           .arg(QString::number(w.frameGeometry().width()), QString::number(area.width()))));
        const auto bars = w.findChildren<QToolBar*>();
        QVERIFY(bars.size() >= 6);
        QStringList hidden;
        for (QToolBar* bar : bars) {
            // qt_toolbar_ext_button is the overflow button that QToolBar shows when its actions do
            // not fit; a visible one adds its bar's title to the hidden list.
            auto* ext = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (ext && ext->isVisible()) hidden << bar->windowTitle();
            for (QAction* a : bar->actions()) {
                // An action counts as hidden when it has no widget, its widget is not visible, or
                // the widget reaches past the bar's rectangle.
                QWidget* button = bar->widgetForAction(a);
                if (!a->isSeparator() &&
                    (!button || !button->isVisible() || !bar->rect().contains(button->geometry())))
                    hidden << a->text();
            }
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
        // Only the presence of these actions is checked.
        for (const char* name :
             {"Trigger1", "DemoMode", "DigitalOperator1", "dxBarButton31", "dxBarButton41"})
            QVERIFY2(w.Action(QLatin1String(name)), name);
        // The time axis labels leave room between them.
        const QCPAxis* axis = w.Chart()->xAxis;
        const QFontMetrics fm(axis->tickLabelFont());
        const auto ticks = axis->tickVector();
        const auto labels = axis->tickVectorLabels();
        // The pixel distance between neighbouring ticks must exceed the width of the later tick's
        // label; for example, ticks 80 px apart with a 60 px label pass.
        for (int i = 1; i < ticks.size(); ++i)
            QVERIFY(axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1]) >
                    fm.horizontalAdvance(labels[i]));
        // Every text of every page shows whole.
        QStringList cut;
        // Each page is shown in turn, because the visibility test skips the children of hidden
        // pages.
        for (int page = 0; page < w.Pages()->count(); ++page) {
            w.Pages()->setCurrentIndex(page);
            QTest::qWait(10);
            for (QWidget* child : w.findChildren<QWidget*>()) {
                if (!child->isVisible()) continue;
                const QFontMetrics cf(child->font());
                QString text;
                int room = 0;
                // Word-wrapping labels are left out; single-line labels are measured against their
                // contents rectangle.
                if (auto* label = qobject_cast<QLabel*>(child); label && !label->wordWrap()) {
                    text = label->text();
                    room = label->contentsRect().width();
                } else if (auto* tool = qobject_cast<QToolButton*>(child);
                           tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                           !tool->icon().isNull()) {
                    continue; // drawn as its icon: the text is its tool tip
                } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                    text = button->text();
                    // Buttons lose 8 pixels of room and check boxes 20; for example, a 100-pixel
                    // check box leaves 80 for its text.
                    room = button->width() - (qobject_cast<QCheckBox*>(child) ? 20 : 8);
                } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
                    text = combo->currentText();
                    // A combo loses 24 pixels of its width; for example, one 150 wide may hold
                    // text up to 126 px.
                    room = combo->width() - 24;
                }
                // Mnemonic ampersands are not drawn, so they are removed before measuring; widgets
                // of any other type keep an empty text and are not checked.
                text.remove(QLatin1Char('&'));
                if (!text.isEmpty() && cf.horizontalAdvance(text) > room)
                    cut << QStringLiteral("%1 \"%2\" (%3 > %4)")
                               .arg(child->objectName(), text)
                               .arg(cf.horizontalAdvance(text))
                               .arg(room);
            }
        }
        // Back to the first page, where the signal lists are.
        w.Pages()->setCurrentIndex(0);
        // Every signal name fits its list.
        QVERIFY(w.SignalList(1)->count() > 2);
        const QFontMetrics lf(w.SignalList(1)->font());
        for (int item = 0; item < w.SignalList(1)->count(); ++item)
            if (lf.horizontalAdvance(w.SignalList(1)->itemText(item)) > w.SignalList(1)->width() - 24)
                cut << w.SignalList(1)->itemText(item);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        // The window is grabbed only when a screenshot folder is set, one file per screen row.
        const QString shots = test::ScreenshotFolder();
        if (!shots.isEmpty())
            QVERIFY(w.grab().save(QDir(shots).filePath(QStringLiteral("trend_recorder_%1.png").arg(screen))));
        w.hide();
    }

    // At its first opening the chart has at least half of the window's height, whichever page is
    // shown, also where no icon theme is installed (the buttons then show the style's pictures or
    // their texts); every page is filled by its fields, each standing beside its label; every
    // command keeps its text as its tool tip and its name.
    void theChartHasHalfTheWindow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("iconTheme");
        QTest::newRow("1024x768") << QString::fromLatin1(test::kSmallScreen) << true;
        QTest::newRow("1024x768 without an icon theme") << QString::fromLatin1(test::kSmallScreen) << false;
        // The run without an icon theme is made only on the small screen.
        QTest::newRow("1600x1000") << QString::fromLatin1(test::kLargeScreen) << true;
    }
    void theChartHasHalfTheWindow() {
        QFETCH(QString, screen);
        QFETCH(bool, iconTheme);
        // The current theme and its search paths are saved, and the scope guard restores them even
        // when a QVERIFY returns early.
        const QString theme = QIcon::themeName();
        const QStringList themePaths = QIcon::themeSearchPaths();
        auto restoreTheme = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(themePaths);
            QIcon::setThemeName(theme);
        });
        if (!iconTheme) {
            // A search path holding only the test's settings folder, together with a theme name
            // not found there, leaves no icon theme to load.
            QIcon::setThemeSearchPaths({settings->Dir()});
            QIcon::setThemeName(QStringLiteral("no-such-theme"));
        }
        test::ScriptedUi ui;
        TOscilloscope w;
        w.setScreen(ScreenNamed(screen.toLatin1().constData()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList faults;
        for (int page = 0; page < w.Pages()->count(); ++page) {
            w.Pages()->setCurrentIndex(page);
            QTest::qWait(20);
            const QString name = w.Pages()->tabText(page);
            // Fails when the chart is under half the window's height; for example, a 700 px window
            // needs a chart of at least 350 px.
            if (w.Chart()->height() * 2 < w.height())
                faults << QStringLiteral("%1: chart %2 of %3 px")
                              .arg(name)
                              .arg(w.Chart()->height())
                              .arg(w.height());
            // The lowest bottom edge among the visible fields, in the page's coordinates, must
            // reach 70% of the page's height; for example, a 200 px page must be filled to 140 px.
            QWidget* shown = w.Pages()->currentWidget();
            int contentBottom = 0;
            for (QWidget* child : shown->findChildren<QWidget*>())
                if (child->isVisibleTo(shown))
                    contentBottom =
                        std::max(contentBottom, child->mapTo(shown, QPoint(0, child->height())).y());
            if (contentBottom < shown->height() * 7 / 10)
                faults << QStringLiteral("%1: filled to %2 of %3 px")
                              .arg(name)
                              .arg(contentBottom)
                              .arg(shown->height());
            // test::LabelGaps pairs each label with its field; a gap of more than 48 px is a
            // fault.
            for (const test::LabelGap& g : test::LabelGaps(shown))
                if (g.gap > 48)
                    faults << QStringLiteral("%1: \"%2\" %3 px from %4")
                                  .arg(name, g.label->text())
                                  .arg(g.gap)
                                  .arg(g.field->objectName());
        }
        for (QToolBar* bar : w.findChildren<QToolBar*>())
            for (QAction* a : bar->actions()) {
                // Only actions drawn as tool buttons are checked; separators and embedded widgets
                // are skipped.
                if (a->isSeparator() || !qobject_cast<QToolButton*>(bar->widgetForAction(a))) continue;
                // The text, stripped of ampersands and blanks, must not be empty and must equal
                // both the tool tip and the button's accessible name.
                const QString text = a->text().remove(QLatin1Char('&')).trimmed();
                if (text.isEmpty() || a->toolTip().trimmed() != text ||
                    bar->widgetForAction(a)->accessibleName() != text)
                    faults << QStringLiteral("%1: text \"%2\", tool tip \"%3\"")
                                  .arg(a->objectName(), text, a->toolTip());
            }
        // The screenshot is taken before the faults are reported, so a failing run still leaves
        // its picture; the no-theme row gets its own file name.
        const QString shots = test::ScreenshotFolder();
        if (!shots.isEmpty()) {
            w.Pages()->setCurrentIndex(0);
            QTest::qWait(20);
            const QString file = QStringLiteral("trend_recorder_first_%1%2.png")
                                     .arg(screen, iconTheme ? QString() : QStringLiteral("_no_theme"));
            QVERIFY(w.grab().save(QDir(shots).filePath(file)));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        w.hide();
    }
};

// The offscreen screens must be set up before QApplication is built, and window fitting installed
// before the test object opens any window.
int main(int argc, char** argv) {
    test::UseOffscreenScreens();
    QApplication app(argc, argv);
    InstallWindowFitting();
    TstTrendControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trend_controls.moc"
