// The monitor panel without its window: the signal and node lists, Start, the polling loop with
// the PID step, and every way the loop stops.
//
// The loop runs inside Start on the GUI thread. Each pass visits one position (windows 1..4,
// then the PID tuner), reads at most one drive register and hands the line over to an open
// keypad (monitor/line_sharing.h). Between passes it processes window messages; when a whole
// round of positions read nothing (the keypad has the line, or nothing is to be read) it sleeps
// in the event loop until something happens, so it never spins. Stop, Exit, closing, the Keypad
// button, the knobs and the Set buttons only set flags that the loop tests.
//
// The window is reached through MonitorPanelView; headless tests give their own.
#pragma once

#include "monitor/monitor_values.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace voradi {

class MonitorPanelView {
public:
    virtual ~MonitorPanelView() = default;

    // What the user chose.
    virtual int SignalItemIndex(int window) const = 0; // 0-based item of MonSig n, -1 none
    virtual int NodeStation(int position) const = 0;   // station of Node1..Node4 / NODE5; -1 none
    virtual bool PidSwitchOn() const = 0;              // PID_ON
    virtual int PidKnobPosition(int knob) const = 0;   // 0 P, 1 I, 2 D

    // What the panel shows.
    virtual void SetPollingControls(bool polling) { (void)polling; } // Start/Stop/lists/Keypad/ClearGraph
    virtual void ResetGaugePointers() {}
    virtual void SetUnitText(int window, const QString& unit) { (void)window, (void)unit; }
    virtual void UpdateMeters(int window) { (void)window; } // from Mon's scaled value and range
    virtual void SetPidSwitchEnabled(bool enabled) { (void)enabled; }
    virtual void SetDerivativeControlsEnabled(bool enabled) { (void)enabled; }
    virtual void SetPidKnobs(uint16_t p, uint16_t i, uint16_t d) { (void)p, (void)i, (void)d; }
    virtual void StartCharts() {} // window charts and PID chart: plotting, time axes from now
    // A PID chart point: set-point, output, feedback as 1-decimal texts (without " %").
    virtual void AddPidPoint(const QString& setPoint, const QString& output, const QString& feedback) {
        (void)setPoint, (void)output, (void)feedback;
    }
    virtual void ShowKeypad() {} // non-modally beside the panel
};

// Builds Model.MonitorSignalRows and the names of the four signal lists: the analog monitor
// signals (group U, sub letter 1) present in the control mode, of a DisplayType the panel shows
// and allowed by the firmware. None: a beep, "No Monitor signals Available !" and false.
bool BuildMonitorSignalList(QStringList& names);

// True when the signal lists must be built again (first show, another firmware or control mode).
bool MonitorSignalListOutdated();
// Marks the lists as built for the firmware and control mode in force.
void MonitorSignalListBuilt();

class MonitorPanel {
public:
    explicit MonitorPanel(MonitorPanelView& view) : view_(view) {}

    // Start: reads the base registers and the PID set-up, then polls until stopped. Returns when
    // the loop has ended (or Start was refused).
    void Start();
    // The Stop button: the loop ends at its next test; the keypad beside the panel is closed.
    void StopButton();
    // Exit, closing the window: as Stop (the keypad closed).
    void CloseRequest();

    bool LoopRunning() const { return loopRunning_; }
    // SignalTable row of window n's selection (0 when none).
    int SelectedRow(int window) const;
    // The Set buttons: the loop writes that knob at its next PID step.
    void RequestPidWrite(int knob) {
        if (knob >= 0 && knob < 3) Mon.PidWriteRequests[knob] = 1;
    }

    // Counters for the benchmark and tests.
    int Passes() const { return passes_; }
    int IdleWaits() const { return idleWaits_; }

private:
    bool StartReads();
    void StartFailure();
    bool NoSignalTest(); // true when Start must end
    void Loop();
    void EndLoop();
    void PidStep(uint8_t station);
    uint8_t Station(int position) const;
    bool Network() const;

    MonitorPanelView& view_;
    int position_ = 0;
    bool loopRunning_ = false;
    int passes_ = 0;
    int idleWaits_ = 0;
};

} // namespace voradi
