// How the program ends.
//
// Every orderly end gives the drives back first what the keypad changed (their own Sn-08
// setting) through Hooks().releaseSerialControl: the main window's close (which may ask), the
// end of the session, and a termination signal (SIGTERM, SIGHUP). An end with nobody there to
// answer ("unattended") asks nothing: a drive still running under the keypad's serial control is
// stopped before its setting goes back, boxes that are open are closed, unsaved project changes
// stay unsaved, and the program ends with exit status 0. Every orderly end leaves the event loop,
// and settings changes still waiting are written as it ends (model/settings_store.h).
#pragma once

#include <QString>

namespace voradi {

// True once an unattended end has begun: windows that close meanwhile ask nothing.
bool EndingUnattended();
void SetEndingUnattended(bool on);

// Gives back the serial control the keypad holds. mayAsk: a running drive may be asked about.
// False: the user cancelled, or (unattended) the keypad waits for the line and must be asked
// again a moment later.
bool ReleaseSerialControlForEnd(bool mayAsk);

// The event log line of an end by signal (the signal's name, e.g. "SIGTERM").
QString EndSignalLogText(const QString& signalName);

} // namespace voradi
