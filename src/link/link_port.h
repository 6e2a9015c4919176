// The link's side of the serial port: the transport in use, sending a request and the receive
// store that the port's "data arrived" notification fills, and the two-phase reply wait.
//
// Everything runs on the GUI thread. Received bytes are stored by OnDataArrived (the receive
// event) while a wait processes events; Wake() lets the running wait re-test its condition.
#pragma once

#include "link/serial_transport.h"

#include <QByteArray>

#include <array>
#include <cstdint>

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

// Waits until the line has been silent for 3.5 character times (at least 2 ms), counted from
// the call or from the last byte that arrives meanwhile, so that a late reply to a request
// that failed is over (and then discarded) before the next request goes out. Gives up waiting
// after ten watchdog intervals of a line that never falls silent.
// minimumMs raises the silence required.
void WaitForLineSilence(int minimumMs = 0);

// Bytes of the receive store from 0-based offset (for the checks).
inline uint8_t RxByte(int offset) {
    return Rx.ReceiveData[static_cast<std::size_t>(offset)];
}

} // namespace voradi
