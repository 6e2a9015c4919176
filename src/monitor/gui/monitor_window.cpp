/*
 * Implements the monitor panel TMoni, a modal dialog with the meter windows, node lists, PID
 * controls and an offline demo, all driven by shared state (Mon, Link, Comm, MeterSetup, Scaling).
 * FormShow prepares node lists, signal lists and meter settings on each opening; Start, Stop and
 * network scans go through panel_ and RunWhenLineFree, while UpdateMeters draws the current
 * Mon.MonitorValue into one window. Every close passes through done, which saves the time span,
 * PID span and geometry. InstallMonitorPanel creates the window once and binds it to the main
 * form's MonitorPanelClick command.
 */
#include "monitor/gui/monitor_window.h"

#include "model/event_log.h"
#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"
#include "model/gui/window_geometry.h"
#include "overview/gui/report_preview.h"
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

#include <QCloseEvent>
#include <QComboBox>
#include <QDial>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

namespace voradi {

namespace {
// The name under which the panel's size and place are kept.
constexpr char kWindowName[] = "MONITOR";
} // namespace

namespace {
// QColor::fromRgb ignores the alpha byte of the value, so the colour is always opaque.
QColor Rgb(uint32_t c) { return QColor::fromRgb(c); }
} // namespace

TMoni::TMoni(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Moni"));
    setWindowTitle(QLatin1String(msg::MonCaption));
    InstallFatalExceptionHandler(QLatin1String(msg::MonProgramAborted));
    Build();
    ScaleFormToScreen(this, 96);
    // The timer is only started by DemoModeClick; each 100 ms tick feeds one window.
    DemoTimer.setInterval(100);
    connect(&DemoTimer, &QTimer::timeout, this, &TMoni::DemoTimerTimer);
}

TMoni::~TMoni() = default;

// --- view ----------------------------------------------------------------------------------------

int TMoni::SignalItemIndex(int window) const {
    // Windows are numbered from 1; an out-of-range number yields -1, the same as a combo box with
    // no current item.
    if (window < 1 || window > kMonitorWindows) return -1;
    return windows_[window - 1].MonSig->currentIndex();
}

int TMoni::NodeStation(int position) const {
    // Position 5 is the separate NODE5 list and 1..4 the windows' node lists; any other position,
    // or a list with no selection, yields -1.
    const QComboBox* list = position == 5 ? NODE5 : (position >= 1 && position <= 4 ? windows_[position - 1].Node : nullptr);
    if (!list || list->currentIndex() < 0) return -1;
    return NodeItemStation(list->currentText());
}

// A disabled switch counts as off even when checked; FormShow disables it on every opening.
bool TMoni::PidSwitchOn() const { return PID_ON->isEnabled() && PID_ON->isChecked(); }

int TMoni::PidKnobPosition(int knob) const {
    // 0 selects PKNOB, 1 IKNOB, and any other value falls through to DKNOB.
    const QDial* d = knob == 0 ? PKNOB : knob == 1 ? IKNOB : DKNOB;
    return d->value();
}

// While polling, signal choice, Start and graph clearing are locked and only Stop and the keypad
// button work; when idle it is the reverse.
void TMoni::SetPollingControls(bool polling) {
    StartB->setEnabled(!polling);
    StopB->setEnabled(polling);
    for (MonitorWindowParts& w : windows_) w.MonSig->setEnabled(!polling);
    DigitalOperator1->setEnabled(polling);
    ClearGraph->setEnabled(!polling);
}

void TMoni::ResetGaugePointers() {
    for (MonitorWindowParts& w : windows_) {
        // The angular gauge rests at its minimum only when that is positive, else at 0 (minimum 4
        // rests at 4, minimum -50 at 0); the linear one always rests at 0.
        w.L->SetValue(w.L->Minimum() > 0 ? w.L->Minimum() : 0);
        w.LN->SetValue(0);
    }
}

void TMoni::SetUnitText(int window, const QString& unit) {
    MonitorWindowParts& w = windows_[window - 1];
    // Each label is written only when its text differs from the unit.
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
    // An empty value text means no reading: the window's meters are disabled and keep their last
    // values.
    if (Mon.MonitorValueText.isEmpty()) {
        SetMetersEnabled(n, false);
        return;
    }
    SetMetersEnabled(n, true);
    const double value = Mon.MonitorValue;
    const bool active = Scaling.MonitorScaleActive[n] != 0;
    // ComputeMeterRanges starts from the previous Mon range and uses the window's custom maximum
    // only when its scaling is marked active; the angular range it returns is written back to
    // Mon.MeterMin/MeterMax for the next call.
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
    // One chart point is added per update, so the chart advances at the update rate.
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


void TMoni::ShowKeypad() {
    if (KeypadWindow().showBeside) KeypadWindow().showBeside(this);
}

// --- meter settings ------------------------------------------------------------------------------

void TMoni::ShowMeterKind(int n, bool atShow) {
    MonitorWindowParts& w = windows_[n - 1];
    // Stored kinds outside 0..4 are clamped onto the five pages of the Meters stack, e.g. 7 shows
    // page 4 and -1 page 0.
    const int type = std::clamp(MeterSetup.MeterTypes[n], 0, 4);
    w.Meters->setCurrentIndex(type);
    // RESET shows for the angular kind, and for the linear kind only when called from FormShow.
    w.RESET->setVisible(type == MeterAngular || (atShow && type == MeterLinear));
}

void TMoni::ApplyMeterColours(int n) {
    MonitorWindowParts& w = windows_[n - 1];
    w.DIG->SetColour(Rgb(DigitalColour(MeterSetup.MeterDigitalColours[n])));
    w.CHART->SetChannelColour(0, Rgb(TrendColour(MeterSetup.MeterTrendColours[n])));
}

// Out-of-range window numbers are ignored. The dialog runs only when Mon.ShowMeterDialog is set,
// which Loadsetup1Click clears; the settings are saved and applied in both cases.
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
    // The window number must be in Scaling before the dialog is shown, since TSCALE edits that
    // window's scaling.
    Scaling.ScaleSignalNo = n;
    TSCALE dialog(this);
    dialog.exec();
}

// --- showing and closing -------------------------------------------------------------------------

void TMoni::OpenModal() {
    // FormShow runs before exec so the lists and meters are prepared when the modal loop starts.
    FormShow();
    exec();
}

void TMoni::setVisible(bool visible) {
    // Saved geometry is restored only on a hidden-to-shown change, with 924×637 as the fallback
    // size; showing an already visible panel keeps its place.
    if (visible && !isVisible()) RestoreWindowGeometry(this, QLatin1String(kWindowName), QSize(924, 637));
    QDialog::setVisible(visible);
}

void TMoni::FillNodeLists() {
    // The flag is true only while the lists are being refilled.
    fillingNodes_ = true;
    QComboBox* lists[5] = {windows_[0].Node, windows_[1].Node, windows_[2].Node, windows_[3].Node, NODE5};
    for (QComboBox* l : lists) {
        l->clear();
        l->setEnabled(true);
    }
    // Stations 1..31 map to Link.NetworkNodes[0..30]; each present station goes into all five
    // lists, and the local station's position becomes every list's remembered index, e.g. stations
    // 2, 5, 9 present with address 5 give index 1.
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
    // Called again at the end, after TIMEBASE has been set from the saved spans.
    TIMEBASEChange();
    PID_ON->setEnabled(false);
    Mon.MonitorPreviewOpen = 0;
    LogEvent(QLatin1String(msg::MonActivated));
    setWindowTitle(QLatin1String(Link.IsOnline ? msg::MonCaptionOnline : msg::MonCaptionOffline));
    // PID write requests are cleared on each opening.
    Mon.PidWriteRequests = {0, 0, 0};
    QComboBox* lists[5] = {windows_[0].Node, windows_[1].Node, windows_[2].Node, windows_[3].Node, NODE5};
    // Every node list first holds only the NoNetwork entry; FillNodeLists replaces it when a
    // scanned network exists.
    for (QComboBox* l : lists) {
        l->clear();
        l->addItem(QLatin1String(msg::NoNetwork));
        l->setCurrentIndex(0);
    }
    // Scanning and the network view need both a connection type and an online link.
    const bool network = Comm.ConnectionType != 0 && Link.IsOnline;
    ScanNetW->setEnabled(network);
    ShowNW->setEnabled(network);
    if (network) {
        // Only an unscanned network prompts; the scan runs on Yes when the hook is set, and the
        // lists are filled only if the network is then marked scanned.
        if (!Link.NetworkScanned &&
            ShowMessage(BoxKind::Confirmation, QLatin1String(msg::MonScanNetworkNow), Buttons::YesNo) == Answer::Yes &&
            Hooks().scanNetwork)
            Hooks().scanNetwork();
        if (Link.NetworkScanned) FillNodeLists();
    }
    // While polling is already running, meter settings and signal lists are left as they are and
    // only the chart axes and time base are refreshed.
    if (!Link.MonitorPolling) {
        LoadMeterSettings();
        for (int n = 1; n <= kMonitorWindows; ++n) {
            ShowMeterKind(n, true);
            ApplyMeterColours(n);
        }
        // Slot 5 of MeterTimeSpans holds the panel's chart span; done writes it back.
        TIMEBASE->setCurrentIndex(MeterSetup.MeterTimeSpans[5]);
        Scaling.ScaleMode = 0;
        // Lists are rebuilt only when outdated; if building fails, Start, Stop and the signal
        // lists are disabled and the method returns early, skipping the chart axes, time base and
        // raise below.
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
        // With the value text empty, the meters stay disabled until a reading arrives.
        Mon.MonitorValueText.clear();
        Mon.MonitorValue = 0;
        for (int n = 1; n <= kMonitorWindows; ++n) SetUnitText(n, QString());
        // In the offline demo the PID derivative controls and demo button are enabled while Start,
        // Stop, file and print are off; otherwise the demo button is off and fixed signal limits
        // and keypad registers are set.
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
    // QDialog::closeEvent rejects the dialog, which leads to done below for the cleanup.
    Mon.MonitorStopRequest = 1;
    event->accept();
    QDialog::closeEvent(event);
}

// Each way out of exec passes here, so the PID switch, demo timer and close request are handled
// and the spans and geometry saved on every close.
void TMoni::done(int result) {
    // FormClose
    PID_ON->setChecked(false);
    DemoTimer.stop();
    panel_.CloseRequest();
    MeterSetup.MeterTimeSpans[5] = TIMEBASE->currentIndex();
    SavePidTimeSpan();
    SaveWindowGeometry(this, QLatin1String(kWindowName));
    QDialog::done(result);
}

// --- commands ------------------------------------------------------------------------------------

void TMoni::StartBClick() {
    // Start waits through RunWhenLineFree until the line is free.
    RunWhenLineFree([this] { panel_.Start(); });
}

void TMoni::STOPBClick() {
    PIDCHART->setToolTip(QLatin1String(msg::MonPidCursorHint));
    panel_.StopButton();
}

void TMoni::ExitButtonClick() {
    // Closing is refused while Mon.MonitorPreviewOpen is set, the flag PrintMonitorReport holds
    // during its preview.
    if (Mon.MonitorPreviewOpen) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::MonClosePreview));
        return;
    }
    panel_.CloseRequest();
    close();
}

void TMoni::DigitalOperator1Click() {
    // KeypadButtonOfPoller chooses from the loop state and the pending keypad request whether to
    // bring the keypad forward, leave a queued request alone, or show it now.
    switch (KeypadButtonOfPoller(panel_.LoopRunning(), Mon.MonitorKeypadRequest)) {
    case KeypadButtonAction::BringToFront:
        if (KeypadWindow().bringToFront) KeypadWindow().bringToFront();
        break;
    case KeypadButtonAction::Queued: break;
    case KeypadButtonAction::ShowNow: ShowKeypad(); break;
    }
}

void TMoni::ScanNetwClick() {
    // The PID panel and node lists stay disabled until the queued scan has run, then are
    // re-enabled whether or not the scan marked the network scanned.
    PidPanel->setEnabled(false);
    for (MonitorWindowParts& w : windows_) w.Node->setEnabled(false);
    // The scan waits until the panel's read (or a keypad tick) in progress has ended; the loop
    // goes on after it.
    RunWhenLineFree([this] {
        if (Hooks().scanNetwork) Hooks().scanNetwork();
        if (Link.NetworkScanned) FillNodeLists();
        PidPanel->setEnabled(true);
        for (MonitorWindowParts& w : windows_) w.Node->setEnabled(true);
    });
}

void TMoni::SHOWNWClick() {
    if (Hooks().showNetworkTree) Hooks().showNetworkTree();
}

void TMoni::DemoModeClick() {
    Channels.SignalMaxFrequency = 60;
    for (int n = 1; n <= kMonitorWindows; ++n) SetUnitText(n, QString());
    // The demo restarts on each click; a running timer is then stopped, so the button toggles the
    // demo on and off.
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
    // Each tick drives one window twice: first the linear value against the linear maximum, then
    // the angular value against the angular maximum; Mon.MeterMin/MeterMax are reset before each
    // call so ComputeMeterRanges starts from that range.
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
    // The third PID chart channel gets NaN on every demo tick.
    PIDCHART->AddPoint({static_cast<double>(t.setPoint), static_cast<double>(t.output), std::nan("")});
    PINV->setText(QString::number(t.setPoint) + QStringLiteral(" %"));
    POTV->setText(QString::number(t.output) + QStringLiteral(" %"));
}

void TMoni::StopForFileOrReport() {
    // Stops the panel before file and report commands when the loop or polling is running.
    if (panel_.LoopRunning() || Link.MonitorPolling) STOPBClick();
}

void TMoni::Savesetup1Click() {
    StopForFileOrReport();
    // The proposal is the current file name, else the project name, else the default name; a
    // nonempty proposal is normalised with its extension warning ignored here.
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
    // The chosen name is normalised again, and this time a changed extension is reported.
    const QString name = MonitorFileSaveName(chosen, warn);
    if (warn) ShowMessage(BoxKind::Warning, QLatin1String(msg::MonFileExtensionChanged));
    // An existing file is replaced only on Yes.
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
        // A list with no selection (-1) is stored as 0.
        c.signalIndex[n - 1] = std::max(0, w.MonSig->currentIndex());
        c.nodeIndex[n - 1] = std::max(0, w.Node->currentIndex());
        c.meterTypes[n - 1] = MeterSetup.MeterTypes[n];
    }
    WriteMonitorFile(name, c);
}

void TMoni::Loadsetup1Click() {
    // The panel is stopped only when online.
    if (Link.IsOnline) StopForFileOrReport();
    const QString name = Ui().ChooseOpenFile(QLatin1String(msg::MonFileOpenTitle), QLatin1String(msg::MonFileFilter),
                                             QStringLiteral("*.NO5"));
    if (name.isEmpty()) return;
    MonitorFileReading r;
    // A failed read returns before any list or meter kind is changed.
    if (!ReadMonitorFile(name, 1, Mon.MonitorSignalCount, r)) return; // the reading is the check
    if (r.signalsSeen)
        for (int n = 1; n <= kMonitorWindows; ++n)
            windows_[n - 1].MonSig->setCurrentIndex(static_cast<int>(std::lround(r.sLineValues[n - 1])));
    if (r.meterLineSeen) {
        // The meter dialog is suppressed while each kind within 0..4 is applied through
        // MonitorSetup, which still saves it; out-of-range kinds leave the window's kind as it
        // was.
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
    // The report covers windows 1 to 3 only, with each value text cut to 10 characters.
    for (int n = 1; n <= 3; ++n) {
        const MonitorWindowParts& w = windows_[n - 1];
        blocks.signal[n - 1] = w.MonSig->currentText();
        blocks.node[n - 1] = w.Node->currentText();
        blocks.value[n - 1] = w.V->text().left(10);
        blocks.unit[n - 1] = w.L->Label();
    }
    // Polling is stopped inside PrintMonitorReport, and only after its printer and preview checks
    // pass.
    PrintMonitorReport(blocks, [this] { StopForFileOrReport(); }, this);
}

void TMoni::SetupPrinter1Click() { ExecPrintDialog(CurrentPrinter(), this); }

// --- installation --------------------------------------------------------------------------------

TMoni* InstallMonitorPanel(TMainForm& mainForm) {
    // Globals and settings are reset before the window is built; scaling is loaded after it.
    ResetMonitorGlobals();
    ResetMonitorSettings();
    auto* window = new TMoni(&mainForm);
    LoadScalingSettings();
    mainForm.Implement(QStringLiteral("MonitorPanelClick"), [window] {
        // Each click is ignored while communication is busy; the demo mode is set exactly when the
        // link is offline.
        if (IsCommBusy()) return;
        Link.OfflineDemo = Link.IsOnline != 0 ? 0 : 1;
        window->OpenModal();
    });
    return window;
}

} // namespace voradi
