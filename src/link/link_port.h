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

// Which frames a reply wait passes over. A complete frame with a good CRC at the front of what
// the wait looks at is offered to isLate; a late one is handed to discarded and removed from the
// receive store, and the wait starts over for the frame after it.
struct ReplyFilter {
    std::function<bool(int start, int length)> isLate;
    std::function<void(int start, int length)> discarded;
    // Watchdog periods the first byte is waited for after a frame was passed over (what the
    // passed-over frames taught about the drive's lateness); firstPhases when empty.
    std::function<int()> phasesAfterDiscard;
};

// Waits for the reply that starts at 0-based offset start of the receive store (after the echo):
// phase 1 until its first byte, phase 2 until expected bytes are stored from start; each phase
// ends at the tenth watchdog tick after its ResetWatchdog. With a filter, frames it judges late
// are discarded first; endOnFrame also ends phase 2 at a complete frame with a good CRC, and
// phase 1 may last firstPhases watchdog periods.
WaitResult WaitForReply(int expected);
WaitResult WaitForReply(int start, int expected, ReplyFilter* filter, bool endOnFrame = false,
                        int firstPhases = 1);

// Length of the reply frame that starts at offset start of the receive store: 0 while too few of
// its bytes are there to tell, -1 when its function is none a reply can have.
int FrameLengthAt(int start);
// Whether length bytes from start are stored and end in their CRC.
bool FrameComplete(int start, int length);
// Removes length bytes at start from the receive store; the bytes after them move up.
void RemoveReceived(int start, int length);

// Monotonic clock in nanoseconds (the clock of LastArrivalNs).
int64_t MonotonicNs();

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
