// The trend recorder window's layout: the tool bars (wrapping as the width needs), the six pages, the chart
// and the bottom panel with the playback, time-base and clock controls, and the window's timers.
#include "trend/gui/trend_window.h"

#include "model/gui/printers.h"
#include "model/state.h"
#include "overview/gui/report_preview.h"
#include "shell/shell_hooks.h"
#include "trend/gui/tool_bar_flow.h"
#include "trend/gui/trend_chart.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_playback.h"
#include "trend/trend_recorder.h"
#include "trend/trend_state.h"
#include "trend/trend_window_messages.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace voradi {
namespace {

const char* const kLineWidthItems[] = {"Single (1X)", "Double (2X)", "Triple (3X)", "Quadruple (4X)"};
const char* const kGridItems[] = {"Solid", "Dash", "Dots", "Dot Dash Dot", "Dash Dot Dot", "None"};
const char* const kSampleItems[] = {"Ultra Fast", "Fast", "Medium", "Slow", "Ultra Slow", "Custom"};

} // namespace

QAction* TOscilloscope::AddAction(QToolBar* bar, const QString& name, const QString& text,
                                  void (TOscilloscope::*slot)()) {
    auto* action = bar->addAction(text);
    action->setObjectName(name);
    actions_.insert(name, action);
    if (slot) connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return action;
}

QWidget* TOscilloscope::BuildToolBars() {
    // The bars wrap onto as many rows as the window's width needs: every command stays in view.
    auto* bars = new QWidget;
    bars->setObjectName(QStringLiteral("MenuBars"));
    auto* flow = new ToolBarFlow(bars);
    auto newBar = [flow](const char* title) {
        auto* b = new QToolBar(QLatin1String(title));
        b->setObjectName(QLatin1String(title).toString().remove(QLatin1Char(' ')) + QStringLiteral("Bar"));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMovable(false);
        b->setFloatable(false);
        flow->addWidget(b);
        return b;
    };
    QToolBar* bar = newBar("Oscilloscope");
    AddAction(bar, QStringLiteral("Start1"), QStringLiteral("Start Trending"), nullptr);
    connect(actions_[QStringLiteral("Start1")], &QAction::triggered, this, [this] {
        SyncSetupFromControls();
        inAcquisition_ = true;
        StartTrendingCommand();
        inAcquisition_ = false;
    });
    AddAction(bar, QStringLiteral("Stop1"), QStringLiteral("Stop Trending"), &TOscilloscope::StopBClick);
    AddAction(bar, QStringLiteral("Clear1"), QStringLiteral("Clear trend"), nullptr);
    connect(actions_[QStringLiteral("Clear1")], &QAction::triggered, this, [this] {
        BeginUpdate();
        ClearChart();
        EndUpdate();
    });
    AddAction(bar, QStringLiteral("SaveRecord1"), QStringLiteral("Save"), nullptr);
    connect(actions_[QStringLiteral("SaveRecord1")], &QAction::triggered, this,
            [] { SaveRecordingCommand(); });
    sampleBox_ = new QComboBox;
    sampleBox_->setObjectName(QStringLiteral("SampleBox"));
    sampleBox_->setToolTip(QStringLiteral("Sample Rate"));
    for (const char* item : kSampleItems)
        sampleBox_->addItem(QLatin1String(item));
    bar->addWidget(sampleBox_);
    AddAction(bar, QStringLiteral("CustRate"), QStringLiteral("Custom sample rate"), nullptr);
    connect(sampleBox_, &QComboBox::currentIndexChanged, this, [this](int item) {
        actions_[QStringLiteral("CustRate")]->setEnabled(item == 5);
        SampleRateChanged(item);
    });
    connect(actions_[QStringLiteral("CustRate")], &QAction::triggered, this, [this] {
        TSMP dialog(this);
        dialog.exec();
        CustomSampleRateAccepted(Trend.SampleDialogValue);
    });
    bar = newBar("Recorder");
    AddAction(bar, QStringLiteral("Recording1"), QStringLiteral("Recorder On"), nullptr);
    connect(actions_[QStringLiteral("Recording1")], &QAction::triggered, this, [] { RecorderOnCommand(); });
    AddAction(bar, QStringLiteral("Recording_off1"), QStringLiteral("Recorder Off"), nullptr);
    connect(actions_[QStringLiteral("Recording_off1")], &QAction::triggered, this,
            [] { RecorderOffCommand(); });
    bar = newBar("Playback");
    AddAction(bar, QStringLiteral("Playback1"), QStringLiteral("Open"), nullptr);
    connect(actions_[QStringLiteral("Playback1")], &QAction::triggered, this, [this] {
        if (DemoRunning()) {
            demoTimer_->stop();
            Trend.TrendDemoRunning = 0;
            FormShow();
        }
        PlaybackCommand();
        IdleControls();
    });
    struct Nav {
        const char* name;
        const char* text;
        void (*run)();
    };
    const Nav nav[] = {{"FastReverse1", "Fast reverse <<", FastReverseCommand},
                       {"Reverse1", "Reverse <", ReverseCommand},
                       {"HomeStartPoint1", "Home/Start point", HomeCommand},
                       {"Forward1", "Forward >", ForwardCommand},
                       {"FastForward1", "Fast forward >>", FastForwardCommand},
                       {"AutomaticPlayback1", "Automatic playback", AutomaticPlaybackCommand}};
    for (const Nav& n : nav) {
        AddAction(bar, QLatin1String(n.name), QLatin1String(n.text), nullptr);
        connect(actions_[QLatin1String(n.name)], &QAction::triggered, this, [run = n.run] { run(); });
    }
    bar = newBar("View");
    AddAction(bar, QStringLiteral("NormalModeOn1"), QStringLiteral("Normal mode"), nullptr);
    AddAction(bar, QStringLiteral("CursorModeOn1"), QStringLiteral("Cursor mode"), nullptr);
    AddAction(bar, QStringLiteral("ZoomModeOn1"), QStringLiteral("Zoom mode"), nullptr);
    AddAction(bar, QStringLiteral("ScrollModeOn1"), QStringLiteral("Scroll mode"), nullptr);
    connect(actions_[QStringLiteral("NormalModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Plot); });
    connect(actions_[QStringLiteral("CursorModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Cursor); });
    connect(actions_[QStringLiteral("ZoomModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Zoom); });
    connect(actions_[QStringLiteral("ScrollModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Scroll); });
    bar = newBar("Menu Bar");
    AddAction(bar, QStringLiteral("Print1"), QStringLiteral("Print"), &TOscilloscope::PrintBtnClick);
    AddAction(bar, QStringLiteral("dxBarButton16"), QStringLiteral("Printer configuration"), nullptr);
    connect(actions_[QStringLiteral("dxBarButton16")], &QAction::triggered, this, [this] {
        QPrinter printer;
        ExecPrintDialog(printer, this);
    });
    auto* exportAction = AddAction(bar, QStringLiteral("Export1"), QStringLiteral("Export trend"), nullptr);
    auto* exportMenu = new QMenu(this);
    connect(exportMenu->addAction(QStringLiteral("&Enhanced Metafile (*.WMF)")), &QAction::triggered, this,
            [this] { ExportPicture(PictureFormat::Metafile); });
    connect(exportMenu->addAction(QStringLiteral("Bitmap (*.BMP)")), &QAction::triggered, this,
            [this] { ExportPicture(PictureFormat::Bitmap); });
    connect(exportMenu->addAction(QStringLiteral("JPEG File (*.JPG)")), &QAction::triggered, this,
            [this] { ExportPicture(PictureFormat::Jpeg); });
    exportAction->setMenu(exportMenu);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(exportAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    AddAction(bar, QStringLiteral("CopytoClipboard1"), QStringLiteral("Copy to clipboard"), nullptr);
    connect(actions_[QStringLiteral("CopytoClipboard1")], &QAction::triggered, this,
            [this] { QApplication::clipboard()->setImage(ChartImage(Chart()->size())); });
    AddAction(bar, QStringLiteral("SelectColors"), QStringLiteral("Change colors"),
              &TOscilloscope::SelectColorsClick);
    bar = newBar("Signals");
    AddAction(bar, QStringLiteral("Trigger1"), QStringLiteral("Triggering"), nullptr);
    connect(actions_[QStringLiteral("Trigger1")], &QAction::triggered, this,
            [this] { pages_->setCurrentIndex(2); });
    AddAction(bar, QStringLiteral("LineWidth"), QStringLiteral("Change line width"), nullptr);
    connect(actions_[QStringLiteral("LineWidth")], &QAction::triggered, this,
            [this] { pages_->setCurrentIndex(3); });
    AddAction(bar, QStringLiteral("SignalScaling"), QStringLiteral("Set scaling"), nullptr);
    connect(actions_[QStringLiteral("SignalScaling")], &QAction::triggered, this,
            [this] { pages_->setCurrentIndex(1); });
    AddAction(bar, QStringLiteral("YAxisRange"), QStringLiteral("Set Y-Axis range"), nullptr);
    connect(actions_[QStringLiteral("YAxisRange")], &QAction::triggered, this,
            [this] { pages_->setCurrentIndex(4); });
    AddAction(bar, QStringLiteral("GridStyle"), QStringLiteral("Change grid style"), nullptr);
    connect(actions_[QStringLiteral("GridStyle")], &QAction::triggered, this, [this] {
        gridSelect_->setCurrentIndex((gridSelect_->currentIndex() + 1) % gridSelect_->count());
    });
    AddAction(bar, QStringLiteral("Legend"), QStringLiteral("Legend On/Off"), nullptr);
    connect(actions_[QStringLiteral("Legend")], &QAction::triggered, this, [this] { legend_->toggle(); });
    AddAction(bar, QStringLiteral("ShowRealValues"), QStringLiteral("Show real values"), nullptr);
    connect(actions_[QStringLiteral("ShowRealValues")], &QAction::triggered, this,
            [this] { realVal_->toggle(); });
    AddAction(bar, QStringLiteral("DemoMode"), QStringLiteral("Demo mode"), &TOscilloscope::DemoModeClick);
    bar = newBar("Network");
    AddAction(bar, QStringLiteral("DigitalOperator1"), QStringLiteral("Keypad"), &TOscilloscope::KeypadClick);
    AddAction(bar, QStringLiteral("ScanNetwork1"), QStringLiteral("Scan network "),
              &TOscilloscope::ScanNetwClick);
    AddAction(bar, QStringLiteral("NetworkTree1"), QStringLiteral("Show network"), nullptr);
    connect(actions_[QStringLiteral("NetworkTree1")], &QAction::triggered, this, [] {
        if (Hooks().showNetworkTree) Hooks().showNetworkTree();
    });
    bar = newBar("Help");
    AddAction(bar, QStringLiteral("dxBarButton31"), QStringLiteral("Help"), nullptr);
    connect(actions_[QStringLiteral("dxBarButton31")], &QAction::triggered, this, [] {
        if (Hooks().showHelp) Hooks().showHelp(QStringLiteral("TrendRecorder"));
    });
    AddAction(bar, QStringLiteral("dxBarButton41"), QStringLiteral("Exit"), &TOscilloscope::ExitClick);
    return bars;
}

QWidget* TOscilloscope::BuildSignalsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        swatch_[i] = new QLabel;
        swatch_[i]->setObjectName(QStringLiteral("SIGCOLOR%1").arg(k));
        swatch_[i]->setFixedSize(22, 16);
        swatch_[i]->setToolTip(QStringLiteral("Click here to change trace color"));
        swatch_[i]->installEventFilter(this);
        signal_[i] = new QComboBox;
        signal_[i]->setObjectName(QStringLiteral("Signal%1").arg(k));
        signal_[i]->setMinimumWidth(180);
        valueLbl_[i] = new QLabel(QStringLiteral("%1:").arg(k));
        valueLbl_[i]->setObjectName(QStringLiteral("S%1C").arg(k));
        valueLbl_[i]->setMinimumWidth(120);
        rangeLbl_[i] = new QLabel(QStringLiteral("-"));
        rangeLbl_[i]->setObjectName(QStringLiteral("SIG%1SCALE").arg(k));
        rangeLbl_[i]->setMinimumWidth(120);
        show_[i] = new QCheckBox;
        show_[i]->setObjectName(QStringLiteral("S%1CC").arg(k));
        show_[i]->setToolTip(QStringLiteral("Check box to enable signal %1").arg(k));
        node_[i] = new QComboBox;
        node_[i]->setObjectName(QStringLiteral("NODE%1").arg(k));
        grid->addWidget(swatch_[i], i, 0);
        grid->addWidget(signal_[i], i, 1);
        grid->addWidget(show_[i], i, 2);
        grid->addWidget(valueLbl_[i], i, 3);
        grid->addWidget(rangeLbl_[i], i, 4);
        grid->addWidget(node_[i], i, 5);
        connect(signal_[i], &QComboBox::currentIndexChanged, this, [this, k] { SignalChange(k); });
        connect(show_[i], &QCheckBox::toggled, this, [this, k] { ChannelVisibility(k); });
        connect(node_[i], &QComboBox::currentIndexChanged, this,
                [this, i] { Trend.Setup[i].NodeText = node_[i]->currentText(); });
    }
    return page;
}

QWidget* TOscilloscope::BuildScalingPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Minimum")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximum")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Unit")), 0, 3);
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
        minl_[i]->installEventFilter(this);
        maxl_[i]->installEventFilter(this);
        grid->addWidget(cb_[i], k, 0);
        grid->addWidget(minl_[i], k, 1);
        grid->addWidget(maxl_[i], k, 2);
        grid->addWidget(unit_[i], k, 3);
        connect(cb_[i], &QCheckBox::toggled, this, [i](bool on) { Trend.Setup[i].ScaleActive = on; });
        connect(unit_[i], &QLineEdit::textChanged, this,
                [i](const QString& t) { Trend.Setup[i].UnitText = t; });
    }
    scalingPage_ = page;
    return page;
}

QWidget* TOscilloscope::BuildTriggerPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    triggerChannel_ = new QComboBox;
    triggerChannel_->setObjectName(QStringLiteral("Triggerchannel"));
    triggerChannel_->addItems({QStringLiteral("Auto"), QStringLiteral("Sig 1"), QStringLiteral("Sig 2"),
                               QStringLiteral("Sig 3"), QStringLiteral("Sig 4"), QStringLiteral("Sig 5"),
                               QStringLiteral("Sig 6")});
    edge_ = new QComboBox;
    edge_->setObjectName(QStringLiteral("Edge"));
    edge_->addItems({QStringLiteral("Rise"), QStringLiteral("Fall")});
    triggerLevel_ = new QLineEdit(QStringLiteral("0.00"));
    triggerLevel_->setObjectName(QStringLiteral("TRIGGERLEV"));
    triggerLevel_->setMaxLength(8);
    triggerLevel_->installEventFilter(this);
    singleShot_ = new QCheckBox(QStringLiteral("Single"));
    singleShot_->setObjectName(QStringLiteral("Singleshot"));
    grid->addWidget(new QLabel(QStringLiteral("Trigger #")), 0, 0);
    grid->addWidget(triggerChannel_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Edge")), 1, 0);
    grid->addWidget(edge_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Level")), 2, 0);
    grid->addWidget(triggerLevel_, 2, 1);
    grid->addWidget(singleShot_, 3, 1);
    grid->setRowStretch(4, 1);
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
    realVal_ = new QCheckBox(QStringLiteral("Show real values"));
    realVal_->setObjectName(QStringLiteral("RealVal"));
    realVal_->setToolTip(QStringLiteral("Show real values when checked, show percentage(s) when unchecked."));
    legend_ = new QCheckBox(QStringLiteral("Show legend"));
    legend_->setObjectName(QStringLiteral("Showlegend1"));
    ampm_ = new QCheckBox(QStringLiteral("12 Hr am/pm X-axis"));
    ampm_->setObjectName(QStringLiteral("AMPM"));
    grid->addWidget(realVal_, 0, 0);
    grid->addWidget(legend_, 1, 0);
    grid->addWidget(ampm_, 2, 0);
    for (int k = 1; k <= 6; ++k) {
        width_[k - 1] = new QComboBox;
        width_[k - 1]->setObjectName(QStringLiteral("W%1").arg(k));
        for (const char* item : kLineWidthItems)
            width_[k - 1]->addItem(QLatin1String(item));
        width_[k - 1]->setCurrentIndex(1);
        grid->addWidget(new QLabel(QStringLiteral("Signal %1").arg(k)), k - 1, 1);
        grid->addWidget(width_[k - 1], k - 1, 2);
        connect(width_[k - 1], &QComboBox::currentIndexChanged, this, [this, k] { ApplyLineWidth(k); });
    }
    auto* colors = new QPushButton(QStringLiteral("Signal colors"));
    colors->setObjectName(QStringLiteral("BitBtn1"));
    connect(colors, &QPushButton::clicked, this, &TOscilloscope::SelectColorsClick);
    grid->addWidget(colors, 3, 0);
    gridSelect_ = new QComboBox;
    gridSelect_->setObjectName(QStringLiteral("GridSelect"));
    for (const char* item : kGridItems)
        gridSelect_->addItem(QLatin1String(item));
    grid->addWidget(gridSelect_, 4, 0);
    auto* note = new QLabel(QLatin1String(msg::kOscGridNote));
    note->setWordWrap(true);
    grid->addWidget(note, 6, 0, 1, 3);
    connect(gridSelect_, &QComboBox::currentIndexChanged, this, [this] { GridSelectChange(); });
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
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    autoScale_ = new QCheckBox(QStringLiteral("Automatic Scaling"));
    autoScale_->setObjectName(QStringLiteral("AutoScaleCheckBox"));
    maxAdjust_ = new QCheckBox(QStringLiteral("Maximum Adjust Enabled"));
    maxAdjust_->setObjectName(QStringLiteral("MaxScaleAdjust"));
    maxAdjust_->setChecked(true);
    minAdjust_ = new QCheckBox(QStringLiteral("Minimum Adjust Enabled"));
    minAdjust_->setObjectName(QStringLiteral("MinScaleAdjust"));
    minAdjust_->setChecked(true);
    yRanging_ = new QComboBox;
    yRanging_->setObjectName(QStringLiteral("YAXISRANGING"));
    yRanging_->addItems(
        {QStringLiteral("Positive only (0 - 120%)"), QStringLiteral("Pos/Neg (-120% to 120%)")});
    grid->addWidget(autoScale_, 0, 0);
    grid->addWidget(maxAdjust_, 1, 0);
    grid->addWidget(minAdjust_, 2, 0);
    grid->addWidget(yRanging_, 3, 0);
    grid->setRowStretch(4, 1);
    for (QCheckBox* box : {autoScale_, maxAdjust_, minAdjust_})
        connect(box, &QCheckBox::toggled, this, [this] {
            ApplyAutoScale();
            ScheduleReplot();
        });
    connect(yRanging_, &QComboBox::currentIndexChanged, this, [this] {
        if (!settingsLoaded_) return;
        SetYAxisByRanging();
        ScheduleReplot();
    });
    return page;
}

QWidget* TOscilloscope::BuildTracingPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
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
    grid->addWidget(new QLabel(QStringLiteral("Cursor signal")), 0, 0);
    grid->addWidget(timeSelect_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cursor color")), 1, 0);
    grid->addWidget(cursorColor_, 1, 1);
    grid->setRowStretch(2, 1);
    connect(timeSelect_, &QComboBox::currentIndexChanged, this, [this] {
        if (cursorShown_) SetCursorAt(cursorX_);
    });
    return page;
}

QWidget* TOscilloscope::BuildBottomPanel() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    speedbar_ = new QSlider(Qt::Horizontal);
    speedbar_->setObjectName(QStringLiteral("Speedbar"));
    speedbar_->setRange(1, 20);
    speedbar_->setValue(10);
    speedbar_->setMaximumWidth(90);
    playbackBar_ = new QSlider(Qt::Horizontal);
    playbackBar_->setObjectName(QStringLiteral("PLAYBACKBAR"));
    playbackBar_->setToolTip(QStringLiteral("Playback slide bar"));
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
    // The clock's texts change every second: room for the widest of them from the start, so the
    // row never has to grow while it is shown.
    timeDisplay_->setMinimumWidth(timeDisplay_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 PM")) + 2);
    dateDisplay_->setMinimumWidth(dateDisplay_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 2);
    elapsedLabel_ = new QLabel;
    elapsedLabel_->setObjectName(QStringLiteral("Timelabel"));
    for (QWidget* w : std::initializer_list<QWidget*>{speedbar_, playbackBar_, recordLed_, posReadout_,
                                                      trgLed_, pknob_, timeBase_, timebaseLabel_,
                                                      timeDisplay_, dateDisplay_, elapsedLabel_})
        row->addWidget(w);
    connect(speedbar_, &QSlider::valueChanged, this, [this](int v) {
        Trend.PlaybackSpeed = v;
        if (Trend.AutoPlayback != 0) timer1_->setInterval(PlaybackTimerInterval());
    });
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(BuildToolBars());
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(BuildSignalsPage(), QStringLiteral("Signals"));
    pages_->addTab(BuildScalingPage(), QStringLiteral("Scaling"));
    pages_->addTab(BuildTriggerPage(), QStringLiteral("Triggering"));
    pages_->addTab(BuildDisplayPage(), QStringLiteral("Display"));
    pages_->addTab(BuildAxisPage(), QStringLiteral("Axis Scaling"));
    pages_->addTab(BuildTracingPage(), QStringLiteral("Tracing"));
    pages_->setMaximumHeight(230);
    layout->addWidget(pages_);
    chart_ = new TrendChart(this);
    chart_->Plot()->setMinimumHeight(200); // room for a task bar on a 768-pixel screen
    layout->addWidget(chart_->Plot(), 1);
    layout->addWidget(BuildBottomPanel());

    timer1_ = new QTimer(this);
    timer1_->setInterval(250);
    connect(timer1_, &QTimer::timeout, this, &TOscilloscope::Timer1Timer);
    elapsedTimer_ = new QTimer(this);
    elapsedTimer_->setInterval(1000);
    connect(elapsedTimer_, &QTimer::timeout, this, [this] {
        ElapsedTimeTick();
        elapsedLabel_->setText(ElapsedTimeText());
    });
    demoTimer_ = new QTimer(this);
    demoTimer_->setInterval(50);
    connect(demoTimer_, &QTimer::timeout, this, &TOscilloscope::DemoTimerTimer);
    panelRevertBack_ = new QTimer(this);
    panelRevertBack_->setInterval(15000);
    connect(panelRevertBack_, &QTimer::timeout, this, [this] {
        pages_->setCurrentIndex(0);
        panelRevertBack_->stop();
    });
    chart_->SetBeforeReplot([this] {
        for (int i = 0; i < 6; ++i)
            FlushLabels(i);
        ApplyAutoScale();
    });
}

void TOscilloscope::SetupChart() {
    for (int k = 1; k <= 6; ++k) {
        swatchColor_[k - 1] = FromWindowsColor(kDefaultTrendColors[k - 1]);
        PaintSwatch(swatch_[k - 1], swatchColor_[k - 1]);
    }
    chart_->SetCursorColor(cursorColorValue_);
    UpdateXAxisFormat();
    const double now = TrendNow();
    chart_->SetTimeRange(now, now + Trend.TrendTimeSpan);
    QCustomPlot* plot = chart_->Plot();
    plot->installEventFilter(this);
    chart_->SetHint(QLatin1String(msg::kOscHintNormal));
    connect(plot, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        if (mode_ == ToolMode::Zoom || mode_ == ToolMode::Scroll || Link.TrendPolling != 0) return;
        if (event->button() == Qt::LeftButton) {
            if (mode_ != ToolMode::Cursor) SetToolMode(ToolMode::Cursor);
            SetCursorAt(chart_->TimeAtPixel(event->pos().x()));
        } else if (event->button() == Qt::RightButton) {
            SetToolMode(ToolMode::Plot);
        }
    });
    connect(plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
        if (mode_ == ToolMode::Cursor && (event->buttons() & Qt::LeftButton))
            SetCursorAt(chart_->TimeAtPixel(event->pos().x()));
    });
}

void TOscilloscope::UpdateXAxisFormat() {
    chart_->SetAmPmLabels(ampm_->isChecked());
}

} // namespace voradi
