/*
 * Builds and runs the drive status and fault window: two tool bars, a segmented progress bar, five
 * tabbed pages of lamps and values, and an editable fault history. All its state lives in the
 * StatusDiagnostics member logic_. Buttons call logic_ directly or through the handlers here. Each
 * Changed signal from logic_ redraws the whole window in Render from logic_.Window() and
 * logic_.Values(), while GaugeChanged moves the bar alone. The rendering_ flag stops Render's own
 * history update from being written back as a user edit. The first show starts logic_, the first
 * done closes it and saves the window's place, and InstallDiagnostics opens a fresh window for
 * each command.
 */
#include "monitor/gui/status_fault_window.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"
#include "model/gui/window_geometry.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/gui/keypad_widgets.h"
#include "monitor/gui/whole_tool_bar.h"
#include "monitor/keypad_messages.h"
#include "monitor/line_sharing.h"
#include "monitor/status_messages.h"
#include "monitor/status_report.h"
#include "overview/gui/report_preview.h"
#include "overview/report_messages.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace voradi {

namespace {
// The name under which the window's size and place are kept.
constexpr char kWindowName[] = "DIAGNOSTICS";
} // namespace
namespace {

// Tool tip for the buttons whose hook is not installed; Render sets it.
constexpr char kNotAvailableHint[] = "Not available in this version";

// Lit colours for the lamps; the LED bar's unlit segments use the same green, darkened.
const QColor kGreen(40, 200, 60);
const QColor kRed(230, 30, 30);
const QColor kOrange(255, 150, 20);

// Adds one captioned button to a tool bar and returns it for the caller to keep and connect.
QToolButton* BarButton(QToolBar* bar, const char* name, const char* caption, const char* hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(caption));
    b->setToolTip(QLatin1String(hint));
    bar->addWidget(b);
    return b;
}

// The hint may be null, which leaves the lamp without a tool tip.
LedWidget* Lamp(const char* name, QColor color, QWidget* parent, const char* hint = nullptr) {
    auto* led = new LedWidget(color, parent);
    led->setObjectName(QLatin1String(name));
    led->setMinimumSize(20, 20);
    if (hint) led->setToolTip(QLatin1String(hint));
    return led;
}

// A sunken, right-aligned value field at least 80 pixels wide, used for every numeric readout.
QLabel* ValueLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(80);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

// --- LED bar ---------------------------------------------------------------------------------------

LedBar::LedBar(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 14);
}

void LedBar::SetMaximum(int maximum) {
    // Kept at 1 or more, so paintEvent never divides by zero; SetMaximum(0) gives one segment.
    maximum_ = qMax(1, maximum);
    update();
}

void LedBar::SetPosition(int position) {
    // Both GaugeChanged and Render set the position, so an unchanged value skips the repaint.
    if (position == position_) return;
    position_ = position;
    update();
}

void LedBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Segment width over the inner width: with a width of 122 and a maximum of 10, w is 12, and
    // segment i starts at x = 2 + 12i and is 10 pixels wide, which leaves 2-pixel gaps.
    const double w = static_cast<double>(width() - 2) / maximum_;
    for (int i = 0; i < maximum_; ++i) {
        const QRectF segment(1 + i * w + 1, 2, w - 2, height() - 4);
        // Segments below position_ are lit: position 3 lights segments 0 to 2, a position at or
        // above the maximum lights them all, and 0 or less lights none.
        p.fillRect(segment, i < position_ ? kGreen : kGreen.darker(400));
    }
}

// --- window ----------------------------------------------------------------------------------------

TStatFault::TStatFault(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StatFault"));
    setWindowTitle(QLatin1String(msg::StatusDesignCaption));
    InstallFatalExceptionHandler(QLatin1String(msg::StatusProgramAborted));
    Build();
    ScaleFormToScreen(this, 96);
    logic_.FormCreate();
    logic_.KeypadBeside = this;
    // Changed redraws everything through Render; GaugeChanged goes straight to the bar's
    // SetPosition without a full redraw.
    connect(&logic_, &StatusDiagnostics::Changed, this, &TStatFault::Render);
    connect(&logic_, &StatusDiagnostics::GaugeChanged, Gauge1, &LedBar::SetPosition);
}

TStatFault::~TStatFault() = default;

void TStatFault::Build() {
    auto* root = new QVBoxLayout(this);
    // Two rows of buttons, each shown whole on the smallest screen: the scan commands, then
    // printing and the network.
    auto* bar = new WholeToolBar(QStringLiteral("StatusBar"), this);
    auto* netBar = new WholeToolBar(QStringLiteral("StatusNetworkBar"), this);
    StartB = BarButton(bar, "StartB", "Start", "Start");
    StopB = BarButton(bar, "StopB", "Stop", "Stop");
    DigitalOperator1 = BarButton(bar, "DigitalOperator1", "Keypad", "Keypad");
    DemoMode = BarButton(bar, "DemoMode", "Demo mode", "Demo mode");
    bar->addSeparator();
    HelpB = BarButton(bar, "dxBarButton7", "Help", "Help");
    ExitB = BarButton(bar, "dxBarButton41", "Exit", "Exit window");
    PrinterSetupB = BarButton(netBar, "dxBarButton38", "Printer setup", "Printer setup");
    PrintButton = BarButton(netBar, "PrintButton", "Print report", "Print report");
    netBar->addSeparator();
    ScanNetw = BarButton(netBar, "ScanNetw", "Scan Network", "Scan Network");
    ShowNW = BarButton(netBar, "ShowNW", "Show Network", "Show Network");
    netBar->addWidget(new QLabel(QStringLiteral(" Network Node "), netBar));
    NODE1 = new QComboBox(netBar);
    NODE1->setObjectName(QStringLiteral("NODE1"));
    // A fixed-choice list sized to its longest entry; Render fills it and selects in it from
    // logic_.Window().
    NODE1->setEditable(false);
    NODE1->setMinimumWidth(100);
    NODE1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    netBar->addWidget(NODE1);
    for (QToolBar* row : {static_cast<QToolBar*>(bar), static_cast<QToolBar*>(netBar)}) {
        auto* line = new QHBoxLayout;
        line->addWidget(row);
        line->addStretch(1);
        root->addLayout(line);
    }

    auto* progress = new QHBoxLayout();
    progress->addWidget(new QLabel(QStringLiteral("Progress bar"), this));
    // Its maximum is set on the first show, before logic_.FormShow.
    Gauge1 = new LedBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    progress->addWidget(Gauge1, 1);
    Repeat1 = new QCheckBox(QStringLiteral("Continuous scan"), this);
    Repeat1->setObjectName(QStringLiteral("Repeat1"));
    Repeat1->setToolTip(QStringLiteral("Check for continuous status readout"));
    progress->addWidget(Repeat1);
    root->addLayout(progress);

    // The tab order fixes the page indices that the status page's buttons use: 0 status, 1
    // outputs, 2 analog, 3 inputs, 4 history.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(BuildStatusPage(), QStringLiteral("Drive Status"));
    PageControl1->addTab(BuildOutputsPage(), QStringLiteral("Digital Outputs"));
    PageControl1->addTab(BuildAnalogPage(), QStringLiteral(" Analog Inputs"));
    PageControl1->addTab(BuildInputsPage(), QStringLiteral("Digital Inputs"));
    PageControl1->addTab(BuildHistoryPage(), QStringLiteral("Fault History"));
    root->addWidget(PageControl1, 1);

    connect(StartB, &QToolButton::clicked, this, &TStatFault::StartClick);
    // Stop, demo, keypad, the network buttons and the node list go straight to logic_; Start,
    // printing and Exit pass through this window first.
    connect(StopB, &QToolButton::clicked, &logic_, &StatusDiagnostics::STOPBClick);
    connect(PrinterSetupB, &QToolButton::clicked, this, &TStatFault::PrinterSetupClick);
    connect(PrintButton, &QToolButton::clicked, this, &TStatFault::PrintBClick);
    connect(DemoMode, &QToolButton::clicked, &logic_, &StatusDiagnostics::DemoModeClick);
    // logic_ hears CloseBClick before close(), which for a dialog leads to done() and so to
    // FormClose and the geometry save.
    connect(ExitB, &QToolButton::clicked, this, [this] {
        logic_.CloseBClick();
        close();
    });
    connect(DigitalOperator1, &QToolButton::clicked, &logic_, &StatusDiagnostics::DigitalOperator1Click);
    connect(ScanNetw, &QToolButton::clicked, &logic_, &StatusDiagnostics::ScanNetwClick);
    connect(ShowNW, &QToolButton::clicked, &logic_, &StatusDiagnostics::SHOWNWClick);
    connect(HelpB, &QToolButton::clicked, this, [] {
        if (Hooks().showHelp) Hooks().showHelp(QLatin1String(msg::StatusHelpTopic));
    });
    // activated fires only on a user choice, so Render's setCurrentIndex does not call
    // NodeSelected back.
    connect(NODE1, &QComboBox::activated, &logic_, &StatusDiagnostics::NodeSelected);
    // The check box writes logic_'s flag directly, and Render never sets the box.
    connect(Repeat1, &QCheckBox::toggled, this, [this](bool on) { logic_.ContinuousScan = on; });
}

QWidget* TStatFault::BuildStatusPage() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);

    auto* status = new QGroupBox(QStringLiteral("Main Drive Status"), page);
    auto* sl = new QVBoxLayout(status);
    READY = Lamp("READY", kGreen, status);
    FAULT = Lamp("FAULT", kRed, status);
    RUN = Lamp("RUN", kGreen, status);
    REV = Lamp("REV", kGreen, status);
    STOP = Lamp("STOP", kOrange, status);
    sl->addWidget(LedWithCaption(READY, QStringLiteral("Ready"), status));
    sl->addWidget(LedWithCaption(FAULT, QStringLiteral("Fault"), status));
    sl->addWidget(LedWithCaption(RUN, QStringLiteral("Running Foward"), status));
    sl->addWidget(LedWithCaption(REV, QStringLiteral("Running Reverse"), status));
    sl->addWidget(LedWithCaption(STOP, QStringLiteral("Stop"), status));
    sl->addStretch();
    layout->addWidget(status, 0, 0);

    auto* signalBox = new QGroupBox(QStringLiteral("Main Drive Signals"), page);
    auto* gl = new QGridLayout(signalBox);
    // Five signal rows: row i takes its caption and unit from kStatusSignalRows[i], and its value
    // field U[i] is filled from Values().U[i] in Render.
    const char* names[] = {"U01", "U02", "U03", "U04", "U05"};
    for (int i = 0; i < 5; ++i) {
        const StatusSignalRow& row = kStatusSignalRows[static_cast<std::size_t>(i)];
        auto* caption = new QLabel(QLatin1String(row.caption), signalBox);
        caption->setObjectName(QStringLiteral("M%1").arg(i + 1));
        U[static_cast<std::size_t>(i)] = ValueLabel(names[i], QStringLiteral("0.00"), signalBox);
        auto* unit = new QLabel(QLatin1String(row.unit), signalBox);
        unit->setObjectName(QStringLiteral("EXT%1").arg(i + 1));
        gl->addWidget(caption, i, 0);
        gl->addWidget(U[static_cast<std::size_t>(i)], i, 1);
        gl->addWidget(unit, i, 2);
    }
    layout->addWidget(signalBox, 0, 1);

    auto* errors = new QGroupBox(QStringLiteral("Drive Error Content"), page);
    auto* el = new QVBoxLayout(errors);
    auto* active = new QGroupBox(QStringLiteral("Active Fault / Alarm"), errors);
    auto* al = new QHBoxLayout(active);
    ERRLED = Lamp("ERRLED", kRed, active, "Active fault");
    al->addWidget(ERRLED);
    al->addWidget(new QLabel(QStringLiteral("Active Fault:"), active));
    FLTCODE = new QLabel(QStringLiteral("-"), active);
    FLTCODE->setObjectName(QStringLiteral("FLTCODE"));
    QFont bold = FLTCODE->font();
    bold.setBold(true);
    FLTCODE->setFont(bold);
    FLTDES = new QLabel(QStringLiteral("-"), active);
    FLTDES->setObjectName(QStringLiteral("FLTDES"));
    al->addWidget(FLTCODE);
    al->addWidget(FLTDES, 1);
    el->addWidget(active);
    layout->addWidget(errors, 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout();
    // Each button switches PageControl1 to a fixed tab index, so these indices must follow the tab
    // order set in Build.
    auto pageButton = [&](const char* name, const char* caption, int pageIndex) {
        auto* b = new QToolButton(page);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(caption));
        connect(b, &QToolButton::clicked, this,
                [this, pageIndex] { PageControl1->setCurrentIndex(pageIndex); });
        buttons->addWidget(b);
    };
    pageButton("BitBtn3", "Digital Inputs", 3);
    pageButton("BitBtn1", "Digital Outputs", 1);
    pageButton("BitBtn2", "Analog Inputs", 2);
    pageButton("BitBtn4", "Fault History", 4);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TStatFault::BuildInputsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout();
    for (int i = 0; i < 8; ++i) {
        // The name is held in a QByteArray for the call, so the char pointer given to Lamp stays
        // valid while Lamp uses it.
        const QByteArray name = QStringLiteral("S%1").arg(i + 1).toLatin1();
        S[static_cast<std::size_t>(i)] = Lamp(name.constData(), kGreen, page, "Active when lit");
        auto* cell = new QVBoxLayout();
        cell->addWidget(S[static_cast<std::size_t>(i)], 0, Qt::AlignHCenter);
        cell->addWidget(new QLabel(QStringLiteral("S%1").arg(i + 1), page), 0, Qt::AlignHCenter);
        row->addLayout(cell);
    }
    layout->addLayout(row);
    auto* legend = new QHBoxLayout();
    auto* off = Lamp("LegendOpen", kGreen, page);
    auto* on = Lamp("LegendClosed", kGreen, page);
    // A pair of lamps, one dark and one lit, explains the two states of S1 to S8.
    on->SetLit(true);
    legend->addWidget(LedWithCaption(off, QStringLiteral("Terminal open (Not active)"), page));
    legend->addWidget(LedWithCaption(on, QStringLiteral("Terminal closed (Active)"), page));
    layout->addLayout(legend);
    auto* spec = new QLabel(
        QStringLiteral("Multi-function inputs S1..S8: photo-coupler insulation, 24 V DC, 8 mA"), page);
    spec->setWordWrap(true);
    layout->addWidget(spec);
    layout->addStretch();
    return page;
}

QWidget* TStatFault::BuildOutputsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    DO1 = Lamp("DO1", kGreen, page);
    R1A = Lamp("R1A", kGreen, page);
    R2A_R2C = Lamp("R2A_R2C", kGreen, page);
    R3A = Lamp("R3A", kGreen, page);
    R3B = Lamp("R3B", kGreen, page);
    layout->addWidget(LedWithCaption(DO1, QStringLiteral("DO1"), page));
    layout->addWidget(LedWithCaption(R1A, QStringLiteral("R1A"), page));
    layout->addWidget(LedWithCaption(R2A_R2C, QStringLiteral("R2A-R2C"), page));
    layout->addWidget(LedWithCaption(R3A, QStringLiteral("R3A"), page));
    layout->addWidget(LedWithCaption(R3B, QStringLiteral("R3B"), page));
    auto* legend = new QGridLayout();
    // Legend lamps are never updated later; their lit state is fixed here.
    auto legendLamp = [&](const char* name, bool lit, const char* caption, int r, int c) {
        auto* led = Lamp(name, kGreen, page);
        led->SetLit(lit);
        legend->addWidget(LedWithCaption(led, QLatin1String(caption), page), r, c);
    };
    legendLamp("LegendContactClosed", true, "Contact closed", 0, 0);
    legendLamp("LegendContactOpen", false, "Contact open", 0, 1);
    legendLamp("LegendCollectorOn", true, "Open Collector On", 1, 0);
    legendLamp("LegendCollectorOff", false, "Open Collector Off", 1, 1);
    layout->addLayout(legend);
    layout->addStretch();
    return page;
}

QWidget* TStatFault::BuildAnalogPage() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    VIN = ValueLabel("VIN", QStringLiteral("0.00"), page);
    VIN_PCT = ValueLabel("VIN_PCT", QStringLiteral("0.00"), page);
    AUX = ValueLabel("AUX", QStringLiteral("0.00"), page);
    AUX_PCT = ValueLabel("AUX_PCT", QStringLiteral("0.00"), page);
    auto* l6 = new QLabel(QLatin1String(kAnalogUnit), page);
    l6->setObjectName(QStringLiteral("L6"));
    auto* l16 = new QLabel(QLatin1String(kAnalogUnit), page);
    l16->setObjectName(QStringLiteral("L16"));
    layout->addWidget(new QLabel(QStringLiteral("Terminal VIN:"), page), 0, 0);
    layout->addWidget(VIN, 0, 1);
    layout->addWidget(l6, 0, 2);
    layout->addWidget(VIN_PCT, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("%   [ 0 - 10V]"), page), 0, 4);
    layout->addWidget(new QLabel(QStringLiteral("Terminal AUX:"), page), 1, 0);
    layout->addWidget(AUX, 1, 1);
    layout->addWidget(l16, 1, 2);
    layout->addWidget(AUX_PCT, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("%   [ 0 - 10V]"), page), 1, 4);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(5, 1);
    return page;
}

QWidget* TStatFault::BuildHistoryPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("History Log"), page));
    top->addStretch();
    // Makes one history button and connects it to the member-function handler passed in.
    auto button = [&](const char* name, const char* caption, const char* hint,
                      void (TStatFault::*handler)()) {
        auto* b = new QToolButton(page);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(caption));
        b->setToolTip(QLatin1String(hint));
        connect(b, &QToolButton::clicked, this, handler);
        top->addWidget(b);
    };
    button("SpeedButton1", "Open", msg::FaultHistoryOpenHint, &TStatFault::SpeedButton1Click);
    button("SpeedButton4", "Save", msg::FaultHistorySaveHint, &TStatFault::SpeedButton4Click);
    button("SpeedButton3", "Print", msg::FaultHistoryPrintHint, &TStatFault::SpeedButton3Click);
    button("SpeedButton2", "Copy", msg::FaultHistoryCopyHint, &TStatFault::SpeedButton2Click);
    button("SpeedButton5", "Clear", msg::FaultHistoryClearHint, &TStatFault::SpeedButton5Click);
    layout->addLayout(top);
    InfoCenter = new QPlainTextEdit(page);
    InfoCenter->setObjectName(QStringLiteral("InfoCenter"));
    // A fixed-pitch font with no wrapping keeps the history columns aligned; the typewriter hint
    // lets Qt pick another monospace font where Courier New is missing.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    InfoCenter->setFont(courier);
    InfoCenter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InfoCenter->setLineWrapMode(QPlainTextEdit::NoWrap);
    // User edits are written back to logic_'s history line by line, except while Render fills the
    // editor. Empty text becomes an empty list, rather than the one empty line that split would
    // give.
    connect(InfoCenter, &QPlainTextEdit::textChanged, this, [this] {
        if (rendering_) return;
        const QString text = InfoCenter->toPlainText();
        logic_.History().SetLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    });
    layout->addWidget(InfoCenter, 1);
    return page;
}

void TStatFault::RenderHistory() {
    const QStringList& lines = logic_.History().Lines();
    const QString text = lines.join(QLatin1Char('\n'));
    // Returning on equal text keeps the user's cursor and scroll position through the many Renders
    // that change nothing.
    if (InfoCenter->toPlainText() == text) return;
    InfoCenter->setPlainText(text);
    // After a real change the view scrolls to the last line.
    InfoCenter->verticalScrollBar()->setValue(InfoCenter->verticalScrollBar()->maximum());
}

void TStatFault::Render() {
    // Set for the whole redraw, because RenderHistory's setPlainText emits textChanged.
    rendering_ = true;
    const StatusWindowState& w = logic_.Window();
    const DriveStatusView& v = logic_.Values();
    // An empty caption from logic_ falls back to the designed caption.
    setWindowTitle(w.caption.isEmpty() ? QLatin1String(msg::StatusDesignCaption) : w.caption);
    StartB->setEnabled(w.startEnabled);
    StopB->setEnabled(w.stopEnabled);
    DemoMode->setEnabled(w.demoEnabled);
    DigitalOperator1->setEnabled(w.keypadEnabled);
    // Hooks are checked on every redraw. A network button is enabled only when logic_ allows it
    // and its hook is installed, the Help button only when its hook is installed, and otherwise
    // the tool tip says the command is not available.
    const bool scanAvailable = static_cast<bool>(Hooks().scanNetwork);
    ScanNetw->setEnabled(w.networkButtonsEnabled && scanAvailable);
    ScanNetw->setToolTip(QLatin1String(scanAvailable ? "Scan Network" : kNotAvailableHint));
    const bool treeAvailable = static_cast<bool>(Hooks().showNetworkTree);
    ShowNW->setEnabled(w.networkButtonsEnabled && treeAvailable);
    ShowNW->setToolTip(QLatin1String(treeAvailable ? "Show Network" : kNotAvailableHint));
    const bool helpAvailable = static_cast<bool>(Hooks().showHelp);
    HelpB->setEnabled(helpAvailable);
    HelpB->setToolTip(QLatin1String(helpAvailable ? "Help" : kNotAvailableHint));
    // The list is refilled only when logic_'s items differ, since clear() drops the current
    // selection. The index is then set on every redraw, and -1 leaves nothing selected.
    QStringList nodes;
    for (int k = 0; k < NODE1->count(); ++k)
        nodes << NODE1->itemText(k);
    if (nodes != w.nodeItems) {
        NODE1->clear();
        NODE1->addItems(w.nodeItems);
    }
    NODE1->setCurrentIndex(w.nodeIndex);
    NODE1->setEnabled(w.nodeListEnabled);
    // The bar takes its position from the window state here as well as from GaugeChanged.
    Gauge1->SetPosition(w.gauge);

    READY->SetLit(v.READY);
    FAULT->SetLit(v.FAULT);
    RUN->SetLit(v.RUN);
    REV->SetLit(v.REV);
    STOP->SetLit(v.STOP);
    for (std::size_t i = 0; i < U.size(); ++i)
        U[i]->setText(v.U[i]);
    VIN->setText(v.VIN);
    VIN_PCT->setText(v.VIN_PCT);
    AUX->setText(v.AUX);
    AUX_PCT->setText(v.AUX_PCT);
    for (std::size_t i = 0; i < S.size(); ++i)
        S[i]->SetLit(v.S[i]);
    DO1->SetLit(v.DO1);
    R1A->SetLit(v.R1A);
    R2A_R2C->SetLit(v.R2A_R2C);
    R3A->SetLit(v.R3A);
    R3B->SetLit(v.R3B);
    ERRLED->SetLit(v.ERRLED);
    FLTCODE->setText(v.FLTCODE);
    FLTDES->setText(v.FLTDES);
    // The history editor is redrawn last, still inside the rendering_ guard.
    RenderHistory();
    rendering_ = false;
}

void TStatFault::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; shown_ limits FormShow to the first one.
    if (shown_) return;
    shown_ = true;
    // The maximum is set before FormShow, so gauge positions sent during the start are drawn
    // against kStatusSteps segments.
    Gauge1->SetMaximum(kStatusSteps); // FormActivate
    logic_.FormShow();
    Render();
}

void TStatFault::done(int result) {
    // closing_ makes FormClose and the geometry save happen once, even if done() is reached again.
    if (!closing_) {
        closing_ = true;
        logic_.FormClose();
        SaveWindowGeometry(this, QLatin1String(kWindowName));
    }
    QDialog::done(result);
}

void TStatFault::StartClick() {
    // The start may run later, once the line is free. The QPointer becomes null if the window is
    // deleted first, and the start is then skipped.
    QPointer<TStatFault> self(this);
    RunWhenLineFree([self] {
        if (self) self->logic_.StartStatClick();
    });
}

void TStatFault::PrinterSetupClick() {
    // Changes go to the shared current printer; the dialog's result is not used.
    QPrintDialog dialog(&CurrentPrinter(), this);
    dialog.exec();
}

// --- fault history ---------------------------------------------------------------------------------

void TStatFault::SpeedButton1Click() {
    const QString path = Ui().ChooseOpenFile(QLatin1String(msg::FaultHistoryOpenTitle),
                                             QLatin1String(msg::FaultHistoryFilter), Folders.DataFolder);
    // An empty path means the file choice was cancelled.
    if (path.isEmpty()) return;
    if (!logic_.History().Open(path)) {
        // On failure only the message is shown, and logic_ is not told.
        ShowMessage(BoxKind::Error, QLatin1String(msg::FaultHistoryOpenError));
        return;
    }
    logic_.HistoryChanged();
}

void TStatFault::SpeedButton4Click() {
    // The proposed name comes from the current file, the project name and the data folder.
    const QString proposed = ProposedHistoryName(Info.CurrentFileName, Info.ProjectName, Folders.DataFolder);
    const QString chosen = Ui().ChooseSaveFile(QLatin1String(msg::FaultHistorySaveTitle),
                                               QLatin1String(msg::FaultHistoryFilter), proposed);
    if (chosen.isEmpty()) return;
    // The chosen name is forced to the history extension; a mismatch only warns, and saving goes
    // on with the corrected path.
    const HistoryTarget target = ForceHistoryExtension(chosen);
    if (target.mismatch) ShowMessage(BoxKind::Warning, QLatin1String(msg::FaultHistoryExtensionMismatch));
    if (QFileInfo::exists(target.path)) {
        // The '\r' breaks the question into two lines: the path with the already-exists text, then
        // the replace question.
        const QString question = target.path + QLatin1String(msg::FaultHistoryAlreadyExists) +
                                 QLatin1Char('\r') + QLatin1String(msg::FaultHistoryReplaceIt);
        // Any answer but Yes leaves the existing file alone.
        if (ShowMessage(BoxKind::Warning, question, Buttons::YesNo) != Answer::Yes) return;
    }
    // A failed save shows the error message; a successful one is silent.
    if (!logic_.History().Save(target.path))
        ShowMessage(BoxKind::Error, QLatin1String(msg::FaultHistorySaveError));
}

void TStatFault::SpeedButton3Click() {
    QPrinter& printer = CurrentPrinter();
    auto choose = [this](QPrinter& p) {
        // When the choosePrinter hook is set, it replaces the print dialog.
        if (choosePrinter) return choosePrinter(p);
        QPrintDialog dialog(&p, this);
        return dialog.exec() == QDialog::Accepted;
    };
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::FaultHistoryPrinterNotAvailable));
        choose(printer); // nothing is printed whatever the user does here
        return;
    }
    if (!choose(printer)) return;
    const QStringList& lines = logic_.History().Lines();
    // Checked after the dialog, so an empty history still shows the dialog before the warning.
    if (lines.isEmpty()) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::FaultHistoryEmpty));
        return;
    }
    // The history lines are printed with the report footer line; a failure shows the print-error
    // message.
    if (!PrintTextLines(printer, lines, QLatin1String(msg::kFooterLine)))
        ShowMessage(BoxKind::Error, QLatin1String(msg::FaultHistoryPrintError));
}

void TStatFault::SpeedButton2Click() {
    // selectedText() returns line ends as U+2029 paragraph separators, which are turned back into
    // '\n' for the clipboard. An empty selection leaves the clipboard as it was.
    const QString selected =
        InfoCenter->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!selected.isEmpty()) QApplication::clipboard()->setText(selected);
}

void TStatFault::SpeedButton5Click() {
    // Clearing goes through logic_'s history and then HistoryChanged, as after opening a file.
    logic_.History().Clear();
    logic_.HistoryChanged();
}

// --- status report ---------------------------------------------------------------------------------

void TStatFault::PrintBClick() {
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::StatusReportPrinterNotAvailable));
        // Without a printer no report is made; the printer dialog is shown and its result ignored.
        QPrintDialog dialog(&CurrentPrinter(), this);
        dialog.exec();
        return;
    }
    // Only one status preview at a time: the flag is set to 1 around the preview below and back to
    // 0 after it.
    if (logic_.StatusPreviewOpen != 0) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::StatusPreviewStillOpen));
        return;
    }
    // Called before the report is built from logic_.Values(), and only after the printer and
    // preview checks have passed.
    logic_.StopForPrint();
    QStringList info;
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::StatusReportAskInfo), Buttons::YesNo) ==
        Answer::Yes) {
        Info.ReportInfoViewOnly = 0;
        // The extra lines only when the dialog was left with OK.
        if (Ui().EditReportInformation(false) && Info.ReportInfoCancelled == 0)
            info = Info.ReportInfoText.split(QLatin1Char('\n'));
    }
    const StatusWindowState& w = logic_.Window();
    // nodeIndex is checked at both ends: -1, or an index past the list, gives the no-network text
    // instead.
    const QString node = w.nodeIndex >= 0 && w.nodeIndex < w.nodeItems.size() ? w.nodeItems[w.nodeIndex]
                                                                              : QLatin1String(msg::NoNetwork);
    // A ConnectionType other than 0 marks the report as taken over the network.
    const bool network = Comm.ConnectionType != 0;
    // The report takes the current values, whether a network is used, the node text and any extra
    // information lines.
    const StatusReportContent content = BuildStatusReport(logic_.Values(), network, node, info);
    logic_.StatusPreviewOpen = 1;
    // When a showReportPreview hook is set, it takes the place of the built-in preview dialog.
    if (showReportPreview) {
        showReportPreview(content);
    } else {
        ReportPreview preview(StatusReportDocument(content), QLatin1String(msg::StatusReportCaption), this);
        preview.exec();
    }
    // Reset after the preview closes, whichever preview was used.
    logic_.StatusPreviewOpen = 0;
}

void TStatFault::setVisible(bool visible) {
    // placed_ is set on the first show of this window object, so later shows of the same object
    // keep wherever the user left it.
    if (visible && !isVisible() && !placed_) {
        placed_ = true;
        // The first time at the size its lamps and values need (a share of a large screen left
        // its pages half empty), over its owner; later where the user left it.
        if (!SettingsStore(QLatin1String(kKeyWindowPlaces)).ReadString(QLatin1String(kWindowName)).isEmpty())
            RestoreWindowGeometry(this, QLatin1String(kWindowName), sizeHint());
    }
    QDialog::setVisible(visible);
}

// --- launcher --------------------------------------------------------------------------------------

void InstallDiagnostics(TMainForm& mainForm) {
    // The command is registered under the name DiagnosticsClick on the main form.
    mainForm.Implement(QStringLiteral("DiagnosticsClick"), [&mainForm] {
        // While communication is busy, the command does nothing.
        if (IsCommBusy()) return;
        // OfflineDemo is 1 whenever IsOnline is 0, and 0 otherwise.
        Link.OfflineDemo = Link.IsOnline != 0 ? 0 : 1;
        // A new dialog is made each time and deleted when exec() returns, so shown_, closing_ and
        // placed_ start afresh and the stored place is read on every opening.
        auto window = std::make_unique<TStatFault>(&mainForm);
        window->exec();
    });
}

} // namespace voradi
