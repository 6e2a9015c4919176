// The link's side of the serial port: the transport in use, sending a request and the receive
// store that the port's "data arrived" notification fills, and the two-phase reply wait.
//
// Everything runs on the GUI thread. Received bytes are stored by OnDataArrived (the receive
// event) while a wait processes events; Wake() lets the running wait re-test its condition.
#pragma once

#include "link/serial_transport.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

namespace voradi {

inline constexpr int ReceiveCapacity = 1000;

// Receive store, one for the program.
struct ReceiveState {
    uint8_t ReplyArrived = 0; // bytes arrived since the last clear
    int32_t ReceiveCount = 0; // bytes stored since the last clear (position of the last, 1-based)
    std::array<uint8_t, ReceiveCapacity> ReceiveData{};
    int64_t LastArrivalNs = 0; // monotonic time of the last arrival (0 = none yet)
};
extern ReceiveState Rx;

// The transport the link uses. Attaching connects its DataArrived to OnDataArrived; the link
// does not own it. LinkTransport() creates a QSerialPort transport on first use when none is
// attached (the program's own port).
void AttachTransport(SerialTransport* transport);
SerialTransport& LinkTransport();
SerialTransport* AttachedTransport();

// Opens the attached transport with settings: PortOpen := 1 on success. Line controls the
// adapter cannot set are logged, not failures. CloseLinkPort closes it and clears PortOpen.
bool OpenLinkPort(const SerialSettings& settings);
void CloseLinkPort();

// ReplyArrived := 0, ReceiveCount := 0, ReceiveData zeroed.
void ClearReceiveBuffer();

// Sends a request frame. With the port closed: the offline box, SendFailedOffline := 1, the
// Communications Setup window (when installed), false. Otherwise true, also when the output
// buffer had no room (the reply wait then times out).
bool SendFrame(const QByteArray& frame);

// The receive event: stores every available byte in arrival order (the 1001st byte since a
// clear overwrites the first), sets ReplyArrived and wakes the waits.
void OnDataArrived();

enum class WaitResult { Complete, NoReply, ShortReply };

// Phase 1 until the first byte, phase 2 until expected bytes are stored; each phase ends at the
// tenth watchdog tick after its ResetWatchdog.
WaitResult WaitForReply(int expected);

// Where the line stands between tries. A read reply carries no register number, so a reply is
// trusted only while no earlier try's reply can still be on its way: after a try that failed
// (and after a retry that succeeded, whose reply may have been the earlier try's), the line is
// unsettled until SettleLine has seen it silent long enough.
struct LineState {
    bool Settled = true;
    int64_t LastSendNs = 0; // monotonic time of the last request sent
    int64_t LatenessNs = 0; // longest lateness of a reply seen on this port
    // The tries not answered yet (send time and station), oldest first: a drive answers in turn,
    // so a reply answers the oldest try to its station. Tries to a station that never answers
    // (an absent drive on a network) say nothing about another station's lateness.
    struct OpenTry {
        int64_t SentNs = 0;
        uint8_t Station = 0;
    };
    std::deque<OpenTry> OpenTries;
    int64_t LastReplyNs = 0; // arrival of the last reply
};
extern LineState Line;

// Monotonic clock in nanoseconds (the clock of LastArrivalNs and the line state).
int64_t MonotonicNs();

// A try was sent now / a reply (or its first bytes) arrived at arrivalNs. A reply answers the
// oldest open try and shows how long the drive took for it; on time (the good reply to a first
// try on a settled line) the line is in step with the drive again.
// station 0: not known (bytes that arrive while the line settles), the oldest try of any station.
void NoteTrySent(uint8_t station);
void NoteReplyArrived(int64_t arrivalNs, bool late, uint8_t station);

// Waits until the line has been silent for a whole reply timeout (ten watchdog intervals) plus
// the longest lateness seen, counted from the call or from the last byte that arrives meanwhile;
// what arrives is discarded and counts as a late reply. Ends early when the port closes. Then
// Settled := true. Waits in the event loop (at most 20 s of silence are required).
void SettleLine();

// The port reported that it is gone (device unplugged, far end closed, access lost): it is
// closed, the program goes offline, the running request ends as failed, and the user is told
// once, in a box and the event log (after the running request has ended).
void OnPortLost(const QString& reason);
// Number of port losses since the program started (a request compares it to stop at once).
int PortLossCount();
// Shows the box of a port loss that is still to be reported (called when a request ends).
void ReportPortLoss();
// A text the box of a lost port adds at its end, asked for when the loss happens (the keypad
// names the stations it leaves under serial control); it is logged too. Empty: nothing.
void SetPortLostNote(std::function<QString()> note);

// Bytes of the receive store from 0-based offset (for the checks).
inline uint8_t RxByte(int offset) {
    return Rx.ReceiveData[static_cast<std::size_t>(offset)];
}

} // namespace voradi
