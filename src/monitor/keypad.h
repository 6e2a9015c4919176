// The keypad: the drive's operator keypad over the serial link, without its window.
//
// Key handlers check, confirm and set a request flag; they send nothing. The keypad's tick
// (Timer1Timer, every 100 ms while Timer1 runs) reads the drive's status, sends at most one
// pending request in the order of KeypadRequests and then reads what the displays show: the
// maximum frequency, the serial-control setting (Sn-08), the direction, the fault code and one
// monitor value. The window (gui/keypad_window.h) shows Display() after every Changed() and
// forwards its controls to the handlers here.
//
// Serial control: ON clears only bits 0 and 1 of Sn-08 (run/stop and reference from the serial
// link) and remembers the drive's value, per station, before it writes (so a write whose reply
// was lost is still given back). OFF, closing the keypad and the end of the program write each
// remembered value back at its own station, whatever node is selected now. A drive that runs is
// never switched to PROGRAM mode unasked: OFF refuses ("STOP DRIVE FIRST!"), closing asks, and an
// end with nobody to ask (a termination signal) stops the drive first.
// STOP, RUN and RESET that fail at any step are logged once, shown and sent again on every tick
// until they get through or another key is pressed; a pending STOP goes before every other key,
// and a STOP key cancels a RUN that has not been sent yet.
// Every command belongs to the station selected when it was asked for. A STOP goes to its own
// station until it gets through, whatever node is selected meanwhile; the other commands still
// pending when another node is selected are dropped (logged and shown), never sent elsewhere.
// No box holds a pending STOP back: a box shown inside a tick does not wait for its OK (Notice),
// a key pressed while a request waits for its reply is handled after it (so its questions never
// hold a tick half done), and a pending STOP takes the line on every tick in which no request
// waits, without waiting for a polling window's turn.
#pragma once

#include "monitor/line_sharing.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace voradi {

struct KeypadRequests {
    uint8_t StopRequest = 0;
    uint8_t RunRequest = 0;
    uint8_t ResetRequest = 0;
    uint8_t DirectionRequest = 0;
    uint8_t ReferenceRequest = 0;
    uint8_t SerialOnRequest = 0;
    uint8_t SerialOffRequest = 0;
    bool Any() const {
        return StopRequest || RunRequest || ResetRequest || DirectionRequest || ReferenceRequest ||
               SerialOnRequest || SerialOffRequest;
    }
};

enum class KeypadKey { None, Run, Stop, Direction, Reset };

inline constexpr int kKeypadMonitorLists = 5;

// Bits of the commands that are sent again until they get through.
inline constexpr uint8_t kRetryStop = 1;
inline constexpr uint8_t kRetryRun = 2;
inline constexpr uint8_t kRetryReset = 4;

// What the window shows.
struct KeypadDisplay {
    QString caption;
    bool online = false;
    // LEDs
    bool FWDLED = false, REVLED = false, RUNLED = false, FAULTLED = false;
    bool CSEQ = false, CREF = false;
    // Fault panel
    bool faultPanelVisible = false;
    QString FLT0L, FLT0F, FLT0F1;
    // Main display and the four monitor labels
    double DISPLAY1 = 0;
    int display1Precision = 0;
    std::array<QString, 4> SIG{};
    QString mainMonitorText; // the main display's value with its unit, for its row beside the list
    QString MaxFreqLabel;
    QString Ext1;
    QString REFEXT;
    // Controls
    bool keysEnabled = false; // REV1, REF1, STOP1, RUN1, RESET1
    bool onEnabled = false, offEnabled = false;
    bool monitorListsEnabled = false;
    QStringList monitorItems;
    std::array<int, kKeypadMonitorLists> monitorSelection{{-1, -1, -1, -1, -1}};
    bool nodeListEnabled = false;
    bool networkButtonsEnabled = false; // "Scan Network", "Show Network"
    QStringList nodeItems;
    int nodeIndex = 0;
    // State of the link and of the commands
    bool commLost = false;
    QString notice; // the last command that did not reach the drive
    KeypadKey pressedKey = KeypadKey::None;
};

class Keypad : public QObject {
    Q_OBJECT
public:
    Keypad();
    ~Keypad() override;
    static Keypad& Instance();

    // Ticks come from Timer1 (the program); tests turn that off and call Timer1Timer themselves.
    void SetTimerDrivesTicks(bool on);
    bool Timer1Enabled() const { return timer1Enabled_; }
    void SetTimer1Enabled(bool on);

    // Life cycle.
    void FormShow(); // the window is shown
    // Closing: serial control is given back first. mayAsk: a drive that runs under this keypad's
    // serial control is asked about (stop and give back, keep serial control, cancel); without
    // it (nobody there to answer) the drive is stopped and its setting given back. False: the
    // user cancelled, the keypad stays open and ticks on.
    bool FormCloseQuery(bool mayAsk = true);
    void FormClose(); // closed
    // The program ends while the keypad is closed: gives back what is still remembered (as
    // FormCloseQuery). False: the user cancelled the end.
    bool ReleaseForProgramEnd(bool mayAsk);
    // Stations whose Sn-08 this keypad changed and has not given back yet, in order.
    QList<int> StationsUnderSerialControl() const;
    // True while the keypad's own requests may not run now (another request or a tick waits).
    static bool LineBusy();
    void ExitClick();      // "Exit": the caller closes the window afterwards

    // The tick.
    void Timer1Timer();

    // Keys and controls.
    void RunKey();
    void StopKey();
    void DirectionKey();
    void ResetKey();
    void JogKey();
    void ReferenceEdited(const QString& text); // REF1's text as the user types
    void ReferenceExit();                      // Enter or leaving REF1
    void KnobPressed();
    void KnobMoved(int position); // 0..100
    void KnobReleased();
    void SerialOnClick();
    void SerialOffClick();
    void MonitorUp();
    void MonitorDown();
    void MonitorSelected(int list, int index); // list 0..4
    void ScanNetworkClick();
    void NodeChanged(int index);

    const KeypadDisplay& Display() const { return display_; }
    const KeypadRequests& Requests() const { return requests_; }
    // The stations with a STOP that has not got through yet, in the order they are tried.
    const std::vector<uint8_t>& PendingStopStations() const { return stopStations_; }
    QString ReferenceText() const { return referenceText_; }
    int KnobPosition() const { return knobPosition_; }

    // State the tests look at.
    double KeypadMaxFrequency = 0;
    uint8_t DriveRunning = 0;
    uint8_t DriveReverse = 0;
    uint8_t RunLedBlink = 0;
    uint8_t KnobTouched = 0;
    uint8_t KeypadExiting = 0;
    int KeypadNodeIndex = 0;
    int KeypadMonitorSlot = 0;
    int KeypadListMode = 9;
    // Sn-08 of each station as it was before this keypad took serial control there.
    std::map<uint8_t, uint16_t> SavedCommSelection;

signals:
    void Changed();
    void TimerChanged(bool enabled);

private:
    void UpdateStatus();
    bool ExecuteRequest(); // false: the tick ends
    bool KeyCommand(KeypadKey key, uint8_t& request, uint8_t retry, uint8_t station);
    bool ReferenceWrite();
    bool SerialControl(bool on);
    void DisplayPart(uint16_t status);
    void ShowMonitorValue();
    void CommunicationLost();
    void CommandHeldBack();
    void CommandFailed(const char* logText, bool firstFailureOnly);
    void CommandPending(KeypadKey key, uint8_t& request, uint8_t retry, uint8_t station);
    void QueueStop(uint8_t station);
    bool SendStopOfOtherStation(); // true: this tick sent a STOP to a station not selected now
    void BindCommandsToSelectedStation();
    void DropCommandsOfOtherStation();
    void CancelRetriesOtherThan(uint8_t keep);
    void QueueKey(uint8_t& request, uint8_t retryBit);
    bool DeferredWhileLineBusy(void (Keypad::*key)()); // true: the key runs later

    // Giving serial control back (keypad_serial_control.cpp).
    enum class RunningRule {
        Refuse, // OFF: a running drive keeps serial control, "STOP DRIVE FIRST!"
        Ask,    // closing: ask whether to stop it, keep serial control, or cancel
        Stop,   // nobody to ask: stop the drive, then give its setting back
    };
    enum class Given { Back, Kept, Cancelled };
    bool GiveBackAll(RunningRule rule); // false: cancelled
    Given GiveBack(uint8_t station, uint16_t value, RunningRule rule);
    bool StopStation(uint8_t station, bool untilStopped);
    std::vector<uint8_t> SendPendingStopsBeforeClose(bool mayAsk); // the stations not reached
    void GiveBackFailed(uint8_t station, RunningRule rule, const QString& why);
    void FillNodeList();
    bool Online() const;
    bool AskFirst(uint8_t option, const char* question);
    void SetPressed(KeypadKey key);
    void Notify() { emit Changed(); }
    QString Station() const;

    KeypadDisplay display_;
    KeypadRequests requests_;
    QString referenceText_ = QStringLiteral("0.00");
    QString lastValidReference_ = QStringLiteral("0.00");
    QString queuedReference_;
    int knobPosition_ = 0;
    uint8_t faultBlinkPhase_ = 0;
    uint8_t runBlinkPhase_ = 0;
    uint8_t failureLogged_ = 0; // bit per retried command: its failure is logged once
    // Where the pending commands go: each STOP to its own station (StopRequest is set exactly
    // while this is not empty), the others to commandStation_ (0: none asked for yet).
    std::vector<uint8_t> stopStations_;
    uint8_t commandStation_ = 0;
    bool timer1Enabled_ = false;
    bool timerDrivesTicks_ = true;
    bool offline_ = true;
    QTimer timer1_;
};

// The box of a lost port names the stations keypad leaves under serial control (nullptr: no
// note).
void InstallKeypadLinkHooks(Keypad* keypad);

} // namespace voradi
