#include "link/comm_settings.h"

#include "model/settings_store.h"
#include "model/state.h"

namespace voradi {
namespace {

// Names of the values inside the key; all lie in its SETUP section.
constexpr char kResponseDelay[] = "SETUP/RESPONSE_DELAY";
constexpr char kTransmissionDelay[] = "SETUP/TRANSMISSION_DELAY";
constexpr char kMedium[] = "SETUP/MEDIUM";
constexpr char kType[] = "SETUP/TYPE";
constexpr char kPort[] = "SETUP/PORT";
constexpr char kParity[] = "SETUP/PARITY";
constexpr char kStopBits[] = "SETUP/STOPBITS";
constexpr char kDataBits[] = "SETUP/DATABITS";
constexpr char kBaudRate[] = "SETUP/BAUDRATE";
constexpr char kAddress[] = "SETUP/ADDRESS";
constexpr char kEchoBack[] = "SETUP/ECHOBACK";
constexpr char kUsb[] = "SETUP/USB";
constexpr char kPortName[] = "SETUP/PORTNAME"; // device path of the port (this program's addition)

// Takes value into target when it lies in lo..hi; otherwise target keeps its value.
template <typename T> void TakeInRange(int value, int lo, int hi, T& target) {
    if (value >= lo && value <= hi) target = static_cast<T>(value);
}

} // namespace

bool Load_baud() {
    SettingsStore store(QString::fromLatin1(kKeyCommSettings));

    const int response = store.ReadInt(kResponseDelay, 25);
    if (ResponseDelayValid(response)) {
        Comm.ResponseDelay = response;
    } else {
        Comm.ResponseDelay = 10;
        store.WriteInt(kResponseDelay, 25);
    }
    const int transmission = store.ReadInt(kTransmissionDelay, 0);
    if (TransmissionDelayValid(transmission)) {
        Comm.TransmissionDelay = transmission;
    } else {
        Comm.TransmissionDelay = 0;
        store.WriteInt(kTransmissionDelay, 0);
    }

    TakeInRange(store.ReadInt(kMedium, 0), 0, 3, Comm.ConnectionMedium);
    TakeInRange(store.ReadInt(kType, 0), 0, 2, Comm.ConnectionType);
    TakeInRange(store.ReadInt(kPort, 0), 0, 7, Comm.PortIndex);
    TakeInRange(store.ReadInt(kParity, 0), 0, 2, Comm.ParityIndex);
    TakeInRange(store.ReadInt(kStopBits, 2), 1, 2, Comm.StopBits);
    TakeInRange(store.ReadInt(kDataBits, 8), 7, 8, Comm.DataBits);

    // The baud rate is read with the fallback 1 first and, when that gives a valid index, again
    // with the fallback 3: a missing or unreadable value therefore means 19200 baud.
    int baud = store.ReadInt(kBaudRate, 1);
    if (baud < 4) baud = store.ReadInt(kBaudRate, 3);
    TakeInRange(baud, 0, 3, Comm.BaudRateIndex);

    TakeInRange(store.ReadInt(kAddress, 1), 1, 31, Comm.StationAddress);
    Comm.EchoBack = store.ReadBool(kEchoBack, false) ? 1 : 0;
    Comm.UsbConverter = store.ReadBool(kUsb, false) ? 1 : 0;
    Comm.PortName = store.ReadString(kPortName).trimmed();
    return true;
}

bool Save_baud() {
    if (!ResponseDelayValid(Comm.ResponseDelay)) Comm.ResponseDelay = 10;
    if (!TransmissionDelayValid(Comm.TransmissionDelay)) Comm.TransmissionDelay = 0;

    SettingsStore store(QString::fromLatin1(kKeyCommSettings));
    store.WriteInt(kResponseDelay, Comm.ResponseDelay);
    store.WriteInt(kTransmissionDelay, Comm.TransmissionDelay);
    store.WriteInt(kMedium, Comm.ConnectionMedium);
    store.WriteInt(kType, Comm.ConnectionType);
    store.WriteInt(kPort, Comm.PortIndex);
    store.WriteInt(kParity, Comm.ParityIndex);
    store.WriteInt(kStopBits, Comm.StopBits);
    store.WriteInt(kDataBits, Comm.DataBits);
    store.WriteInt(kBaudRate, Comm.BaudRateIndex);
    store.WriteInt(kAddress, Comm.StationAddress);
    store.WriteBool(kEchoBack, Comm.EchoBack != 0);
    store.WriteBool(kUsb, Comm.UsbConverter != 0);
    store.WriteString(kPortName, Comm.PortName);
    return true;
}

} // namespace voradi
