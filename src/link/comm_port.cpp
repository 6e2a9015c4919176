/*
 * Keeps the settings the port is opened with next, opens and closes the serial link through the
 * link-port layer, and announces the online state. Settings stored with ProgramPort take
 * precedence over those derived from Comm. A failed open is logged and shown with the system's
 * reason. Every open and close ends in ShowOnline or ShowOffline, which signal the single
 * OnlineDisplay and write the event log.
 */
#include "link/comm_port.h"

#include "link/comm_messages.h"
#include "link/link_port.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"

#include <QCoreApplication>

#include <optional>

namespace voradi {
namespace {

std::optional<SerialSettings>& Programmed() {
    // A function-local static, so the value exists on first use; it stays empty until ProgramPort
    // is called.
    static std::optional<SerialSettings> settings;
    return settings;
}

} // namespace

OnlineDisplay& OnlineDisplay::Instance() {
    // Created once, on the first call, and parented to the application object so that Qt's
    // ownership deletes it along with the application.
    static OnlineDisplay* display = [] {
        auto* d = new OnlineDisplay();
        d->setParent(QCoreApplication::instance());
        return d;
    }();
    return *display;
}

void ProgramPort(const SerialSettings& settings) {
    Programmed() = settings;
}

SerialSettings ProgrammedPort() {
    return Programmed() ? *Programmed() : SettingsFromComm();
}

void ProgramWatchdog() {
    LinkClock::Instance().SetWatchdogInterval(Comm.ResponseDelay);
}

void OpenCommPort() {
    // Cleared first, so a failed open never leaves an earlier port marked as open.
    Link.PortOpen = 0;
    const SerialSettings settings = ProgrammedPort();
    if (OpenLinkPort(settings)) {
        Link.IsOnline = 1;
    } else {
        Link.IsOnline = 0;
        // The reason is read right after the failed open, before anything is logged or shown.
        const QString reason = LinkTransport().ErrorText();
        LogEvent(QStringLiteral("Serial port %1: %2").arg(settings.PortName, reason));
        // The system's reason (no such device, permission denied, busy) on a second line.
        QString text = QString::fromLatin1(msg::kUnableToOpenPort);
        if (!reason.isEmpty()) text += QLatin1Char('\r') + reason;
        ShowMessage(BoxKind::Warning, text, Buttons::Ok);
    }
    if (Link.IsOnline == 1)
        ShowOnline();
    else
        ShowOffline();
}

void CloseCommPort() {
    Link.NetworkScanned = 0;
    CloseLinkPort();
    Link.PortOpen = 0;
    Link.IsOnline = 0;
    ShowOffline();
}

void ShowOnline() {
    emit OnlineDisplay::Instance().OnlineChanged(true);
    LogEvent(QString::fromLatin1(msg::kCommOnline));
}

void ShowOffline() {
    emit OnlineDisplay::Instance().OnlineChanged(false);
    LogEvent(QString::fromLatin1(msg::kCommOffline));
}

QString LegacyPortName(int portIndex) {
#if defined(Q_OS_WIN)
    // COM numbers start at 1, so index 0 is COM1, while ttyS devices start at 0.
    return QStringLiteral("COM%1").arg(portIndex + 1);
#else
    return QStringLiteral("/dev/ttyS%1").arg(portIndex);
#endif
}

int LegacyPortIndex(const QString& device) {
    // Only indices 0..7 are tried, the same range Load_baud accepts for PortIndex; for example,
    // "COM3" on Windows gives 2.
    for (int i = 0; i < 8; ++i)
        if (device == LegacyPortName(i)) return i;
    return -1;
}

} // namespace voradi
