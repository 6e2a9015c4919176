// The program's link on a simulated drive: a SimDrive with stations, the program's own serial
// port (QSerialPort) opened on its pseudo-terminal and attached to the link, the watchdog at
// 10 ms. Construct it inside a test (it needs the application object, which it creates).
#pragma once

#include "support/sim_drive.h"

#include <memory>

namespace voradi {
class QtSerialTransport;
}

namespace voradi::test {

class SimLink {
public:
    // Stations to create; baud sets the port's speed (the pseudo-terminal ignores it, the
    // link's character time follows it).
    explicit SimLink(std::initializer_list<uint8_t> stations = {1}, int baud = 19200);
    ~SimLink();

    SimDrive& Drive() { return *drive_; }
    QtSerialTransport& Transport() { return *transport_; }

private:
    std::unique_ptr<SimDrive> drive_;
    std::unique_ptr<QtSerialTransport> transport_;
};

} // namespace voradi::test
