#include "link/link_port.h"

#include "link/comm_setup_hook.h"
#include "link/link_messages.h"
#include "link/qt_serial_transport.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <time.h>

namespace voradi {

ReceiveState Rx;

namespace {

QPointer<SerialTransport> attached;
QMetaObject::Connection arrivedConnection;
std::function<void()> commSetupHook;
std::function<void()> commSetupWindowHook;

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

} // namespace

void SetCommSetupHook(std::function<void()> showCommSetup) {
    commSetupHook = std::move(showCommSetup);
}

bool ShowCommSetupFromLink() {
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
    attached = transport;
    if (transport)
        arrivedConnection =
            QObject::connect(transport, &SerialTransport::DataArrived, transport, &OnDataArrived);
}

SerialTransport* AttachedTransport() {
    return attached.data();
}

SerialTransport& LinkTransport() {
    if (!attached) AttachTransport(new QtSerialTransport(QCoreApplication::instance()));
    return *attached;
}

bool OpenLinkPort(const SerialSettings& settings) {
    Link.PortOpen = 0;
    if (!LinkTransport().Open(settings)) return false;
    Link.PortOpen = 1;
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
    if (Link.PortOpen == 0 || !attached) {
        ShowMessage(BoxKind::Error, QString::fromLatin1(msg::Offline), Buttons::Ok);
        Link.SendFailedOffline = 1;
        ShowCommSetupFromLink();
        return false;
    }
    ResetWatchdog();
    if (attached->OutputFree() >= frame.size()) attached->Write(frame);
    ResetWatchdog();
    return true;
}

void OnDataArrived() {
    if (!attached) return;
    const QByteArray bytes = attached->Read(attached->BytesAvailable());
    if (bytes.isEmpty()) return;
    for (const char c : bytes) {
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
    ResetWatchdog();
    WaitUntil([] { return Rx.ReplyArrived == 1 || Link.ReplyTimeout == 1; });
    if (Rx.ReplyArrived == 0) return WaitResult::NoReply;
    ResetWatchdog();
    WaitUntil([expected] { return Rx.ReceiveCount >= expected || Link.ReplyTimeout == 1; });
    return Rx.ReceiveCount >= expected ? WaitResult::Complete : WaitResult::ShortReply;
}

void WaitForLineSilence(int minimumMs) {
    const double charUs = attached ? attached->Settings().CharacterMicroseconds() : 573.0;
    const int64_t silenceNs = std::max<int64_t>(
        {static_cast<int64_t>(3.5 * charUs * 1000.0), 2000000, static_cast<int64_t>(minimumMs) * 1000000});
    const int64_t capNs = std::max<int64_t>(
        static_cast<int64_t>(LinkClock::Instance().WatchdogInterval()) * 10 * 1000000, 2 * silenceNs);
    const int64_t start = MonotonicNs();
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] { Wake(); });
    for (;;) {
        const int64_t now = MonotonicNs();
        const int64_t quietFor = now - std::max(Rx.LastArrivalNs, start);
        if (quietFor >= silenceNs || now - start >= capNs) return;
        const int64_t remainingNs = silenceNs - quietFor;
        timer.start(static_cast<int>((remainingNs + 999999) / 1000000));
        WaitUntil([&timer] { return !timer.isActive(); });
    }
}

} // namespace voradi
