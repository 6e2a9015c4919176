// The monitor panel's layout: the tool bar, the four monitor windows and the PID tuner panel.
#include "monitor/gui/monitor_window.h"

#include "model/state.h"
#include "monitor/gui/instruments.h"
#include "monitor/gui/monitor_window_parts.h"
#include "monitor/gui/whole_tool_bar.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_settings.h"
#include "shell/shell_hooks.h"

#include <QComboBox>
#include <QDial>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace voradi {

// --- building ------------------------------------------------------------------------------------

void TMoni::Build() {
    resize(775, 546);
    auto* root = new QVBoxLayout(this);
    // Two rows of buttons: the monitoring commands, then files and printing. Each row shows all
    // its buttons on the smallest screen (1024 pixels wide).
    auto* bar = new WholeToolBar(QStringLiteral("MonitorBar"), this);
    auto* fileBar = new WholeToolBar(QStringLiteral("MonitorFileBar"), this);
    // Creates, names and adds a tool button. The pointer is stored through the reference into the
    // member the caller names, and it is also returned so that connect can take it in the same
    // statement.
    auto tool = [this](QToolBar* on, QToolButton*& b, const char* name, const char* text, const char* hint) {
        b = new QToolButton(on);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setToolTip(QLatin1String(hint));
        on->addWidget(b);
        return b;
    };
    connect(tool(bar, StartB, "StartB", "Start", "Start monitoring"), &QToolButton::clicked, this, &TMoni::StartBClick);
    connect(tool(bar, StopB, "StopB", "Stop", "Stop monitoring"), &QToolButton::clicked, this, &TMoni::STOPBClick);
    connect(tool(bar, DigitalOperator1, "DigitalOperator1", "Keypad", "Keypad"), &QToolButton::clicked, this,
            &TMoni::DigitalOperator1Click);
    bar->addSeparator();
    connect(tool(bar, ScanNetW, "ScanNetW", "Scan Network", "Scan Network"), &QToolButton::clicked, this,
            &TMoni::ScanNetwClick);
    connect(tool(bar, ShowNW, "ShowNW", "Show Network", "Show Network"), &QToolButton::clicked, this,
            &TMoni::SHOWNWClick);
    bar->addSeparator();
    connect(tool(bar, DemoMode, "DemoMode", "Demo mode", "Demo mode"), &QToolButton::clicked, this,
            &TMoni::DemoModeClick);
    bar->addSeparator();
    // The Help button's pointer is kept only for the connect call.
    QToolButton* help = nullptr;
    // The click does nothing when no help hook is installed.
    connect(tool(bar, help, "dxBarButton7", "Help", "Help"), &QToolButton::clicked, this, [] {
        if (Hooks().showHelp) Hooks().showHelp(QLatin1String(msg::MonHelpTopic));
    });
    connect(tool(bar, ExitButton, "dxBarButton41", "Exit", "Exit window"), &QToolButton::clicked, this,
            &TMoni::ExitButtonClick);
    connect(tool(fileBar, OpenFileButton, "OpenFileButton", "Open setup", "Open setup"), &QToolButton::clicked, this,
            &TMoni::Loadsetup1Click);
    connect(tool(fileBar, SaveFileButton, "SaveFileButton", "Save setup", "Save setup"), &QToolButton::clicked, this,
            &TMoni::Savesetup1Click);
    fileBar->addSeparator();
    connect(tool(fileBar, PrintButton, "PrintButton", "Print report", "Print report"), &QToolButton::clicked, this,
            &TMoni::print1Click);
    connect(tool(fileBar, PrintPID, "PrintPID", "Print PID Graph", "Print PID Graph"), &QToolButton::clicked, this,
            &TMoni::PrintPIDClick);
    connect(tool(fileBar, SetupPrinter, "SetupPrinter1", "Printer setup", "Printer setup"), &QToolButton::clicked,
            this, &TMoni::SetupPrinter1Click);
    // Each tool bar gets its own line with a stretch after it, so it keeps its natural width at
    // the left edge.
    for (QToolBar* row : {static_cast<QToolBar*>(bar), static_cast<QToolBar*>(fileBar)}) {
        auto* line = new QHBoxLayout;
        line->addWidget(row);
        line->addStretch(1);
        root->addLayout(line);
    }
    // Escape leaves the panel as the Exit button does (also while a list or a knob has the focus).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TMoni::ExitButtonClick);

    auto* row = new QHBoxLayout;
    for (int n = 1; n <= kMonitorWindows; ++n) {
        QWidget* w = BuildWindow(n);
        row->addWidget(w);
        // Hidden only after it is built and connected, so its parts still exist for polling, setup
        // and saving.
        if (n == 4) w->setVisible(false); // window 4 lies outside the visible area
    }
    // A stretch of 3 against 2 for the PID panel shares the spare height between the windows and
    // the tuner.
    root->addLayout(row, 3);
    root->addWidget(new QLabel(QLatin1String(msg::MonMeterHint), this));
    root->addWidget(BuildPidPanel(), 2);
}

QWidget* TMoni::BuildWindow(int n) {
    // n runs from 1, the array from 0.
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

    // The order of the addWidget calls below fixes each meter's page in the stack: 0 angular, 1
    // linear, 2 sliding scale, 3 digital panel, 4 strip chart.
    w.Meters = new QStackedWidget(box);
    w.L = new AngularGauge(box);
    w.LN = new LinearGauge(box);
    w.LS = new SlidingScale(box);
    w.DIGP = new QWidget(box);
    // The digital page stacks the seven-segment display, an LED bar with a range of 0 to 100, and
    // an extra label.
    auto* dig = new QVBoxLayout(w.DIGP);
    w.DIG = new SevenSegmentDisplay(w.DIGP);
    w.DIG->SetPrecision(1);
    w.DIGB = new MeterLedBar(w.DIGP);
    w.DIGB->SetRange(0, 100);
    w.EXTLABEL = new QLabel(w.DIGP);
    dig->addWidget(w.DIG, 1);
    dig->addWidget(w.DIGB);
    dig->addWidget(w.EXTLABEL);
    // One channel here, against three on the PID chart.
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

    // Every meter, and the Meter button, opens the same setup for this window; n is captured by
    // value.
    auto setup = [this, n] { MonitorSetup(n); };
    connect(w.L, &Instrument::clicked, this, setup);
    connect(w.LN, &Instrument::clicked, this, setup);
    connect(w.LS, &Instrument::clicked, this, setup);
    connect(w.DIG, &SevenSegmentDisplay::clicked, this, setup);
    // Only window 4's LED bar opens the setup on a click.
    if (n == 4) connect(w.DIGB, &Instrument::clicked, this, setup);
    connect(w.CHART, &StripChart::clicked, this, setup);
    connect(w.SelectMeter, &QPushButton::clicked, this, setup);
    connect(w.Scale, &QPushButton::clicked, this, [this, n] { ScaleClick(n); });
    // w refers into the windows_ member array, so the captured reference stays valid as long as
    // the window does. Only the angular and linear gauges have their maximum pointers reset.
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
    // Three channels in the order set-point, output, feedback; AddPidPoint, the cursor readout and
    // the colour swatches use the same order.
    PIDCHART = new StripChart(3, panel);
    PIDCHART->setObjectName(QStringLiteral("PIDCHART"));
    PIDCHART->setToolTip(QLatin1String(msg::MonPidCursorHint));
    PIDCHART->yAxis->setLabel(QStringLiteral("%"));
    PIDCHART->SetYRange(0, 120);
    // A new top row in the plot layout holds the title above the axis rect.
    PIDCHART->plotLayout()->insertRow(0);
    PIDCHART->plotLayout()->addElement(0, 0, new QCPTextElement(PIDCHART, QStringLiteral("PID Signal Trender")));
    // The starting channel colours, shown again on the swatch buttons below.
    const QColor design[3] = {Qt::black, Qt::blue, Qt::red};
    for (int c = 0; c < 3; ++c) PIDCHART->SetChannelColour(c, design[c]);
    PIDCHART->setMinimumSize(300, 170);
    layout->addWidget(PIDCHART, 1);

    auto* side = new QGridLayout;
    const char* rows[3] = {"Set-point", "Output", "Feedback Vin/Ain"};
    // Pointers to the members let the loop create and store PINV, POTV and PFBV.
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
        // r is captured by value, so each swatch opens the colour dialog for its own channel.
        connect(SigColor[r], &QPushButton::clicked, this, [this, r] { SigColorClick(r); });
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
    // activated fires only on a user choice, so setting the index from code reaches neither
    // TIMEBASEChange nor the stored span.
    connect(TIMEBASE, &QComboBox::activated, this, &TMoni::TIMEBASEChange);
    ClearGraph = new QPushButton(QStringLiteral("Clear"), panel);
    ClearGraph->setToolTip(QStringLiteral("Clear PID graph"));
    CopyGraph = new QPushButton(QStringLiteral("Copy"), panel);
    CopyGraph->setToolTip(QStringLiteral("Copy graph to clipboard"));
    side->addWidget(ClearGraph, 5, 1);
    side->addWidget(CopyGraph, 5, 2);
    connect(ClearGraph, &QPushButton::clicked, this, &TMoni::ClearGraphClick);
    connect(CopyGraph, &QPushButton::clicked, this, &TMoni::CopyGraphClick);
    PID_ON = new QToolButton(panel);
    PID_ON->setObjectName(QStringLiteral("PID_ON"));
    PID_ON->setText(QStringLiteral("PID Control"));
    PID_ON->setToolTip(QStringLiteral("Turn On/Off PID Tuner"));
    PID_ON->setCheckable(true);
    // Checkable, so it holds an on/off state; it starts disabled.
    PID_ON->setEnabled(false);
    side->addWidget(PID_ON, 6, 1, 1, 2);
    layout->addLayout(side, 0);

    auto* knobs = new QGridLayout;
    // Each row of this table fills one column: the dial, readout and Set button members to fill,
    // the dial's maximum, the function that turns a position into readout text, and the knob
    // number passed to RequestPidWrite.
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
        // A QDial clamps setValue to this range, so "+" at the maximum and "-" at 0 leave the knob
        // where it is.
        dial->setRange(0, d.maximum);
        dial->setNotchesVisible(true);
        dial->setFixedSize(70, 70);
        *d.dial = dial;
        // Each readout starts with the text for position 0.
        auto* readout = new QLabel(d.text(0), panel);
        *d.readout = readout;
        auto* plus = new QPushButton(QStringLiteral("+"), panel);
        plus->setToolTip(QStringLiteral("Increase frequency reference"));
        auto* minus = new QPushButton(QStringLiteral("-"), panel);
        minus->setToolTip(QStringLiteral("Decrease frequency reference"));
        auto* set = new QPushButton(QStringLiteral("Set"), panel);
        set->setToolTip(QLatin1String(d.setHint));
        *d.set = set;
        // Only the derivative knob's "+" and "-" are kept as members; the other two pairs are
        // reached only through their connections.
        if (k == 2) {
            DPlus = plus;
            DMinus = minus;
        }
        // One narrow column per knob: caption, knob, readout, then "-", "+" and "Set" in a row.
        for (QPushButton* b : {minus, plus})
            b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("+")) * 2 + 16);
        set->setMaximumWidth(set->fontMetrics().horizontalAdvance(set->text()) + 24);
        knobs->addWidget(new QLabel(QLatin1String(d.caption), panel), 0, k, Qt::AlignHCenter);
        knobs->addWidget(dial, 1, k, Qt::AlignHCenter);
        knobs->addWidget(readout, 2, k, Qt::AlignHCenter);
        auto* keys = new QHBoxLayout;
        keys->setSpacing(2);
        keys->addWidget(minus);
        keys->addWidget(plus);
        keys->addWidget(set);
        knobs->addLayout(keys, 3, k);
        auto text = d.text;
        // The readout follows every value change, whether it comes from the dial, the buttons or
        // code.
        connect(dial, &QDial::valueChanged, readout, [readout, text](int v) { readout->setText(text(v)); });
        connect(plus, &QPushButton::clicked, dial, [dial] { dial->setValue(dial->value() + 1); });
        connect(minus, &QPushButton::clicked, dial, [dial] { dial->setValue(dial->value() - 1); });
        const int knob = d.knob;
        // Set passes only this knob's number (0 P-gain, 1 I-time, 2 D-time) to the panel's
        // RequestPidWrite.
        connect(set, &QPushButton::clicked, this, [this, knob] { panel_.RequestPidWrite(knob); });
    }
    // Set after the connections, so the P-gain readout shows PidGainText(10) rather than the
    // text(0) it was created with.
    PKNOB->setValue(10);
    // The empty row 4 takes the spare height and keeps the knobs at the top.
    knobs->setRowStretch(4, 1);
    layout->addLayout(knobs, 0);

    // A click on the PID chart may switch on cursor mode; see PIDCHARTClick.
    connect(PIDCHART, &StripChart::clicked, this, &TMoni::PIDCHARTClick);
    // Moving the cursor shows the three values at that point in the side readouts.
    connect(PIDCHART, &StripChart::cursorMoved, this, &TMoni::PIDCHARTCursorChange);
    return panel;
}

} // namespace voradi
