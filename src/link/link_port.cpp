#include "link/link_port.h"

#include "link/comm_port.h"
#include "link/comm_setup_hook.h"
#include "link/link_messages.h"
#include "link/qt_serial_transport.h"
#include "link/register_access.h"
#include "model/event_log.h"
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
LineState Line;

namespace {

QPointer<SerialTransport> attached;
QMetaObject::Connection arrivedConnection;
QMetaObject::Connection lostConnection;
std::function<void()> commSetupHook;
std::function<void()> commSetupWindowHook;

int portLosses = 0;
bool lossToReport = false;
QString lossText;
std::function<QString()> portLostNote;

// The silence SettleLine requires at most.
constexpr int64_t MaxSettleNs = 20'000'000'000LL;

} // namespace

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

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
    if (lostConnection) QObject::disconnect(lostConnection);
    attached = transport;
    if (transport) {
        arrivedConnection =
            QObject::connect(transport, &SerialTransport::DataArrived, transport, &OnDataArrived);
        lostConnection = QObject::connect(transport, &SerialTransport::Lost, transport, &OnPortLost);
    }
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
    Line = LineState{}; // a new line: nothing is on its way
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
    if (lossToReport) return false; // the port was just lost: that box is on its way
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
    WaitUntil([] { return Rx.ReplyArrived == 1 || Link.ReplyTimeout == 1 || Link.PortOpen == 0; });
    if (Rx.ReplyArrived == 0) return WaitResult::NoReply;
    ResetWatchdog();
    WaitUntil(
        [expected] { return Rx.ReceiveCount >= expected || Link.ReplyTimeout == 1 || Link.PortOpen == 0; });
    return Rx.ReceiveCount >= expected ? WaitResult::Complete : WaitResult::ShortReply;
}

void NoteTrySent(uint8_t station) {
    Line.LastSendNs = MonotonicNs();
    Line.OpenTries.push_back({Line.LastSendNs, station});
    if (Line.OpenTries.size() > 64) Line.OpenTries.pop_front();
}

void NoteReplyArrived(int64_t arrivalNs, bool late, uint8_t station) {
    // The drive answers in turn: a reply answers the oldest open try to its station (tries before
    // it are lost), and the drive began on it when the try arrived or when its previous reply was
    // out, whichever came later.
    int64_t sent = Line.LastSendNs;
    const auto answered =
        std::find_if(Line.OpenTries.begin(), Line.OpenTries.end(),
                     [station](const auto& t) { return station == 0 || t.Station == station; });
    if (answered != Line.OpenTries.end()) {
        sent = answered->SentNs;
        Line.OpenTries.erase(Line.OpenTries.begin(), answered + 1);
    }
    Line.LatenessNs = std::max(Line.LatenessNs, arrivalNs - std::max(sent, Line.LastReplyNs));
    Line.LastReplyNs = arrivalNs;
    if (!late) Line.OpenTries.clear(); // on time: the line is in step with the drive again
}

void SettleLine() {
    const int64_t timeoutNs =
        static_cast<int64_t>(std::max(1, LinkClock::Instance().WatchdogInterval())) * 10 * 1000000LL;
    // Bytes closer together than this belong to one reply.
    const double charUs = attached ? attached->Settings().CharacterMicroseconds() : 573.0;
    const int64_t sameReplyNs = std::max<int64_t>(static_cast<int64_t>(20 * charUs * 1000.0), 5000000);
    const int64_t start = MonotonicNs();
    int64_t lastSeen = Rx.LastArrivalNs; // arrivals before the call are no news
    int64_t quietFrom = start;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] { Wake(); });
    while (Link.PortOpen == 1) {
        if (Rx.LastArrivalNs != lastSeen) {
            // A late reply, or more of one.
            const int64_t arrival = Rx.LastArrivalNs;
            if (arrival - lastSeen > sameReplyNs) NoteReplyArrived(arrival, true, 0);
            lastSeen = arrival;
            quietFrom = std::max(quietFrom, arrival);
            ClearReceiveBuffer();
        }
        const int64_t required = std::min(timeoutNs + Line.LatenessNs, MaxSettleNs);
        const int64_t quietFor = MonotonicNs() - quietFrom;
        if (quietFor >= required) break;
        timer.start(static_cast<int>((required - quietFor + 999999) / 1000000));
        WaitUntil([&timer, lastSeen] {
            return !timer.isActive() || Rx.LastArrivalNs != lastSeen || Link.PortOpen == 0;
        });
    }
    if (attached && Link.PortOpen == 1) attached->DiscardInput();
    ClearReceiveBuffer();
    // Tries still open count as lost; a late reply that comes after all is still theirs (the
    // drive answers in turn), so they stay on the list.
    Line.Settled = true;
}

void OnPortLost(const QString& reason) {
    const QString port = attached ? attached->Settings().PortName : QString();
    ++portLosses;
    LogEvent(QString::fromLatin1(msg::PortLostLog).arg(port, reason));
    CloseCommPort(); // closed, offline, and the online display says so
    lossText = QString::fromLatin1(msg::PortLost).arg(port, reason);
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
    lossToReport = false;
    ShowMessage(BoxKind::Error, lossText, Buttons::Ok);
}

} // namespace voradi
