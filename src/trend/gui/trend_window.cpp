#include "trend/gui/trend_window.h"

#include "model/event_log.h"
#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/line_sharing.h"
#include "overview/gui/report_preview.h"
#include "overview/metafile_recorder.h"
#include "overview/metafile_writers.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_playback.h"
#include "trend/trend_recorder.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"
#include "trend/trend_messages.h"
#include "trend/trend_window_messages.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace voradi {
namespace {

constexpr int kReplotMs = 40; // at most 25 replots a second

const char* const kLineWidthItems[] = {"Single (1X)", "Double (2X)", "Triple (3X)", "Quadruple (4X)"};
const char* const kGridItems[] = {"Solid", "Dash", "Dots", "Dot Dash Dot", "Dash Dot Dot", "None"};
const char* const kSampleItems[] = {"Ultra Fast", "Fast", "Medium", "Slow", "Ultra Slow", "Custom"};

Qt::PenStyle GridPen(int item) {
    switch (item) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

void SetSwatchLabel(QLabel* label, const QColor& color) {
    label->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(color.name()));
}

void Inform(const QString& text, BoxKind kind = BoxKind::Information) {
    ShowMessage(kind, text);
}

bool WriteBinary(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace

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
    timeBase_->setCurrentIndex(1);
    pknob_->setValue(50);
    setWindowTitle(QLatin1String(msg::kTrendCaption));
    speedbar_->setToolTip(QStringLiteral("Playback Speed"));
    Trend.TrendDemoRunning = 0;
    Trend.SampleDialogValue = Link.TrendCustomSampleRate;
    colorDialog_ = new TSIGCOLOR(*this, this);
    resize(900, 640);
    ScaleFormToScreen(this, 96);
    SetTrendView(this);
}

TOscilloscope::~TOscilloscope() {
    if (&View() == this) SetTrendView(nullptr);
}

// --- Layout -----------------------------------------------------------------------------------

QAction* TOscilloscope::AddAction(QToolBar* bar, const QString& name, const QString& text,
                                  void (TOscilloscope::*slot)()) {
    auto* action = bar->addAction(text);
    action->setObjectName(name);
    actions_.insert(name, action);
    if (slot) connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return action;
}

void TOscilloscope::BuildToolBars(QToolBar* bar, QToolBar* second) {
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
    connect(actions_[QStringLiteral("SaveRecord1")], &QAction::triggered, this, [] { SaveRecordingCommand(); });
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
    bar->addSeparator();
    AddAction(bar, QStringLiteral("Recording1"), QStringLiteral("Recorder On"), nullptr);
    connect(actions_[QStringLiteral("Recording1")], &QAction::triggered, this, [] { RecorderOnCommand(); });
    AddAction(bar, QStringLiteral("Recording_off1"), QStringLiteral("Recorder Off"), nullptr);
    connect(actions_[QStringLiteral("Recording_off1")], &QAction::triggered, this, [] { RecorderOffCommand(); });
    bar->addSeparator();
    AddAction(bar, QStringLiteral("Playback1"), QStringLiteral("Open"), nullptr);
    connect(actions_[QStringLiteral("Playback1")], &QAction::triggered, this, [this] {
        if (DemoRunning()) {
            demoTimer_->stop();
            Trend.TrendDemoRunning = 0;
            FormShow();
        }
        PlaybackCommand();
        Enable_control();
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
    bar = second; // the view, display and network commands on the second row
    AddAction(bar, QStringLiteral("NormalModeOn1"), QStringLiteral("Normal mode"), nullptr);
    AddAction(bar, QStringLiteral("CursorModeOn1"), QStringLiteral("Cursor mode"), nullptr);
    AddAction(bar, QStringLiteral("ZoomModeOn1"), QStringLiteral("Zoom mode"), nullptr);
    AddAction(bar, QStringLiteral("ScrollModeOn1"), QStringLiteral("Scroll mode"), nullptr);
    connect(actions_[QStringLiteral("NormalModeOn1")], &QAction::triggered, this, [this] { SetToolMode(ToolMode::Plot); });
    connect(actions_[QStringLiteral("CursorModeOn1")], &QAction::triggered, this, [this] { SetToolMode(ToolMode::Cursor); });
    connect(actions_[QStringLiteral("ZoomModeOn1")], &QAction::triggered, this, [this] { SetToolMode(ToolMode::Zoom); });
    connect(actions_[QStringLiteral("ScrollModeOn1")], &QAction::triggered, this, [this] { SetToolMode(ToolMode::Scroll); });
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
            [this] { QApplication::clipboard()->setImage(ChartImage(osc_->size())); });
    AddAction(bar, QStringLiteral("SelectColors"), QStringLiteral("Change colors"), &TOscilloscope::SelectColorsClick);
    bar->addSeparator();
    AddAction(bar, QStringLiteral("Trigger1"), QStringLiteral("Triggering"), nullptr);
    connect(actions_[QStringLiteral("Trigger1")], &QAction::triggered, this, [this] { pages_->setCurrentIndex(2); });
    AddAction(bar, QStringLiteral("LineWidth"), QStringLiteral("Change line width"), nullptr);
    connect(actions_[QStringLiteral("LineWidth")], &QAction::triggered, this, [this] { pages_->setCurrentIndex(3); });
    AddAction(bar, QStringLiteral("SignalScaling"), QStringLiteral("Set scaling"), nullptr);
    connect(actions_[QStringLiteral("SignalScaling")], &QAction::triggered, this, [this] { pages_->setCurrentIndex(1); });
    AddAction(bar, QStringLiteral("YAxisRange"), QStringLiteral("Set Y-Axis range"), nullptr);
    connect(actions_[QStringLiteral("YAxisRange")], &QAction::triggered, this, [this] { pages_->setCurrentIndex(4); });
    AddAction(bar, QStringLiteral("GridStyle"), QStringLiteral("Change grid style"), nullptr);
    connect(actions_[QStringLiteral("GridStyle")], &QAction::triggered, this,
            [this] { gridSelect_->setCurrentIndex((gridSelect_->currentIndex() + 1) % gridSelect_->count()); });
    AddAction(bar, QStringLiteral("Legend"), QStringLiteral("Legend On/Off"), nullptr);
    connect(actions_[QStringLiteral("Legend")], &QAction::triggered, this, [this] { legend_->toggle(); });
    AddAction(bar, QStringLiteral("ShowRealValues"), QStringLiteral("Show real values"), nullptr);
    connect(actions_[QStringLiteral("ShowRealValues")], &QAction::triggered, this, [this] { realVal_->toggle(); });
    AddAction(bar, QStringLiteral("DemoMode"), QStringLiteral("Demo mode"), &TOscilloscope::DemoModeClick);
    bar->addSeparator();
    AddAction(bar, QStringLiteral("DigitalOperator1"), QStringLiteral("Keypad"), &TOscilloscope::KeypadClick);
    AddAction(bar, QStringLiteral("ScanNetwork1"), QStringLiteral("Scan network "), &TOscilloscope::ScanNetwClick);
    AddAction(bar, QStringLiteral("NetworkTree1"), QStringLiteral("Show network"), nullptr);
    connect(actions_[QStringLiteral("NetworkTree1")], &QAction::triggered, this, [] {
        if (Hooks().showNetworkTree) Hooks().showNetworkTree();
    });
    AddAction(bar, QStringLiteral("dxBarButton31"), QStringLiteral("Help"), nullptr);
    connect(actions_[QStringLiteral("dxBarButton31")], &QAction::triggered, this, [] {
        if (Hooks().showHelp) Hooks().showHelp(QStringLiteral("TrendRecorder"));
    });
    AddAction(bar, QStringLiteral("dxBarButton41"), QStringLiteral("Exit"), &TOscilloscope::ExitClick);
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
        connect(unit_[i], &QLineEdit::textChanged, this, [i](const QString& t) { Trend.Setup[i].UnitText = t; });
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
        osc_->legend->setVisible(on);
        ScheduleReplot();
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
    yRanging_->addItems({QStringLiteral("Positive only (0 - 120%)"), QStringLiteral("Pos/Neg (-120% to 120%)")});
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
    SetSwatchLabel(cursorColor_, cursorColorValue_);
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
    elapsedLabel_ = new QLabel;
    elapsedLabel_->setObjectName(QStringLiteral("Timelabel"));
    for (QWidget* w : std::initializer_list<QWidget*>{speedbar_, playbackBar_, recordLed_, posReadout_, trgLed_, pknob_,
                                                     timeBase_, timebaseLabel_, timeDisplay_, dateDisplay_,
                                                     elapsedLabel_})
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
    auto* bar = new QToolBar(QStringLiteral("Oscilloscope"));
    bar->setObjectName(QStringLiteral("MenuBars"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* viewBar = new QToolBar(QStringLiteral("View"));
    viewBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BuildToolBars(bar, viewBar);
    layout->addWidget(bar);
    layout->addWidget(viewBar);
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
    osc_ = new QCustomPlot;
    osc_->setObjectName(QStringLiteral("OSC1"));
    osc_->setMinimumHeight(260);
    layout->addWidget(osc_, 1);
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
    replotTimer_ = new QTimer(this);
    replotTimer_->setSingleShot(true);
    replotTimer_->setInterval(kReplotMs);
    connect(replotTimer_, &QTimer::timeout, this, [this] {
        for (int i = 0; i < 6; ++i)
            FlushLabels(i);
        ApplyAutoScale();
        osc_->replot(QCustomPlot::rpQueuedRefresh);
    });
}

void TOscilloscope::SetupChart() {
    osc_->setNoAntialiasingOnDrag(true);
    osc_->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    for (int k = 1; k <= 6; ++k) {
        QCPGraph* g = osc_->addGraph();
        g->setName(QStringLiteral("-"));
        g->setAdaptiveSampling(true);
        g->setLineStyle(QCPGraph::lsLine);
        const QColor color = FromWindowsColor(kDefaultTrendColors[k - 1]);
        g->setPen(QPen(color, LineWidthPixels(1)));
        graphs_[k - 1] = g;
        swatchColor_[k - 1] = color;
        SetSwatchLabel(swatch_[k - 1], color);
    }
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeSpec(Qt::UTC); // chart times are wall-clock times counted as UTC
    ticker->setTickCount(6);
    osc_->xAxis->setTicker(ticker);
    osc_->xAxis->setLabel(QLatin1String(msg::kOscAxisTime));
    UpdateXAxisFormat();
    osc_->yAxis->ticker()->setTickCount(7);
    osc_->yAxis->setNumberFormat(QStringLiteral("f"));
    osc_->yAxis->setNumberPrecision(2);
    osc_->yAxis->setRange(0, 120);
    osc_->yAxis->setLabel(QLatin1String(msg::kOscAxisPercent));
    osc_->axisRect()->setBackground(Qt::white);
    osc_->xAxis->grid()->setPen(QPen(Qt::gray, 0, Qt::SolidLine));
    osc_->yAxis->grid()->setPen(QPen(Qt::gray, 0, Qt::SolidLine));
    osc_->legend->setVisible(false);
    osc_->legend->setMinimumSize(150, 0);
    cursor_ = new QCPItemStraightLine(osc_);
    cursor_->setPen(QPen(cursorColorValue_));
    cursor_->setVisible(false);
    const double now = TrendNow();
    osc_->xAxis->setRange(now, now + Trend.TrendTimeSpan);
    osc_->installEventFilter(this);
    osc_->setToolTip(QLatin1String(msg::kOscHintNormal));
    connect(osc_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        if (mode_ == ToolMode::Zoom || mode_ == ToolMode::Scroll || Link.TrendPolling != 0) return;
        if (event->button() == Qt::LeftButton) {
            if (mode_ != ToolMode::Cursor) SetToolMode(ToolMode::Cursor);
            SetCursorAt(osc_->xAxis->pixelToCoord(event->pos().x()));
        } else if (event->button() == Qt::RightButton) {
            SetToolMode(ToolMode::Plot);
        }
    });
    connect(osc_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
        if (mode_ == ToolMode::Cursor && (event->buttons() & Qt::LeftButton))
            SetCursorAt(osc_->xAxis->pixelToCoord(event->pos().x()));
    });
}

void TOscilloscope::UpdateXAxisFormat() {
    auto ticker = qSharedPointerDynamicCast<QCPAxisTickerDateTime>(osc_->xAxis->ticker());
    if (!ticker) return;
    ticker->setDateTimeFormat(ampm_->isChecked() ? QStringLiteral("hh:mm:ss.zzz AP") : QStringLiteral("HH:mm:ss.zzz"));
    ScheduleReplot();
}

// --- Chart (TrendView) ------------------------------------------------------------------------

void TOscilloscope::BeginUpdate() {
    ++updateDepth_;
}

void TOscilloscope::EndUpdate() {
    if (updateDepth_ > 0) --updateDepth_;
    ScheduleReplot();
}

void TOscilloscope::ScheduleReplot() {
    if (!replotTimer_->isActive()) replotTimer_->start();
}

void TOscilloscope::ClearChart() {
    for (QCPGraph* g : graphs_)
        g->data()->clear();
    for (int i = 0; i < 6; ++i) {
        pendingValue_[i] = QString();
        pendingRange_[i] = QString();
        labelClock_[i].invalidate();
    }
    columns_ = 0;
    currentTime_ = 0;
    ScheduleReplot();
}

int TOscilloscope::AddTimeColumn(double time) {
    currentTime_ = time;
    // A live strip moves on with the clock once the newest column passes the window's end.
    if (Trend.PlaybackLoaded == 0 && time > Trend.AxisMax && Trend.AxisMax > 0) {
        Trend.AxisMin = time - Trend.TrendTimeSpan;
        Trend.AxisMax = time;
        osc_->xAxis->setRange(Trend.AxisMin, Trend.AxisMax);
    }
    return columns_++;
}

void TOscilloscope::PlotLive(int channel, double min, double max, double value) {
    if (channel < 1 || channel > 6) return;
    const int i = channel - 1;
    const bool real = realVal_->isChecked();
    if (!real && Trend.Setup[i].ScaleActive) {
        min = Trend.CustomScaleMin[i];
        max = Trend.CustomScaleMax[i];
        osc_->yAxis->setRange(yRanging_->currentIndex() == 1 ? -120 : 0, 120);
    }
    plotRange_[i] = {min, max};
    graphs_[i]->addData(currentTime_, ChartValue(channel, min, max, value, real));
    if (const MonitorSignal* entry = ChannelEntry(channel)) {
        // The labels change at most every replot interval: painting them for every value would
        // cost more than the chart.
        pendingValue_[i] = ValueLabelText(channel, *entry, value);
        pendingRange_[i] = RangeLabelText(channel, *entry, max, real);
        if (!labelClock_[i].isValid() || labelClock_[i].elapsed() >= kReplotMs) FlushLabels(i);
    }
    Trend.ChannelLastValue[i] = value;
    if (updateDepth_ == 0) ScheduleReplot();
}

void TOscilloscope::FlushLabels(int i) {
    if (pendingValue_[i].isNull() && pendingRange_[i].isNull()) return;
    if (!pendingValue_[i].isNull() && valueLbl_[i]->text() != pendingValue_[i]) valueLbl_[i]->setText(pendingValue_[i]);
    if (!pendingRange_[i].isNull() && rangeLbl_[i]->text() != pendingRange_[i]) rangeLbl_[i]->setText(pendingRange_[i]);
    pendingValue_[i] = QString();
    pendingRange_[i] = QString();
    labelClock_[i].start();
}

void TOscilloscope::SetTimeAxis(double min, double max) {
    osc_->xAxis->setRange(min, max);
    ScheduleReplot();
}

void TOscilloscope::ShowPlayback(const TrendPlotData& data) {
    const QVector<double> keys(data.x.begin(), data.x.end());
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        if (!data.plotted[i] || data.y[i].size() != data.x.size()) {
            graphs_[i]->data()->clear();
            continue;
        }
        graphs_[i]->setData(keys, QVector<double>(data.y[i].begin(), data.y[i].end()), true);
        PlotRange range;
        if (const MonitorSignal* entry = ChannelEntry(k)) {
            if (StoredRange(*entry, range)) plotRange_[i] = range;
            rangeLbl_[i]->setText(RangeLabelText(k, *entry, data.rangeMax[i], realVal_->isChecked()));
            graphs_[i]->setName(entry->Name);
        }
    }
    columns_ = static_cast<int>(data.x.size());
    playbackBar_->setRange(1, std::max(1, Trend.TrendDataLineCount));
    ScheduleReplot();
}

// --- Controls (TrendView) ---------------------------------------------------------------------

void TOscilloscope::AcquisitionStarted() {
    for (int k = 1; k <= 6; ++k) {
        const MonitorSignal* entry = ChannelEntry(k);
        graphs_[k - 1]->setVisible(entry != nullptr && show_[k - 1]->isChecked());
        if (entry) graphs_[k - 1]->setName(entry->Name);
    }
    Disable_control();
    actions_[QStringLiteral("DigitalOperator1")]->setEnabled(true); // the keypad takes turns with the loop
}

void TOscilloscope::AcquisitionEnded(TrendEnd why) {
    for (int i = 0; i < 6; ++i)
        FlushLabels(i); // the last values stay readable
    if (why == TrendEnd::Refused) return;
    Enable_control();
    ScheduleReplot();
}

void TOscilloscope::RecordingChanged() {
    const bool on = Trend.TrendRecording != 0;
    actions_[QStringLiteral("Recording1")]->setEnabled(!on && !Trend.TrendPlaybackOnly());
    actions_[QStringLiteral("Recording_off1")]->setEnabled(on);
    recordLed_->setStyleSheet(on ? QStringLiteral("color: white; background: red;") : QString());
}

void TOscilloscope::ShowSampleCount(int count) {
    posReadout_->setText(QString::number(count));
}

void TOscilloscope::SetupChanged() {
    // A loaded file may have switched the project's model: the lists follow the signal list.
    const QStringList names = TrendSignalNames();
    bool same = signal_[0]->count() == names.size();
    for (int n = 0; same && n < names.size(); ++n)
        same = signal_[0]->itemText(n) == names[n];
    if (!same)
        for (QComboBox* list : signal_) {
            QSignalBlocker block(list);
            list->clear();
            list->addItems(names);
        }
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        const TrendChannelSetup& s = Trend.Setup[i];
        {
            QSignalBlocker b1(signal_[i]), b2(cb_[i]), b3(minl_[i]), b4(maxl_[i]), b5(unit_[i]), b6(show_[i]);
            if (s.SignalItem >= 0 && s.SignalItem < signal_[i]->count()) signal_[i]->setCurrentIndex(s.SignalItem);
            cb_[i]->setChecked(s.ScaleActive);
            minl_[i]->setText(s.MinText);
            maxl_[i]->setText(s.MaxText);
            unit_[i]->setText(s.UnitText);
            show_[i]->setChecked(s.Visible);
            show_[i]->setEnabled(s.SignalItem > 0);
            valueLbl_[i]->setEnabled(s.SignalItem > 0);
        }
        graphs_[i]->setVisible(s.Visible && ChannelHasSignal(k));
    }
}

void TOscilloscope::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TOscilloscope::AutoPlaybackChanged() {
    timer1_->setInterval(PlaybackTimerInterval());
    actions_[QStringLiteral("AutomaticPlayback1")]->setCheckable(true);
    actions_[QStringLiteral("AutomaticPlayback1")]->setChecked(Trend.AutoPlayback != 0);
}

void TOscilloscope::PlaybackBusy(bool busy) {
    for (const char* name : {"Speedbar", "Playback1", "Print1", "Trigger1", "CustRate", "SaveRecord1", "Export1",
                             "NormalModeOn1", "CursorModeOn1", "ZoomModeOn1", "ScrollModeOn1", "CopytoClipboard1"})
        if (QAction* a = actions_.value(QLatin1String(name))) a->setEnabled(!busy);
    speedbar_->setEnabled(!busy);
    sampleBox_->setEnabled(!busy && !Trend.TrendPlaybackOnly());
    realVal_->setEnabled(!busy);
    if (busy)
        for (QLabel* label : rangeLbl_)
            label->setText(QStringLiteral("-"));
}

void TOscilloscope::ShowKeypad() {
    if (KeypadWindow().showBeside) KeypadWindow().showBeside(this);
}

void TOscilloscope::ShowLoadWindow() {
    if (!loadWindow_) {
        loadWindow_ = new QProgressDialog(QStringLiteral("Please wait loading Trend Recorder file..."),
                                          QStringLiteral("&Abort"), 0, 100, this);
        loadWindow_->setWindowTitle(QStringLiteral("Trend Recorder"));
        loadWindow_->setMinimumDuration(0);
        loadWindow_->setAutoClose(false);
        loadWindow_->setAutoReset(false);
        connect(loadWindow_, &QProgressDialog::canceled, this, [] { Trend.FileReadAborted = 1; });
    }
    loadWindow_->setValue(0);
    loadWindow_->show();
}

void TOscilloscope::LoadProgress(int percent) {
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
    if (box.clickedButton() == last) return 1;
    if (box.clickedButton() == disk) return 2;
    return 0;
}

// --- Colours ----------------------------------------------------------------------------------

QColor TOscilloscope::SwatchColor(int channel) const {
    return channel >= 1 && channel <= 6 ? swatchColor_[channel - 1] : QColor();
}

void TOscilloscope::SetSwatchColor(int channel, const QColor& color) {
    if (channel < 1 || channel > 6) return;
    swatchColor_[channel - 1] = color;
    SetSwatchLabel(swatch_[channel - 1], color);
}

void TOscilloscope::SetChannelColor(int channel, const QColor& color) {
    if (channel < 1 || channel > 6) return;
    QPen pen = graphs_[channel - 1]->pen();
    pen.setColor(color);
    graphs_[channel - 1]->setPen(pen);
    ScheduleReplot();
}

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
    SetSwatchLabel(cursorColor_, color);
    cursor_->setPen(QPen(color));
    ScheduleReplot();
}

void TOscilloscope::SelectColorsClick() {
    colorDialog_->exec();
}

// --- Display controls -------------------------------------------------------------------------

void TOscilloscope::GridSelectChange() {
    const int item = gridSelect_->currentIndex();
    const bool on = item >= 0 && item < 5;
    for (QCPAxis* axis : {osc_->xAxis, osc_->yAxis}) {
        axis->grid()->setVisible(on);
        axis->grid()->setPen(QPen(Qt::gray, 0, GridPen(item)));
    }
    ScheduleReplot();
}

void TOscilloscope::ApplyLineWidth(int k) {
    QPen pen = graphs_[k - 1]->pen();
    pen.setWidth(LineWidthPixels(std::max(0, width_[k - 1]->currentIndex())));
    graphs_[k - 1]->setPen(pen);
    ScheduleReplot();
}

void TOscilloscope::ChannelVisibility(int k) {
    Trend.Setup[k - 1].Visible = show_[k - 1]->isChecked();
    graphs_[k - 1]->setVisible(show_[k - 1]->isChecked());
    ScheduleReplot();
    if (mode_ == ToolMode::Cursor) OSC1CursorChange();
}

void TOscilloscope::SignalChange(int k) {
    const int i = k - 1;
    const int item = signal_[i]->currentIndex();
    Trend.Setup[i].SignalItem = std::max(0, item);
    const bool has = item > 0;
    valueLbl_[i]->setEnabled(has);
    show_[i]->setEnabled(has);
    show_[i]->setChecked(has);
}

void TOscilloscope::SetYAxisByRanging() {
    osc_->yAxis->setRange(yRanging_->currentIndex() == 1 ? -120 : 0, 120);
}

void TOscilloscope::ApplyAutoScale() {
    if (!autoScale_->isChecked()) return;
    bool found = false;
    QCPRange total;
    for (QCPGraph* g : graphs_) {
        if (!g->visible() || g->data()->isEmpty()) continue;
        bool ok = false;
        const QCPRange r = g->getValueRange(ok, QCP::sdBoth, osc_->xAxis->range());
        if (!ok) continue;
        total = found ? QCPRange(std::min(total.lower, r.lower), std::max(total.upper, r.upper)) : r;
        found = true;
    }
    if (!found) return;
    QCPRange now = osc_->yAxis->range();
    if (minAdjust_->isChecked()) now.lower = total.lower;
    if (maxAdjust_->isChecked()) now.upper = total.upper;
    if (now.upper - now.lower < 1e-9) {
        now.lower -= 1;
        now.upper += 1;
    }
    if (now.lower > now.upper) std::swap(now.lower, now.upper);
    osc_->yAxis->setRange(now);
}

void TOscilloscope::RangeExit(int k, bool isMax) {
    QLineEdit* box = isMax ? maxl_[k - 1] : minl_[k - 1];
    QString text;
    if (CustomRangeEntered(k, isMax, box->text(), text)) {
        QSignalBlocker block(box);
        box->setText(text);
    }
}

void TOscilloscope::TIMEBASEChange() {
    const int item = timeBase_->currentIndex();
    const int knob = pknob_->value();
    Trend.TrendTimeSpan = TimeBaseSpanDays(item, knob) * 86400.0;
    timebaseLabel_->setText(TimeBaseLabel(item, knob));
    if (!settingsLoaded_) return;
    const double min = Trend.PlaybackLoaded != 0 ? Trend.ChartWindowMin : TrendNow();
    Trend.ChartWindowMin = Trend.AxisMin = min;
    Trend.ChartWindowMax = Trend.AxisMax = min + Trend.TrendTimeSpan;
    SetTimeAxis(Trend.AxisMin, Trend.AxisMax);
}

void TOscilloscope::REALVALClick() {
    Trend.RealValues = realVal_->isChecked();
    if (!settingsLoaded_) return;
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kOscRealValueSwitch), Buttons::YesNo) != Answer::Yes)
        return;
    BeginUpdate();
    ClearChart();
    EndUpdate();
    osc_->yAxis->setLabel(QLatin1String(realVal_->isChecked() ? msg::kOscAxisReal : msg::kOscAxisPercent));
    if (!realVal_->isChecked()) SetYAxisByRanging();
    ScheduleReplot();
}

// --- Tool modes and the cursor readout --------------------------------------------------------

void TOscilloscope::SetToolMode(ToolMode mode) {
    mode_ = mode;
    osc_->setInteractions({});
    osc_->setSelectionRectMode(QCP::srmNone);
    const char* hint = msg::kOscHintNormal;
    switch (mode) {
    case ToolMode::Plot:
        cursorShown_ = false;
        cursor_->setVisible(false);
        break;
    case ToolMode::Cursor:
        hint = msg::kOscHintCursor;
        break;
    case ToolMode::Zoom:
        hint = msg::kOscHintZoom;
        osc_->setSelectionRectMode(QCP::srmZoom);
        break;
    case ToolMode::Scroll:
        hint = msg::kOscHintScroll;
        osc_->setInteractions(QCP::iRangeDrag);
        osc_->axisRect()->setRangeDrag(Qt::Horizontal);
        break;
    }
    osc_->setToolTip(QLatin1String(hint));
    ScheduleReplot();
}

double TOscilloscope::ChartValueAt(int k, double x, bool& found) const {
    const auto data = graphs_[k - 1]->data();
    found = false;
    if (data->isEmpty()) return 0;
    auto it = data->findBegin(x, false); // last point at or before x
    if (it == data->constEnd()) --it;
    if (it->key > x && it != data->constBegin()) --it;
    found = true;
    return it->value;
}

void TOscilloscope::SetCursorAt(double x) {
    cursorX_ = x;
    cursorShown_ = true;
    cursor_->point1->setCoords(x, 0);
    cursor_->point2->setCoords(x, 1);
    cursor_->setVisible(true);
    OSC1CursorChange();
    ScheduleReplot();
}

void TOscilloscope::OSC1CursorChange() {
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        const MonitorSignal* entry = ChannelEntry(k);
        bool found = false;
        const double chartValue = cursorShown_ ? ChartValueAt(k, cursorX_, found) : 0;
        const bool visible = show_[i]->isChecked() && signal_[i]->currentIndex() > 0 && found;
        valueLbl_[i]->setText(ReadoutText(k, entry, visible, chartValue, plotRange_[i], realVal_->isChecked()));
    }
}

// --- Demonstration ----------------------------------------------------------------------------

bool TOscilloscope::DemoRunning() const {
    return demoTimer_->isActive();
}

void TOscilloscope::DemoModeClick() {
    if (Link.IsOnline != 0 || Trend.PlaybackLoaded != 0) return;
    actions_[QStringLiteral("DemoMode")]->setEnabled(false);
    Trend.TrendDemoRunning = 1;
    Trend.TrendDemoValue = 0;
    Trend.TrendDemoFalling = 0;
    if (signal_[0]->count() > 2) signal_[0]->setCurrentIndex(2);
    Trend.ChannelSignalPos[0] = std::max(0, signal_[0]->currentIndex()) + 1;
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
        for (int k = 1; k <= 6; ++k)
            graphs_[k - 1]->setVisible(k == 1);
        graphs_[0]->setName(QLatin1String(msg::kOscDemoTitle));
        Trend.CustomScaleMax[0] = 100;
        show_[0]->setChecked(true);
        cb_[0]->setChecked(false);
    }
    Trend.ChartColumn = AddTimeColumn(TrendNow());
    demoTimer_->start();
}

void TOscilloscope::DemoTimerTimer() {
    Link.TrendPolling = 1;
    BeginUpdate();
    Trend.ChartColumn = AddTimeColumn(TrendNow());
    DemoWaveStep(Trend.TrendDemoValue, Trend.TrendDemoFalling);
    PlotLive(1, 0, 60, Trend.TrendDemoValue);
    if (columns_ >= kMaxChartColumns) ClearChart();
    EndUpdate();
}

void TOscilloscope::StopBClick() {
    if (demoTimer_->isActive()) {
        demoTimer_->stop();
        actions_[QStringLiteral("DemoMode")]->setEnabled(Link.IsOnline == 0);
    }
    StopTrendingCommand();
    actions_[QStringLiteral("DigitalOperator1")]->setEnabled(false);
    Enable_control();
}

// --- Window events ----------------------------------------------------------------------------

void TOscilloscope::showEvent(QShowEvent* event) {
    FormShow();
    FormActivate();
    QDialog::showEvent(event);
}

void TOscilloscope::FormShow() {
    settingsLoaded_ = false;
    Trend.PrintPreviewOpen = 0;
    LogEvent(QLatin1String(msg::kOscLogActivated));
    timer1_->start();
    elapsedTimer_->start();
    actions_[QStringLiteral("DigitalOperator1")]->setEnabled(false);
    actions_[QStringLiteral("DemoMode")]->setEnabled(false);
    actions_[QStringLiteral("dxBarButton31")]->setEnabled(static_cast<bool>(Hooks().showHelp));
    panelRevertBack_->stop();
    pages_->setCurrentIndex(0);
    TIMEBASEChange();
    if (Link.TrendPolling == 0) {
        Trend.TrendDemoRunning = 0;
        demoTimer_->stop();
        Trend.PlaybackLoaded = 0;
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
        playbackBar_->setEnabled(playbackOnly || playbackBar_->isEnabled());
        speedbar_->setEnabled(true);
        actions_[QStringLiteral("SaveRecord1")]->setEnabled(!playbackOnly);
        actions_[QStringLiteral("CopytoClipboard1")]->setEnabled(!playbackOnly);
        if (!playbackOnly) actions_[QStringLiteral("Start1")]->setEnabled(true);
        if (QFileInfo::exists(TrendTempFile())) {
            Trend.TrendTempExists = 1;
            Trend.TrendUnsavedData = 1;
        } else {
            Trend.TrendTempExists = 0;
        }
        for (int k = 1; k <= 6; ++k)
            valueLbl_[k - 1]->setText(QStringLiteral("%1:").arg(k));
        timeDisplay_->setText(QStringLiteral("-"));
    }
    // Node lists.
    if (Comm.ConnectionType != 0 && Link.IsOnline != 0) {
        actions_[QStringLiteral("DemoMode")]->setEnabled(false);
        actions_[QStringLiteral("ScanNetwork1")]->setEnabled(true);
        actions_[QStringLiteral("NetworkTree1")]->setEnabled(true);
        if (Link.NetworkScanned != 0) {
            FillNodeLists();
        } else if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kOscScanNow), Buttons::YesNo) == Answer::Yes) {
            if (Hooks().scanNetwork) Hooks().scanNetwork();
            if (Link.NetworkScanned != 0)
                FillNodeLists();
            else
                SetNodeListsToNoNetwork();
        } else {
            SetNodeListsToNoNetwork();
        }
    } else {
        if (Link.IsOnline == 0) actions_[QStringLiteral("DemoMode")]->setEnabled(true);
        SetNodeListsToNoNetwork();
        for (QComboBox* list : node_)
            list->setEnabled(false);
        actions_[QStringLiteral("ScanNetwork1")]->setEnabled(false);
        actions_[QStringLiteral("NetworkTree1")]->setEnabled(false);
    }
    SetYAxisByRanging();
    TIMEBASEChange();
}

void TOscilloscope::SetNodeListsToNoNetwork() {
    for (int i = 0; i < 6; ++i) {
        QSignalBlocker block(node_[i]);
        node_[i]->clear();
        node_[i]->addItem(QLatin1String(msg::kOscNoNetwork));
        node_[i]->setCurrentIndex(0);
        Trend.Setup[i].NodeText = node_[i]->currentText();
    }
}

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

void TOscilloscope::FormActivate() {
    if (Link.TrendPolling != 0) return;
    const bool playbackOnly = Trend.TrendPlaybackOnly();
    actions_[QStringLiteral("DigitalOperator1")]->setEnabled(false);
    sampleBox_->setEnabled(!playbackOnly);
    actions_[QStringLiteral("CustRate")]->setEnabled(!playbackOnly && sampleBox_->currentIndex() == 5);
    actions_[QStringLiteral("Trigger1")]->setEnabled(!playbackOnly);
    if (!playbackOnly) Trend.TrendFrequencyDivisor = 100;
    Channels.SignalMaxFrequency = 60.0F;
    Channels.SignalMaxVoltage = 460.0F;
    if (Project.FirmwareIndex != Trend.TrendListFirmwareIndex || signal_[0]->count() == 0) {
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
            QSignalBlocker block(signal_[i]);
            signal_[i]->clear();
            signal_[i]->addItems(names);
            signal_[i]->setCurrentIndex(0);
            Trend.Setup[i].SignalItem = 0;
            Trend.Setup[i].Visible = false;
            show_[i]->setEnabled(false);
        }
    }
    actions_[QStringLiteral("Stop1")]->setEnabled(false);
    if (playbackOnly)
        actions_[QStringLiteral("Start1")]->setEnabled(false);
    else
        actions_[QStringLiteral("Clear1")]->setEnabled(true);
    for (QComboBox* list : signal_)
        list->setEnabled(!playbackOnly);
    actions_[QStringLiteral("Print1")]->setEnabled(true);
    Trend.TrendRecording = 0;
    RecordingChanged();
}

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
}

void TOscilloscope::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event); // reject(): FormClose while the window shows
}

void TOscilloscope::reject() {
    // Escape and the close box end the showing through closeEvent.
    if (isVisible()) FormClose();
    QDialog::reject();
}

void TOscilloscope::ExitClick() {
    if (!ExitRecorderCommand()) return;
    hide();
    FormClose();
    QDialog::reject();
}

void TOscilloscope::KeypadClick() {
    Trend.TrendKeypadRequest = 1;
    if (Link.TrendPolling == 0) ShowKeypad();
}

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
    const QDateTime now = QDateTime::currentDateTime();
    if (Link.TrendPolling != 0 || Trend.PlaybackLoaded == 0) {
        timeDisplay_->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
        dateDisplay_->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    }
    if (Trend.AutoPlayback != 0) {
        AutoPlaybackTick();
        timer1_->setInterval(PlaybackTimerInterval());
    }
}

void TOscilloscope::Disable_control() {
    actions_[QStringLiteral("Playback1")]->setEnabled(false);
    actions_[QStringLiteral("Start1")]->setEnabled(false);
    actions_[QStringLiteral("Stop1")]->setEnabled(true);
    for (QComboBox* list : signal_)
        list->setEnabled(false);
    actions_[QStringLiteral("Recording1")]->setEnabled(false);
    scalingPage_->setEnabled(false);
}

void TOscilloscope::Enable_control() {
    const bool playbackOnly = Trend.TrendPlaybackOnly();
    actions_[QStringLiteral("Playback1")]->setEnabled(true);
    actions_[QStringLiteral("Stop1")]->setEnabled(false);
    for (QComboBox* list : signal_)
        list->setEnabled(!playbackOnly);
    if (playbackOnly) {
        actions_[QStringLiteral("Trigger1")]->setEnabled(false);
        actions_[QStringLiteral("Recording1")]->setEnabled(false);
    } else {
        actions_[QStringLiteral("Trigger1")]->setEnabled(true);
        actions_[QStringLiteral("Start1")]->setEnabled(true);
        actions_[QStringLiteral("Recording1")]->setEnabled(Trend.TrendRecording == 0);
    }
    scalingPage_->setEnabled(true);
    for (const char* name : {"Print1", "Export1", "CopytoClipboard1", "NormalModeOn1", "CursorModeOn1", "ZoomModeOn1",
                             "ScrollModeOn1"})
        actions_[QLatin1String(name)]->setEnabled(true);
    realVal_->setEnabled(true);
    speedbar_->setEnabled(true);
    playbackBar_->setEnabled(true);
}

void TOscilloscope::SyncSetupFromControls() {
    for (int i = 0; i < 6; ++i) {
        Trend.Setup[i].SignalItem = std::max(0, signal_[i]->currentIndex());
        Trend.Setup[i].NodeText = node_[i]->currentText();
        Trend.Setup[i].ScaleActive = cb_[i]->isChecked();
        Trend.Setup[i].UnitText = unit_[i]->text();
        Trend.Setup[i].Visible = show_[i]->isChecked();
    }
    Trend.RealValues = realVal_->isChecked();
    Trend.TriggerLevelText = triggerLevel_->text();
}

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
    return QDialog::eventFilter(watched, event);
}

// --- Settings ---------------------------------------------------------------------------------

void TOscilloscope::ApplySettings(const TrendDisplaySettings& s) {
    legend_->setChecked(s.Legend);
    osc_->legend->setVisible(s.Legend);
    ampm_->setChecked(s.AmPm);
    UpdateXAxisFormat();
    gridSelect_->setCurrentIndex(s.Grid);
    GridSelectChange();
    for (int k = 1; k <= 6; ++k) {
        const QColor color = FromWindowsColor(s.Colors[k - 1]);
        SetChannelColor(k, color);
        SetSwatchColor(k, color);
    }
    yRanging_->setCurrentIndex(s.YScale);
    {
        QSignalBlocker b1(timeBase_), b2(pknob_);
        timeBase_->setCurrentIndex(s.TimeBase);
        pknob_->setValue(s.TimeBaseKnob);
    }
    autoScale_->setChecked(s.AutoY);
    maxAdjust_->setChecked(s.MaxY);
    minAdjust_->setChecked(s.MinY);
    realVal_->setChecked(s.RealVal);
    Trend.RealValues = s.RealVal;
    osc_->yAxis->setLabel(QLatin1String(s.RealVal ? msg::kOscAxisReal : msg::kOscAxisPercent));
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        width_[i]->setCurrentIndex(s.LineWidthItem[i]);
        ApplyLineWidth(k);
        minl_[i]->setText(s.MinText[i]);
        maxl_[i]->setText(s.MaxText[i]);
        Trend.CustomScaleMin[i] = RangeNumber(s.MinText[i]);
        Trend.CustomScaleMax[i] = RangeNumber(s.MaxText[i]);
        Trend.Setup[i].MinText = s.MinText[i];
        Trend.Setup[i].MaxText = s.MaxText[i];
        cb_[i]->setChecked(s.ScaleActive[i]);
        unit_[i]->setText(s.Unit[i]);
    }
}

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

// --- Picture, printing and export -------------------------------------------------------------

QImage TOscilloscope::ChartImage(QSize size) {
    ApplyAutoScale();
    return osc_->toPixmap(size.width(), size.height()).toImage();
}

QByteArray TOscilloscope::ChartPicture(PictureFormat format, QSize size) {
    if (format == PictureFormat::Metafile) {
        MetafileRecorder recorder(size);
        {
            QCPPainter painter(&recorder);
            osc_->toPainter(&painter, size.width(), size.height());
        }
        return WriteWmf(recorder.Picture());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == PictureFormat::Bitmap ? "bmp" : "jpg");
    if (format == PictureFormat::Jpeg) {
        writer.setQuality(100);
        writer.setProgressiveScanWrite(false);
    }
    if (!writer.write(ChartImage(size).convertToFormat(QImage::Format_RGB32))) return {};
    return bytes;
}

void TOscilloscope::ExportPicture(PictureFormat format) {
    const PictureFormatInfo info = PictureFormatOf(format);
    const QString chosen =
        Ui().ChooseSaveFile(QLatin1String(info.title), QLatin1String(info.filter), ProposedPictureName(format));
    if (chosen.isEmpty()) return;
    bool wrong = false;
    const QString path = PictureFileNameFor(chosen, format, &wrong);
    if (wrong) ShowMessage(BoxKind::Warning, QLatin1String(msg::kOscExtensionWrong));
    if (QFileInfo::exists(path)) {
        const QString question = QDir::toNativeSeparators(path) + QLatin1String(msg::kOscAlreadyExists) +
                                 QLatin1Char('\r') + QLatin1String(msg::kOscReplaceIt);
        if (ShowMessage(BoxKind::Warning, question, Buttons::YesNo) != Answer::Yes) return;
    }
    const QByteArray bytes = ChartPicture(format, osc_->size().isValid() ? osc_->size() : QSize(755, 420));
    if (bytes.isEmpty() || !WriteBinary(path, bytes))
        ShowMessage(BoxKind::Error, QLatin1String(msg::kOscPictureWriteFailed) + QDir::toNativeSeparators(path));
}

PagedDocument TOscilloscope::TrendReport(const QStringList& comments) {
    // The chart is drawn into memory at twice the page's resolution for a sharp print.
    const QImage picture = ChartImage(QSize(1440, 860));
    struct Caption {
        QString text;
        QColor color;
    };
    std::vector<Caption> captions;
    const bool withNodes = Comm.ConnectionType != 0 && Link.IsOnline != 0 && !Trend.TrendPlaybackOnly();
    for (int i = 0; i < 6; ++i) {
        QString text = signal_[i]->currentText();
        if (withNodes && node_[i]->currentIndex() > 0) text += QStringLiteral(", ") + node_[i]->currentText();
        captions.push_back({text, swatchColor_[i]});
    }
    const QString date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    const QString time = QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    PagedDocument doc;
    doc.pageSize = QSizeF(816, 1056);
    doc.pageCount = [] { return 1; };
    doc.paintPage = [picture, captions, comments, date, time](QPainter& p, int) {
        const double m = 48, w = 816 - 2 * m;
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("Arial"), 20));
        p.drawText(QRectF(m, m, w, 40), Qt::AlignHCenter | Qt::AlignVCenter, QLatin1String(msg::kOscReportTitle));
        p.setFont(QFont(QStringLiteral("Arial"), 9));
        p.drawText(QRectF(m, m + 44, w, 18), Qt::AlignRight, date + QStringLiteral("  ") + time);
        const QRectF pictureRect(m, m + 70, w, w * picture.height() / std::max(1, picture.width()));
        p.drawImage(pictureRect, picture);
        double y = pictureRect.bottom() + 14;
        for (size_t i = 0; i < captions.size(); ++i) {
            p.fillRect(QRectF(m, y + 3, 24, 10), captions[i].color);
            p.drawRect(QRectF(m, y + 3, 24, 10));
            p.drawText(QRectF(m + 32, y, w - 32, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Signal %1: ").arg(i + 1) + captions[i].text);
            y += 18;
        }
        y += 10;
        for (const QString& line : comments) {
            p.drawText(QRectF(m, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += 16;
        }
        p.setFont(QFont(QStringLiteral("Arial"), 8));
        p.drawText(QRectF(m, 1056 - m - 18, w, 16), Qt::AlignHCenter,
                   QStringLiteral("VO Radi - DO5146 Link Software"));
    };
    return doc;
}

void TOscilloscope::PrintBtnClick() {
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kOscPrinterMissing));
        QPrinter printer;
        ExecPrintDialog(printer, this);
        return;
    }
    if (Trend.PrintPreviewOpen != 0) {
        Inform(QLatin1String(msg::kOscPreviewOpen));
        return;
    }
    HomeCommand(); // automatic playback ends
    QStringList comments;
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kOscAddInformation), Buttons::YesNo) == Answer::Yes &&
        Ui().EditReportInformation(false))
        comments = Info.ReportInfoText.split(QLatin1Char('\n'));
    const PagedDocument doc = TrendReport(comments);
    Trend.PrintPreviewOpen = 1;
    {
        ReportPreview preview(doc, QLatin1String(msg::kOscReportCaption), this);
        preview.exec();
    }
    Trend.PrintPreviewOpen = 0;
}

// --- Installation -----------------------------------------------------------------------------

TOscilloscope* InstallTrendRecorder(TMainForm& mainForm) {
    auto* window = new TOscilloscope(&mainForm);
    mainForm.Implement(QStringLiteral("TrendRecorderClick"), [window, &mainForm] {
        if (IsCommBusy()) return;
        Link.TrendPlaybackOnly = Link.IsOnline != 0 ? 0 : 1;
        window->exec();
        mainForm.UpdateStatusBar();
    });
    return window;
}

} // namespace voradi
