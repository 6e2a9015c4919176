// Opening and closing the serial port, the port's programmed settings, the reply watchdog's
// interval, and the online state that the main window and the visual setup show.
#pragma once

#include "link/serial_transport.h"

#include <QObject>

namespace voradi {

// Tells the windows that show the online state (the main window's and the visual setup's
// online buttons) when it changes.
class OnlineDisplay : public QObject {
    Q_OBJECT
public:
    static OnlineDisplay& Instance();

signals:
    // online: caption "ONLINE", hint "Press here to go Offline!", button down; else "OFFLINE",
    // "Press here to go Online!", button up (texts in comm_messages.h).
    void OnlineChanged(bool online);

private:
    OnlineDisplay() = default;
};

// The settings the port is opened with next (device, baud rate, parity, data and stop bits).
// Until programmed: the settings of Comm.
void ProgramPort(const SerialSettings& settings);
SerialSettings ProgrammedPort();

// The reply watchdog's interval := Comm.ResponseDelay ms.
void ProgramWatchdog();

// Opens the programmed port: PortOpen and IsOnline := 1 and the online display; when it cannot
// be opened, IsOnline := 0, the warning "Unable to open the selected Communication port!" with
// the system's reason on a second line (also in the event log) and the offline display.
void OpenCommPort();

// NetworkScanned := 0, the port closed, PortOpen and IsOnline := 0, the offline display.
void CloseCommPort();

// The online and offline display: the windows' online buttons and the event log line
// "Communication ONLINE" / "Communication OFFLINE".
void ShowOnline();
void ShowOffline();

// The device of COM port index n (COM number - 1) on this system, e.g. /dev/ttyS0.
QString LegacyPortName(int portIndex);
// The COM port index of a device named like LegacyPortName, else -1.
int LegacyPortIndex(const QString& device);

} // namespace voradi
