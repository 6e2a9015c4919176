/*
 * Runs the status and fault diagnostics window on the GUI thread. StartStatClick owns a loop that
 * shares the line with the keypad. Each pass reads one status register through
 * ReadDriveStatusRegisters and ReadStatusStep, and after the last step ShowDriveStatus decodes the
 * whole set. Buttons never end the loop themselves: they set StatusStopRequest, which the loop
 * sees after processEvents or its wait. Commands that must wait, the network scan and the network
 * tree, are parked in afterLoop_ and run once the loop returns. Node items carry the station
 * number that Node1Change and ReadDriveStatusRegisters read back, and FaultLatched keeps each
 * fault to one history line.
 */
#include "monitor/status_fault.h"

#include "link/register_access.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"
#include "monitor/fault_texts.h"
#include "monitor/keypad_messages.h"
#include "monitor/line_sharing.h"
#include "monitor/status_messages.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>

namespace voradi {
namespace {

// The station in the 6th and 7th characters of a node item ("Node 05"); 0 when there is none.
int StationOfItem(const QString& item) {
    bool ok = false;
    // Takes the two characters from index 5: for "Node 05" that is "05", giving 5. Anything that
    // is not a number, or lies outside 1..31, gives 0, which callers treat as no station.
    const int station = item.mid(5, 2).trimmed().toInt(&ok);
    return ok && station >= 1 && station <= 31 ? station : 0;
}

} // namespace

StatusDiagnostics::StatusDiagnostics() = default;

StatusDiagnostics::~StatusDiagnostics() {
    // A window that goes away with its loop still polling leaves the line to the others.
    if (loopRunning_) {
        // The loop's WaitUntil condition checks StatusStopRequest, so setting it lets a waiting
        // loop finish before polling is given up.
        StatusStopRequest = 1;
        PollingStops(Poller::Status, StatusKeypadRequest, false);
    }
}

bool StatusDiagnostics::NetworkOnline() const {
    // Both are needed: a connection type alone, without the link being online, still counts as
    // offline here.
    return Comm.ConnectionType != 0 && Link.IsOnline != 0;
}

void StatusDiagnostics::FormCreate() {
    FaultLatched = 0;
}

void StatusDiagnostics::FormShow() {
    closed_ = false;
    FaultLatched = 0;
    // The history is loaded on every show and saved once by FormClose.
    history_.Load();
    StatusPreviewOpen = 0;
    LogEvent(QLatin1String(msg::StatusLogActivated));
    // The placeholder keeps the list non-empty, so nodeIndex 0 is always a valid item until
    // FillNodeList replaces it.
    window_.nodeItems = {QLatin1String(msg::NoNetwork)};
    window_.nodeIndex = 0;
    StatusNodeIndex = 0;
    window_.keypadEnabled = false;
    window_.gauge = 0;
    StatusWindowShown();
    window_.caption =
        QLatin1String(Link.IsOnline != 0 ? msg::StatusCaptionOnline : msg::StatusCaptionOffline);

    if (Link.OfflineDemo != 0) {
        window_.startEnabled = window_.stopEnabled = false;
        window_.demoEnabled = true;
    } else {
        window_.startEnabled = true;
        window_.stopEnabled = false;
        window_.demoEnabled = false;
    }
    if (!NetworkOnline()) {
        window_.nodeListEnabled = false;
        window_.networkButtonsEnabled = false;
        Notify();
        return;
    }
    window_.networkButtonsEnabled = true;
    window_.nodeListEnabled = true;
    window_.nodeIndex = StatusNodeIndex;
    // At this point the list holds only the placeholder. StationOfItem then gives 0, and
    // Comm.StationAddress stays as it was.
    Node1Change();
    if (Link.NetworkScanned != 0) {
        FillNodeList();
    } else if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::NetworkNotScanned), Buttons::YesNo) ==
               Answer::Yes) {
        ScanNetworkCommand();
        // If the user declines or the scan fails, the placeholder stays and no node can be read.
        if (Link.NetworkScanned != 0) FillNodeList();
    }
    // FillNodeList has set StatusNodeIndex to the item of the current station address, so the list
    // opens on that drive.
    window_.nodeIndex = StatusNodeIndex;
    Node1Change();
    Notify();
}

void StatusDiagnostics::FormClose() {
    // closed_ makes the close work run once, even if FormClose is reached twice.
    if (closed_) return;
    closed_ = true;
    StatusStopRequest = 1;
    // With true, PollingStops may report that the keypad has to go as well; only then are its
    // window and timer shut.
    if (PollingStops(Poller::Status, StatusKeypadRequest, true)) {
        if (KeypadWindow().close) KeypadWindow().close();
        if (KeypadWindow().stopTimer) KeypadWindow().stopTimer();
    }
    Wake();
    history_.SaveOnClose();
}

// PollingStops is called here even after a button already called it. This keeps every exit of the
// loop on the same path.
void StatusDiagnostics::EndLoop() {
    PollingStops(Poller::Status, StatusKeypadRequest, false);
    window_.keypadEnabled = false;
    window_.startEnabled = true;
    window_.stopEnabled = false;
    Notify();
}

void StatusDiagnostics::StartStatClick() {
    // processEvents inside the loop can deliver a second Start click; loopRunning_ turns it away
    // instead of nesting a loop.
    if (loopRunning_ || closed_) return;
    if (NetworkOnline() && Link.NetworkScanned == 0) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::StatusScanFirst));
        return;
    }
    window_.startEnabled = false;
    window_.stopEnabled = true;
    StatusStopRequest = 0;
    PollingStarts(Poller::Status);
    window_.keypadEnabled = true;
    StatusStep = 0;
    // StatusValues is indexed by step, 1..kStatusSteps, so a fresh run starts from zeros.
    StatusValues.fill(0);
    window_.gauge = 0;
    Notify();
    emit GaugeChanged(0);

    auto handOver = [this] {
        if (HandOverAfterStep(Poller::Status, StatusKeypadRequest) && KeypadWindow().showBeside)
            KeypadWindow().showBeside(KeypadBeside);
    };
    loopRunning_ = true;
    for (;;) {
        // Clicks on Stop, Close, Scan and the other buttons are handled here and only set flags
        // the loop checks next.
        QCoreApplication::processEvents();
        if (StatusStopRequest != 0) {
            EndLoop();
            break;
        }
        if (!PollerMayRead()) {
            // The keypad's turn: wait for its tick to hand the line back (or for it to close).
            WaitUntil([this] { return PollerMayRead() || StatusStopRequest != 0 || Link.KeypadOpen == 0; });
            // If the keypad closed while it still held the line, handOver is called so the line
            // comes back to this poller.
            if (!PollerMayRead() && Link.KeypadOpen == 0) handOver();
            continue;
        }
        // StatusStep selects which register this pass reads. ReadStatusStep skips every other
        // step.
        ++StatusStep;
        if (!ReadDriveStatusRegisters()) {
            EndLoop();
            // ReadStatusStep fails on purpose when a stop is requested mid-pass, so no warning is
            // shown in that case.
            if (StatusStopRequest == 0) {
                Ui().Beep();
                ShowMessage(BoxKind::Warning, QLatin1String(msg::StatusCommFailed));
            }
            break;
        }
        if (StatusStep >= kStatusSteps) ShowDriveStatus();
        handOver();
        // With continuous scan the step goes back to 0 after each full set, so the exit test below
        // never matches.
        if (StatusStep >= kStatusSteps && ContinuousScan) StatusStep = 0;
        if (StatusStopRequest != 0 || (StatusStep == kStatusSteps && !ContinuousScan)) {
            EndLoop();
            break;
        }
    }
    loopRunning_ = false;
    if (afterLoop_) {
        // The work is moved out and afterLoop_ reset first. Work that parks a new command is then
        // kept, and a moved-from function is never reused.
        auto work = std::move(afterLoop_);
        afterLoop_ = nullptr;
        work();
    }
}

bool StatusDiagnostics::ReadStatusStep(int step, uint8_t station, uint16_t registerNumber, uint16_t& value) {
    if (Link.OfflineDemo != 0) {
        // In the demonstration every step gets a value in one call, from a random number below
        // 255.
        value = DemoStatusReading(step, static_cast<uint16_t>(QRandomGenerator::global()->bounded(255)));
        return true;
    }
    // Only the register whose step equals StatusStep is read. Example: on the third pass, steps 1,
    // 2 and 4..12 return true unchanged, and only step 3 moves the gauge and goes on the line.
    if (step != StatusStep) return true;
    window_.gauge = StatusStep;
    emit GaugeChanged(StatusStep);
    if (StatusStopRequest != 0) return false;
    return PollerReadRegister(station, registerNumber, value);
}

bool StatusDiagnostics::ReadDriveStatusRegisters() {
    if (Comm.ConnectionType != 0 && Link.OfflineDemo == 0) {
        const int station = window_.nodeIndex >= 0 && window_.nodeIndex < window_.nodeItems.size()
                                ? StationOfItem(window_.nodeItems[window_.nodeIndex])
                                : 0;
        // StartStatClick treats this false as a failed read and shows the communication warning.
        if (station == 0) return false; // no drive selected in the node list: nothing is read
        StatusStation = static_cast<uint16_t>(station);
    } else {
        // Without a network connection, or in the demonstration, the station is the one already
        // set in Comm.
        StatusStation = Comm.StationAddress;
    }
    for (int step = 1; step <= kStatusSteps; ++step) {
        if (!ReadStatusStep(step, static_cast<uint8_t>(StatusStation),
                            kStatusRegisters[static_cast<std::size_t>(step - 1)],
                            StatusValues[static_cast<std::size_t>(step)]))
            return false;
    }
    return true;
}

void StatusDiagnostics::ShowDriveStatus() {
    values_ = DecodeDriveStatus(StatusValues);
    // Without a fault code the previous fault texts stay as they were.
    if (values_.faultCode != 0) {
        const FaultText text = FaultCodeToText(values_.faultCode);
        FaultShortText = QLatin1String(text.shortText);
        FaultLongText = QLatin1String(text.longText);
    }
    if (Link.OfflineDemo == 0) {
        // The fault latch: one history line per fault. A drive that reports READY together with
        // FAULT still has its fault, so only READY or RUN without FAULT ends it.
        if (FaultLatched != 0) {
            if ((values_.READY || values_.RUN) && !values_.FAULT) FaultLatched = 0;
        } else if (values_.FAULT && values_.faultCode != 0) {
            FaultLatched = 1;
            AddFaultToHistory(FaultShortText + QStringLiteral(", ") + FaultLongText);
        }
    }
    Notify();
}

void StatusDiagnostics::AddFaultToHistory(const QString& text) {
    history_.Add(text);
    Notify();
}

void StatusDiagnostics::STOPBClick() {
    StatusStopRequest = 1;
    PollingStops(Poller::Status, StatusKeypadRequest, false);
    window_.startEnabled = true;
    window_.stopEnabled = false;
    Wake();
    Notify();
}

void StatusDiagnostics::StopForPrint() {
    StatusStopRequest = 1;
    // In the demonstration Start stays disabled, as FormShow leaves it.
    window_.startEnabled = Link.OfflineDemo == 0;
    window_.stopEnabled = false;
    Wake();
    Notify();
}

void StatusDiagnostics::CloseBClick() {
    StatusStopRequest = 1;
    // The request is cleared before the caller closes the window, so FormClose's PollingStops sees
    // no pending keypad request.
    StatusKeypadRequest = 0;
    Wake();
}

void StatusDiagnostics::DemoModeClick() {
    window_.demoEnabled = false;
    Notify();
    // In the demonstration one call fills every step, so a single click shows a full status.
    // Elsewhere it reads only the step equal to StatusStep.
    if (ReadDriveStatusRegisters()) ShowDriveStatus();
    window_.demoEnabled = true;
    Notify();
}

void StatusDiagnostics::DigitalOperator1Click() {
    switch (KeypadButtonOfPoller(Link.StatusPolling != 0, StatusKeypadRequest)) {
    case KeypadButtonAction::BringToFront:
        if (KeypadWindow().bringToFront) KeypadWindow().bringToFront();
        break;
    case KeypadButtonAction::Queued:
        break;
    case KeypadButtonAction::ShowNow:
        if (KeypadWindow().showBeside) KeypadWindow().showBeside(KeypadBeside);
        break;
    }
}

void StatusDiagnostics::ScanNetwClick() {
    StatusStopRequest = 1;
    PollingStops(Poller::Status, StatusKeypadRequest, false);
    window_.startEnabled = true;
    window_.stopEnabled = false;
    window_.nodeListEnabled = false;
    Wake();
    Notify();
    // The scan may run later. The QPointer lets it check that this object still exists before
    // touching it.
    QPointer<StatusDiagnostics> self(this);
    auto scan = [this, self] {
        if (!self) return;
        ScanNetworkCommand();
        if (Link.NetworkScanned != 0) {
            FillNodeList();
            window_.nodeIndex = StatusNodeIndex;
            Node1Change();
        }
        // The list is enabled again even when the scan found nothing, so the user can retry.
        window_.nodeListEnabled = true;
        Notify();
    };
    // The scan needs the line: while a poll waits for its reply it runs once the loop has ended,
    // and never inside the wait of a keypad tick beside the window.
    if (loopRunning_)
        afterLoop_ = [scan] { RunWhenLineFree(scan); };
    else
        RunWhenLineFree(scan);
}

void StatusDiagnostics::SHOWNWClick() {
    // Stopping first lets the loop end, so the parked show command runs soon after.
    STOPBClick();
    auto show = [] {
        if (Hooks().showNetworkTree) Hooks().showNetworkTree();
    };
    if (loopRunning_)
        afterLoop_ = show;
    else
        show();
}

void StatusDiagnostics::NodeSelected(int index) {
    if (index < 0 || index >= window_.nodeItems.size()) return;
    // Only the index changes here; Comm.StationAddress follows when Node1Change runs.
    window_.nodeIndex = index;
}

void StatusDiagnostics::Node1Change() {
    if (!NetworkOnline()) return;
    if (window_.nodeIndex < 0 || window_.nodeIndex >= window_.nodeItems.size()) return;
    const int station = StationOfItem(window_.nodeItems[window_.nodeIndex]);
    // An item without a station, such as the placeholder, leaves the current address as it is.
    if (station != 0) Comm.StationAddress = static_cast<uint16_t>(station);
}

void StatusDiagnostics::FillNodeList() {
    window_.nodeItems.clear();
    StatusNodeIndex = 0;
    for (int station = 1; station <= 31; ++station) {
        if (Link.NetworkNodes[static_cast<std::size_t>(station - 1)].Present == 0) continue;
        // Example: nodes 3 and 12 present and the station address 12 give two items, with
        // StatusNodeIndex 1.
        if (station == Comm.StationAddress) StatusNodeIndex = static_cast<int32_t>(window_.nodeItems.size());
        window_.nodeItems << QLatin1String(msg::NodePrefix) +
                                 QStringLiteral("%1").arg(station, 2, 10, QLatin1Char('0'));
    }
    // With no node present, the placeholder is put back, so index 0 stays valid.
    if (window_.nodeItems.isEmpty()) window_.nodeItems << QLatin1String(msg::NoNetwork);
}

} // namespace voradi
