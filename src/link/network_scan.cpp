/*
 * A scan probes stations 1 up to MaxScanNodes, clamped to 1 to 31, one at a time, rebuilding
 * Link.NetworkNodes from what each probe leaves in probe. It refuses to start inside another scan
 * or while a request runs, and when a probe is refused as a nested request it restores the
 * previous list, since an absent station would be a guess. RunScanWhenLineFree hands the scan to
 * an installed gate that runs it later. The remaining functions build the station texts of the
 * tree and read a station back from a picked text.
 */
#include "link/network_scan.h"

#include "link/drive_services.h"
#include "link/link_messages.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/builtin_lists.h"
#include "model/event_log.h"
#include "model/state.h"

#include <QCoreApplication>

#include <algorithm>

namespace voradi {

namespace {

// Overwritten only by a probe whose status read succeeded.
ProbeResult probe;
bool scanRunning = false;
bool scanWaiting = false; // a scan waits for the line

ScanLineGate& Gate() {
    static ScanLineGate gate;
    return gate;
}

// The line was in use: the last scan's result stays, and the user is told why nothing changed.
void LineBusy(const NetworkScanView& view) {
    LogEvent(QLatin1String(msg::ScanLineBusyLog));
    if (view.information) view.information(QLatin1String(msg::ScanLineBusy));
}

QString Three(int station) {
    return QStringLiteral("%1").arg(station, 3, 10, QChar(u'0'));
}

} // namespace

const ProbeResult& LastProbe() {
    return probe;
}

// Only 1 to 31; returns the station only when its status read succeeds, whatever the type read
// gave.
int ProbeNetworkStation(int station) {
    if (station < 1 || station > 31) return -1;
    const auto s = static_cast<uint8_t>(station);
    // A drive whose type the program does not know still answers its status and is listed.
    const int32_t code = ReadDriveType(s, 1);
    uint16_t status = 0;
    if (!ReadRegisterQuiet(s, RegStatus, status)) return -1;
    const int32_t firmware = ReadFirmwareVersion();
    probe.status = status;
    probe.firmware = firmware < 0 ? 0 : firmware;
    // Type text cut to 20 characters; a negative firmware is stored as 0.
    probe.typeText = DriveTypeText(code).left(20);
    return station;
}

bool RunNetworkScan(const NetworkScanView& view) {
    if (scanRunning) return false; // never a scan inside a scan
    if (RequestInProgress()) {
        LineBusy(view);
        return false;
    }
    scanRunning = true;
    // Clears scanRunning on every return.
    struct Running {
        ~Running() { scanRunning = false; }
    } running;
    // Copies, so a scan that cannot reach the line leaves the previous result.
    const auto lastNodes = Link.NetworkNodes;
    const uint8_t lastScanned = Link.NetworkScanned;
    Link.SendFailedOffline = 0;
    LogEvent(QLatin1String(msg::ScanActivated));
    for (NetworkNodeEntry& e : Link.NetworkNodes)
        e = NetworkNodeEntry{};
    // For example 0 becomes 1 and 50 becomes 31.
    const int last = std::clamp(Options.MaxScanNodes, 1, 31);
    for (int station = 1; station <= last; ++station) {
        // Lets a cancel click arrive between probes; a cancelled scan keeps the stations found so
        // far.
        QCoreApplication::processEvents();
        if (Link.NetworkScanCancel == 1) {
            if (view.showStation) view.showStation(0);
            return false;
        }
        if (view.showStation) view.showStation(station);
        // A change in this count tells that the probe was refused before it reached the line.
        const int refusedBefore = RefusedNestedRequests();
        const bool found = ProbeNetworkStation(station) == station;
        if (!found && RefusedNestedRequests() != refusedBefore) {
            // The probe never reached the line: an absent station would be a guess.
            Link.NetworkNodes = lastNodes;
            Link.NetworkScanned = lastScanned;
            Link.NetworkScanComplete = 0;
            if (view.showStation) view.showStation(0);
            LineBusy(view);
            return false;
        }
        if (found) {
            Link.NetworkScanned = 1;
            Link.NetworkNodesFound = 1;
            Link.NetworkScanComplete = 1;
            NetworkNodeEntry& e = Link.NetworkNodes[static_cast<size_t>(station - 1)];
            e.Present = 1;
            e.Status = probe.status;
            e.Firmware = static_cast<uint16_t>(probe.firmware);
            e.TypeText = probe.typeText;
            if (view.stationFound) view.stationFound(station);
        } else if (Link.SendFailedOffline == 1) {
            Link.SendFailedOffline = 0;
            if (view.information) view.information(QLatin1String(msg::ScanRestart));
            Link.NetworkScanCancel = 1;
            Link.NetworkScanComplete = 0;
            return false;
        }
    }
    if (view.showStation) view.showStation(0);
    Link.NetworkScanComplete = 1;
    LogEvent(QLatin1String(msg::ScanSuccessful));
    return true;
}

bool NetworkScanRunning() {
    return scanRunning;
}

void SetNetworkScanLineGate(ScanLineGate gate) {
    Gate() = std::move(gate);
}

void RunScanWhenLineFree(std::function<void()> work) {
    // A second call while one waits is dropped; without a gate the work runs at once.
    if (!work || scanWaiting) return;
    if (!Gate()) {
        work();
        return;
    }
    scanWaiting = true;
    Gate()([work = std::move(work)] {
        // Cleared before the work runs, so the work can queue another scan.
        scanWaiting = false;
        work();
    });
}

QString StationNodeText(int station, int maxLength) {
    const QString type = station >= 1 && station <= 31
                             ? Link.NetworkNodes[static_cast<size_t>(station - 1)].TypeText
                             : QString();
    // A station outside 1 to 31 gets an empty type; the whole text is cut to maxLength.
    return (Three(station) + QStringLiteral(" DO5146: ") + type).left(maxLength);
}

QString FirmwareNodeText(int station) {
    const int firmware =
        station >= 1 && station <= 31 ? Link.NetworkNodes[static_cast<size_t>(station - 1)].Firmware : 0;
    // Firmware 123 shows as 1.23.
    return Three(station) + QStringLiteral(": Firmware Rev.#") + QString::number(firmware / 100.0, 'f', 2);
}

QStringList MainTreeItems(int station) {
    const QString n = Three(station);
    return {n + QStringLiteral(": Parameters"),      n + QStringLiteral(": Monitors"),
            n + QStringLiteral(": Operator Keypad"), n + QStringLiteral(": Trend Recorder"),
            n + QStringLiteral(": Diagnostics"),     FirmwareNodeText(station)};
}

QList<int> PresentStations() {
    QList<int> stations;
    for (int s = 1; s <= static_cast<int>(Link.NetworkNodes.size()); ++s)
        if (Link.NetworkNodes[static_cast<size_t>(s - 1)].Present != 0) stations << s;
    return stations;
}

int PickedStationOfText(const QString& text) {
    // Only texts from StationNodeText or FirmwareNodeText qualify; the station is their first
    // three characters, so "007 DO5146: X" gives 7 and a non-number gives -1.
    const QString t = text.left(30);
    if (!t.contains(QLatin1String(" DO5146"), Qt::CaseInsensitive) &&
        !t.contains(QLatin1String(": Firmware Rev.#"), Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int station = t.left(3).toInt(&ok);
    return ok ? station : -1;
}

} // namespace voradi
