// The serial port on QSerialPort, with RS-485 mode through TIOCSRS485 where the adapter has it.
#pragma once

#include "link/serial_transport.h"

#include <QSerialPort>

namespace voradi {

class QtSerialTransport final : public SerialTransport {
    Q_OBJECT
public:
    explicit QtSerialTransport(QObject* parent = nullptr);
    ~QtSerialTransport() override;

    bool Open(const SerialSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return port_.isOpen(); }
    bool Write(const QByteArray& bytes) override;
    qint64 OutputFree() const override;
    qint64 BytesAvailable() const override { return port_.bytesAvailable(); }
    QByteArray Read(qint64 maxBytes) override { return port_.read(maxBytes); }
    void Flush() override;
    void DiscardInput() override;
    void ReadPending() override;
    QString ErrorText() const override { return error_; }
    SerialSettings Settings() const override { return settings_; }

    // Room the program allows in the output queue.
    static constexpr qint64 OutputBufferSize = 4096;

private:
    void SetRs485(bool on);
    void OnError(QSerialPort::SerialPortError error);
    bool HungUp() const;

    QSerialPort port_;
    SerialSettings settings_;
    QString error_;
};

} // namespace voradi
