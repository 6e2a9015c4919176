// The serial line as the link sees it: a small interface over the port, so the link runs on a
// real port (QtSerialTransport) or in memory (MemoryTransport, for tests without a line).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

namespace voradi {

struct SerialSettings {
    QString PortName; // device path, e.g. /dev/ttyUSB0
    int BaudRate = 19200;
    int ParityIndex = 0; // 0 none, 1 odd, 2 even
    int DataBits = 8;    // 7 or 8
    int StopBits = 2;    // 1 or 2
    bool Dtr = true;     // DTR on after opening
    bool Rts = false;    // RTS off
    bool Rs485 = true;   // RS-485 mode where the adapter supports it

    // Bits on the wire per character: start, data, parity, stop.
    int BitsPerCharacter() const { return 1 + DataBits + (ParityIndex != 0 ? 1 : 0) + StopBits; }
    // Microseconds one character takes on the wire.
    double CharacterMicroseconds() const {
        return BitsPerCharacter() * 1e6 / (BaudRate > 0 ? BaudRate : 19200);
    }
};

// Baud rate of a BaudRateIndex (0 = 2400, 1 = 4800, 2 = 9600, 3 = 19200).
int BaudRateOfIndex(int index);

// The settings of the communication globals (Comm): port from PortName, or from PortIndex
// (COM number - 1) as /dev/ttyS<PortIndex>.
SerialSettings SettingsFromComm();

class SerialTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialTransport() override = default;

    // Opens the port with the settings. False when the port cannot be opened (ErrorText says
    // why). Line controls the adapter cannot set (DTR, RTS, RS-485 mode) do not fail the open:
    // they are written to the event log.
    virtual bool Open(const SerialSettings& settings) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Queues bytes for sending; false when they could not be queued.
    virtual bool Write(const QByteArray& bytes) = 0;
    // Free space of the output buffer in bytes.
    virtual qint64 OutputFree() const = 0;
    virtual qint64 BytesAvailable() const = 0;
    // Reads up to maxBytes received bytes.
    virtual QByteArray Read(qint64 maxBytes) = 0;
    // Empties the input and output buffers (bytes received and not read are discarded).
    virtual void Flush() = 0;
    // Discards received bytes only.
    virtual void DiscardInput() = 0;
    // Takes what the driver has received so far into the read buffer (DataArrived follows when
    // anything came), so that nothing already on hand is discarded unseen.
    virtual void ReadPending() {}
    virtual QString ErrorText() const = 0;
    virtual SerialSettings Settings() const = 0;

signals:
    // Bytes arrived; delivered on the thread the transport lives on (the GUI thread).
    void DataArrived();
    // The port is gone (device removed, far end closed, access withdrawn); the transport has
    // closed it. reason is the system's text.
    void Lost(const QString& reason);
};

} // namespace voradi
