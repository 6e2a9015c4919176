/*
 * Builds the monitor signal lists, tracks whether they are outdated, and runs the monitor panel's
 * Start and polling loop on the GUI thread. BuildMonitorSignalList fills Model.MonitorSignalRows
 * with 1-based SignalTable rows, and SelectedRow maps each window's list selection back through
 * that array. Start clears the stop flag and runs StartReads, which reads each channel's ratings
 * and the PID set-up into Channels and Mon. Loop then visits positions 1..5, reading at most one
 * register per pass and scaling it with ScaleMonitorValue or PidStep. Stop requests are flags in
 * Mon that the loop tests between steps.
 */
#include "monitor/monitor_panel.h"

#include "link/register_access.h"
#include "link/register_map.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/line_sharing.h"
#include "monitor/monitor_messages.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cmath>

namespace voradi {

namespace {

// Firmware and control mode the signal lists were built for (-1: never built).
int32_t g_listControlMode = -1;

// Only the Kind codes listed pass; ScaleMonitorValue produces a value for 0, 3, 4, 6, 7 and 8 and
// returns without one for 9 and 10.
bool ShownKind(int kind) {
    switch (kind) {
    case 0: case 3: case 4: case 6: case 7: case 8: case 9: case 10: return true;
    default: return false;
    }
}

// With true, Qt blocks until at least one event arrives, which is how the idle loop sleeps instead
// of spinning.
void ProcessMessages(bool waitForMore) {
    QCoreApplication::processEvents(waitForMore ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

// The keypad beside the panel is closed when the panel stops polling.
void StopMonitorPolling(bool closeKeypad) {
    // The keypad window is closed only when PollingStops returns true and a close callback is set;
    // closeKeypad also stops the keypad's timer.
    const bool close = PollingStops(Poller::Monitor, Mon.MonitorKeypadRequest, closeKeypad);
    if (close && KeypadWindow().close) KeypadWindow().close();
    if (closeKeypad && KeypadWindow().stopTimer) KeypadWindow().stopTimer();
}

} // namespace

// The control mode is clamped to 0..3, so a ControlModeIndex of 7 uses InMode[3]. A FirmwareIndex
// outside 0..255 skips every row, which ends in the beep and the warning.
bool BuildMonitorSignalList(QStringList& names) {
    names.clear();
    // Zeroing the whole array keeps no stale rows past the new count, so SelectedRow reads 0
    // there.
    Model.MonitorSignalRows.fill(0);
    Mon.MonitorSignalCount = 0;
    const int mode = std::clamp(Project.ControlModeIndex, 0, 3);
    for (int row = 1; row <= Model.SignalCount; ++row) {
        const MonitorSignal* e = Model.SignalTable[row - 1].get();
        if (!e || e->GroupLetter != 'U' || e->SubLetter != '1' || !e->InMode[mode] || !ShownKind(e->Kind)) continue;
        if (Project.FirmwareIndex < 0 || Project.FirmwareIndex > 255 || !e->FirmwareSet.test(Project.FirmwareIndex))
            continue;
        // Once the row array is full, later matches are dropped, so names always has
        // MonitorSignalCount entries.
        if (Mon.MonitorSignalCount >= static_cast<int>(Model.MonitorSignalRows.size())) break;
        // Rows are stored 1-based, so 0 can stand for "none" in SelectedRow and its callers.
        Model.MonitorSignalRows[Mon.MonitorSignalCount++] = static_cast<uint16_t>(row);
        names << e->Name;
    }
    if (Mon.MonitorSignalCount > 0) return true;
    Ui().Beep();
    ShowMessage(BoxKind::Warning, QLatin1String(msg::MonNoSignals));
    return false;
}

// g_listControlMode starts at -1, so the first call reports outdated unless ControlModeIndex is
// itself -1 and the flash numbers match.
bool MonitorSignalListOutdated() {
    return Mon.SignalListFlashNumber != static_cast<int16_t>(Project.FlashNumber) ||
           g_listControlMode != Project.ControlModeIndex;
}

// Call this after a successful build so that later MonitorSignalListOutdated calls compare against
// the values in force now.
void MonitorSignalListBuilt() {
    Mon.SignalListFlashNumber = static_cast<int16_t>(Project.FlashNumber);
    g_listControlMode = Project.ControlModeIndex;
}

// An index outside the current list (-1 for no selection, or one beyond a list that shrank on
// rebuild) gives 0 instead of reading past MonitorSignalCount.
int MonitorPanel::SelectedRow(int window) const {
    const int index = view_.SignalItemIndex(window);
    if (index < 0 || index >= Mon.MonitorSignalCount) return 0;
    return Model.MonitorSignalRows[index];
}

// ConnectionType 0 is single-drive mode, where every position uses Comm.StationAddress; any other
// value takes stations from the node lists.
bool MonitorPanel::Network() const { return Comm.ConnectionType != 0; }

uint8_t MonitorPanel::Station(int position) const {
    if (!Network()) return static_cast<uint8_t>(Comm.StationAddress);
    const int station = view_.NodeStation(position);
    // Values outside 1..247, including the view's -1 for no node, become 0, which the readers
    // treat as "do not read".
    return station >= 1 && station <= 247 ? static_cast<uint8_t>(station) : 0;
}

// Leaves Start by stopping polling and restoring the idle controls; the caller must return false
// so the loop is never entered.
void MonitorPanel::StartFailure() {
    Mon.MonitorStopRequest = 1;
    StopMonitorPolling(false);
    view_.SetPollingControls(false);
    view_.ResetGaugePointers();
    ShowMessage(BoxKind::Warning, QLatin1String(msg::MonStartFailed));
}

// Returns false at the first window whose selected row has Scale >= 0. Only when no window has one
// does it stop polling and ask the user to pick signals.
bool MonitorPanel::NoSignalTest() {
    for (int n = 1; n <= kMonitorWindows; ++n) {
        const int row = SelectedRow(n);
        if (row >= 1 && Model.SignalTable[row - 1]->Scale >= 0) return false;
    }
    Mon.MonitorStopRequest = 1;
    StopMonitorPolling(false);
    view_.SetPollingControls(false);
    view_.ResetGaugePointers();
    ShowMessage(BoxKind::Information, QLatin1String(msg::MonSelectSignals));
    return true;
}

// Reads of Start (after the controls are set for polling). False when Start must end.
bool MonitorPanel::StartReads() {
    // Registers hold tenths: a raw 600 gives 60.0. Station 0 or a failed read stores the fallback
    // and returns false.
    auto readTenth = [](uint8_t station, uint16_t reg, float& into, float fallback) {
        uint16_t v = 0;
        if (station != 0 && PollerReadRegister(station, reg, v)) {
            into = v / 10.0f;
            return true;
        }
        into = fallback;
        return false;
    };
    uint8_t pidStation = 0;
    bool pidRead = false;
    uint16_t mode = 0;
    if (Network()) {
        // In network mode each window with a usable selection reads three ratings from its own
        // node, and the first failure ends the whole Start.
        for (int p = 1; p <= kMonitorWindows; ++p) {
            const int row = SelectedRow(p);
            if (row < 1 || Model.SignalTable[row - 1]->Scale < 0) continue;
            const uint8_t station = Station(p);
            // Because of short-circuiting, the reads after a failed one are skipped, but the
            // failed one has already stored its fallback.
            if (!readTenth(station, RegMaxOutputFrequency, Channels.ChannelMaxFrequency[p - 1], 60.0f) ||
                !readTenth(station, RegMotorRatedCurrent, Channels.ChannelRatedCurrent[p - 1], 100.0f) ||
                !readTenth(station, RegMaxOutputVoltage, Channels.ChannelMaxVoltage[p - 1], 460.0f)) {
                StartFailure();
                return false;
            }
        }
        // Position 5 is the PID tuner's node; station 0 there means no PID read and no failure.
        pidStation = Station(5);
        pidRead = pidStation != 0 && ReadRegisterQuiet(pidStation, RegAuxInputSelection, mode);
        // The PID channel's maximum frequency goes into slot 4, which Loop and PidStep use for
        // position 5.
        if (pidRead && !readTenth(pidStation, RegMaxOutputFrequency, Channels.ChannelMaxFrequency[4], 60.0f)) {
            StartFailure();
            return false;
        }
    } else {
        // In single-drive mode the auxiliary input is read from the one station without a
        // station-0 check.
        pidStation = Station(5);
        pidRead = ReadRegisterQuiet(pidStation, RegAuxInputSelection, mode);
    }
    // The PID tuner is offered exactly when the auxiliary input is the PID reference (9).
    if (pidRead) Mon.PidModeValue = static_cast<int16_t>(mode);
    // Parsed as (pidRead && mode == 9) ? 1 : 0, so a failed read disables the PID controls even if
    // mode holds 9.
    Mon.PidActive = pidRead && mode == 9 ? 1 : 0;
    view_.SetDerivativeControlsEnabled(Mon.PidActive != 0);
    view_.SetPidSwitchEnabled(Mon.PidActive != 0);
    // With PID active, Start goes on even when no window has a signal selected.
    if (!Mon.PidActive && NoSignalTest()) return false;

    if (Mon.PidActive) {
        // Each entry pairs a PID register with its Mon field. A failed read writes the fallback
        // (10, 10, 0) into that field before the Start is abandoned.
        const std::pair<uint16_t, uint16_t*> knobs[] = {{RegPidProportionalGain, &Mon.PidGainRaw},
                                                        {RegPidIntegralTime, &Mon.PidIntegralRaw},
                                                        {RegPidDifferentialTime, &Mon.PidDerivativeRaw}};
        const uint16_t fallbacks[] = {10, 10, 0};
        for (int k = 0; k < 3; ++k) {
            if (!ReadRegisterQuiet(pidStation, knobs[k].first, *knobs[k].second)) {
                *knobs[k].second = fallbacks[k];
                StartFailure();
                return false;
            }
        }
    }
    // Single-drive mode reads each rating once and copies it into all six channel slots, so a raw
    // 4600 puts 460.0 in every ChannelMaxVoltage entry.
    if (!Network()) {
        const std::pair<uint16_t, std::array<float, 6>*> bases[] = {{RegMaxOutputFrequency, &Channels.ChannelMaxFrequency},
                                                                    {RegMaxOutputVoltage, &Channels.ChannelMaxVoltage},
                                                                    {RegMotorRatedCurrent, &Channels.ChannelRatedCurrent}};
        const float fallbacks[] = {60.0f, 460.0f, 100.0f};
        for (int b = 0; b < 3; ++b) {
            uint16_t v = 0;
            const bool ok = PollerReadRegister(static_cast<uint8_t>(Comm.StationAddress), bases[b].first, v);
            bases[b].second->fill(ok ? v / 10.0f : fallbacks[b]);
            if (!ok) {
                StartFailure();
                return false;
            }
        }
    }
    return true;
}

void MonitorPanel::Start() {
    // Loop runs inside Start and processes events, so a second Start click arriving during polling
    // is ignored here.
    if (loopRunning_) return;
    view_.StartCharts();
    Mon.MonitorFrequencyDivisor = 100;
    // Refused before any flag or control changes, so the panel stays in its idle state.
    if (Network() && Link.IsOnline && !Link.NetworkScanned) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::MonScanNetworkFirst));
        return;
    }
    // Cleared before the start reads, so only stop requests made from here on end this Start.
    Mon.MonitorStopRequest = 0;
    view_.SetPollingControls(true);
    // The start reads are the panel's own: a keypad beside it ticks again once the loop begins.
    PollingStartReads(Poller::Monitor);
    if (!StartReads()) return;

    // When PID is inactive, these are whatever values the knob fields already held.
    view_.SetPidKnobs(Mon.PidGainRaw, Mon.PidIntegralRaw, Mon.PidDerivativeRaw);
    // Loop advances before reading, so 0 makes the first pass visit window 1.
    position_ = 0;
    // Loop copies these per-channel divisors into Mon.MonitorFrequencyDivisor before each read,
    // and kind-4 signals are divided by that value.
    Channels.ChannelFrequencyDivisor.fill(100);
    // Restarted so the chart time axes begin after the start reads.
    view_.StartCharts();
    if (Mon.MonitorStopRequest) { // Stop or closing during the start reads
        EndLoop();
        return;
    }
    PollingStarts(Poller::Monitor);
    Loop();
}

void MonitorPanel::EndLoop() {
    StopMonitorPolling(false);
    view_.SetPollingControls(false);
    view_.ResetGaugePointers();
}

// Stop requests are tested before each read and after each pass, so a Stop takes effect within one
// pass.
void MonitorPanel::Loop() {
    loopRunning_ = true;
    passes_ = 0;
    idleWaits_ = 0;
    int passesWithoutRead = 0;
    for (;;) {
        // A whole round without a read: sleep until an event (a keypad tick, a click) arrives.
        const bool idle = passesWithoutRead > kMonitorWindows;
        if (idle) ++idleWaits_;
        ProcessMessages(idle);
        ++passes_;
        // Unit labels are refreshed every pass, so a selection changed between passes shows its
        // unit at once.
        for (int n = 1; n <= kMonitorWindows; ++n) {
            const int row = SelectedRow(n);
            view_.SetUnitText(n, row >= 1 ? Model.SignalTable[row - 1]->Unit : QString());
        }
        // Cycles 1, 2, 3, 4, 5, 1, …; position 5 is the PID tuner.
        position_ = position_ >= 5 ? 1 : position_ + 1;
        bool read = false;
        if (position_ <= kMonitorWindows) {
            const int n = position_;
            if (Mon.MonitorStopRequest) break;
            const int row = SelectedRow(n);
            // Only Scale > 0 is read; a selection with Scale 0 passes NoSignalTest but is skipped
            // here and counts as an empty pass.
            if (row >= 1 && Model.SignalTable[row - 1]->Scale > 0) {
                if (PollerMayRead()) {
                    read = true;
                    const uint8_t station = Station(n);
                    // ScaleMonitorValue reads these shared globals, so they must hold this
                    // channel's ratings before the call.
                    Mon.MonitorFrequencyDivisor = static_cast<uint16_t>(Channels.ChannelFrequencyDivisor[n - 1]);
                    Channels.SignalMaxFrequency = Channels.ChannelMaxFrequency[n - 1];
                    Channels.SignalMaxVoltage = Channels.ChannelMaxVoltage[n - 1];
                    uint16_t raw = 0;
                    // A failed read leaves the meters unchanged, yet the pass still counts as a
                    // read for the idle test.
                    if (station != 0 && ReadRegisterQuiet2(station, Model.SignalTable[row - 1]->Register, raw)) {
                        Mon.MonitorReading = raw;
                        ScaleMonitorValue(row, raw);
                        view_.UpdateMeters(n);
                    }
                } else {
                    // Steps back so the next pass retries the same position: from 1 it goes to 5,
                    // and the advance brings it back to 1.
                    position_ = position_ == 1 ? 5 : position_ - 1;
                }
            }
        } else if (Mon.PidActive && view_.PidSwitchOn()) {
            // Position 5 only polls when PID is active and its switch is on; otherwise the pass is
            // empty.
            Channels.SignalMaxFrequency = Channels.ChannelMaxFrequency[4];
            if (Mon.MonitorStopRequest) break;
            if (PollerMayRead()) {
                read = true;
                PidStep(Station(5));
            } else {
                // Set to 4 so the next pass advances to 5 again.
                position_ = 4;
            }
        }
        // Called after every pass, whether or not a read happened.
        if (HandOverAfterStep(Poller::Monitor, Mon.MonitorKeypadRequest)) view_.ShowKeypad();
        if (Mon.MonitorStopRequest) break;
        passesWithoutRead = read ? 0 : passesWithoutRead + 1;
    }
    // Cleared before EndLoop, so a Start delivered afterwards is accepted.
    loopRunning_ = false;
    EndLoop();
}

void MonitorPanel::PidStep(uint8_t station) {
    static const uint16_t kRegs[3] = {RegPidProportionalGain, RegPidIntegralTime, RegPidDifferentialTime};
    // At most one pending knob is written per step, the lowest index first, and its request is
    // cleared even when station is 0.
    for (int k = 0; k < 3; ++k) {
        if (!Mon.PidWriteRequests[k]) continue;
        Mon.PidWriteRequests[k] = 0;
        const int position = view_.PidKnobPosition(k);
        // Negative knob positions are written as 0.
        if (station != 0) WriteRegisterQuiet(station, kRegs[k], static_cast<uint16_t>(std::max(0, position)));
        break;
    }
    uint16_t feedback = 0, setPoint = 0, output = 0, maxFrequency = 0;
    // If any of the four reads fails, no chart point is added this step.
    if (station == 0 || !ReadRegisterQuiet2(station, RegMonAnalogVin, feedback) ||
        !ReadRegisterQuiet2(station, RegMonFrequencyReference, setPoint) ||
        !ReadRegisterQuiet2(station, RegMonOutputFrequency, output) ||
        !ReadRegisterQuiet2(station, RegMaxOutputFrequency, maxFrequency))
        return;
    // Traced: a setPoint of 300 with a maxFrequency of 600 gives 300 / 600 × 10 = "5.0".
    const QString sp = PidPercentText(setPoint, maxFrequency);
    Mon.MonitorValueText = sp;
    // MonitorValue is parsed back from the one-decimal text, so it carries only that precision.
    Mon.MonitorValue = sp.toDouble();
    view_.AddPidPoint(sp, PidPercentText(output, maxFrequency), PidFeedbackText(feedback));
}

void MonitorPanel::StopButton() {
    Mon.MonitorStopRequest = 1;
    // Unlike CloseRequest, this also resets the controls at once rather than waiting for the loop
    // to reach EndLoop.
    StopMonitorPolling(true);
    view_.SetPollingControls(false);
}

void MonitorPanel::CloseRequest() {
    // The controls are left to EndLoop when the running loop sees the flag.
    Mon.MonitorStopRequest = 1;
    StopMonitorPolling(true);
}

} // namespace voradi
