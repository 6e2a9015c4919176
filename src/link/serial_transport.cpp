/*
 * Maps the communication globals onto SerialSettings. Out-of-range indices fall back to defaults,
 * so any stored value yields settings the transport can open.
 */
#include "link/serial_transport.h"

#include "model/state.h"

namespace voradi {

int BaudRateOfIndex(int index) {
    switch (index) {
    case 0:
        return 2400;
    case 1:
        return 4800;
    case 2:
        return 9600;
    default:
        return 19200;
    }
}

SerialSettings SettingsFromComm() {
    SerialSettings s;
    // Without a PortName, PortIndex 0 gives /dev/ttyS0.
    s.PortName = Comm.PortName.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(Comm.PortIndex) : Comm.PortName;
    s.BaudRate = BaudRateOfIndex(Comm.BaudRateIndex);
    // Parity above 2 means none; any DataBits other than 7 gives 8, any StopBits other than 1
    // gives 2.
    s.ParityIndex = Comm.ParityIndex <= 2 ? Comm.ParityIndex : 0;
    s.DataBits = Comm.DataBits == 7 ? 7 : 8;
    s.StopBits = Comm.StopBits == 1 ? 1 : 2;
    return s;
}

} // namespace voradi
