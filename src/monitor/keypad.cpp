/*
 * Runs a virtual keypad for one drive as a single application-wide object. A 100 ms timer tick
 * reads the drive's status word, lets ExecuteRequest act on the queued requests and refreshes
 * display_ (LEDs, maximum frequency, fault texts and one monitor value per tick), then calls
 * Notify. Each key first checks the online state, whether run/stop (CSEQ) or the reference (CREF)
 * come from the serial link, and an optional confirmation. It then only queues a request flag or a
 * STOP station for a later tick to send. A key pressed while the line is busy is run later through
 * RunWhenLineFree. State is shared with the rest of the program through globals such as Link,
 * Comm, SerialCtl, KeypadExiting and KnobTouched.
 */
#include "monitor/keypad.h"

#include "link/drive_services.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"
#include "monitor/fault_texts.h"
#include "monitor/keypad_messages.h"
#include "monitor/keypad_values.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace voradi {
namespace {

// The narrowing cast keeps only the low 8 bits of the station address; NodeChanged stores only
// 1..31.
uint8_t StationByte() {
    return static_cast<uint8_t>(Comm.StationAddress);
}

// Lights an LED that blinks: every switch-on toggles the phase and lights it only when the phase
// was 0, so it is lit on every second tick.
bool BlinkOn(uint8_t& phase) {
    const bool lit = phase == 0;
    phase = phase == 0 ? 1 : 0;
    return lit;
}

} // namespace

Keypad::Keypad() {
    // The timer is not started here; it runs only while both timer1Enabled_ and timerDrivesTicks_
    // are set.
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &Keypad::Timer1Timer);
    display_.caption = QLatin1String(msg::KeypadCaption);
    display_.nodeItems = {QLatin1String(msg::NoNetwork)};
    display_.REFEXT = SerialCtl.ReferenceUnit;
}

Keypad::~Keypad() = default;

Keypad& Keypad::Instance() {
    // The function-local static is created once, on first use. Parenting it to the application
    // object lets Qt delete it together with that object.
    static Keypad* keypad = [] {
        auto* k = new Keypad();
        k->setParent(QCoreApplication::instance());
        return k;
    }();
    return *keypad;
}

void Keypad::SetTimerDrivesTicks(bool on) {
    timerDrivesTicks_ = on;
    // Turning ticks off leaves timer1Enabled_ as it is, so turning them on again restarts the
    // timer only if it was enabled.
    if (!on) timer1_.stop();
    else if (timer1Enabled_) timer1_.start();
}

void Keypad::SetTimer1Enabled(bool on) {
    timer1Enabled_ = on;
    if (on && timerDrivesTicks_)
        timer1_.start();
    else
        timer1_.stop();
    // Emitted with the requested state even when timerDrivesTicks_ keeps the timer stopped.
    emit TimerChanged(on);
}

QString Keypad::Station() const {
    return QString::number(Comm.StationAddress);
}

bool Keypad::Online() const {
    // offline_ is fixed in FormShow (demo mode or no link); the second test catches a link lost
    // since then.
    return !offline_ && Link.IsOnline != 0;
}

bool Keypad::AskFirst(uint8_t option, const char* question) {
    // An option of 0 skips the question; any other value asks, and only Yes counts as consent.
    if (option == 0) return true;
    return ShowMessage(BoxKind::Warning, QLatin1String(question), Buttons::YesAbort) == Answer::Yes;
}

void Keypad::SetPressed(KeypadKey key) {
    display_.pressedKey = key;
    Notify();
}

// --- life cycle ----------------------------------------------------------------------------------

void Keypad::FormShow() {
    display_.commLost = false;
    LogEvent(QLatin1String(msg::LogActivated));
    KeypadMonitorSlot = 0;
    // Shown again while open (a polling window brings it up): commands not sent yet stay queued.
    if (Link.KeypadOpen == 0) {
        // Queued commands are reset only on a first show, not when the keypad was already open.
        requests_ = {};
        stopStations_.clear();
        commandStation_ = 0;
        failureLogged_ = 0;
        display_.notice.clear();
    }
    KnobTouched = 0;
    KeypadExiting = 0;
    display_.nodeItems = {QLatin1String(msg::NoNetwork)};
    display_.nodeIndex = 0;
    KeypadNodeIndex = 0;
    display_.faultPanelVisible = false;

    if (KeypadShown()) {
        WaitForPollerHandOver();
        // offline_ stays fixed until the next FormShow and decides whether keys may send anything.
        offline_ = Link.OfflineDemo != 0 || Link.IsOnline == 0;
        display_.online = !offline_;
        display_.caption = QLatin1String(Link.IsOnline ? msg::KeypadCaptionOnline : msg::KeypadCaptionOffline);

        // The node list and network buttons make sense only on a network connection while online.
        const bool network = Comm.ConnectionType != 0 && Link.IsOnline != 0;
        display_.networkButtonsEnabled = network;
        display_.nodeListEnabled = network;
        if (network) {
            if (Link.NetworkScanned != 0) {
                FillNodeList();
            } else if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::NetworkNotScanned), Buttons::YesNo) ==
                       Answer::Yes) {
                if (Hooks().scanNetwork)
                    ScanNetworkCommand();
                else // the network scan is not part of this version
                    ShowMessage(BoxKind::Information, QLatin1String(msg::kNotAvailableYet));
                // The scan can fail or be unavailable, so the scanned flag is checked again before
                // the list is filled.
                if (Link.NetworkScanned != 0) FillNodeList();
            }
        }

        display_.REFEXT = SerialCtl.ReferenceUnit;
        display_.DISPLAY1 = 0;
        display_.monitorListsEnabled = false;

        if (offline_) {
            // Offline the maximum frequency is a fixed 60.0. KeypadOpen is set to 0, so
            // Timer1Timer never restarts the timer.
            KeypadMaxFrequency = 60.0;
            Link.KeypadOpen = 0;
            display_.monitorListsEnabled = true;
            display_.MaxFreqLabel = QStringLiteral("60.0");
            display_.onEnabled = display_.offEnabled = false;
            display_.keysEnabled = true; // they answer with the offline texts
        } else {
            // Online the keypad uses command register 1 and reference register 2 and starts
            // ticking.
            Link.KeypadOpen = 1;
            SerialCtl.KeypadCommandRegister = 1;
            SerialCtl.KeypadReferenceRegister = 2;
            display_.display1Precision = 2;
            display_.keysEnabled = true;
            display_.monitorListsEnabled = true;
            SetTimer1Enabled(true);
            display_.onEnabled = display_.offEnabled = true;
        }

        // The monitor lists are filled again only when the control mode differs from the one they
        // were last filled for.
        if (Project.ControlModeIndex != KeypadListMode) {
            const QStringList items = FillKeypadMonitorLists('U', QStringLiteral("1"));
            if (items.isEmpty()) {
                Ui().Beep();
                ShowMessage(BoxKind::Warning, QLatin1String(msg::NoMonitorSignalsShow));
                display_.monitorListsEnabled = false;
            } else {
                display_.monitorItems = items;
                // List i gets entry i+1, capped at the last entry. With 5 items the lists get 1,
                // 2, 3, 4…; with a single item every list gets 0.
                for (int i = 0; i < kKeypadMonitorLists; ++i)
                    display_.monitorSelection[static_cast<std::size_t>(i)] =
                        std::min(i + 1, static_cast<int>(items.size()) - 1);
                KeypadListMode = Project.ControlModeIndex;
            }
        }
    }
    // Every show starts with a zero reference, which is also the value restored after invalid
    // input.
    referenceText_ = QStringLiteral("0.00");
    lastValidReference_ = referenceText_;
    Notify();
}

bool Keypad::FormCloseQuery(bool mayAsk) {
    SetTimer1Enabled(false);
    KeypadExiting = 1;
    // STOPs that could not be sent are returned so they can be queued again if closing is
    // cancelled.
    const std::vector<uint8_t> stopsNotSent = SendPendingStopsBeforeClose(mayAsk);
    // Stations are given back only when online and some were taken under serial control. Without
    // mayAsk, running drives are stopped instead of asking.
    if (Link.IsOnline != 0 && !SavedCommSelection.empty() &&
        !GiveBackAll(mayAsk ? RunningRule::Ask : RunningRule::Stop)) {
        // Cancelled: the keypad stays open and goes on ticking (and sending its STOPs).
        for (uint8_t station : stopsNotSent)
            QueueStop(station);
        // Marks the re-queued STOPs as retried, so the ticks go on sending them.
        if (!stopsNotSent.empty()) failureLogged_ |= kRetryStop;
        KeypadExiting = 0;
        // The timer restarts only if the keypad is still open online.
        if (Link.KeypadOpen != 0) SetTimer1Enabled(true);
        Notify();
        return false;
    }
    // Closing goes ahead either when giving back succeeded or when there was nothing to give back.
    KeypadClosing();
    Notify();
    return true;
}

void Keypad::FormClose() {
    SetTimer1Enabled(false);
    KeypadClosing();
}

void Keypad::ExitClick() {
    KeypadExiting = 1;
    // Exit only stops the ticks and marks the exit; the window itself is closed elsewhere.
    Link.CommRetryCount = 3;
    SetTimer1Enabled(false);
}

bool Keypad::ReleaseForProgramEnd(bool mayAsk) {
    // With no station under serial control there is nothing to release.
    if (SavedCommSelection.empty()) return true;
    if (Link.IsOnline == 0) {
        // Nothing can be given back offline: at least nobody leaves without knowing.
        QStringList stations;
        for (int station : StationsUnderSerialControl())
            stations << QString::number(station);
        const QString text = QString::fromLatin1(msg::EndsUnderSerialControl).arg(stations.join(QStringLiteral(", ")));
        LogEvent(text);
        if (mayAsk) ShowMessage(BoxKind::Warning, text);
        return true;
    }
    // Online every station is given back. Without mayAsk, running drives are stopped rather than
    // asking the user.
    return GiveBackAll(mayAsk ? RunningRule::Ask : RunningRule::Stop);
}

bool Keypad::LineBusy() {
    return RequestInProgress() || KeypadTickInProgress();
}

// --- the tick ------------------------------------------------------------------------------------

void Keypad::Timer1Timer() {
    if (!offline_ && Link.IsOnline == 0) {
        // The port went away while the keypad was open: nothing can be sent (every try would
        // only bring up the offline box again) until the program is ONLINE again.
        CommandHeldBack();
        CommunicationLost();
        return;
    }
    // BeginKeypadTick is told whether a STOP is waiting. With no grant this tick is skipped; the
    // repeating timer keeps running and tries again.
    const KeypadTickGrant grant = BeginKeypadTick(requests_.StopRequest != 0);
    if (grant == KeypadTickGrant::None) return;
    UpdateStatus();
    EndKeypadTick(grant);
    // UpdateStatus stopped the timer so that a slow tick or a box cannot stack up ticks. It is
    // restarted only while the keypad is open online.
    if (Link.KeypadOpen != 0) SetTimer1Enabled(true);
}

void Keypad::UpdateStatus() {
    SetTimer1Enabled(false);
    SerialCtl.KeypadCommandRegister = 1;
    SerialCtl.KeypadReferenceRegister = 2;
    // A tick spent sending a STOP to another station reads no status and sends no other command.
    if (SendStopOfOtherStation()) {
        Notify();
        return;
    }
    uint16_t status = 0;
    // A failed status read keeps the pending command and blanks the fault display.
    if (!ReadDriveStatus(status)) {
        CommandHeldBack();
        CommunicationLost();
        return;
    }
    display_.commLost = false;
    // When ExecuteRequest fails, the display is left as it was for this tick.
    if (!ExecuteRequest()) {
        Notify();
        return;
    }
    // While exiting, the tick still sends but no longer refreshes the display.
    if (KeypadExiting == 0) DisplayPart(status);
    Notify();
}

// The command a tick would have sent did not go out: it stays pending and says so.
void Keypad::CommandHeldBack() {
    // Only one command is reported, in the order STOP, RUN, RESET; direction and reference
    // requests are not reported here.
    if (!stopStations_.empty())
        CommandPending(KeypadKey::Stop, requests_.StopRequest, kRetryStop, stopStations_.front());
    else if (requests_.RunRequest)
        CommandPending(KeypadKey::Run, requests_.RunRequest, kRetryRun, commandStation_);
    else if (requests_.ResetRequest)
        CommandPending(KeypadKey::Reset, requests_.ResetRequest, kRetryReset, commandStation_);
}

void Keypad::CommunicationLost() {
    display_.commLost = true;
    display_.FAULTLED = false;
    display_.faultPanelVisible = false;
    display_.FLT0L.clear();
    display_.FLT0F.clear();
    display_.FLT0F1.clear();
    Notify();
}

void Keypad::DisplayPart(uint16_t status) {
    const uint8_t station = StationByte();
    uint16_t value = 0;
    // 1. The maximum frequency; without it the display stays as it was.
    if (!ReadRegisterQuiet(station, RegMaxOutputFrequency, value)) return;
    // The register holds tenths of a hertz, so a raw 600 gives 60.0 Hz.
    KeypadMaxFrequency = value / 10.0;
    display_.Ext1 = QStringLiteral("Hz");
    display_.MaxFreqLabel = FixedText(KeypadMaxFrequency, 1);
    // A reference above the new maximum is cut down to it. For example, "75.00" with a maximum of
    // 60.0 becomes "60.0".
    if (const auto ref = ParseReferenceText(referenceText_); ref && *ref > KeypadMaxFrequency) {
        referenceText_ = display_.MaxFreqLabel;
        lastValidReference_ = referenceText_;
    }
    // 2. Sn-08: which commands come from the serial link.
    if (ReadRegisterQuiet(station, RegCommSelection, value)) {
        display_.CSEQ = RunStopFromSerial(value);
        display_.CREF = ReferenceFromSerial(value);
    }
    // 3. The direction of the command register.
    if (display_.CSEQ && ReadRegisterQuiet(station, SerialCtl.KeypadCommandRegister, value)) {
        DriveReverse = (value & CommandReverseBit) ? 1 : 0;
        display_.REVLED = DriveReverse != 0;
        display_.FWDLED = DriveReverse == 0;
    }
    // 4. Running and its direction from the status word.
    if (StatusRunning(status)) {
        // With RunLedBlink the RUN LED is lit every second tick; otherwise it is steady.
        display_.RUNLED = RunLedBlink ? BlinkOn(runBlinkPhase_) : true;
        DriveRunning = 1;
        if (!display_.CSEQ) {
            DriveReverse = StatusRunningReverse(status) ? 1 : 0;
            display_.REVLED = DriveReverse != 0;
            display_.FWDLED = DriveReverse == 0;
        }
    } else {
        if (!display_.CSEQ) display_.FWDLED = display_.REVLED = false;
        display_.RUNLED = false;
        DriveRunning = 0;
    }
    // 5. Fault.
    if (StatusFault(status)) {
        display_.FAULTLED = BlinkOn(faultBlinkPhase_);
        // A fault overrides the running state set in step 4.
        display_.RUNLED = false;
        DriveRunning = 0;
        // A failed read or a code of 0 leaves the fault panel as it was.
        if (ReadRegisterQuiet(station, RegFaultCode, value) && value != 0) {
            const FaultText text = FaultCodeToText(value);
            display_.faultPanelVisible = true;
            display_.FLT0L = QLatin1String(text.shortText);
            display_.FLT0F = QLatin1String(text.longText);
            display_.FLT0F1.clear();
        }
    } else {
        display_.FAULTLED = false;
        display_.faultPanelVisible = false;
        display_.FLT0L.clear();
        display_.FLT0F.clear();
        display_.FLT0F1.clear();
    }
    // 6. ON and OFF.
    const bool serial = display_.CSEQ && display_.CREF;
    // ON is offered only while run/stop and the reference do not both come from the serial link
    // already.
    display_.onEnabled = !serial;
    display_.offEnabled = serial || !SavedCommSelection.empty(); // OFF gives back every station
    // 7. One monitor value.
    ShowMonitorValue();
}

void Keypad::ShowMonitorValue() {
    if (Model.KeypadSignalCount <= 0) return;
    // Each tick shows one slot in turn. With four lists the slots go 1, 2, 3, 4, 1. Slot 1 feeds
    // the main display; slots 2 and up feed SIG[slot-2].
    KeypadMonitorSlot = KeypadMonitorSlot >= kKeypadMonitorLists ? 1 : KeypadMonitorSlot + 1;
    const int slot = KeypadMonitorSlot;
    const int selected = display_.monitorSelection[static_cast<std::size_t>(slot - 1)];
    const int item = (selected < 0 ? 0 : selected) + 1;
    // A selection of 0 or below, or one beyond the signal count, shows "-".
    if (item == 1 || item > Model.KeypadSignalCount) {
        if (slot == 1) {
            display_.DISPLAY1 = 0;
            display_.display1Precision = 0;
            display_.mainMonitorText = QStringLiteral("-");
        } else {
            display_.SIG[static_cast<std::size_t>(slot - 2)] = QStringLiteral("-");
        }
        return;
    }
    // KeypadSignalList maps the 1-based item to a 1-based position in SignalTable.
    const int position = Model.KeypadSignalList[static_cast<std::size_t>(item - 1)];
    const MonitorSignal* entry = Model.SignalTable[static_cast<std::size_t>(position - 1)].get();
    // A missing entry or a scale that is not positive leaves the slot's old text in place.
    if (!entry || !(entry->Scale > 0)) return;
    uint16_t raw = 0;
    if (!ReadRegisterQuiet(StationByte(), entry->Register, raw)) return;
    const KeypadValue v = ScaleKeypadValue(position, raw);
    if (slot == 1) {
        display_.DISPLAY1 = v.value;
        // Values of 100 and above get 2 decimals; smaller values get the decimals from the
        // scaling.
        display_.display1Precision = v.value >= 100 ? 2 : v.decimals;
        display_.mainMonitorText = v.text + QLatin1Char(' ') + entry->Unit;
    } else {
        display_.SIG[static_cast<std::size_t>(slot - 2)] = v.text + QLatin1Char(' ') + entry->Unit;
    }
}

// --- keys ----------------------------------------------------------------------------------------

// A key pressed while a request waits for its reply (a tick's own or a polling window's) is
// handled right after that request: a box the key shows would otherwise hold the tick or the poll
// half done, and a pending STOP with it, until the user answers.
bool Keypad::DeferredWhileLineBusy(void (Keypad::*key)()) {
    // When the line is free the key is handled at once by the caller.
    if (!LineBusy()) return false;
    // The QPointer drops the key if the keypad is destroyed before the line is free.
    RunWhenLineFree([self = QPointer<Keypad>(this), key] {
        if (self) (self->*key)();
    });
    return true;
}

void Keypad::RunKey() {
    if (DeferredWhileLineBusy(&Keypad::RunKey)) return;
    if (!Online()) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::RunOnlyOnline));
    } else if (!display_.CSEQ) {
        ShowMessage(BoxKind::Information,
                    QLatin1String(DriveRunning ? msg::ControlOnForStop : msg::ControlOnForRun));
    } else if (DriveRunning == 0 && AskFirst(Options.ConfirmRun, msg::ConfirmRunCommand)) {
        // RUN is queued only while the drive is not running.
        QueueKey(requests_.RunRequest, kRetryRun);
    }
}

void Keypad::StopKey() {
    if (DeferredWhileLineBusy(&Keypad::StopKey)) return;
    if (!Online()) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::StopOnlyOnline));
    } else if (!display_.CSEQ) {
        ShowMessage(BoxKind::Information,
                    QLatin1String(DriveRunning ? msg::ControlOnForStop : msg::ControlOnForRun));
    } else if (AskFirst(Options.ConfirmStop, msg::ConfirmStopCommand)) {
        // A STOP cancels the retries of the other commands and is queued for the current station.
        CancelRetriesOtherThan(kRetryStop);
        QueueStop(StationByte());
        requests_.RunRequest = 0; // a RUN not sent yet never follows a STOP
    }
}

void Keypad::DirectionKey() {
    if (DeferredWhileLineBusy(&Keypad::DirectionKey)) return;
    if (!Online()) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::DirectionOnlyOnline));
    } else if (!display_.CSEQ) {
        ShowMessage(BoxKind::Information,
                    QLatin1String(DriveReverse ? msg::ControlOnForReverse : msg::ControlOnForForward));
    } else if (AskFirst(Options.ConfirmDirection,
                        DriveReverse ? msg::ConfirmForwardCommand : msg::ConfirmReverseCommand)) {
        // A direction request has no retry flag, so it is not kept pending after a failure.
        QueueKey(requests_.DirectionRequest, 0);
    }
}

void Keypad::ResetKey() {
    if (DeferredWhileLineBusy(&Keypad::ResetKey)) return;
    if (!Online()) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::ResetOnlyOnline));
    } else if (!display_.CSEQ) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::ControlOnForReset));
    } else if (AskFirst(Options.ConfirmReset, msg::ConfirmResetCommand)) {
        QueueKey(requests_.ResetRequest, kRetryReset);
    }
}

void Keypad::JogKey() {
    if (DeferredWhileLineBusy(&Keypad::JogKey)) return;
    ShowMessage(BoxKind::Plain, QLatin1String(msg::JogNotSerial));
}

void Keypad::ReferenceEdited(const QString& text) {
    // The text is only stored here; it is checked when the field is left.
    referenceText_ = text;
}

void Keypad::ReferenceExit() {
    if (DeferredWhileLineBusy(&Keypad::ReferenceExit)) return;
    const std::optional<double> value = ParseReferenceText(referenceText_);
    // Invalid text beeps and puts back the last valid reference.
    if (!value) {
        Ui().Beep();
        referenceText_ = lastValidReference_;
        Notify();
        return;
    }
    lastValidReference_ = referenceText_;
    // Offline a valid value is kept but never sent.
    if (!Online()) return;
    if (!display_.CREF) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::ControlOnForReference));
        return;
    }
    if (!AskFirst(Options.ConfirmReference, msg::ConfirmReferenceCommand)) return;
    QueueKey(requests_.ReferenceRequest, 0);
    queuedReference_ = referenceText_;
    // Moves the knob to match the typed reference when a position can be derived.
    if (const auto position = KnobPositionForReference(*value, KeypadMaxFrequency)) knobPosition_ = *position;
    Notify();
}

void Keypad::KnobPressed() {
    KnobTouched = 1;
}

void Keypad::KnobMoved(int position) {
    // Out-of-range positions are clamped; for example, 120 becomes 100.
    knobPosition_ = std::clamp(position, 0, 100);
    referenceText_ = ReferenceTextForKnob(knobPosition_, KeypadMaxFrequency);
    lastValidReference_ = referenceText_;
    Notify();
}

void Keypad::KnobReleased() {
    if (DeferredWhileLineBusy(&Keypad::KnobReleased)) return;
    if (!Online()) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::KnobOnlyOnline));
        return;
    }
    // Only a release that follows KnobPressed sends anything.
    if (KnobTouched == 0) return;
    KnobTouched = 0;
    if (!display_.CREF) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::ControlOnForReference));
        return;
    }
    if (!AskFirst(Options.ConfirmReference, msg::ConfirmReferenceCommand)) return;
    QueueKey(requests_.ReferenceRequest, 0);
    queuedReference_ = referenceText_;
}

void Keypad::SerialOnClick() {
    // ON and OFF are neither checked nor deferred here; a later tick acts on the flag.
    BindCommandsToSelectedStation();
    requests_.SerialOnRequest = 1;
}

void Keypad::SerialOffClick() {
    BindCommandsToSelectedStation();
    requests_.SerialOffRequest = 1;
}

void Keypad::MonitorUp() {
    const int count = static_cast<int>(display_.monitorItems.size());
    // With an empty monitor list the selection is left alone.
    if (count == 0) return;
    display_.monitorSelection[0] = MonitorUpIndex(display_.monitorSelection[0], count);
    Notify();
}

void Keypad::MonitorDown() {
    const int count = static_cast<int>(display_.monitorItems.size());
    if (count == 0) return;
    display_.monitorSelection[0] = MonitorDownIndex(display_.monitorSelection[0], count);
    Notify();
}

void Keypad::MonitorSelected(int list, int index) {
    // A list number out of range is ignored. The index is stored without a check, and no Notify
    // follows.
    if (list < 0 || list >= kKeypadMonitorLists) return;
    display_.monitorSelection[static_cast<std::size_t>(list)] = index;
}

// --- network -------------------------------------------------------------------------------------

void Keypad::FillNodeList() {
    display_.nodeItems.clear();
    KeypadNodeIndex = 0;
    // Stations 1..31 map to NetworkNodes[0..30].
    for (int station = 1; station <= 31; ++station) {
        if (Link.NetworkNodes[static_cast<std::size_t>(station - 1)].Present == 0) continue;
        // The current station's place in the list becomes the selection; if it is absent, the
        // selection stays 0.
        if (station == Comm.StationAddress) KeypadNodeIndex = static_cast<int>(display_.nodeItems.size());
        // Station 7, for example, is listed as the prefix followed by "07".
        display_.nodeItems << QLatin1String(msg::NodePrefix) + QStringLiteral("%1").arg(station, 2, 10, QLatin1Char('0'));
    }
    // Without present stations the list holds only the no-network entry.
    if (display_.nodeItems.isEmpty()) display_.nodeItems << QLatin1String(msg::NoNetwork);
    display_.nodeIndex = KeypadNodeIndex;
    display_.nodeListEnabled = true;
}

void Keypad::ScanNetworkClick() {
    // A tick that waits for its reply ends first; the node list is refilled from the scan that ran.
    RunWhenLineFree([this] {
        SetTimer1Enabled(false);
        // The scan holds the line until its window closes: a pending STOP goes out first, and
        // while one does not get through there is no scan (the ticks go on sending it).
        for (std::size_t n = stopStations_.size(); n > 0 && !stopStations_.empty(); --n)
            ExecuteRequest();
        if (!stopStations_.empty()) {
            QStringList stations;
            for (uint8_t station : stopStations_)
                stations << QString::number(station);
            const QString text = QString::fromLatin1(msg::ScanRefusedStopPending).arg(stations.join(QLatin1String(", ")));
            LogEvent(text);
            SetTimer1Enabled(Link.KeypadOpen != 0);
            ShowNotice(BoxKind::Warning, text);
            Notify();
            return;
        }
        ScanNetworkCommand();
        if (Link.NetworkScanned != 0) {
            FillNodeList();
            // Rebinds the keypad to the current station's entry in the refilled list.
            NodeChanged(KeypadNodeIndex);
        }
        SetTimer1Enabled(true);
        Notify();
    });
}

void Keypad::NodeChanged(int index) {
    if (Comm.ConnectionType == 0 || Link.IsOnline == 0) return;
    if (index < 0 || index >= display_.nodeItems.size()) return;
    display_.nodeIndex = index;
    bool ok = false;
    // Characters 5 and 6 of the entry are read as the station number. If they do not parse, or
    // give a number outside 1..31, the station stays unchanged.
    const int station = display_.nodeItems[index].mid(5, 2).trimmed().toInt(&ok);
    // A tick that waits for a reply finishes on the station it began with: every step of a
    // command goes to one drive. A pending STOP stays with its station; the other commands
    // still pending for the station left are dropped.
    RunWhenLineFree([this, ok, station] {
        SetTimer1Enabled(false);
        if (ok && station >= 1 && station <= 31) {
            Comm.StationAddress = static_cast<uint16_t>(station);
            DropCommandsOfOtherStation();
        }
        // The timer restarts only while the keypad is open online.
        SetTimer1Enabled(Link.KeypadOpen != 0);
    });
}

} // namespace voradi
