#include "monitor/gui/monitor_window.h"

#include "model/event_log.h"
#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"
#include "overview/gui/report_preview.h"
#include "overview/report_messages.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/gui/instruments.h"
#include "monitor/gui/monitor_dialogs.h"
#include "monitor/gui/monitor_report.h"
#include "monitor/keypad_messages.h"
#include "monitor/line_sharing.h"
#include "monitor/monitor_file.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_settings.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDial>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace voradi {

namespace {
QColor Rgb(uint32_t c) { return QColor::fromRgb(c); }

void SetSwatch(QPushButton* b, QColor c) {
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}
} // namespace

TMoni::TMoni(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Moni"));
    setWindowTitle(QLatin1String(msg::MonCaption));
    InstallFatalExceptionHandler(QLatin1String(msg::MonProgramAborted));
    Build();
    ScaleFormToScreen(this, 96);
    DemoTimer.setInterval(100);
    connect(&DemoTimer, &QTimer::timeout, this, &TMoni::DemoTimerTimer);
}

TMoni::~TMoni() = default;

// --- building ------------------------------------------------------------------------------------

void TMoni::Build() {
    resize(775, 546);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    auto tool = [this, bar](QToolButton*& b, const char* name, const char* text, const char* hint) {
        b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setToolTip(QLatin1String(hint));
        bar->addWidget(b);
        return b;
    };
    connect(tool(StartB, "StartB", "Start", "Start monitoring"), &QToolButton::clicked, this, &TMoni::StartBClick);
    connect(tool(StopB, "StopB", "Stop", "Stop monitoring"), &QToolButton::clicked, this, &TMoni::STOPBClick);
    connect(tool(DigitalOperator1, "DigitalOperator1", "Keypad", "Keypad"), &QToolButton::clicked, this,
            &TMoni::DigitalOperator1Click);
    bar->addSeparator();
    connect(tool(ScanNetW, "ScanNetW", "Scan Network", "Scan Network"), &QToolButton::clicked, this, &TMoni::ScanNetwClick);
    connect(tool(ShowNW, "ShowNW", "Show Network", "Show Network"), &QToolButton::clicked, this, &TMoni::SHOWNWClick);
    bar->addSeparator();
    connect(tool(OpenFileButton, "OpenFileButton", "Open setup", "Open setup"), &QToolButton::clicked, this,
            &TMoni::Loadsetup1Click);
    connect(tool(SaveFileButton, "SaveFileButton", "Save setup", "Save setup"), &QToolButton::clicked, this,
            &TMoni::Savesetup1Click);
    connect(tool(PrintButton, "PrintButton", "Print report", "Print report"), &QToolButton::clicked, this,
            &TMoni::print1Click);
    connect(tool(PrintPID, "PrintPID", "Print PID Graph", "Print PID Graph"), &QToolButton::clicked, this,
            &TMoni::PrintPIDClick);
    connect(tool(SetupPrinter, "SetupPrinter1", "Printer setup", "Printer setup"), &QToolButton::clicked, this,
            &TMoni::SetupPrinter1Click);
    connect(tool(DemoMode, "DemoMode", "Demo mode", "Demo mode"), &QToolButton::clicked, this, &TMoni::DemoModeClick);
    bar->addSeparator();
    QToolButton* help = nullptr;
    connect(tool(help, "dxBarButton7", "Help", "Help"), &QToolButton::clicked, this, [] {
        if (Hooks().showHelp) Hooks().showHelp(QLatin1String(msg::MonHelpTopic));
    });
    connect(tool(ExitButton, "dxBarButton41", "Exit", "Exit window"), &QToolButton::clicked, this,
            &TMoni::ExitButtonClick);
    root->addWidget(bar);

    auto* row = new QHBoxLayout;
    for (int n = 1; n <= kMonitorWindows; ++n) {
        QWidget* w = BuildWindow(n);
        row->addWidget(w);
        if (n == 4) w->setVisible(false); // window 4 lies outside the visible area
    }
    root->addLayout(row, 3);
    root->addWidget(new QLabel(QLatin1String(msg::MonMeterHint), this));
    root->addWidget(BuildPidPanel(), 2);
}

QWidget* TMoni::BuildWindow(int n) {
    MonitorWindowParts& w = windows_[n - 1];
    auto* box = new QGroupBox(QStringLiteral("Monitor %1").arg(n), this);
    box->setObjectName(QStringLiteral("MonitorWindow%1").arg(n));
    auto* layout = new QVBoxLayout(box);
    w.MonSig = new QComboBox(box);
    w.MonSig->setObjectName(QStringLiteral("MonSig%1").arg(n));
    w.Node = new QComboBox(box);
    w.Node->setObjectName(QStringLiteral("Node%1").arg(n));
    w.Node->setToolTip(QLatin1String(msg::MonSelectNode));
    layout->addWidget(w.MonSig);
    auto* nodeRow = new QHBoxLayout;
    nodeRow->addWidget(new QLabel(QStringLiteral("Network Node:"), box));
    nodeRow->addWidget(w.Node, 1);
    layout->addLayout(nodeRow);

    w.Meters = new QStackedWidget(box);
    w.L = new AngularGauge(box);
    w.LN = new LinearGauge(box);
    w.LS = new SlidingScale(box);
    w.DIGP = new QWidget(box);
    auto* dig = new QVBoxLayout(w.DIGP);
    w.DIG = new SevenSegmentDisplay(w.DIGP);
    w.DIG->SetPrecision(1);
    w.DIGB = new MeterLedBar(w.DIGP);
    w.DIGB->SetRange(0, 100);
    w.EXTLABEL = new QLabel(w.DIGP);
    dig->addWidget(w.DIG, 1);
    dig->addWidget(w.DIGB);
    dig->addWidget(w.EXTLABEL);
    w.CHART = new StripChart(1, box);
    w.CHART->setMinimumHeight(120);
    w.Meters->addWidget(w.L);
    w.Meters->addWidget(w.LN);
    w.Meters->addWidget(w.LS);
    w.Meters->addWidget(w.DIGP);
    w.Meters->addWidget(w.CHART);
    w.Meters->setMinimumHeight(180);
    layout->addWidget(w.Meters, 1);
    w.LNLabel = new QLabel(box);
    layout->addWidget(w.LNLabel);
    w.V = new QLabel(QStringLiteral("0"), box);
    w.V->setObjectName(QStringLiteral("V%1").arg(n));
    w.V->setAlignment(Qt::AlignCenter);
    w.V->setFrameShape(QFrame::Panel);
    layout->addWidget(w.V);
    auto* buttons = new QHBoxLayout;
    w.RESET = new QPushButton(QStringLiteral("Reset"), box);
    w.RESET->setToolTip(QStringLiteral("Reset max pointer"));
    w.Scale = new QPushButton(QStringLiteral("Scaling"), box);
    w.Scale->setToolTip(QStringLiteral("Scaling"));
    w.SelectMeter = new QPushButton(QStringLiteral("Meter"), box);
    w.SelectMeter->setToolTip(QStringLiteral("Change meter type monitor %1").arg(n));
    buttons->addWidget(w.RESET);
    buttons->addWidget(w.Scale);
    buttons->addWidget(w.SelectMeter);
    layout->addLayout(buttons);

    auto setup = [this, n] { MonitorSetup(n); };
    connect(w.L, &Instrument::clicked, this, setup);
    connect(w.LN, &Instrument::clicked, this, setup);
    connect(w.LS, &Instrument::clicked, this, setup);
    connect(w.DIG, &SevenSegmentDisplay::clicked, this, setup);
    if (n == 4) connect(w.DIGB, &Instrument::clicked, this, setup);
    connect(w.CHART, &StripChart::clicked, this, setup);
    connect(w.SelectMeter, &QPushButton::clicked, this, setup);
    connect(w.Scale, &QPushButton::clicked, this, [this, n] { ScaleClick(n); });
    connect(w.RESET, &QPushButton::clicked, this, [&w] {
        w.L->ResetMaxPointer();
        w.LN->ResetMaxPointer();
    });
    return box;
}

QWidget* TMoni::BuildPidPanel() {
    auto* panel = new QGroupBox(QStringLiteral("PID Tuner"), this);
    PidPanel = panel;
    auto* layout = new QHBoxLayout(panel);
    PIDCHART = new StripChart(3, panel);
    PIDCHART->setObjectName(QStringLiteral("PIDCHART"));
    PIDCHART->setToolTip(QLatin1String(msg::MonPidCursorHint));
    PIDCHART->yAxis->setLabel(QStringLiteral("%"));
    PIDCHART->SetYRange(0, 120);
    PIDCHART->plotLayout()->insertRow(0);
    PIDCHART->plotLayout()->addElement(0, 0, new QCPTextElement(PIDCHART, QStringLiteral("PID Signal Trender")));
    const QColor design[3] = {Qt::black, Qt::blue, Qt::red};
    for (int c = 0; c < 3; ++c) PIDCHART->SetChannelColour(c, design[c]);
    layout->addWidget(PIDCHART, 3);

    auto* side = new QGridLayout;
    const char* rows[3] = {"Set-point", "Output", "Feedback Vin/Ain"};
    QLabel** readouts[3] = {&PINV, &POTV, &PFBV};
    for (int r = 0; r < 3; ++r) {
        SigColor[r] = new QPushButton(panel);
        SigColor[r]->setFixedSize(18, 14);
        SigColor[r]->setToolTip(QStringLiteral("Press here to change color"));
        SetSwatch(SigColor[r], design[r]);
        *readouts[r] = new QLabel(QStringLiteral("0.0 %"), panel);
        side->addWidget(SigColor[r], r, 0);
        side->addWidget(new QLabel(QLatin1String(rows[r]), panel), r, 1);
        side->addWidget(*readouts[r], r, 2);
        connect(SigColor[r], &QPushButton::clicked, this, [this, r] {
            if (Link.MonitorPolling) return;
            const QColor c = QColorDialog::getColor(PIDCHART->ChannelColour(r), this);
            if (!c.isValid()) return;
            PIDCHART->SetChannelColour(r, c);
            SetSwatch(SigColor[r], c);
        });
    }
    NODE5 = new QComboBox(panel);
    NODE5->setObjectName(QStringLiteral("NODE5"));
    NODE5->setToolTip(QLatin1String(msg::MonSelectNode));
    side->addWidget(new QLabel(QStringLiteral("Network Node:"), panel), 3, 1);
    side->addWidget(NODE5, 3, 2);
    TIMEBASE = new QComboBox(panel);
    TIMEBASE->addItems(TimeSpanTexts());
    side->addWidget(new QLabel(QStringLiteral("Time Span:"), panel), 4, 1);
    side->addWidget(TIMEBASE, 4, 2);
    connect(TIMEBASE, &QComboBox::activated, this, &TMoni::TIMEBASEChange);
    ClearGraph = new QPushButton(QStringLiteral("Clear"), panel);
    ClearGraph->setToolTip(QStringLiteral("Clear PID graph"));
    CopyGraph = new QPushButton(QStringLiteral("Copy"), panel);
    CopyGraph->setToolTip(QStringLiteral("Copy graph to clipboard"));
    side->addWidget(ClearGraph, 5, 1);
    side->addWidget(CopyGraph, 5, 2);
    connect(ClearGraph, &QPushButton::clicked, this, &TMoni::ClearGraphClick);
    connect(CopyGraph, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setPixmap(PIDCHART->toPixmap()); });
    PID_ON = new QToolButton(panel);
    PID_ON->setObjectName(QStringLiteral("PID_ON"));
    PID_ON->setText(QStringLiteral("PID Control"));
    PID_ON->setToolTip(QStringLiteral("Turn On/Off PID Tuner"));
    PID_ON->setCheckable(true);
    PID_ON->setEnabled(false);
    side->addWidget(PID_ON, 6, 1, 1, 2);
    layout->addLayout(side, 1);

    auto* knobs = new QGridLayout;
    struct KnobDef {
        QDial** dial;
        QLabel** readout;
        QPushButton** set;
        const char* caption;
        const char* setHint;
        int maximum;
        QString (*text)(int);
        int knob;
    };
    const KnobDef defs[3] = {
        {&PKNOB, &PGAIN_LBL, &PGB, "P-Gain", "Set P-Gain", kPidGainMax, PidGainText, 0},
        {&IKNOB, &ITIME_LBL, &ITB, "I-Time (s)", "Set I-Time", kPidIntegralMax, PidIntegralText, 1},
        {&DKNOB, &DTIME_LBL, &DTB, "D-Time (s)", "Set D-Time", kPidDerivativeMax, PidDerivativeText, 2},
    };
    for (int k = 0; k < 3; ++k) {
        const KnobDef& d = defs[k];
        auto* dial = new QDial(panel);
        dial->setRange(0, d.maximum);
        dial->setNotchesVisible(true);
        dial->setFixedSize(70, 70);
        *d.dial = dial;
        auto* readout = new QLabel(d.text(0), panel);
        *d.readout = readout;
        auto* plus = new QPushButton(QStringLiteral("+"), panel);
        plus->setToolTip(QStringLiteral("Increase frequency reference"));
        auto* minus = new QPushButton(QStringLiteral("-"), panel);
        minus->setToolTip(QStringLiteral("Decrease frequency reference"));
        auto* set = new QPushButton(QStringLiteral("Set"), panel);
        set->setToolTip(QLatin1String(d.setHint));
        *d.set = set;
        if (k == 2) {
            DPlus = plus;
            DMinus = minus;
        }
        knobs->addWidget(new QLabel(QLatin1String(d.caption), panel), 0, k * 2, 1, 2);
        knobs->addWidget(dial, 1, k * 2, 1, 2);
        knobs->addWidget(readout, 2, k * 2, 1, 2);
        knobs->addWidget(minus, 3, k * 2);
        knobs->addWidget(plus, 3, k * 2 + 1);
        knobs->addWidget(set, 4, k * 2, 1, 2);
        auto text = d.text;
        connect(dial, &QDial::valueChanged, readout, [readout, text](int v) { readout->setText(text(v)); });
        connect(plus, &QPushButton::clicked, dial, [dial] { dial->setValue(dial->value() + 1); });
        connect(minus, &QPushButton::clicked, dial, [dial] { dial->setValue(dial->value() - 1); });
        const int knob = d.knob;
        connect(set, &QPushButton::clicked, this, [this, knob] { panel_.RequestPidWrite(knob); });
    }
    PKNOB->setValue(10);
    layout->addLayout(knobs, 2);

    connect(PIDCHART, &StripChart::clicked, this, [this] {
        if (!Link.MonitorPolling && !DemoTimer.isActive()) PIDCHART->SetCursorMode(true);
    });
    // Cursor readout: each channel's value in its own row (set-point, output, feedback).
    connect(PIDCHART, &StripChart::cursorMoved, this, [this](double key) {
        const std::vector<double> v = PIDCHART->ValuesAt(key);
        QLabel* rowsOut[3] = {PINV, POTV, PFBV};
        for (int c = 0; c < 3 && c < static_cast<int>(v.size()); ++c)
            rowsOut[c]->setText(QString::number(v[c], 'f', 2).left(5) + QStringLiteral(" %"));
    });
    return panel;
}

// --- view ----------------------------------------------------------------------------------------

int TMoni::SignalItemIndex(int window) const {
    if (window < 1 || window > kMonitorWindows) return -1;
    return windows_[window - 1].MonSig->currentIndex();
}

int TMoni::NodeStation(int position) const {
    const QComboBox* list = position == 5 ? NODE5 : (position >= 1 && position <= 4 ? windows_[position - 1].Node : nullptr);
    if (!list || list->currentIndex() < 0) return -1;
    return NodeItemStation(list->currentText());
}

bool TMoni::PidSwitchOn() const { return PID_ON->isEnabled() && PID_ON->isChecked(); }

int TMoni::PidKnobPosition(int knob) const {
    const QDial* d = knob == 0 ? PKNOB : knob == 1 ? IKNOB : DKNOB;
    return d->value();
}

void TMoni::SetPollingControls(bool polling) {
    StartB->setEnabled(!polling);
    StopB->setEnabled(polling);
    for (MonitorWindowParts& w : windows_) w.MonSig->setEnabled(!polling);
    DigitalOperator1->setEnabled(polling);
    ClearGraph->setEnabled(!polling);
}

void TMoni::ResetGaugePointers() {
    for (MonitorWindowParts& w : windows_) {
        w.L->SetValue(w.L->Minimum() > 0 ? w.L->Minimum() : 0);
        w.LN->SetValue(0);
    }
}

void TMoni::SetUnitText(int window, const QString& unit) {
    MonitorWindowParts& w = windows_[window - 1];
    if (w.L->Label() != unit) w.L->SetLabel(unit);
    if (w.LNLabel->text() != unit) w.LNLabel->setText(unit);
    if (w.EXTLABEL->text() != unit) w.EXTLABEL->setText(unit);
}

void TMoni::SetMetersEnabled(int n, bool enabled) {
    MonitorWindowParts& w = windows_[n - 1];
    w.V->setEnabled(enabled);
    w.L->setEnabled(enabled);
    w.LN->setEnabled(enabled);
    w.LS->setEnabled(enabled);
}

void TMoni::UpdateMeters(int n) {
    MonitorWindowParts& w = windows_[n - 1];
    if (Mon.MonitorValueText.isEmpty()) {
        SetMetersEnabled(n, false);
        return;
    }
    SetMetersEnabled(n, true);
    const double value = Mon.MonitorValue;
    const bool active = Scaling.MonitorScaleActive[n] != 0;
    const MeterRanges r = ComputeMeterRanges(Mon.MeterMin, Mon.MeterMax, w.L->Minimum(), w.LN->Minimum(), active,
                                             Scaling.MonitorScaleMax[n], value);
    w.L->SetRange(r.angularMin, r.angularMax);
    Mon.MeterMin = r.angularMin;
    Mon.MeterMax = r.angularMax;
    w.LN->SetRange(r.linearMin, r.linearMax);
    w.CHART->SetYRange(r.linearMin, r.linearMax);
    w.LS->SetSpan(r.slidingSpan);
    w.VPrecision = Mon.MonitorDecimals;
    const QString shown = MonitorNumberText(value, w.VPrecision);
    if (w.V->text() != shown) w.V->setText(shown);
    w.DIG->SetPrecision(Mon.MonitorDecimals);
    w.DIG->SetValue(value);
    w.L->SetPrecision(Mon.MonitorDecimals);
    w.LN->SetPrecision(Mon.MonitorDecimals);
    w.LS->SetPrecision(Mon.MonitorDecimals);
    w.L->SetValue(value);
    w.LN->SetValue(value);
    w.LS->SetValue(value);
    w.CHART->AddPoint({value});
    w.L->SetSections(r.sections);
    w.DIGB->SetValue(r.ledBar);
}

void TMoni::SetPidSwitchEnabled(bool enabled) { PID_ON->setEnabled(enabled); }

void TMoni::SetDerivativeControlsEnabled(bool enabled) {
    for (QWidget* c : {static_cast<QWidget*>(DTB), static_cast<QWidget*>(DKNOB), static_cast<QWidget*>(DPlus),
                       static_cast<QWidget*>(DMinus)})
        c->setEnabled(enabled);
}

void TMoni::SetPidKnobs(uint16_t p, uint16_t i, uint16_t d) {
    PKNOB->setValue(p);
    IKNOB->setValue(i);
    DKNOB->setValue(d);
}

void TMoni::SetWindowChartAxes() {
    for (int n = 1; n <= kMonitorWindows; ++n) windows_[n - 1].CHART->SetTimeAxis(MeterSetup.MeterTimeSpans[n]);
}

void TMoni::StartCharts() {
    SetWindowChartAxes();
    PIDCHART->SetCursorMode(false);
    PIDCHART->setToolTip(QLatin1String(msg::MonPidChartHint));
    TIMEBASEChange();
}

void TMoni::AddPidPoint(const QString& setPoint, const QString& output, const QString& feedback) {
    PIDCHART->AddPoint({setPoint.toDouble(), output.toDouble(), feedback.toDouble()});
    PINV->setText(setPoint + QStringLiteral(" %"));
    POTV->setText(output + QStringLiteral(" %"));
    PFBV->setText(feedback + QStringLiteral(" %"));
}

void TMoni::ShowKeypad() {
    if (KeypadWindow().showBeside) KeypadWindow().showBeside(this);
}

// --- meter settings ------------------------------------------------------------------------------

void TMoni::ShowMeterKind(int n, bool atShow) {
    MonitorWindowParts& w = windows_[n - 1];
    const int type = std::clamp(MeterSetup.MeterTypes[n], 0, 4);
    w.Meters->setCurrentIndex(type);
    w.RESET->setVisible(type == MeterAngular || (atShow && type == MeterLinear));
}

void TMoni::ApplyMeterColours(int n) {
    MonitorWindowParts& w = windows_[n - 1];
    w.DIG->SetColour(Rgb(DigitalColour(MeterSetup.MeterDigitalColours[n])));
    w.CHART->SetChannelColour(0, Rgb(TrendColour(MeterSetup.MeterTrendColours[n])));
}

void TMoni::MonitorSetup(int n) {
    if (n < 1 || n > kMonitorWindows) return;
    MeterSetup.MeterSetupMonitor = n;
    if (Mon.ShowMeterDialog) {
        TSETMONI dialog(this);
        dialog.exec();
    }
    SaveMeterSettings(n);
    ApplyMeterColours(n);
    SetWindowChartAxes();
    ShowMeterKind(n, false);
}

void TMoni::ScaleClick(int n) {
    Scaling.ScaleSignalNo = n;
    TSCALE dialog(this);
    dialog.exec();
}

// --- showing and closing -------------------------------------------------------------------------

void TMoni::OpenModal() {
    FormShow();
    exec();
}

void TMoni::FillNodeLists() {
    fillingNodes_ = true;
    QComboBox* lists[5] = {windows_[0].Node, windows_[1].Node, windows_[2].Node, windows_[3].Node, NODE5};
    for (QComboBox* l : lists) {
        l->clear();
        l->setEnabled(true);
    }
    for (int station = 1; station <= 31; ++station) {
        if (!Link.NetworkNodes[station - 1].Present) continue;
        for (int k = 0; k < 5; ++k) {
            lists[k]->addItem(NodeItemText(station));
            if (station == Comm.StationAddress) Mon.MonitorNodeIndex[k] = lists[k]->count() - 1;
        }
    }
    // A node list without the remembered position starts on its first node.
    for (int k = 0; k < 5; ++k)
        lists[k]->setCurrentIndex(Mon.MonitorNodeIndex[k] < lists[k]->count() ? Mon.MonitorNodeIndex[k] : 0);
    fillingNodes_ = false;
}

void TMoni::FormShow() {
    TIMEBASEChange();
    PID_ON->setEnabled(false);
    Mon.MonitorPreviewOpen = 0;
    LogEvent(QLatin1String(msg::MonActivated));
    setWindowTitle(QLatin1String(Link.IsOnline ? msg::MonCaptionOnline : msg::MonCaptionOffline));
    Mon.PidWriteRequests = {0, 0, 0};
    QComboBox* lists[5] = {windows_[0].Node, windows_[1].Node, windows_[2].Node, windows_[3].Node, NODE5};
    for (QComboBox* l : lists) {
        l->clear();
        l->addItem(QLatin1String(msg::NoNetwork));
        l->setCurrentIndex(0);
    }
    const bool network = Comm.ConnectionType != 0 && Link.IsOnline;
    ScanNetW->setEnabled(network);
    ShowNW->setEnabled(network);
    if (network) {
        if (!Link.NetworkScanned &&
            ShowMessage(BoxKind::Confirmation, QLatin1String(msg::MonScanNetworkNow), Buttons::YesNo) == Answer::Yes &&
            Hooks().scanNetwork)
            Hooks().scanNetwork();
        if (Link.NetworkScanned) FillNodeLists();
    }
    if (!Link.MonitorPolling) {
        LoadMeterSettings();
        for (int n = 1; n <= kMonitorWindows; ++n) {
            ShowMeterKind(n, true);
            ApplyMeterColours(n);
        }
        TIMEBASE->setCurrentIndex(MeterSetup.MeterTimeSpans[5]);
        Scaling.ScaleMode = 0;
        if (MonitorSignalListOutdated()) {
            QStringList names;
            if (!BuildMonitorSignalList(names)) {
                StartB->setEnabled(false);
                StopB->setEnabled(false);
                for (MonitorWindowParts& w : windows_) {
                    w.MonSig->clear();
                    w.MonSig->setEnabled(false);
                }
                return;
            }
            MonitorSignalListBuilt();
            for (MonitorWindowParts& w : windows_) {
                w.MonSig->clear();
                w.MonSig->addItems(names);
                w.MonSig->setCurrentIndex(0);
            }
        }
        for (QToolButton* b : {StartB, OpenFileButton, SaveFileButton, PrintButton}) b->setEnabled(true);
        StopB->setEnabled(false);
        DigitalOperator1->setEnabled(false);
        for (MonitorWindowParts& w : windows_) w.MonSig->setEnabled(true);
        Mon.MonitorValueText.clear();
        Mon.MonitorValue = 0;
        for (int n = 1; n <= kMonitorWindows; ++n) SetUnitText(n, QString());
        if (Link.OfflineDemo) {
            Mon.PidActive = 1;
            SetDerivativeControlsEnabled(true);
            DemoMode->setEnabled(true);
            for (QToolButton* b : {StartB, StopB, OpenFileButton, SaveFileButton, PrintButton}) b->setEnabled(false);
        } else {
            DemoMode->setEnabled(false);
            Channels.SignalMaxFrequency = 60;
            Channels.SignalMaxVoltage = 460;
            Mon.MonitorFrequencyDivisor = 100;
            SerialCtl.KeypadCommandRegister = 0;
            SerialCtl.KeypadReferenceRegister = 1;
        }
    }
    SetWindowChartAxes();
    TIMEBASEChange();
    raise();
}

void TMoni::closeEvent(QCloseEvent* event) {
    Mon.MonitorStopRequest = 1;
    event->accept();
    QDialog::closeEvent(event);
}

void TMoni::done(int result) {
    // FormClose
    PID_ON->setChecked(false);
    DemoTimer.stop();
    panel_.CloseRequest();
    MeterSetup.MeterTimeSpans[5] = TIMEBASE->currentIndex();
    SavePidTimeSpan();
    QDialog::done(result);
}

// --- commands ------------------------------------------------------------------------------------

void TMoni::StartBClick() {
    RunWhenLineFree([this] { panel_.Start(); });
}

void TMoni::STOPBClick() {
    PIDCHART->setToolTip(QLatin1String(msg::MonPidCursorHint));
    panel_.StopButton();
}

void TMoni::ExitButtonClick() {
    if (Mon.MonitorPreviewOpen) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::MonClosePreview));
        return;
    }
    panel_.CloseRequest();
    close();
}

void TMoni::DigitalOperator1Click() {
    switch (KeypadButtonOfPoller(panel_.LoopRunning(), Mon.MonitorKeypadRequest)) {
    case KeypadButtonAction::BringToFront:
        if (KeypadWindow().bringToFront) KeypadWindow().bringToFront();
        break;
    case KeypadButtonAction::Queued: break;
    case KeypadButtonAction::ShowNow: ShowKeypad(); break;
    }
}

void TMoni::ScanNetwClick() {
    PidPanel->setEnabled(false);
    for (MonitorWindowParts& w : windows_) w.Node->setEnabled(false);
    if (Hooks().scanNetwork) Hooks().scanNetwork();
    if (Link.NetworkScanned) FillNodeLists();
    PidPanel->setEnabled(true);
    for (MonitorWindowParts& w : windows_) w.Node->setEnabled(true);
}

void TMoni::SHOWNWClick() {
    if (Hooks().showNetworkTree) Hooks().showNetworkTree();
}

void TMoni::TIMEBASEChange() {
    const int index = std::max(0, TIMEBASE->currentIndex());
    PIDCHART->SetTimeAxis(index);
    MeterSetup.MeterTimeSpans[5] = index;
}

void TMoni::ClearGraphClick() {
    PIDCHART->Clear();
    PIDCHART->SetTimeAxis(std::max(0, TIMEBASE->currentIndex()));
}

void TMoni::DemoModeClick() {
    Channels.SignalMaxFrequency = 60;
    for (int n = 1; n <= kMonitorWindows; ++n) SetUnitText(n, QString());
    demo_.Restart();
    if (DemoTimer.isActive()) {
        DemoTimer.stop();
        return;
    }
    DemoTimer.start();
    PIDCHART->SetCursorMode(false);
    StartCharts();
}

void TMoni::DemoTimerTimer() {
    Mon.MeterMin = 0;
    Mon.MonitorValueText = QStringLiteral("0");
    const int n = demo_.NextWindow();
    MonitorWindowParts& w = windows_[n - 1];
    const DemoTick t = demo_.Tick(w.LN->Maximum(), w.L->Maximum());
    Mon.MeterMax = w.LN->Maximum();
    Mon.MonitorValue = t.linearValue;
    UpdateMeters(n);
    Mon.MeterMin = 0;
    Mon.MeterMax = w.L->Maximum();
    Mon.MonitorValue = t.angularValue;
    UpdateMeters(n);
    PIDCHART->AddPoint({static_cast<double>(t.setPoint), static_cast<double>(t.output), std::nan("")});
    PINV->setText(QString::number(t.setPoint) + QStringLiteral(" %"));
    POTV->setText(QString::number(t.output) + QStringLiteral(" %"));
}

void TMoni::StopForFileOrReport() {
    if (panel_.LoopRunning() || Link.MonitorPolling) STOPBClick();
}

void TMoni::Savesetup1Click() {
    StopForFileOrReport();
    QString proposed = Info.CurrentFileName.isEmpty() ? Info.ProjectName : Info.CurrentFileName;
    if (proposed.isEmpty()) {
        proposed = QLatin1String(msg::MonFileDefaultName);
    } else {
        bool ignored = false;
        proposed = MonitorFileSaveName(proposed, ignored);
    }
    const QString chosen =
        Ui().ChooseSaveFile(QLatin1String(msg::MonFileSaveTitle), QLatin1String(msg::MonFileFilter), proposed);
    if (chosen.isEmpty()) return;
    bool warn = false;
    const QString name = MonitorFileSaveName(chosen, warn);
    if (warn) ShowMessage(BoxKind::Warning, QLatin1String(msg::MonFileExtensionChanged));
    if (QFileInfo::exists(name) &&
        ShowMessage(BoxKind::Warning,
                    name + QLatin1String(msg::MonFileAlreadyExists) + QStringLiteral("\r") +
                        QLatin1String(msg::MonFileReplace),
                    Buttons::YesNo) != Answer::Yes)
        return;
    MonitorFileContent c;
    for (int n = 1; n <= kMonitorWindows; ++n) {
        const MonitorWindowParts& w = windows_[n - 1];
        c.signalNames[n - 1] = w.MonSig->currentText();
        c.nodeTexts[n - 1] = w.Node->currentText();
        c.signalIndex[n - 1] = std::max(0, w.MonSig->currentIndex());
        c.nodeIndex[n - 1] = std::max(0, w.Node->currentIndex());
        c.meterTypes[n - 1] = MeterSetup.MeterTypes[n];
    }
    WriteMonitorFile(name, c);
}

void TMoni::Loadsetup1Click() {
    if (Link.IsOnline) StopForFileOrReport();
    const QString name = Ui().ChooseOpenFile(QLatin1String(msg::MonFileOpenTitle), QLatin1String(msg::MonFileFilter),
                                             QStringLiteral("*.NO5"));
    if (name.isEmpty()) return;
    MonitorFileReading r;
    if (!ReadMonitorFile(name, 1, Mon.MonitorSignalCount, r)) return; // the reading is the check
    if (r.signalsSeen)
        for (int n = 1; n <= kMonitorWindows; ++n)
            windows_[n - 1].MonSig->setCurrentIndex(static_cast<int>(std::lround(r.sLineValues[n - 1])));
    if (r.meterLineSeen) {
        Mon.ShowMeterDialog = 0;
        for (int n = 1; n <= kMonitorWindows; ++n) {
            const long t = std::lround(r.mLineValues[n - 1]);
            if (t < 0 || t > 4) continue;
            MeterSetup.MeterTypes[n] = static_cast<int>(t);
            MonitorSetup(n);
        }
        Mon.ShowMeterDialog = 1;
    }
}

void TMoni::print1Click() {
    MonitorReportBlocks blocks;
    for (int n = 1; n <= 3; ++n) {
        const MonitorWindowParts& w = windows_[n - 1];
        blocks.signal[n - 1] = w.MonSig->currentText();
        blocks.node[n - 1] = w.Node->currentText();
        blocks.value[n - 1] = w.V->text().left(10);
        blocks.unit[n - 1] = w.L->Label();
    }
    PrintMonitorReport(blocks, [this] { StopForFileOrReport(); }, this);
}

void TMoni::SetupPrinter1Click() { ExecPrintDialog(CurrentPrinter(), this); }

void TMoni::PrintPIDClick() {
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrinterNotAvailable));
        SetupPrinter1Click();
        return;
    }
    if (Mon.MonitorPreviewOpen) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::MonClosePreview));
        return;
    }
    QPrinter& printer = CurrentPrinter();
    // Nowhere to print to yet (no system printer, no file chosen): the printer dialog first.
    if (!PrinterHasTarget(printer) && !ExecPrintDialog(printer, this)) return;
    QCPPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::kReportPrintError));
        return;
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    PIDCHART->toPainter(&painter, page.width(), page.height());
    painter.end();
}

// --- installation --------------------------------------------------------------------------------

TMoni* InstallMonitorPanel(TMainForm& mainForm) {
    ResetMonitorGlobals();
    ResetMonitorSettings();
    auto* window = new TMoni(&mainForm);
    LoadScalingSettings();
    mainForm.Implement(QStringLiteral("MonitorPanelClick"), [window] {
        if (IsCommBusy()) return;
        Link.OfflineDemo = Link.IsOnline != 0 ? 0 : 1;
        window->OpenModal();
    });
    return window;
}

} // namespace voradi
