/*
 * Bytes reach the shared receive store Rx through OnDataArrived, which the attached transport's
 * DataArrived signal drives; WaitForReply then re-tests Rx inside WaitUntil, first for a first
 * byte, then for the whole reply, passing over late frames a ReplyFilter picks out with
 * FrameLengthAt, FrameComplete and RemoveReceived. SendFrame, the waits and OnPortLost share the
 * flags in Link. A port loss closes the port, makes sends refuse until its box is shown, wakes the
 * running wait and defers the box until the running request ends. Hooks set from outside let the
 * link open the Communications Setup window.
 */
#include "link/link_port.h"

#include "link/comm_port.h"
#include "link/comm_setup_hook.h"
#include "link/modbus_frame.h"
#include "link/line_sync.h"
#include "link/link_messages.h"
#include "link/qt_serial_transport.h"
#include "link/register_access.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <time.h>

namespace voradi {

// The only receive store: OnDataArrived fills it, the reply checks read it, and only
// ClearReceiveBuffer and RemoveReceived shrink it.
ReceiveState Rx;

namespace {

// QPointer turns null when the transport object is destroyed, so sends then report offline and
// LinkTransport creates a new one.
QPointer<SerialTransport> attached;
// Kept so AttachTransport can cut the previous transport loose first; otherwise two transports
// would feed Rx.
QMetaObject::Connection arrivedConnection;
QMetaObject::Connection lostConnection;
std::function<void()> commSetupHook;
std::function<void()> commSetupWindowHook;

// lossToReport stays true from a loss until ReportPortLoss has shown lossText once.
int portLosses = 0;
bool lossToReport = false;
QString lossText;
std::function<QString()> portLostNote;

} // namespace

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example 2 s and 5 ns give 2000000005.
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void SetCommSetupHook(std::function<void()> showCommSetup) {
    commSetupHook = std::move(showCommSetup);
}

bool ShowCommSetupFromLink() {
    // False when no hook is installed, so the caller knows no window appeared.
    if (!commSetupHook) return false;
    commSetupHook();
    return true;
}

void SetCommSetupWindowHook(std::function<void()> showWindow) {
    commSetupWindowHook = std::move(showWindow);
}

bool CommSetupWindowExists() {
    return static_cast<bool>(commSetupWindowHook);
}

bool ShowCommSetupWindow() {
    if (!commSetupWindowHook) return false;
    commSetupWindowHook();
    return true;
}

void AttachTransport(SerialTransport* transport) {
    if (arrivedConnection) QObject::disconnect(arrivedConnection);
    if (lostConnection) QObject::disconnect(lostConnection);
    attached = transport;
    if (transport) {
        // The transport is also the context object, so both connections end with it.
        arrivedConnection =
            QObject::connect(transport, &SerialTransport::DataArrived, transport, &OnDataArrived);
        lostConnection = QObject::connect(transport, &SerialTransport::Lost, transport, &OnPortLost);
    }
}

SerialTransport* AttachedTransport() {
    return attached.data();
}

SerialTransport& LinkTransport() {
    // Parented to the application object, so it lives until the application ends; the link never
    // deletes it.
    if (!attached) AttachTransport(new QtSerialTransport(QCoreApplication::instance()));
    return *attached;
}

bool OpenLinkPort(const SerialSettings& settings) {
    // Cleared first, so a failed open leaves the link offline even when the port was open before.
    Link.PortOpen = 0;
    if (!LinkTransport().Open(settings)) return false;
    Link.PortOpen = 1;
    NoteLineOpened(); // what was on its way may still come: none of it is trusted
    return true;
}

void CloseLinkPort() {
    if (attached) attached->Close();
    Link.PortOpen = 0;
}

void ClearReceiveBuffer() {
    Rx.ReplyArrived = 0;
    Rx.ReceiveCount = 0;
    Rx.ReceiveData.fill(0);
}

bool SendFrame(const QByteArray& frame) {
    // No offline box while a loss is unreported, so only the loss box appears.
    if (lossToReport) return false; // the port was just lost: that box is on its way
    if (Link.PortOpen == 0 || !attached) {
        ShowMessage(BoxKind::Error, QString::fromLatin1(msg::Offline), Buttons::Ok);
        Link.SendFailedOffline = 1;
        ShowCommSetupFromLink();
        return false;
    }
    ResetWatchdog();
    // When the output buffer is smaller than the frame nothing is written, yet true is returned.
    if (attached->OutputFree() >= frame.size()) attached->Write(frame);
    ResetWatchdog();
    return true;
}

void OnDataArrived() {
    if (!attached) return;
    const QByteArray bytes = attached->Read(attached->BytesAvailable());
    if (bytes.isEmpty()) return;
    for (const char c : bytes) {
        // The 1001st byte lands at index 0 and ReceiveCount drops to 1, so everything stored
        // before it stops being counted.
        if (Rx.ReceiveCount >= ReceiveCapacity)
            Rx.ReceiveCount = 1;
        else
            ++Rx.ReceiveCount;
        Rx.ReceiveData[static_cast<std::size_t>(Rx.ReceiveCount - 1)] = static_cast<uint8_t>(c);
    }
    Rx.ReplyArrived = 1;
    Rx.LastArrivalNs = MonotonicNs();
    Wake();
}

WaitResult WaitForReply(int expected) {
    return WaitForReply(0, expected, nullptr);
}

// Examples: function 03 with byte count 2 gives 5 + 2 = 7; 0x83 or 0x86 gives 5 because the
// exception flag is tested first; 06 gives 8.
int FrameLengthAt(int start) {
    const int have = Rx.ReceiveCount - start;
    if (have < 2) return 0;
    const uint8_t function = RxByte(start + 1);
    if (function & ExceptionFlag) return ExceptionReplyLength;
    switch (function) {
    case FunctionReadRegister:
        return have < 3 ? 0 : 5 + RxByte(start + 2);
    case FunctionWriteRegister:
        return 8;
    default:
        return -1;
    }
}

bool FrameComplete(int start, int length) {
    // Fewer than 4 bytes cannot hold station, function and the two CRC bytes.
    if (length < 4 || start < 0 || start + length > Rx.ReceiveCount) return false;
    const uint16_t crc = ModbusCRC16(Rx.ReceiveData.data() + start, static_cast<std::size_t>(length - 2));
    // Low byte first: a CRC of 0x1234 must be stored as 0x34 then 0x12.
    return RxByte(start + length - 2) == (crc & 0xFF) && RxByte(start + length - 1) == (crc >> 8);
}

void RemoveReceived(int start, int length) {
    // Example: 20 stored, remove 8 at 8: bytes 16 to 19 move to 8, the count becomes 12 and bytes
    // 12 to 19 are zeroed.
    if (start < 0 || length <= 0 || start + length > Rx.ReceiveCount) return;
    uint8_t* data = Rx.ReceiveData.data();
    std::memmove(data + start, data + start + length, static_cast<std::size_t>(Rx.ReceiveCount - start - length));
    Rx.ReceiveCount -= length;
    std::memset(data + Rx.ReceiveCount, 0, static_cast<std::size_t>(length));
}

WaitResult WaitForReply(int start, int expected, ReplyFilter* filter, bool endOnFrame, int firstPhases) {
    const auto completeFrame = [start] {
        const int length = FrameLengthAt(start);
        return length > 0 && FrameComplete(start, length) ? length : 0;
    };
    const auto lateFrame = [&] {
        const int length = filter ? completeFrame() : 0;
        return length > 0 && filter->isLate(start, length) ? length : 0;
    };
    // Phase 1 ends at the first byte, the echo's included; after a frame was passed over, at the
    // first byte after it.
    int firstByte = 0;
    for (;;) {
        // Phase 1: the first byte.
        for (int phase = 0; phase < std::max(1, firstPhases); ++phase) {
            ResetWatchdog();
            WaitUntil([firstByte] {
                return Rx.ReceiveCount > firstByte || Link.ReplyTimeout == 1 || Link.PortOpen == 0;
            });
            if (Rx.ReceiveCount > firstByte || Link.PortOpen == 0) break;
        }
        // Also reached when the port closed before any byte came.
        if (Rx.ReceiveCount <= firstByte) return WaitResult::NoReply;
        // Every pass after the first waits for a byte past start, where the removed late frame
        // was.
        firstByte = start;
        // Phase 2: the whole reply. A frame that says it is longer than the reply is awaited
        // whole when the filter may pass over it.
        ResetWatchdog();
        WaitUntil([&] {
            if (Link.ReplyTimeout == 1 || Link.PortOpen == 0) return true;
            const int complete = filter ? completeFrame() : 0;
            // Without endOnFrame a complete frame ends the wait early only when it is late, so it
            // can be removed.
            if (complete > 0 && (endOnFrame || filter->isLate(start, complete))) return true;
            if (Rx.ReceiveCount - start < expected) return false;
            // With a filter, a frame declaring more than expected is awaited whole: a late
            // two-register read reply declares 9 bytes while 7 are expected, and the wait goes on
            // until its CRC can be checked.
            return !filter || complete > 0 || FrameLengthAt(start) <= expected;
        });
        if (const int late = lateFrame(); late > 0) {
            // Called before removal, so the callback can still read the frame's bytes.
            if (filter->discarded) filter->discarded(start, late);
            RemoveReceived(start, late);
            if (filter->phasesAfterDiscard) firstPhases = filter->phasesAfterDiscard();
            continue;
        }
        // The reply's contents are not checked here; the reply checks do that.
        if (Rx.ReceiveCount - start >= expected || (endOnFrame && completeFrame() > 0)) return WaitResult::Complete;
        return WaitResult::ShortReply;
    }
}

void OnPortLost(const QString& reason) {
    // Read before the port is closed; empty when no transport is attached.
    const QString port = attached ? attached->Settings().PortName : QString();
    ++portLosses;
    LogEvent(QString::fromLatin1(msg::PortLostLog).arg(port, reason));
    CloseCommPort(); // closed, offline, and the online display says so
    lossText = QString::fromLatin1(msg::PortLost).arg(port, reason);
    // Asked for at the moment of the loss, added to the box text and logged without surrounding
    // spaces.
    if (portLostNote) {
        const QString note = portLostNote();
        if (!note.isEmpty()) {
            lossText += note;
            LogEvent(note.trimmed());
        }
    }
    lossToReport = true;
    Link.TransferAborted = 1; // a running transfer stops before its next entry
    Wake();                   // a running wait ends now
    // A running request reports it when it ends; otherwise the box comes from the event loop,
    // outside the port's own signal.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Whether a request runs is tested when the timer fires; a running request shows the box
        // itself when it ends.
        if (!RequestInProgress()) ReportPortLoss();
    });
}

int PortLossCount() {
    return portLosses;
}

void SetPortLostNote(std::function<QString()> note) {
    portLostNote = std::move(note);
}

void ReportPortLoss() {
    if (!lossToReport) return;
    // Cleared before the box, so a second call while the box is open shows nothing.
    lossToReport = false;
    ShowMessage(BoxKind::Error, lossText, Buttons::Ok);
}

} // namespace voradi
