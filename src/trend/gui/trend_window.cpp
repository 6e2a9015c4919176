// The trend recorder window: creation, what the recorder's logic tells it (chart and controls),
// the colours, the display controls, the tool modes with the cursor readout and the demonstration.
#include "trend/gui/trend_window.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/window_geometry.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/line_sharing.h"
#include "trend/gui/trend_chart.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_messages.h"
#include "trend/trend_playback.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"
#include "trend/trend_window_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace voradi {
namespace {

// Implements the trend window's side of the recorder. The constructor builds the pages and the
// chart and registers the window as the trend view. The recorder's logic then drives it through
// the view calls: clear, add a time column, plot a point, show a playback, report the start and
// end of acquisition. Channels are numbered 1 to 6 in every call and sit at index 0 to 5 in the
// per-channel arrays, the chart wrapper and Trend.Setup. Label texts from live points are buffered
// and written at most once per replot interval, so FlushLabels at the end of acquisition makes the
// last values show. GridPen maps a grid list item to a pen style, and the colour, display,
// tool-mode and demonstration handlers write Trend state and forward it to the chart wrapper.
Qt::PenStyle GridPen(int item) {
    switch (item) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    // Item 0, and any index not listed here such as -1 from an empty list, draws solid lines.
    default:
        return Qt::SolidLine;
    }
}

} // namespace

// Shows the colour as the label's background, with a black border when outlined and a white one
// otherwise.
void TOscilloscope::PaintSwatch(QLabel* label, const QColor& color, bool outlined) {
    label->setStyleSheet(
        QStringLiteral("background-color: %1; border: 2px solid %2;")
            .arg(color.name(), outlined ? QStringLiteral("black") : QStringLiteral("white")));
    // The outline state is kept on the widget itself as the "outlined" property.
    label->setProperty("outlined", outlined);
}

// The fatal handler goes in before anything is built, and BuildLayout must run before the defaults
// below, which dereference the controls it creates.
TOscilloscope::TOscilloscope(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Oscilloscope"));
    InstallFatalExceptionHandler(QStringLiteral(" Program Aborted!"));
    BuildLayout();
    SetupChart();

    // Creation state.
    triggerChannel_->setCurrentIndex(0);
    pages_->setCurrentIndex(0);
    edge_->setCurrentIndex(0);
    triggerLevel_->setText(QStringLiteral("0.00"));
    sampleBox_->setCurrentIndex(0);
    timeSelect_->setCurrentIndex(0);
    // The starting span pairs time base item 1 with the knob at 50.
    timeBase_->setCurrentIndex(1);
    pknob_->setValue(50);
    setWindowTitle(QLatin1String(msg::kTrendCaption));
    speedbar_->setToolTip(QStringLiteral("Playback Speed"));
    Trend.TrendDemoRunning = 0;
    // The custom-rate dialog starts from the rate kept in Link.
    Trend.SampleDialogValue = Link.TrendCustomSampleRate;
    // The colour dialog gets this window as its TrendColorTarget, through which it reads and sets
    // swatch and channel colours.
    colorDialog_ = new TSIGCOLOR(*this, this);
    // Tall enough for a chart of more than half the window; on a 1024 x 768 screen it still leaves
    // room for the frame and a task bar.
    resize(900, 660);
    ScaleFormToScreen(this, 96);
    // designSize_ is taken after ScaleFormToScreen, so setVisible compares against the scaled
    // size.
    designSize_ = size();
    // Registered as the trend view last, once every control exists, so no call from the recorder's
    // logic meets a half-built window.
    SetTrendView(this);
}

void TOscilloscope::setVisible(bool visible) {
    // A size set by the program before the first showing is kept.
    if (visible && !isVisible() && !placed_) {
        // placed_ is set even when the restore is skipped, so only the first showing ever places
        // the window.
        placed_ = true;
        if (size() == designSize_) TakeFirstPlace();
    }
    QDialog::setVisible(visible);
}

void TOscilloscope::TakeFirstPlace() {
    // Where the window was last closed, else most of its screen (the chart gains what a large
    // screen offers).
    RestoreWindowGeometry(this, QLatin1String(kTrendWindowName), designSize_);
}

TOscilloscope::~TOscilloscope() {
    // Unregisters only if the view still points here, so a newer window that registered itself
    // stays in place.
    if (&View() == this) SetTrendView(nullptr);
}

// --- Chart (TrendView) ------------------------------------------------------------------------

QCustomPlot* TOscilloscope::Chart() const {
    return chart_->Plot();
}

void TOscilloscope::BeginUpdate() {
    chart_->BeginUpdate();
}

void TOscilloscope::EndUpdate() {
    chart_->EndUpdate();
}

void TOscilloscope::ScheduleReplot() {
    chart_->ScheduleReplot();
}

void TOscilloscope::ClearChart() {
    chart_->Clear();
    for (int i = 0; i < 6; ++i) {
        pendingValue_[i] = QString();
        pendingRange_[i] = QString();
        // Invalidated clocks make the first PlotLive after a clear write its labels at once.
        labelClock_[i].invalidate();
    }
    // Column count and newest time restart at zero, so AddTimeColumn numbers from 0 again.
    columns_ = 0;
    currentTime_ = 0;
    ScheduleReplot();
}

// Returns the new column's index and then counts it: the first call after ClearChart returns 0.
int TOscilloscope::AddTimeColumn(double time) {
    currentTime_ = time;
    // A live strip moves on with the clock once the newest column passes the window's end.
    if (Trend.PlaybackLoaded == 0 && time > Trend.AxisMax && Trend.AxisMax > 0) {
        Trend.AxisMin = time - Trend.TrendTimeSpan;
        Trend.AxisMax = time;
        chart_->SetTimeRange(Trend.AxisMin, Trend.AxisMax);
    }
    return columns_++;
}

void TOscilloscope::PlotLive(int channel, double min, double max, double value) {
    // Channel numbers outside 1 to 6 are ignored, with no point drawn and no value stored.
    if (channel < 1 || channel > 6) return;
    const int i = channel - 1;
    const bool real = realVal_->isChecked();
    // In the percent view, a channel with its own scale is plotted against the custom minimum and
    // maximum instead of the given ones, and the value axis is reset to the ranging choice on
    // every such point.
    if (!real && Trend.Setup[i].ScaleActive) {
        min = Trend.CustomScaleMin[i];
        max = Trend.CustomScaleMax[i];
        chart_->SetValueRange(yRanging_->currentIndex() == 1 ? -120 : 0, 120);
    }
    // The range kept here is what OSC1CursorChange later passes to ReadoutText for this channel.
    plotRange_[i] = {min, max};
    chart_->AddPoint(i, currentTime_, ChartValue(channel, min, max, value, real));
    if (const MonitorSignal* entry = ChannelEntry(channel)) {
        // The labels change at most every replot interval: painting them for every value would
        // cost more than the chart.
        pendingValue_[i] = ValueLabelText(channel, *entry, value);
        pendingRange_[i] = RangeLabelText(channel, *entry, max, real);
        // An invalid clock (after construction or ClearChart) flushes at once; otherwise the texts
        // wait until kReplotMs has passed since the last flush, and newer pending texts overwrite
        // older ones meanwhile.
        if (!labelClock_[i].isValid() || labelClock_[i].elapsed() >= TrendChart::kReplotMs) FlushLabels(i);
    }
    // The raw value is kept even when the channel has no signal entry.
    Trend.ChannelLastValue[i] = value;
}

void TOscilloscope::FlushLabels(int i) {
    // A null string marks no pending text; an empty but non-null text is still written.
    if (pendingValue_[i].isNull() && pendingRange_[i].isNull()) return;
    // Comparing first skips setText for an unchanged text, so an unchanged label is not repainted.
    if (!pendingValue_[i].isNull() && valueLbl_[i]->text() != pendingValue_[i])
        valueLbl_[i]->setText(pendingValue_[i]);
    if (!pendingRange_[i].isNull() && rangeLbl_[i]->text() != pendingRange_[i])
        rangeLbl_[i]->setText(pendingRange_[i]);
    pendingValue_[i] = QString();
    pendingRange_[i] = QString();
    // The clock restarts only when something was pending.
    labelClock_[i].start();
}

void TOscilloscope::SetTimeAxis(double min, double max) {
    chart_->SetTimeRange(min, max);
}

void TOscilloscope::ShowPlayback(const TrendPlotData& data) {
    // The time keys are copied once and shared by every channel's series.
    const QVector<double> keys(data.x.begin(), data.x.end());
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        // A channel that was not plotted, or whose value count differs from the key count, is
        // emptied rather than drawn with mismatched points.
        if (!data.plotted[i] || data.y[i].size() != data.x.size()) {
            chart_->ClearSeries(i);
            continue;
        }
        chart_->SetSeries(i, keys, QVector<double>(data.y[i].begin(), data.y[i].end()));
        PlotRange range;
        if (const MonitorSignal* entry = ChannelEntry(k)) {
            // plotRange_ changes only when StoredRange finds a range for the signal; otherwise the
            // last live range stays.
            if (StoredRange(*entry, range)) plotRange_[i] = range;
            rangeLbl_[i]->setText(RangeLabelText(k, *entry, data.rangeMax[i], realVal_->isChecked()));
            chart_->SetChannelName(i, entry->Name);
        }
    }
    columns_ = static_cast<int>(data.x.size());
    // The playback bar spans 1 to the file's line count, and stays 1 to 1 when the count is 0 or
    // negative.
    playbackBar_->setRange(1, std::max(1, Trend.TrendDataLineCount));
    ScheduleReplot();
}

// --- Controls (TrendView) ---------------------------------------------------------------------

void TOscilloscope::AcquisitionStarted() {
    for (int k = 1; k <= 6; ++k) {
        const MonitorSignal* entry = ChannelEntry(k);
        // A channel is drawn only when it has a signal entry and its Show box is ticked; names are
        // set only for channels with an entry.
        chart_->SetChannelVisible(k - 1, entry != nullptr && show_[k - 1]->isChecked());
        if (entry) chart_->SetChannelName(k - 1, entry->Name);
    }
    RunningControls();
}

void TOscilloscope::AcquisitionEnded(TrendEnd why) {
    for (int i = 0; i < 6; ++i)
        FlushLabels(i);     // the last values stay readable
    inAcquisition_ = false; // the loop is over
    if (why == TrendEnd::Refused) return;
    IdleControls();
    ScheduleReplot();
}

void TOscilloscope::ShowSampleCount(int count) {
    posReadout_->setText(QString::number(count));
}

void TOscilloscope::SetupChanged() {
    // A loaded file may have switched the project's model: the lists follow the signal list.
    const QStringList names = TrendSignalNames();
    // Lists are rebuilt only when the first list's items differ from the signal names; all six are
    // always filled together, so the first stands for them all.
    bool same = signal_[0]->count() == names.size();
    for (int n = 0; same && n < names.size(); ++n)
        same = signal_[0]->itemText(n) == names[n];
    if (!same)
        for (QComboBox* list : signal_) {
            // Blocked signals keep the clearing and refilling from reaching the lists' change
            // handlers.
            QSignalBlocker block(list);
            list->clear();
            list->addItems(names);
        }
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        const TrendChannelSetup& s = Trend.Setup[i];
        {
            // The blockers cover every control set here, so copying Trend.Setup into them does not
            // run their handlers and write back into Trend.Setup; they end at the closing brace,
            // before the chart call.
            QSignalBlocker b1(signal_[i]), b2(cb_[i]), b3(minl_[i]), b4(maxl_[i]), b5(unit_[i]), b6(show_[i]);
            // A stored item outside the list leaves the selection as it is.
            if (s.SignalItem >= 0 && s.SignalItem < signal_[i]->count())
                signal_[i]->setCurrentIndex(s.SignalItem);
            cb_[i]->setChecked(s.ScaleActive);
            minl_[i]->setText(s.MinText);
            maxl_[i]->setText(s.MaxText);
            unit_[i]->setText(s.UnitText);
            show_[i]->setChecked(s.Visible);
            // Item 0 stands for no signal, so its Show box and value label are disabled.
            show_[i]->setEnabled(s.SignalItem > 0);
            valueLbl_[i]->setEnabled(s.SignalItem > 0);
        }
        // ChannelHasSignal also gates the chart, so a ticked channel without a signal stays
        // hidden.
        chart_->SetChannelVisible(i, s.Visible && ChannelHasSignal(k));
    }
}

void TOscilloscope::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TOscilloscope::PlaybackBusy(bool busy) {
    // A name absent from actions_ gives a null pointer from value() and is skipped.
    for (const char* name :
         {"Speedbar", "Playback1", "Print1", "Trigger1", "CustRate", "SaveRecord1", "Export1",
          "NormalModeOn1", "CursorModeOn1", "ZoomModeOn1", "ScrollModeOn1", "CopytoClipboard1"})
        if (QAction* a = actions_.value(QLatin1String(name))) a->setEnabled(!busy);
    speedbar_->setEnabled(!busy);
    // Even when not busy, the sample box stays disabled while the recorder is in playback-only
    // state.
    sampleBox_->setEnabled(!busy && !Trend.TrendPlaybackOnly());
    realVal_->setEnabled(!busy);
    if (busy)
        for (QLabel* label : rangeLbl_)
            label->setText(QStringLiteral("-"));
}

void TOscilloscope::ShowKeypad() {
    // Does nothing when no keypad window has set a showBeside function.
    if (KeypadWindow().showBeside) KeypadWindow().showBeside(this);
}

void TOscilloscope::ShowLoadWindow() {
    // The progress dialog is made once and reused for every load.
    if (!loadWindow_) {
        loadWindow_ = new QProgressDialog(QStringLiteral("Please wait loading Trend Recorder file..."),
                                          QStringLiteral("&Abort"), 0, 100, this);
        loadWindow_->setWindowTitle(QStringLiteral("Trend Recorder"));
        // A minimum duration of 0 shows the dialog at once; with auto-close and auto-reset off,
        // reaching 100 leaves it open until CloseLoadWindow hides it.
        loadWindow_->setMinimumDuration(0);
        loadWindow_->setAutoClose(false);
        loadWindow_->setAutoReset(false);
        // Cancelling only sets the abort flag in Trend.
        connect(loadWindow_, &QProgressDialog::canceled, this, [] { Trend.FileReadAborted = 1; });
    }
    loadWindow_->setValue(0);
    loadWindow_->show();
}

void TOscilloscope::LoadProgress(int percent) {
    // Out-of-range percentages are clamped, so 130 shows as 100 and -5 as 0; before ShowLoadWindow
    // nothing happens.
    if (loadWindow_) loadWindow_->setValue(std::clamp(percent, 0, 100));
}

void TOscilloscope::CloseLoadWindow() {
    if (loadWindow_) loadWindow_->hide();
}

int TOscilloscope::ChooseTrendSource() {
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Trend File"));
    auto* last = box.addButton(QStringLiteral("Last recording"), QMessageBox::AcceptRole);
    last->setToolTip(QStringLiteral("Open last recording."));
    auto* disk = box.addButton(QStringLiteral("&Open Trend file from disk"), QMessageBox::AcceptRole);
    disk->setToolTip(QStringLiteral("Open Trend File from Disk"));
    auto* cancel = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    cancel->setToolTip(QStringLiteral("Cancel operation."));
    box.exec();
    // Returns 1 for the last recording, 2 for a file from disk, and 0 for Cancel or any other way
    // of closing the box.
    if (box.clickedButton() == last) return 1;
    if (box.clickedButton() == disk) return 2;
    return 0;
}

// --- Colours ----------------------------------------------------------------------------------

QColor TOscilloscope::SwatchColor(int channel) const {
    // Channels outside 1 to 6 give an invalid QColor.
    return channel >= 1 && channel <= 6 ? swatchColor_[channel - 1] : QColor();
}

void TOscilloscope::SetSwatchColor(int channel, const QColor& color) {
    if (channel < 1 || channel > 6) return;
    swatchColor_[channel - 1] = color;
    // The outline is drawn unless the trigger blink has hidden it for this channel.
    PaintSwatch(swatch_[channel - 1], color, !outlineOff_[channel - 1]);
}

void TOscilloscope::SetChannelColor(int channel, const QColor& color) {
    if (channel < 1 || channel > 6) return;
    chart_->SetChannelColor(channel - 1, color);
}

// k must be 1 to 6 and is not checked. A cancelled choice changes nothing; an accepted one goes to
// the chart, the swatch and the stored colour, in that order.
void TOscilloscope::SwatchClicked(int k) {
    QColor color = swatchColor_[k - 1];
    if (!ChooseTrendColor(color, this)) return;
    SetChannelColor(k, color);
    SetSwatchColor(k, color);
    WriteTrendColor(k, ToWindowsColor(color));
}

void TOscilloscope::CursorColorClicked() {
    QColor color = cursorColorValue_;
    if (!ChooseTrendColor(color, this)) return;
    cursorColorValue_ = color;
    // The cursor swatch always uses the default outline.
    PaintSwatch(cursorColor_, color);
    chart_->SetCursorColor(color);
}

void TOscilloscope::SelectColorsClick() {
    colorDialog_->exec();
}

// --- Display controls -------------------------------------------------------------------------

void TOscilloscope::GridSelectChange() {
    const int item = gridSelect_->currentIndex();
    // Items 0 to 4 draw the grid with the pen from GridPen; any other index, such as 5 or -1,
    // turns the grid off.
    const bool on = item >= 0 && item < 5;
    chart_->SetGrid(on, GridPen(item));
}

void TOscilloscope::ApplyLineWidth(int k) {
    // An empty list's index -1 is read as item 0.
    chart_->SetChannelWidth(k - 1, LineWidthPixels(std::max(0, width_[k - 1]->currentIndex())));
}

void TOscilloscope::ChannelVisibility(int k) {
    Trend.Setup[k - 1].Visible = show_[k - 1]->isChecked();
    chart_->SetChannelVisible(k - 1, show_[k - 1]->isChecked());
    // In cursor mode the readout is refreshed at once, so a hidden channel's value stops showing.
    if (mode_ == ToolMode::Cursor) OSC1CursorChange();
}

void TOscilloscope::SignalChange(int k) {
    const int i = k - 1;
    const int item = signal_[i]->currentIndex();
    // No selection (-1) is stored as item 0, which means no signal.
    Trend.Setup[i].SignalItem = std::max(0, item);
    const bool has = item > 0;
    valueLbl_[i]->setEnabled(has);
    show_[i]->setEnabled(has);
    // Choosing a signal ticks Show; choosing item 0 unticks and disables it.
    show_[i]->setChecked(has);
}

void TOscilloscope::SetYAxisByRanging() {
    // Ranging item 1 gives -120 to 120; any other item gives 0 to 120.
    chart_->SetValueRange(yRanging_->currentIndex() == 1 ? -120 : 0, 120);
}

void TOscilloscope::ApplyAutoScale() {
    if (autoScale_->isChecked()) chart_->FitValues(minAdjust_->isChecked(), maxAdjust_->isChecked());
}

void TOscilloscope::RangeExit(int k, bool isMax) {
    QLineEdit* box = isMax ? maxl_[k - 1] : minl_[k - 1];
    QString text;
    // The box is rewritten only when CustomRangeEntered returns true, with its signals blocked so
    // the new text does not set off the box's own handlers.
    if (CustomRangeEntered(k, isMax, box->text(), text)) {
        QSignalBlocker block(box);
        box->setText(text);
    }
}

void TOscilloscope::TIMEBASEChange() {
    const int item = timeBase_->currentIndex();
    const int knob = pknob_->value();
    // Example: a span of 0.25 days gives 21600 s.
    Trend.TrendTimeSpan = TimeBaseSpanDays(item, knob) * 86400.0;
    timebaseLabel_->setText(TimeBaseLabel(item, knob));
    // Before the settings are loaded, only the span and its label change; the axis stays.
    if (!settingsLoaded_) return;
    // A playback keeps its window start and only the width changes; a live view restarts at the
    // current time.
    const double min = Trend.PlaybackLoaded != 0 ? Trend.ChartWindowMin : TrendNow();
    Trend.ChartWindowMin = Trend.AxisMin = min;
    Trend.ChartWindowMax = Trend.AxisMax = min + Trend.TrendTimeSpan;
    SetTimeAxis(Trend.AxisMin, Trend.AxisMax);
}

void TOscilloscope::REALVALClick() {
    // The setting is stored before the question; the chart is cleared and retitled only on Yes.
    Trend.RealValues = realVal_->isChecked();
    if (!settingsLoaded_) return;
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kOscRealValueSwitch), Buttons::YesNo) !=
        Answer::Yes)
        return;
    BeginUpdate();
    ClearChart();
    EndUpdate();
    chart_->SetValueTitle(QLatin1String(realVal_->isChecked() ? msg::kOscAxisReal : msg::kOscAxisPercent));
    if (!realVal_->isChecked()) SetYAxisByRanging();
    ScheduleReplot();
}

// --- Tool modes and the cursor readout --------------------------------------------------------

void TOscilloscope::SetToolMode(ToolMode mode) {
    mode_ = mode;
    const char* hint = msg::kOscHintNormal;
    // Only plot mode hides the cursor; cursor mode keeps a cursor that is already shown and leaves
    // placing one to SetCursorAt.
    switch (mode) {
    case ToolMode::Plot:
        cursorShown_ = false;
        chart_->HideCursor();
        chart_->SetInteraction(TrendChart::Interaction::None);
        break;
    case ToolMode::Cursor:
        hint = msg::kOscHintCursor;
        chart_->SetInteraction(TrendChart::Interaction::None);
        break;
    case ToolMode::Zoom:
        hint = msg::kOscHintZoom;
        chart_->SetInteraction(TrendChart::Interaction::ZoomBox);
        break;
    case ToolMode::Scroll:
        hint = msg::kOscHintScroll;
        chart_->SetInteraction(TrendChart::Interaction::DragTime);
        break;
    }
    chart_->SetHint(QLatin1String(hint));
}

double TOscilloscope::ChartValueAt(int k, double x, bool& found) const {
    double value = 0;
    // found is false when the chart has no value at x for this channel, and the value is then 0.
    found = chart_->ValueAt(k - 1, x, value);
    return value;
}

void TOscilloscope::SetCursorAt(double x) {
    cursorX_ = x;
    cursorShown_ = true;
    chart_->ShowCursor(x);
    OSC1CursorChange();
}

void TOscilloscope::OSC1CursorChange() {
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        const MonitorSignal* entry = ChannelEntry(k);
        bool found = false;
        // With the cursor hidden no lookup is made, found stays false, and every channel reads as
        // not visible.
        const double chartValue = cursorShown_ ? ChartValueAt(k, cursorX_, found) : 0;
        // A channel reads as visible only when it is ticked, has a signal chosen (item above 0)
        // and has a value at the cursor.
        const bool visible = show_[i]->isChecked() && signal_[i]->currentIndex() > 0 && found;
        valueLbl_[i]->setText(
            ReadoutText(k, entry, visible, chartValue, plotRange_[i], realVal_->isChecked()));
    }
}

// --- Demonstration ----------------------------------------------------------------------------

bool TOscilloscope::DemoRunning() const {
    return demoTimer_->isActive();
}

void TOscilloscope::DemoModeClick() {
    // The demo runs only offline and with no playback loaded.
    if (Link.IsOnline != 0 || Trend.PlaybackLoaded != 0) return;
    actions_[QStringLiteral("DemoMode")]->setEnabled(false);
    Trend.TrendDemoRunning = 1;
    Trend.TrendDemoValue = 0;
    Trend.TrendDemoFalling = 0;
    // Channel 1's list moves to item 2 when it has more than two items; the stored signal position
    // is the index plus one, so item 2 gives 3.
    if (signal_[0]->count() > 2) signal_[0]->setCurrentIndex(2);
    Trend.ChannelSignalPos[0] = std::max(0, signal_[0]->currentIndex()) + 1;
    // A fresh demo clears the chart and opens a window starting now; clicking while it runs only
    // adds a column and restarts the timer.
    if (!demoTimer_->isActive()) {
        BeginUpdate();
        ClearChart();
        EndUpdate();
        const double now = TrendNow();
        Trend.ChartWindowMin = Trend.AxisMin = now;
        Trend.ChartWindowMax = Trend.AxisMax = now + Trend.TrendTimeSpan;
        SetToolMode(ToolMode::Plot);
        SetTimeAxis(Trend.AxisMin, Trend.AxisMax);
        actions_[QStringLiteral("Stop1")]->setEnabled(true);
        // Only channel 1 is drawn during the demo.
        for (int k = 1; k <= 6; ++k)
            chart_->SetChannelVisible(k - 1, k == 1);
        chart_->SetChannelName(0, QLatin1String(msg::kOscDemoTitle));
        Trend.CustomScaleMax[0] = 100;
        show_[0]->setChecked(true);
        cb_[0]->setChecked(false);
    }
    Trend.ChartColumn = AddTimeColumn(TrendNow());
    demoTimer_->start();
}

void TOscilloscope::DemoTimerTimer() {
    // Each tick marks the link as polling, adds a column at the current time, steps the wave and
    // plots it as channel 1 on a 0 to 60 range.
    Link.TrendPolling = 1;
    BeginUpdate();
    Trend.ChartColumn = AddTimeColumn(TrendNow());
    DemoWaveStep(Trend.TrendDemoValue, Trend.TrendDemoFalling);
    PlotLive(1, 0, 60, Trend.TrendDemoValue);
    // Reaching kMaxChartColumns clears the chart, and AddTimeColumn then restarts at column 0.
    if (columns_ >= kMaxChartColumns) ClearChart();
    EndUpdate();
}

void TOscilloscope::StopBClick() {
    if (demoTimer_->isActive()) {
        demoTimer_->stop();
        // The demo command becomes usable again only while offline.
        actions_[QStringLiteral("DemoMode")]->setEnabled(Link.IsOnline == 0);
    }
    StopTrendingCommand();
    // A running loop ends after its current read and puts the controls back itself; until then
    // nothing may start a second loop inside the first.
    if (!inAcquisition_) IdleControls();
}

} // namespace voradi
