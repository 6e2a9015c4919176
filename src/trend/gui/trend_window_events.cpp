// The trend recorder window's events: showing, activation and closing, the node lists, the
// 250 ms clock, the running and idle states of the controls, the key filters and the settings.
#include "trend/gui/trend_window.h"

#include "model/event_log.h"
#include "model/gui/window_geometry.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/line_sharing.h"
#include "shell/shell_hooks.h"
#include "trend/gui/trend_chart.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_file.h"
#include "trend/trend_playback.h"
#include "trend/trend_recorder.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"
#include "trend/trend_window_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace voradi {

// Runs the show-time setup before Qt's own show handling. FormShow goes first because it loads the
// saved settings and fills the node lists. FormActivate then rebuilds the signal lists and sets
// the recorder buttons from the state FormShow left. Both run on every show, not only the first.
void TOscilloscope::showEvent(QShowEvent* event) {
    FormShow();
    FormActivate();
    QDialog::showEvent(event);
}

void TOscilloscope::FormShow() {
    // Cleared first so that the legend, am/pm and Y-ranging handlers, which return while it is
    // false, stay silent while ApplySettings sets their controls. It turns true only on the
    // non-polling path below, so a window shown while Link.TrendPolling is set neither loads the
    // settings nor, in FormClose, writes them.
    settingsLoaded_ = false;
    Trend.PrintPreviewOpen = 0;
    LogEvent(QLatin1String(msg::kOscLogActivated));
    // The 250 ms clock and the one-second elapsed timer get their intervals in BuildLayout;
    // FormClose stops both.
    timer1_->start();
    elapsedTimer_->start();
    actions_[QStringLiteral("DigitalOperator1")]->setEnabled(false);
    actions_[QStringLiteral("DemoMode")]->setEnabled(false);
    // Help is offered only when a showHelp hook is installed.
    actions_[QStringLiteral("dxBarButton31")]->setEnabled(static_cast<bool>(Hooks().showHelp));
    // Any pending return to the first page is cancelled, and the window always opens on the
    // Signals page.
    panelRevertBack_->stop();
    pages_->setCurrentIndex(0);
    // This runs again at the end. ApplySettings sets the time base and its knob with their signals
    // blocked, so their own TIMEBASEChange handlers never fire for the loaded values.
    TIMEBASEChange();
    // The demo, playback and settings reset below happens only when no trend polling is running;
    // otherwise the controls keep what they showed before.
    if (Link.TrendPolling == 0) {
        Trend.TrendDemoRunning = 0;
        demoTimer_->stop();
        Trend.PlaybackLoaded = 0;
        // The settings reach the controls before settingsLoaded_ turns true. ApplySettings calls
        // the chart updates itself, so the guarded handlers are not needed for them.
        ApplySettings(ReadTrendSettings());
        settingsLoaded_ = true;
        ShowSampleCount(Trend.TrendLinesWritten);
        setWindowTitle(QLatin1String(msg::kOscWindowCaption));
        BeginUpdate();
        ClearChart();
        EndUpdate();
        Trend.PlaybackEndTime = -1;
        Trend.AutoPlayback = 0;
        const bool playbackOnly = Trend.TrendPlaybackOnly();
        actions_[QStringLiteral("DemoMode")]->setEnabled(playbackOnly);
        actions_[QStringLiteral("Export1")]->setEnabled(true);
        // In playback-only mode the playback bar is switched on; otherwise it keeps whatever state
        // it already had.
        playbackBar_->setEnabled(playbackOnly || playbackBar_->isEnabled());
        speedbar_->setEnabled(true);
        actions_[QStringLiteral("SaveRecord1")]->setEnabled(!playbackOnly);
        actions_[QStringLiteral("CopytoClipboard1")]->setEnabled(!playbackOnly);
        if (!playbackOnly) actions_[QStringLiteral("Start1")]->setEnabled(true);
        // A leftover temporary recording counts as unsaved data. When none exists, only
        // TrendTempExists is cleared and TrendUnsavedData keeps its earlier value.
        if (QFileInfo::exists(TrendTempFile())) {
            Trend.TrendTempExists = 1;
            Trend.TrendUnsavedData = 1;
        } else {
            Trend.TrendTempExists = 0;
        }
        // The value labels go back to their bare channel numbers, "1:" to "6:".
        for (int k = 1; k <= 6; ++k)
            valueLbl_[k - 1]->setText(QStringLiteral("%1:").arg(k));
        timeDisplay_->setText(QStringLiteral("-"));
    }
    // Node lists.
    if (Comm.ConnectionType != 0 && Link.IsOnline != 0) {
        // With a connection and an online link, demo mode is off and the node lists come from the
        // last scan, or from a scan the user accepts now. A declined scan, an absent scanNetwork
        // hook, or a scan that leaves NetworkScanned at 0 all end in the "No Network" entries.
        actions_[QStringLiteral("DemoMode")]->setEnabled(false);
        actions_[QStringLiteral("ScanNetwork1")]->setEnabled(true);
        actions_[QStringLiteral("NetworkTree1")]->setEnabled(true);
        if (Link.NetworkScanned != 0) {
            FillNodeLists();
        } else if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kOscScanNow), Buttons::YesNo) ==
                   Answer::Yes) {
            if (Hooks().scanNetwork) Hooks().scanNetwork();
            if (Link.NetworkScanned != 0)
                FillNodeLists();
            else
                SetNodeListsToNoNetwork();
        } else {
            SetNodeListsToNoNetwork();
        }
    } else {
        // Demo mode is offered here only when offline; with no connection type but an online link
        // it keeps the state set above.
        if (Link.IsOnline == 0) actions_[QStringLiteral("DemoMode")]->setEnabled(true);
        SetNodeListsToNoNetwork();
        // The lists now hold only the "No Network" entry and cannot be changed.
        for (QComboBox* list : node_)
            list->setEnabled(false);
        actions_[QStringLiteral("ScanNetwork1")]->setEnabled(false);
        actions_[QStringLiteral("NetworkTree1")]->setEnabled(false);
    }
    // The Y axis and the time base are applied last, once the settings and the lists are in place.
    SetYAxisByRanging();
    TIMEBASEChange();
}

// Signals are blocked so the node list's currentIndexChanged handler does not run for each clear
// and add. NodeText is written directly instead, so Trend.Setup ends holding the "No Network" text
// for all six channels.
void TOscilloscope::SetNodeListsToNoNetwork() {
    for (int i = 0; i < 6; ++i) {
        QSignalBlocker block(node_[i]);
        node_[i]->clear();
        node_[i]->addItem(QLatin1String(msg::kOscNoNetwork));
        node_[i]->setCurrentIndex(0);
        Trend.Setup[i].NodeText = node_[i]->currentText();
    }
}

// Rebuilds each node list while keeping the previous choice. nodeIndex_ is handed to
// TrendNodeItems and stored back afterwards, so any change the call makes to it is kept. The index
// is restored only if it fits the new list; otherwise the combo stays on item 0, which Qt selects
// when items go into an empty combo box. Example: index 4 with a new list of three items shows
// item 0 while nodeIndex_ still holds 4.
void TOscilloscope::FillNodeLists() {
    for (int i = 0; i < 6; ++i) {
        QSignalBlocker block(node_[i]);
        int selected = nodeIndex_[i];
        const QStringList items = TrendNodeItems(selected);
        nodeIndex_[i] = selected;
        node_[i]->clear();
        node_[i]->addItems(items);
        node_[i]->setEnabled(true);
        if (selected >= 0 && selected < node_[i]->count()) node_[i]->setCurrentIndex(selected);
        Trend.Setup[i].NodeText = node_[i]->currentText();
    }
}

// Does nothing while trend polling runs. The signal lists are rebuilt only when the firmware index
// differs from the one they were built for, or when they are still empty. A failed build disables
// Start, Stop, Print, Clear and the signal lists, then returns before the recorder state is reset.
void TOscilloscope::FormActivate() {
    if (Link.TrendPolling != 0) return;
    const bool playbackOnly = Trend.TrendPlaybackOnly();
    actions_[QStringLiteral("DigitalOperator1")]->setEnabled(false);
    sampleBox_->setEnabled(!playbackOnly);
    // The custom rate action is usable only when sample box index 5 is selected and recording is
    // possible.
    actions_[QStringLiteral("CustRate")]->setEnabled(!playbackOnly && sampleBox_->currentIndex() == 5);
    actions_[QStringLiteral("Trigger1")]->setEnabled(!playbackOnly);
    // In playback-only mode the divisor keeps its earlier value.
    if (!playbackOnly) Trend.TrendFrequencyDivisor = 100;
    Channels.SignalMaxFrequency = 60.0F;
    Channels.SignalMaxVoltage = 460.0F;
    if (Project.FirmwareIndex != Trend.TrendListFirmwareIndex || signal_[0]->count() == 0) {
        // Stored before the build is tried; a list that is still empty makes the next activation
        // try again anyway.
        Trend.TrendListFirmwareIndex = static_cast<uint16_t>(Project.FirmwareIndex);
        for (int i = 0; i < 6; ++i) {
            rangeLbl_[i]->setText(QStringLiteral("-"));
            valueLbl_[i]->setText(QStringLiteral("-"));
            show_[i]->setChecked(false);
        }
        if (!BuildTrendSignalList('U', QStringLiteral("01"))) {
            for (const char* name : {"Start1", "Stop1", "Print1", "Clear1"})
                actions_[QLatin1String(name)]->setEnabled(false);
            for (QComboBox* list : signal_)
                list->setEnabled(false);
            return;
        }
        const QStringList names = TrendSignalNames();
        for (int i = 0; i < 6; ++i) {
            // Blocked so SignalChange does not run for every item added. Each channel is reset to
            // item 0, hidden, with its show box disabled.
            QSignalBlocker block(signal_[i]);
            signal_[i]->clear();
            signal_[i]->addItems(names);
            signal_[i]->setCurrentIndex(0);
            Trend.Setup[i].SignalItem = 0;
            Trend.Setup[i].Visible = false;
            show_[i]->setEnabled(false);
        }
    }
    // Nothing runs yet, so Stop is off. Start is also off in playback-only mode; otherwise Clear
    // is on.
    actions_[QStringLiteral("Stop1")]->setEnabled(false);
    if (playbackOnly)
        actions_[QStringLiteral("Start1")]->setEnabled(false);
    else
        actions_[QStringLiteral("Clear1")]->setEnabled(true);
    for (QComboBox* list : signal_)
        list->setEnabled(!playbackOnly);
    actions_[QStringLiteral("Print1")]->setEnabled(true);
    // Every completed activation leaves the recorder off, and RecordingChanged then matches its
    // buttons, Save, Export and the signal lists to that.
    Trend.TrendRecording = 0;
    RecordingChanged();
}

// The recorder is told first, then the demo, the tool mode, the keypad timer and every window
// timer stop. Settings are written only if this showing loaded them, which a window shown during
// trend polling never does. The geometry is saved every time.
void TOscilloscope::FormClose() {
    TrendWindowClosing();
    demoTimer_->stop();
    if (loadWindow_) loadWindow_->hide();
    SetToolMode(ToolMode::Plot);
    timer1_->stop();
    panelRevertBack_->stop();
    elapsedTimer_->stop();
    if (KeypadWindow().stopTimer) KeypadWindow().stopTimer();
    if (settingsLoaded_) WriteTrendSettings(CurrentSettings());
    SaveWindowGeometry(this, QLatin1String(kTrendWindowName));
}

void TOscilloscope::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event); // reject(): FormClose while the window shows
}

// The isVisible test skips FormClose for a window already hidden, as ExitClick leaves it.
void TOscilloscope::reject() {
    // Escape and the close box end the showing through closeEvent.
    if (isVisible()) FormClose();
    QDialog::reject();
}

// Closes only when ExitRecorderCommand agrees. Hiding first and then calling the base reject
// directly means the teardown in FormClose runs once.
void TOscilloscope::ExitClick() {
    if (!ExitRecorderCommand()) return;
    hide();
    FormClose();
    QDialog::reject();
}

// The keypad request is always recorded; the keypad itself shows at once only when no trend
// polling runs.
void TOscilloscope::KeypadClick() {
    Trend.TrendKeypadRequest = 1;
    if (Link.TrendPolling == 0) ShowKeypad();
}

// The clock and the node lists pause until the deferred scan has run. Afterwards the lists come
// back on even if the scan found nothing, and then they keep their old items.
void TOscilloscope::ScanNetwClick() {
    timer1_->stop();
    for (QComboBox* list : node_)
        list->setEnabled(false);
    // The scan waits until a channel read or a keypad tick in progress has ended.
    RunWhenLineFree([this] {
        if (Hooks().scanNetwork) Hooks().scanNetwork();
        if (Link.NetworkScanned != 0) FillNodeLists();
        for (QComboBox* list : node_)
            list->setEnabled(true);
        timer1_->start();
    });
}

void TOscilloscope::Timer1Timer() {
    // The C locale keeps the clock text independent of the system's language settings, e.g.
    // "02:05:09 pm" with am/pm checked, "14:05:09" without.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale c = QLocale::c();
    timeDisplay_->setText(c.toString(now.time(), ampm_->isChecked() ? QStringLiteral("hh:mm:ss ap")
                                                                    : QStringLiteral("HH:mm:ss")));
    dateDisplay_->setText(c.toString(now.date(), QStringLiteral("MM/dd/yyyy")));
    // Auto playback advances one step per clock tick. The timer restarts only if the window is
    // still visible after the step.
    if (Trend.AutoPlayback != 0) {
        // The timer pauses while a tick shows its warning, so no second tick stacks another box.
        timer1_->stop();
        AutoPlaybackTick();
        if (isVisible()) timer1_->start();
    }
    // Recomputed on every tick, so a change of playback speed takes effect from the next tick.
    timer1_->setInterval(PlaybackTimerInterval());

    // The armed trigger blinks its LED and the outline of its channel's colour (every colour for
    // "Auto"); recording blinks the record LED. One state per tick.
    blink_ = !blink_;
    const bool armed = Trend.TriggerArmed != 0;
    SetLed(trgLed_, armed && blink_, "color: black; background: yellow;");
    // outlineOff_ remembers each swatch's outline, so only a change repaints. Example: with
    // channel 2 armed and blink_ false, channel 2 turns off and is repainted without its outline,
    // while channels already at false are skipped. TriggerChannel 0 blinks all six.
    for (int k = 1; k <= 6; ++k) {
        const bool blinking = armed && (Trend.TriggerChannel == 0 || Trend.TriggerChannel == k);
        const bool off = blinking && !blink_;
        if (off == outlineOff_[k - 1]) continue;
        outlineOff_[k - 1] = off;
        PaintSwatch(swatch_[k - 1], swatchColor_[k - 1], !off);
    }
    SetLed(recordLed_, Trend.TrendRecording != 0 && blink_, "color: white; background: red;");
}

// The "lit" property caches the LED's state, so the style sheet is set only on a change. The
// property is invalid before the first call, so that call always sets the style, even for an unlit
// LED.
void TOscilloscope::SetLed(QLabel* led, bool lit, const char* litStyle) {
    if (led->property("lit").toBool() == lit && led->property("lit").isValid()) return;
    led->setProperty("lit", lit);
    led->setStyleSheet(lit ? QLatin1String(litStyle) : QString());
}

// value() gives a null pointer for a name with no action, and such names are skipped.
void TOscilloscope::SetActionsEnabled(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (QAction* a = actions_.value(QLatin1String(name))) a->setEnabled(on);
}

// Running state: Stop is the only one of these recorder actions left usable, and the signal lists
// and the scaling page are frozen.
void TOscilloscope::Disable_control() {
    SetActionsEnabled({"Playback1", "Start1", "Recording1"}, false);
    actions_[QStringLiteral("Stop1")]->setEnabled(true);
    for (QComboBox* list : signal_)
        list->setEnabled(false);
    scalingPage_->setEnabled(false);
}

// Idle counterpart of Disable_control. The signal lists and Recording stay off while a recording
// is on.
void TOscilloscope::Enable_control() {
    const bool playbackOnly = Trend.TrendPlaybackOnly();
    actions_[QStringLiteral("Playback1")]->setEnabled(true);
    actions_[QStringLiteral("Stop1")]->setEnabled(false);
    // The signals of a running recording are those of its file's header: they stay.
    for (QComboBox* list : signal_)
        list->setEnabled(!playbackOnly && Trend.TrendRecording == 0);
    SetActionsEnabled({"Trigger1", "Start1"}, !playbackOnly);
    actions_[QStringLiteral("Recording1")]->setEnabled(!playbackOnly && Trend.TrendRecording == 0);
    scalingPage_->setEnabled(true);
}

// Everything a running loop must not disturb is disabled on top of Disable_control; IdleControls
// undoes it.
void TOscilloscope::RunningControls() {
    Disable_control();
    SetActionsEnabled({"CustRate", "FastReverse1", "Reverse1", "Forward1", "FastForward1", "HomeStartPoint1",
                       "AutomaticPlayback1", "ZoomModeOn1", "CursorModeOn1", "ScrollModeOn1", "NormalModeOn1",
                       "Print1", "Clear1", "Recording_off1", "SaveRecord1", "Export1", "CopytoClipboard1",
                       "Trigger1"},
                      false);
    sampleBox_->setEnabled(false);
    playbackBar_->setEnabled(false);
    speedbar_->setEnabled(false);
    realVal_->setEnabled(false);
    chart_->SetHintsShown(false);
    actions_[QStringLiteral("DigitalOperator1")]->setEnabled(true); // the keypad takes turns with the loop
}

// Enable_control runs first. AutoPlaybackChanged and RecordingChanged run last, so their rules win
// over the settings made here.
void TOscilloscope::IdleControls() {
    const bool playbackOnly = Trend.TrendPlaybackOnly();
    Enable_control();
    SetActionsEnabled({"Print1", "ZoomModeOn1", "CursorModeOn1", "ScrollModeOn1", "NormalModeOn1"}, true);
    SetActionsEnabled({"DigitalOperator1"}, false);
    actions_[QStringLiteral("Clear1")]->setEnabled(!playbackOnly);
    sampleBox_->setEnabled(!playbackOnly);
    actions_[QStringLiteral("CustRate")]->setEnabled(!playbackOnly && sampleBox_->currentIndex() == 5);
    realVal_->setEnabled(true);
    speedbar_->setEnabled(true);
    chart_->SetHintsShown(true);
    AutoPlaybackChanged(); // the playback bar and the step buttons
    RecordingChanged();    // the recorder's own buttons
}

void TOscilloscope::RecordingChanged() {
    if (inAcquisition_) return; // the loop's end puts them back
    // Recording1 and Recording_off1 are opposites, except that Recording1 also stays off in
    // playback-only mode.
    const bool on = Trend.TrendRecording != 0;
    const bool playbackOnly = Trend.TrendPlaybackOnly();
    actions_[QStringLiteral("Recording1")]->setEnabled(!on && !playbackOnly);
    actions_[QStringLiteral("Recording_off1")]->setEnabled(on);
    // While the recorder is on, its file stays open and its header names the signals: Save (which
    // closes the file) and the signal lists wait for "Recorder Off".
    SetActionsEnabled({"Export1", "CopytoClipboard1"}, !on);
    actions_[QStringLiteral("SaveRecord1")]->setEnabled(!on && !playbackOnly);
    for (QComboBox* list : signal_)
        list->setEnabled(!on && !playbackOnly);
}

// During auto playback the manual step buttons, the playback bar and the automatic action itself
// are disabled, and only the speed bar works; when auto playback is off it is the other way round.
// Home stays usable in both cases.
void TOscilloscope::AutoPlaybackChanged() {
    const bool on = Trend.AutoPlayback != 0;
    timer1_->setInterval(PlaybackTimerInterval());
    QAction* automatic = actions_[QStringLiteral("AutomaticPlayback1")];
    automatic->setCheckable(true);
    automatic->setChecked(on);
    automatic->setEnabled(!on);
    SetActionsEnabled({"FastReverse1", "Reverse1", "Forward1", "FastForward1"}, !on);
    actions_[QStringLiteral("HomeStartPoint1")]->setEnabled(true);
    playbackBar_->setEnabled(!on);
    speedbar_->setEnabled(on);
    // A channel's value label and show box work only while not auto-playing and only when its
    // signal item is above 0.
    for (int i = 0; i < 6; ++i) {
        const bool has = Trend.Setup[i].SignalItem > 0;
        valueLbl_[i]->setEnabled(!on && has);
        show_[i]->setEnabled(!on && has);
    }
}

void TOscilloscope::SyncSetupFromControls() {
    for (int i = 0; i < 6; ++i) {
        // currentIndex is -1 on an empty list; the max turns that into 0.
        Trend.Setup[i].SignalItem = std::max(0, signal_[i]->currentIndex());
        Trend.Setup[i].NodeText = node_[i]->currentText();
        Trend.Setup[i].ScaleActive = cb_[i]->isChecked();
        Trend.Setup[i].UnitText = unit_[i]->text();
        Trend.Setup[i].Visible = show_[i]->isChecked();
    }
    Trend.RealValues = realVal_->isChecked();
    Trend.TriggerLevelText = triggerLevel_->text();
}

// Clicks on a swatch or the cursor colour are consumed. For the min/max boxes and the trigger
// level, leaving focus commits the text but lets the event through, while Return or Enter commits
// and is consumed. Any printable character other than a digit, '-' or '.' is swallowed; keys with
// empty or unprintable text, such as Backspace or the arrows, pass. Example: 'a' is dropped, '7'
// reaches the box.
bool TOscilloscope::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int k = 1; k <= 6; ++k)
            if (watched == swatch_[k - 1]) {
                SwatchClicked(k);
                return true;
            }
        if (watched == cursorColor_) {
            CursorColorClicked();
            return true;
        }
    }
    for (int k = 1; k <= 6; ++k) {
        for (const bool isMax : {false, true}) {
            QLineEdit* box = isMax ? maxl_[k - 1] : minl_[k - 1];
            if (watched != box) continue;
            if (event->type() == QEvent::FocusOut) RangeExit(k, isMax);
            if (event->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    RangeExit(k, isMax);
                    return true;
                }
                const QString t = key->text();
                if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != QLatin1Char('-') &&
                    t.at(0) != QLatin1Char('.'))
                    return true;
            }
        }
    }
    if (watched == triggerLevel_) {
        auto leave = [this] {
            QSignalBlocker block(triggerLevel_);
            // The typed text is replaced by what TriggerLevelEntered returns, with the box's
            // signals blocked during the replacement.
            triggerLevel_->setText(TriggerLevelEntered(triggerLevel_->text()));
        };
        if (event->type() == QEvent::FocusOut) leave();
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                leave();
                return true;
            }
            const QString t = key->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != QLatin1Char('-') &&
                t.at(0) != QLatin1Char('.'))
                return true;
        }
    }
    // Every other event and object goes on to the dialog's default filter.
    return QDialog::eventFilter(watched, event);
}

// --- Settings ---------------------------------------------------------------------------------

void TOscilloscope::ApplySettings(const TrendDisplaySettings& s) {
    // Controls are set one by one. Where a handler is guarded by settingsLoaded_ or blocked, the
    // matching update is called directly here instead.
    legend_->setChecked(s.Legend);
    chart_->SetLegendVisible(s.Legend);
    ampm_->setChecked(s.AmPm);
    UpdateXAxisFormat();
    gridSelect_->setCurrentIndex(s.Grid);
    GridSelectChange();
    for (int k = 1; k <= 6; ++k) {
        // Stored colours go through FromWindowsColor to both the channel and its swatch.
        const QColor color = FromWindowsColor(s.Colors[k - 1]);
        SetChannelColor(k, color);
        SetSwatchColor(k, color);
    }
    // Not blocked: its handler returns while settingsLoaded_ is false, and FormShow calls
    // SetYAxisByRanging afterwards.
    yRanging_->setCurrentIndex(s.YScale);
    {
        QSignalBlocker b1(timeBase_), b2(pknob_);
        timeBase_->setCurrentIndex(s.TimeBase);
        pknob_->setValue(s.TimeBaseKnob);
    }
    // These three are not guarded, so a changed state runs ApplyAutoScale and schedules a replot.
    autoScale_->setChecked(s.AutoY);
    maxAdjust_->setChecked(s.MaxY);
    minAdjust_->setChecked(s.MinY);
    // realVal_ is connected on clicked, which setChecked does not emit, so the flag and the axis
    // title are set directly.
    realVal_->setChecked(s.RealVal);
    Trend.RealValues = s.RealVal;
    chart_->SetValueTitle(QLatin1String(s.RealVal ? msg::kOscAxisReal : msg::kOscAxisPercent));
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        // setCurrentIndex signals only on a change, so ApplyLineWidth is called anyway to apply an
        // unchanged index too.
        width_[i]->setCurrentIndex(s.LineWidthItem[i]);
        ApplyLineWidth(k);
        minl_[i]->setText(s.MinText[i]);
        maxl_[i]->setText(s.MaxText[i]);
        // Each range is kept both as typed text and as the number RangeNumber makes of it.
        Trend.CustomScaleMin[i] = RangeNumber(s.MinText[i]);
        Trend.CustomScaleMax[i] = RangeNumber(s.MaxText[i]);
        Trend.Setup[i].MinText = s.MinText[i];
        Trend.Setup[i].MaxText = s.MaxText[i];
        cb_[i]->setChecked(s.ScaleActive[i]);
        unit_[i]->setText(s.Unit[i]);
    }
}

// Reads the controls back into a TrendDisplaySettings, which FormClose writes when settings were
// loaded.
TrendDisplaySettings TOscilloscope::CurrentSettings() const {
    TrendDisplaySettings s;
    s.Legend = legend_->isChecked();
    s.AmPm = ampm_->isChecked();
    s.Grid = gridSelect_->currentIndex();
    s.YScale = yRanging_->currentIndex();
    s.TimeBase = timeBase_->currentIndex();
    s.TimeBaseKnob = pknob_->value();
    s.AutoY = autoScale_->isChecked();
    s.MaxY = maxAdjust_->isChecked();
    s.MinY = minAdjust_->isChecked();
    s.RealVal = realVal_->isChecked();
    for (int i = 0; i < 6; ++i) {
        s.LineWidthItem[i] = width_[i]->currentIndex();
        s.MinText[i] = minl_[i]->text();
        s.MaxText[i] = maxl_[i]->text();
        s.ScaleActive[i] = cb_[i]->isChecked();
        s.Unit[i] = unit_[i]->text();
    }
    return s;
}

} // namespace voradi
