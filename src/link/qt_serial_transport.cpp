#include "link/qt_serial_transport.h"

#include "model/event_log.h"

#include <cerrno>
#include <cstring>

#if defined(__linux__)
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

#if defined(Q_OS_UNIX)
#include <poll.h>
#include <unistd.h>
#endif

namespace voradi {

QtSerialTransport::QtSerialTransport(QObject* parent) : SerialTransport(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialTransport::DataArrived);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialTransport::OnError);
}

void QtSerialTransport::OnError(QSerialPort::SerialPortError error) {
    // The device is gone or no longer ours: close it at once, so that nothing keeps polling or
    // writing to it and nothing queued is sent again, and tell the link. A device that hangs up
    // (an unplugged adapter, the far end of a pseudo-terminal closed) shows as failing reads or
    // writes on a line that reports the hang-up.
    if (!port_.isOpen()) return;
    QString reason;
    if (error == QSerialPort::ResourceError || error == QSerialPort::PermissionError)
        reason = port_.errorString();
    else if ((error == QSerialPort::ReadError || error == QSerialPort::WriteError) && HungUp())
        reason = QStringLiteral("the device hung up");
    else
        return;
    error_ = reason;
    port_.close();
    emit Lost(reason);
}

bool QtSerialTransport::HungUp() const {
#if defined(Q_OS_UNIX)
    pollfd p{static_cast<int>(port_.handle()), POLLIN, 0};
    return ::poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
    return false;
#endif
}

QtSerialTransport::~QtSerialTransport() {
    Close();
}

bool QtSerialTransport::Open(const SerialSettings& settings) {
    Close();
    settings_ = settings;
    error_.clear();
    port_.setPortName(settings.PortName);
    port_.setBaudRate(settings.BaudRate);
    port_.setParity(settings.ParityIndex == 1   ? QSerialPort::OddParity
                    : settings.ParityIndex == 2 ? QSerialPort::EvenParity
                                                : QSerialPort::NoParity);
    port_.setDataBits(settings.DataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_.setStopBits(settings.StopBits == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = port_.errorString();
        return false;
    }
    // A pseudo-terminal or a USB adapter may have no modem lines or no RS-485 mode: the line
    // still works, so these are noted, not failures.
    if (!port_.setDataTerminalReady(settings.Dtr))
        LogEvent(QStringLiteral("Serial port %1: DTR could not be set (%2)")
                     .arg(settings.PortName, port_.errorString()));
    if (!port_.setRequestToSend(settings.Rts))
        LogEvent(QStringLiteral("Serial port %1: RTS could not be set (%2)")
                     .arg(settings.PortName, port_.errorString()));
    port_.clearError();
    SetRs485(settings.Rs485);
    port_.clear(QSerialPort::AllDirections);
    return true;
}

void QtSerialTransport::SetRs485(bool on) {
#if defined(__linux__) && defined(TIOCSRS485)
    serial_rs485 conf{};
    const int fd = static_cast<int>(port_.handle());
    if (::ioctl(fd, TIOCGRS485, &conf) < 0) {
        if (on)
            LogEvent(QStringLiteral("Serial port %1: RS-485 mode not available (%2)")
                         .arg(settings_.PortName, QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    if (on) {
        conf.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
        conf.flags &= ~static_cast<decltype(conf.flags)>(SER_RS485_RTS_AFTER_SEND);
    } else {
        conf.flags &= ~static_cast<decltype(conf.flags)>(SER_RS485_ENABLED);
    }
    if (::ioctl(fd, TIOCSRS485, &conf) < 0 && on)
        LogEvent(QStringLiteral("Serial port %1: RS-485 mode could not be set (%2)")
                     .arg(settings_.PortName, QString::fromLocal8Bit(std::strerror(errno))));
#else
    if (on) LogEvent(QStringLiteral("Serial port %1: RS-485 mode not available").arg(settings_.PortName));
#endif
}

void QtSerialTransport::Close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialTransport::Write(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
#if defined(Q_OS_UNIX)
    // With nothing queued, hand the frame to the driver at once: no write notifier to arm and
    // disarm, no wait for the next turn of the event loop. What the driver does not take now
    // goes through the port's own queue.
    qint64 done = 0;
    if (port_.bytesToWrite() == 0) {
        const ssize_t n =
            ::write(static_cast<int>(port_.handle()), bytes.constData(), static_cast<size_t>(bytes.size()));
        if (n > 0) done = n;
    }
    if (done == bytes.size()) return true;
    return port_.write(bytes.constData() + done, bytes.size() - done) == bytes.size() - done;
#else
    return port_.write(bytes) == bytes.size();
#endif
}

qint64 QtSerialTransport::OutputFree() const {
    if (!port_.isOpen()) return 0;
    const qint64 free = OutputBufferSize - port_.bytesToWrite();
    return free > 0 ? free : 0;
}

void QtSerialTransport::Flush() {
    if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
}

void QtSerialTransport::ReadPending() {
    if (!port_.isOpen()) return;
#if defined(Q_OS_UNIX)
    pollfd p{static_cast<int>(port_.handle()), POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) return; // nothing (a hang-up is left to the port)
#endif
    port_.waitForReadyRead(0);
}

void QtSerialTransport::DiscardInput() {
    if (port_.isOpen()) port_.clear(QSerialPort::Input); // the port's own buffer and the driver's
}

} // namespace voradi
