/*
 * Builds the program's link on a simulated drive and takes it down again. The constructor creates
 * the drive and its stations, attaches a serial transport, opens it on the drive's
 * pseudo-terminal, then resets line sync. The destructor undoes these steps in reverse.
 */
#include "support/sim_link.h"

#include "link/line_sync.h"
#include "link/link_port.h"
#include "link/qt_serial_transport.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/test_env.h"

#include <stdexcept>

namespace voradi::test {

SimLink::SimLink(std::initializer_list<uint8_t> stations, int baud) {
    EnsureApplication();
    drive_ = std::make_unique<SimDrive>();
    for (uint8_t s : stations)
        drive_->AddStation(s);
    transport_ = std::make_unique<QtSerialTransport>();
    AttachTransport(transport_.get());
    SerialSettings settings;
    settings.PortName = drive_->SlavePath();
    settings.BaudRate = baud;
    // A port that fails to open throws, so no half-built link survives.
    if (!OpenLinkPort(settings)) throw std::runtime_error("cannot open " + settings.PortName.toStdString());
    ResetLineSync(); // a new simulated line: nothing the program sent before is on its way
    LinkClock::Instance().SetWatchdogInterval(10);
}

// The port is closed and the transport detached before it is freed, so the link never points at a
// destroyed transport.
SimLink::~SimLink() {
    CloseLinkPort();
    AttachTransport(nullptr);
    transport_.reset();
    drive_.reset();
}

} // namespace voradi::test
