// The trend recorder window's layout: the six pages (the page control as tall as its page), the chart
// and the bottom panel with the playback, time-base and clock controls, and the window's timers.
#include "trend/gui/trend_window.h"

#include "model/state.h"
#include "overview/gui/report_preview.h"
#include "trend/gui/trend_chart.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_playback.h"
#include "trend/trend_recorder.h"
#include "trend/trend_state.h"
#include "trend/trend_window_messages.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace voradi {
namespace {

// The stored LineWidthItem is an index into this list, so the order matters; BuildDisplayPage
// starts each channel at index 1.
const char* const kLineWidthItems[] = {"Single (1X)", "Double (2X)", "Triple (3X)", "Quadruple (4X)"};
// The stored Grid setting is an index into this list, so the order matters.
const char* const kGridItems[] = {"Solid", "Dash", "Dots", "Dot Dash Dot", "Dash Dot Dot", "None"};

// A box for numbers of at most `characters` characters: as wide as they need, no wider.
void FitToCharacters(QLineEdit* edit, int characters) {
    // Measures one more zero than the limit and adds 12 pixels. For example, 8 characters measure
    // nine zeros.
    const int digits = edit->fontMetrics().horizontalAdvance(QString(characters + 1, QLatin1Char('0')));
    edit->setMaximumWidth(digits + 12);
}

// A page of labelled fields: each label beside its field, the fields at their own width, the
// spare room right of them and below them.
QWidget* FormPage(QFormLayout*& form) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(6, 3, 6, 3);
    // The form is handed back through the reference, so the caller adds the rows; the stretch
    // added after it takes any spare width.
    form = new QFormLayout;
    form->setVerticalSpacing(2);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    row->addLayout(form);
    row->addStretch(1);
    return page;
}

// A page control as tall as the page it shows: a short page leaves its room to the chart.
class FittingPages final : public QTabWidget {
public:
    FittingPages() {
        // With a fixed vertical policy the layout gives the control exactly its hint height. Each
        // page change calls updateGeometry so the layout asks for the hint again and the chart
        // gets any freed room.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(this, &QTabWidget::currentChanged, this, [this] { updateGeometry(); });
    }
    QSize sizeHint() const override { return ForCurrentPage(QTabWidget::sizeHint(), &QWidget::sizeHint); }
    QSize minimumSizeHint() const override {
        return ForCurrentPage(QTabWidget::minimumSizeHint(), &QWidget::minimumSizeHint);
    }
    // Turned off so the layout takes the height from sizeHint alone and not from a width-based
    // height.
    bool hasHeightForWidth() const override { return false; }

private:
    // The page control's own hint is made for its tallest page.
    QSize ForCurrentPage(QSize hint, QSize (QWidget::*pageHint)() const) const {
        // With no page shown, the base hint is used unchanged. Otherwise the gap between the
        // tallest page and the shown page is taken off. Example: base height 300, tallest page
        // 200, shown page 120 gives 300 - (200 - 120) = 220.
        const QWidget* shown = currentWidget();
        if (!shown) return hint;
        int tallest = 0;
        for (int i = 0; i < count(); ++i)
            tallest = std::max(tallest, (widget(i)->*pageHint)().height());
        hint.rheight() -= tallest - (shown->*pageHint)().height();
        return hint;
    }
};

} // namespace

QWidget* TOscilloscope::BuildSignalsPage() {
    // One compact row a channel: what is drawn (signal and node), whether it is shown, its value
    // and range. The columns keep the room of their widest text, so the values changing never
    // shift the table; the spare width stays on the right.
    auto* page = new QWidget;
    // Each channel's widgets live at index k - 1 of the member arrays, which the event, clock and
    // settings code all index the same way.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setVerticalSpacing(2);
    const QFontMetrics fm(page->font());
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        swatch_[i] = new QLabel;
        swatch_[i]->setObjectName(QStringLiteral("SIGCOLOR%1").arg(k));
        swatch_[i]->setFixedSize(22, 16);
        swatch_[i]->setToolTip(QStringLiteral("Click here to change trace color"));
        // Swatch clicks arrive through eventFilter, which calls SwatchClicked with the channel
        // number.
        swatch_[i]->installEventFilter(this);
        signal_[i] = new QComboBox;
        signal_[i]->setObjectName(QStringLiteral("Signal%1").arg(k));
        signal_[i]->setMinimumWidth(180);
        valueLbl_[i] = new QLabel(QStringLiteral("%1:").arg(k));
        valueLbl_[i]->setObjectName(QStringLiteral("S%1C").arg(k));
        // Sized for a wide sample reading plus 8 pixels, so longer values never widen the column.
        valueLbl_[i]->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("6: -12345.678 rpm")) + 8);
        rangeLbl_[i] = new QLabel(QStringLiteral("-"));
        rangeLbl_[i]->setObjectName(QStringLiteral("SIG%1SCALE").arg(k));
        rangeLbl_[i]->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("100% = -12345.678 rpm")) + 8);
        show_[i] = new QCheckBox;
        show_[i]->setObjectName(QStringLiteral("S%1CC").arg(k));
        show_[i]->setToolTip(QStringLiteral("Check box to enable signal %1").arg(k));
        node_[i] = new QComboBox;
        node_[i]->setObjectName(QStringLiteral("NODE%1").arg(k));
        // Room for "No Network" plus 40 pixels.
        node_[i]->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("No Network")) + 40);
        grid->addWidget(swatch_[i], i, 0);
        grid->addWidget(signal_[i], i, 1);
        grid->addWidget(node_[i], i, 2);
        grid->addWidget(show_[i], i, 3);
        grid->addWidget(valueLbl_[i], i, 4);
        grid->addWidget(rangeLbl_[i], i, 5);
        // Handlers take the 1-based channel k, except the node handler, which uses the 0-based i
        // into Trend.Setup. The node handler is why FillNodeLists and SetNodeListsToNoNetwork
        // block signals and write NodeText themselves.
        connect(signal_[i], &QComboBox::currentIndexChanged, this, [this, k] { SignalChange(k); });
        connect(show_[i], &QCheckBox::toggled, this, [this, k] { ChannelVisibility(k); });
        connect(node_[i], &QComboBox::currentIndexChanged, this,
                [this, i] { Trend.Setup[i].NodeText = node_[i]->currentText(); });
    }
    // Column 6 holds no widget; its stretch takes all spare width.
    grid->setColumnStretch(6, 1);
    return page;
}

QWidget* TOscilloscope::BuildScalingPage() {
    // Channels 1 to 3 beside channels 4 to 6: the page stays lower than the signal table.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setVerticalSpacing(2);
    for (int group = 0; group < 2; ++group) {
        // Group 0 uses columns 0 to 3 and group 1 columns 5 to 8, with column 4 kept as a 24-pixel
        // gap.
        const int c = group * 5;
        grid->addWidget(new QLabel(QStringLiteral("Minimum")), 0, c + 1);
        grid->addWidget(new QLabel(QStringLiteral("Maximum")), 0, c + 2);
        grid->addWidget(new QLabel(QStringLiteral("Unit")), 0, c + 3);
    }
    grid->setColumnMinimumWidth(4, 24);
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        cb_[i] = new QCheckBox(k == 1 ? QStringLiteral("Signal 1") : QStringLiteral("Signal %1:").arg(k));
        cb_[i]->setObjectName(QStringLiteral("CB%1").arg(k));
        cb_[i]->setToolTip(QStringLiteral("Activate scaling"));
        minl_[i] = new QLineEdit(QStringLiteral("0.00"));
        minl_[i]->setObjectName(QStringLiteral("MINL%1").arg(k));
        minl_[i]->setMaxLength(8);
        maxl_[i] = new QLineEdit(QStringLiteral("100.00"));
        maxl_[i]->setObjectName(QStringLiteral("MAXL%1").arg(k));
        maxl_[i]->setMaxLength(8);
        unit_[i] = new QLineEdit;
        unit_[i]->setObjectName(QStringLiteral("SIG%1UNIT").arg(k));
        unit_[i]->setMaxLength(3);
        FitToCharacters(minl_[i], 8);
        FitToCharacters(maxl_[i], 8);
        FitToCharacters(unit_[i], 3);
        // Filtered, so eventFilter limits their keys and commits them through RangeExit.
        minl_[i]->installEventFilter(this);
        maxl_[i]->installEventFilter(this);
        // Example: channel 5 (i = 4) goes to row 1 + 4 % 3 = 2 and column 4 / 3 * 5 = 5, beside
        // channel 2.
        const int row = 1 + i % 3, c = i / 3 * 5;
        grid->addWidget(cb_[i], row, c);
        grid->addWidget(minl_[i], row, c + 1);
        grid->addWidget(maxl_[i], row, c + 2);
        grid->addWidget(unit_[i], row, c + 3);
        // Trend.Setup follows user changes at once; SyncSetupFromControls copies the same values
        // in one pass.
        connect(cb_[i], &QCheckBox::toggled, this, [i](bool on) { Trend.Setup[i].ScaleActive = on; });
        connect(unit_[i], &QLineEdit::textChanged, this,
                [i](const QString& t) { Trend.Setup[i].UnitText = t; });
    }
    // Column 9 holds no widget and takes the spare width.
    grid->setColumnStretch(9, 1);
    // Kept so Disable_control and Enable_control can switch the whole page.
    scalingPage_ = page;
    return page;
}

QWidget* TOscilloscope::BuildTriggerPage() {
    triggerChannel_ = new QComboBox;
    triggerChannel_->setObjectName(QStringLiteral("Triggerchannel"));
    // Index 0 is "Auto" and 1 to 6 are the channels; the index itself goes to Trend.TriggerItem.
    triggerChannel_->addItems({QStringLiteral("Auto"), QStringLiteral("Sig 1"), QStringLiteral("Sig 2"),
                               QStringLiteral("Sig 3"), QStringLiteral("Sig 4"), QStringLiteral("Sig 5"),
                               QStringLiteral("Sig 6")});
    edge_ = new QComboBox;
    edge_->setObjectName(QStringLiteral("Edge"));
    edge_->addItems({QStringLiteral("Rise"), QStringLiteral("Fall")});
    triggerLevel_ = new QLineEdit(QStringLiteral("0.00"));
    triggerLevel_->setObjectName(QStringLiteral("TRIGGERLEV"));
    triggerLevel_->setMaxLength(8);
    FitToCharacters(triggerLevel_, 8);
    // Filtered, so only digits, '-' and '.' get in, and leaving or Enter passes the text through
    // TriggerLevelEntered.
    triggerLevel_->installEventFilter(this);
    singleShot_ = new QCheckBox(QStringLiteral("Single"));
    singleShot_->setObjectName(QStringLiteral("Singleshot"));
    QFormLayout* form = nullptr;
    QWidget* page = FormPage(form);
    form->addRow(QStringLiteral("Trigger #"), triggerChannel_);
    form->addRow(QStringLiteral("Edge"), edge_);
    form->addRow(QStringLiteral("Level"), triggerLevel_);
    form->addRow(QString(), singleShot_);
    connect(triggerChannel_, &QComboBox::currentIndexChanged, this, [](int item) {
        Trend.TriggerItem = item;
        TriggerChannelChanged(item);
    });
    connect(edge_, &QComboBox::currentIndexChanged, this, [](int item) { TriggerEdgeChanged(item); });
    connect(singleShot_, &QCheckBox::toggled, this, [](bool on) { Trend.SingleShot = on; });
    return page;
}

QWidget* TOscilloscope::BuildDisplayPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setVerticalSpacing(2);
    // Connected on clicked below, so only user clicks run REALVALClick and ApplySettings sets the
    // checked state without it.
    realVal_ = new QCheckBox(QStringLiteral("Show real values"));
    realVal_->setObjectName(QStringLiteral("RealVal"));
    realVal_->setToolTip(QStringLiteral("Show real values when checked, show percentage(s) when unchecked."));
    legend_ = new QCheckBox(QStringLiteral("Show legend"));
    legend_->setObjectName(QStringLiteral("Showlegend1"));
    ampm_ = new QCheckBox(QStringLiteral("12 Hr am/pm X-axis"));
    ampm_->setObjectName(QStringLiteral("AMPM"));
    auto* colors = new QPushButton(QStringLiteral("Signal colors"));
    colors->setObjectName(QStringLiteral("BitBtn1"));
    connect(colors, &QPushButton::clicked, this, &TOscilloscope::SelectColorsClick);
    gridSelect_ = new QComboBox;
    gridSelect_->setObjectName(QStringLiteral("GridSelect"));
    for (const char* item : kGridItems)
        gridSelect_->addItem(QLatin1String(item));
    // The switches, the colours and the grid on the left, the line width of each signal beside
    // them in two columns: the page stays lower than the signal table.
    grid->addWidget(realVal_, 0, 0);
    grid->addWidget(legend_, 1, 0);
    grid->addWidget(ampm_, 2, 0);
    grid->addWidget(colors, 0, 1);
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(6);
    gridRow->addWidget(new QLabel(QStringLiteral("Grid")));
    gridRow->addWidget(gridSelect_);
    grid->addLayout(gridRow, 1, 1);
    grid->setColumnMinimumWidth(2, 12);
    for (int k = 1; k <= 6; ++k) {
        width_[k - 1] = new QComboBox;
        width_[k - 1]->setObjectName(QStringLiteral("W%1").arg(k));
        for (const char* item : kLineWidthItems)
            width_[k - 1]->addItem(QLatin1String(item));
        width_[k - 1]->setCurrentIndex(1);
        // Example: channel 5 goes to row (5 - 1) % 3 = 1 and column 3 + 4 / 3 * 2 = 5, with its
        // combo in column 6. Channels 1 to 3 use columns 3 and 4, and column 2 is a 12-pixel gap.
        const int row = (k - 1) % 3, c = 3 + (k - 1) / 3 * 2;
        grid->addWidget(new QLabel(QStringLiteral("Signal %1").arg(k)), row, c);
        grid->addWidget(width_[k - 1], row, c + 1);
        connect(width_[k - 1], &QComboBox::currentIndexChanged, this, [this, k] { ApplyLineWidth(k); });
    }
    // The note spans all eight columns in the row under the switches.
    grid->addWidget(new QLabel(QLatin1String(msg::kOscGridNote)), 3, 0, 1, 8);
    grid->setColumnStretch(7, 1);
    connect(gridSelect_, &QComboBox::currentIndexChanged, this, [this] { GridSelectChange(); });
    // Ignored until FormShow has loaded the settings; ApplySettings shows the legend itself.
    connect(legend_, &QCheckBox::toggled, this, [this](bool on) {
        if (!settingsLoaded_) return;
        chart_->SetLegendVisible(on);
    });
    connect(ampm_, &QCheckBox::toggled, this, [this] {
        if (settingsLoaded_) UpdateXAxisFormat();
    });
    connect(realVal_, &QCheckBox::clicked, this, [this] { REALVALClick(); });
    return page;
}

QWidget* TOscilloscope::BuildAxisPage() {
    autoScale_ = new QCheckBox(QStringLiteral("Automatic Scaling"));
    autoScale_->setObjectName(QStringLiteral("AutoScaleCheckBox"));
    maxAdjust_ = new QCheckBox(QStringLiteral("Maximum Adjust Enabled"));
    maxAdjust_->setObjectName(QStringLiteral("MaxScaleAdjust"));
    // Both adjust boxes start checked until the settings override them.
    maxAdjust_->setChecked(true);
    minAdjust_ = new QCheckBox(QStringLiteral("Minimum Adjust Enabled"));
    minAdjust_->setObjectName(QStringLiteral("MinScaleAdjust"));
    minAdjust_->setChecked(true);
    yRanging_ = new QComboBox;
    yRanging_->setObjectName(QStringLiteral("YAXISRANGING"));
    yRanging_->addItems(
        {QStringLiteral("Positive only (0 - 120%)"), QStringLiteral("Pos/Neg (-120% to 120%)")});
    QFormLayout* form = nullptr;
    QWidget* page = FormPage(form);
    form->addRow(autoScale_);
    form->addRow(maxAdjust_);
    form->addRow(minAdjust_);
    form->addRow(yRanging_);
    // These handlers have no settingsLoaded_ guard, so they also run when ApplySettings changes a
    // box.
    for (QCheckBox* box : {autoScale_, maxAdjust_, minAdjust_})
        connect(box, &QCheckBox::toggled, this, [this] {
            ApplyAutoScale();
            ScheduleReplot();
        });
    // Ignored until the settings are loaded; FormShow applies the ranging itself at its end.
    connect(yRanging_, &QComboBox::currentIndexChanged, this, [this] {
        if (!settingsLoaded_) return;
        SetYAxisByRanging();
        ScheduleReplot();
    });
    return page;
}

QWidget* TOscilloscope::BuildTracingPage() {
    timeSelect_ = new QComboBox;
    timeSelect_->setObjectName(QStringLiteral("TimeSelect"));
    timeSelect_->setToolTip(QStringLiteral("Select cursor read-out signal"));
    for (int k = 1; k <= 6; ++k)
        timeSelect_->addItem(QString::number(k));
    cursorColor_ = new QLabel;
    cursorColor_->setObjectName(QStringLiteral("CSRCLR"));
    cursorColor_->setFixedSize(40, 18);
    cursorColor_->setToolTip(QStringLiteral("Click here to change cursor color"));
    cursorColor_->installEventFilter(this);
    PaintSwatch(cursorColor_, cursorColorValue_);
    QFormLayout* form = nullptr;
    QWidget* page = FormPage(form);
    form->addRow(QStringLiteral("Cursor signal"), timeSelect_);
    form->addRow(QStringLiteral("Cursor color"), cursorColor_);
    // A shown cursor is placed again at cursorX_, so the read-out follows the newly chosen signal.
    connect(timeSelect_, &QComboBox::currentIndexChanged, this, [this] {
        if (cursorShown_) SetCursorAt(cursorX_);
    });
    return page;
}

QWidget* TOscilloscope::BuildBottomPanel() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 0, 2, 0);
    speedbar_ = new QSlider(Qt::Horizontal);
    speedbar_->setObjectName(QStringLiteral("Speedbar"));
    // The speed runs from 1 to 20 and starts at 10; every change goes to Trend.PlaybackSpeed.
    speedbar_->setRange(1, 20);
    speedbar_->setValue(10);
    speedbar_->setMaximumWidth(90);
    playbackBar_ = new QSlider(Qt::Horizontal);
    playbackBar_->setObjectName(QStringLiteral("PLAYBACKBAR"));
    playbackBar_->setToolTip(QStringLiteral("Playback slide bar"));
    // Starts with the range 0 to 1.
    playbackBar_->setRange(0, 1);
    recordLed_ = new QLabel(QStringLiteral("REC"));
    recordLed_->setObjectName(QStringLiteral("RECORDLED"));
    posReadout_ = new QLabel(QStringLiteral("0"));
    posReadout_->setObjectName(QStringLiteral("POSREADOUT"));
    posReadout_->setToolTip(QStringLiteral("Samples recorded, Active sample"));
    posReadout_->setMinimumWidth(60);
    trgLed_ = new QLabel(QStringLiteral("TRG"));
    trgLed_->setObjectName(QStringLiteral("TRGLED"));
    pknob_ = new QScrollBar(Qt::Horizontal);
    pknob_->setObjectName(QStringLiteral("PKNOB"));
    pknob_->setToolTip(QStringLiteral("Time Span"));
    // Each move of the knob reruns TIMEBASEChange, as a change of the time base list does.
    pknob_->setRange(1, 100);
    pknob_->setMinimumWidth(100);
    timeBase_ = new QComboBox;
    timeBase_->setObjectName(QStringLiteral("TimeBase"));
    timeBase_->setToolTip(QStringLiteral("Select time base range"));
    timeBase_->addItems(TimeBaseItems());
    timeBase_->setEditable(false); // typed keys choose nothing: only the list does
    timebaseLabel_ = new QLabel;
    timebaseLabel_->setObjectName(QStringLiteral("Timebase_label"));
    timebaseLabel_->setMinimumWidth(60);
    timeDisplay_ = new QLabel(QStringLiteral("-"));
    timeDisplay_->setObjectName(QStringLiteral("Timedisplay"));
    dateDisplay_ = new QLabel;
    dateDisplay_->setObjectName(QStringLiteral("Datedisplay"));
    elapsedLabel_ = new QLabel;
    elapsedLabel_->setObjectName(QStringLiteral("Timelabel"));
    // The clocks' texts change every second: room for the widest of them from the start, so the
    // row never has to grow while it is shown.
    auto roomFor = [](QLabel* label, const char* widest) {
        // Two pixels beyond the sample text's width.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1String(widest)) + 2);
    };
    roomFor(timeDisplay_, "00:00:00 PM");
    roomFor(dateDisplay_, "00/00/0000");
    roomFor(elapsedLabel_, "00:00.00");
    for (QWidget* w : std::initializer_list<QWidget*>{speedbar_, playbackBar_, recordLed_, posReadout_,
                                                      trgLed_, pknob_, timeBase_, timebaseLabel_,
                                                      timeDisplay_, dateDisplay_, elapsedLabel_})
        row->addWidget(w);
    connect(speedbar_, &QSlider::valueChanged, this, [this](int v) {
        Trend.PlaybackSpeed = v;
        // The timer is re-timed only during auto playback; otherwise the speed waits for
        // AutoPlaybackChanged or the next clock tick.
        if (Trend.AutoPlayback != 0) timer1_->setInterval(PlaybackTimerInterval());
    });
    // sliderMoved comes only from a user drag. The bar is set to the position PlaybackBarChange
    // reports, with signals blocked so the correction does not emit again.
    connect(playbackBar_, &QSlider::sliderMoved, this, [this](int position) {
        const int shown = PlaybackBarChange(position);
        QSignalBlocker block(playbackBar_);
        playbackBar_->setValue(shown);
    });
    connect(pknob_, &QScrollBar::valueChanged, this, [this] { TIMEBASEChange(); });
    connect(timeBase_, &QComboBox::currentIndexChanged, this, [this] { TIMEBASEChange(); });
    return panel;
}

void TOscilloscope::BuildLayout() {
    // Built top to bottom: tool bars, page control, chart, bottom panel. Only the chart gets
    // stretch, so it takes the height the page control leaves.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(BuildToolBars());
    pages_ = new FittingPages;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(BuildSignalsPage(), QStringLiteral("Signals"));
    pages_->addTab(BuildScalingPage(), QStringLiteral("Scaling"));
    pages_->addTab(BuildTriggerPage(), QStringLiteral("Triggering"));
    pages_->addTab(BuildDisplayPage(), QStringLiteral("Display"));
    pages_->addTab(BuildAxisPage(), QStringLiteral("Axis Scaling"));
    pages_->addTab(BuildTracingPage(), QStringLiteral("Tracing"));
    layout->addWidget(pages_);
    chart_ = new TrendChart(this);
    chart_->Plot()->setMinimumHeight(200); // room for a task bar on a 768-pixel screen
    layout->addWidget(chart_->Plot(), 1);
    layout->addWidget(BuildBottomPanel());

    // The 250 ms clock runs Timer1Timer. Auto playback changes its interval through
    // PlaybackTimerInterval.
    timer1_ = new QTimer(this);
    timer1_->setInterval(250);
    connect(timer1_, &QTimer::timeout, this, &TOscilloscope::Timer1Timer);
    // Once a second the elapsed time advances and its label is rewritten.
    elapsedTimer_ = new QTimer(this);
    elapsedTimer_->setInterval(1000);
    connect(elapsedTimer_, &QTimer::timeout, this, [this] {
        ElapsedTimeTick();
        elapsedLabel_->setText(ElapsedTimeText());
    });
    demoTimer_ = new QTimer(this);
    // The demo timer ticks every 50 ms; FormShow and FormClose stop it.
    demoTimer_->setInterval(50);
    connect(demoTimer_, &QTimer::timeout, this, &TOscilloscope::DemoTimerTimer);
    panelRevertBack_ = new QTimer(this);
    panelRevertBack_->setInterval(15000);
    // After 15 s the page control returns to Signals and the timer stops itself, so it fires once
    // per start.
    connect(panelRevertBack_, &QTimer::timeout, this, [this] {
        pages_->setCurrentIndex(0);
        panelRevertBack_->stop();
    });
    // Before each replot every channel's labels are flushed and the auto scaling is applied, so
    // the drawn axes match the latest values.
    chart_->SetBeforeReplot([this] {
        for (int i = 0; i < 6; ++i)
            FlushLabels(i);
        ApplyAutoScale();
    });
}

// Needs BuildLayout to have run, since it uses chart_ and the swatches. Each swatch starts with
// its default colour, which swatchColor_ keeps for the blinking in Timer1Timer.
void TOscilloscope::SetupChart() {
    for (int k = 1; k <= 6; ++k) {
        swatchColor_[k - 1] = FromWindowsColor(kDefaultTrendColors[k - 1]);
        PaintSwatch(swatch_[k - 1], swatchColor_[k - 1]);
    }
    chart_->SetCursorColor(cursorColorValue_);
    UpdateXAxisFormat();
    const double now = TrendNow();
    // The visible time range starts at the current trend time and spans Trend.TrendTimeSpan.
    chart_->SetTimeRange(now, now + Trend.TrendTimeSpan);
    QCustomPlot* plot = chart_->Plot();
    plot->installEventFilter(this);
    chart_->SetHint(QLatin1String(msg::kOscHintNormal));
    connect(plot, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        // Mouse presses are ignored in zoom or scroll mode and while trend polling runs. A left
        // press switches to cursor mode and places the cursor at the clicked time; a right press
        // returns to plot mode.
        if (mode_ == ToolMode::Zoom || mode_ == ToolMode::Scroll || Link.TrendPolling != 0) return;
        if (event->button() == Qt::LeftButton) {
            if (mode_ != ToolMode::Cursor) SetToolMode(ToolMode::Cursor);
            SetCursorAt(chart_->TimeAtPixel(event->pos().x()));
        } else if (event->button() == Qt::RightButton) {
            SetToolMode(ToolMode::Plot);
        }
    });
    connect(plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
        // Dragging with the left button held moves the cursor only in cursor mode.
        if (mode_ == ToolMode::Cursor && (event->buttons() & Qt::LeftButton))
            SetCursorAt(chart_->TimeAtPixel(event->pos().x()));
    });
}

void TOscilloscope::UpdateXAxisFormat() {
    // The chart's time labels follow the am/pm box; the box's toggle handler and ApplySettings
    // both come here.
    chart_->SetAmPmLabels(ampm_->isChecked());
}

} // namespace voradi
