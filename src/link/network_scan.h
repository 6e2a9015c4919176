// The scan of an RS-485 drive network and the texts of its node trees. The scan probes stations
// 1 up to MaxScanNodes and keeps the result in Link.NetworkNodes; the windows that show it (the
// scan window, the node picker, the main window's network tree) build their texts from here.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace voradi {

// Probes one station: drive type (two tries and a pause), then the status register. Returns the
// station when a drive answered the status read (also one whose type the program does not know),
// -1 otherwise. Fills the probe results ProbeStatus, ProbeFirmware, ProbeTypeText.
int ProbeNetworkStation(int station);

struct ProbeResult {
    uint16_t status = 0;
    int32_t firmware = 0;
    QString typeText; // at most 20 characters
};
const ProbeResult& LastProbe();

// What the scan shows while it runs; every member may be empty.
struct NetworkScanView {
    std::function<void(int station)> showStation;  // node display and progress bar
    std::function<void(int station)> stationFound; // a present station was added to NetworkNodes
    std::function<void(const QString& text)> information;
};

// The scan: clears NetworkNodes, probes stations 1..MaxScanNodes, stops early on a cancel
// request (Link.NetworkScanCancel) or when a request found the port closed. Writes the log lines.
// Returns true when it ran to its end.
//
// The scan needs the line to itself from its first probe to its last. Started inside another
// request's wait (a handler that runs while a poll or a keypad tick waits for its reply) every
// probe would be refused and every station would look absent: such a scan stops before it probes
// anything, or at the first refused probe, keeps the result of the last scan, logs and shows
// why, and returns false.
bool RunNetworkScan(const NetworkScanView& view);

// True while RunNetworkScan runs (the keypad does not tick meanwhile).
bool NetworkScanRunning();

// How a scan waits for the line. The line-sharing rule of the monitoring windows installs itself
// here: it runs the work at once when no request and no keypad tick is in progress, else right
// after. Without a gate the work runs at once.
using ScanLineGate = std::function<void(std::function<void()> work)>;
void SetNetworkScanLineGate(ScanLineGate gate);
// Runs work (the scan window, then what shows its result) through the gate. A scan that already
// waits for the line takes the place of a second request.
void RunScanWhenLineFree(std::function<void()> work);

// --- node texts ---------------------------------------------------------------------------------

inline constexpr char kNetworkRoot[] = "DRIVE MASTER NETWORK";

// "007 DO5146: <drive type>", cut to maxLength characters (32 in the main window, 37 in the picker).
QString StationNodeText(int station, int maxLength);
// "007: Firmware Rev.#0.00".
QString FirmwareNodeText(int station);
// The six items under a station in the main window's tree.
QStringList MainTreeItems(int station);
// The present stations, in order.
QList<int> PresentStations();

// The station a clicked node of the picker names: its first three characters, when the text (at
// most 30 characters) contains " DO5146" or ": Firmware Rev.#" in any case; -1 otherwise.
int PickedStationOfText(const QString& text);

} // namespace voradi
