// The status and fault diagnostics window without its widgets: the polling loop over the twelve
// status registers, the display it fills, the fault latch and the fault history, the node list
// and the demonstration.
//
// The loop runs inside Start (StartStatClick) on the GUI thread: one register per pass, the display
// refreshed after the twelfth, the line handed to an open keypad after every pass
// (monitor/line_sharing.h). While the keypad has the line the loop waits for it (WaitUntil) rather
// than spinning. The window (gui/status_fault_window.h) shows Display() after every Changed() and
// forwards its controls to the handlers here.
#pragma once

#include "monitor/fault_history.h"
#include "monitor/status_values.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace voradi {

// What the window shows besides the drive's values.
struct StatusWindowState {
    QString caption;
    bool startEnabled = false, stopEnabled = false, demoEnabled = false;
    bool keypadEnabled = false;         // DigitalOperator1
    bool networkButtonsEnabled = false; // ScanNetw, ShowNW
    bool nodeListEnabled = false;       // NODE1
    QStringList nodeItems;
    int nodeIndex = 0;
    int gauge = 0; // Gauge1: the step number
};

class StatusDiagnostics : public QObject {
    Q_OBJECT
public:
    StatusDiagnostics();
    ~StatusDiagnostics() override;

    // Life cycle.
    void FormCreate(); // FaultLatched := 0
    void FormShow();
    void FormClose();

    // Tool bar and buttons.
    void StartStatClick(); // returns when the loop ends
    void STOPBClick();
    void CloseBClick(); // "Exit": the caller closes the window afterwards
    void DemoModeClick();
    void DigitalOperator1Click();
    void ScanNetwClick();
    void SHOWNWClick();
    void NodeSelected(int index); // the user picked an item of NODE1
    void Node1Change();

    // The print command stops polling first (Start enabled again).
    void StopForPrint();

    // Operations.
    bool ReadStatusStep(int step, uint8_t station, uint16_t registerNumber, uint16_t& value);
    bool ReadDriveStatusRegisters();
    void ShowDriveStatus();
    void AddFaultToHistory(const QString& text);

    // "Continuous scan" (Repeat1).
    bool ContinuousScan = false;
    // The window the keypad is shown beside.
    QWidget* KeypadBeside = nullptr;

    const DriveStatusView& Values() const { return values_; }
    const StatusWindowState& Window() const { return window_; }
    FaultHistory& History() { return history_; }
    void HistoryChanged() { emit Changed(); }

    // Globals of the status unit.
    uint8_t StatusStopRequest = 0;
    uint8_t StatusKeypadRequest = 0;
    int32_t StatusStep = 0;
    StatusReadings StatusValues{};
    uint16_t StatusStation = 0;
    int32_t StatusNodeIndex = 0;
    uint8_t StatusPreviewOpen = 0;
    uint8_t FaultLatched = 0;
    QString FaultShortText, FaultLongText;

    // True while StartStatClick runs its loop.
    bool LoopRunning() const { return loopRunning_; }

signals:
    void Changed();
    void GaugeChanged(int step); // Gauge1 moves with every register read

private:
    void FillNodeList();
    void EndLoop(); // Start enabled, Stop and Keypad disabled, polling flag cleared
    bool NetworkOnline() const;
    void Notify() { emit Changed(); }

    DriveStatusView values_;
    StatusWindowState window_;
    FaultHistory history_;
    bool loopRunning_ = false;
    bool closed_ = false;
    std::function<void()> afterLoop_; // a command that waits for the loop to end
};

} // namespace voradi
