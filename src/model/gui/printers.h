// The two printer checks asked before printing.
#pragma once

namespace voradi {

// True when the system has a default printer with a name; any error gives false.
bool PrinterAvailable();

// As PrinterAvailable, and a printer set up for that printer is valid (it can start a job).
bool PrinterReady();

} // namespace voradi
