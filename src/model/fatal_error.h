// The application-wide handler for errors that no code handled.
//
// Windows install it when they are created, each with its own ending text; the text of the window
// that installed it last is the one in force. The handler clears the running mark, shows
// "EXCEPTION ERROR : " + the error's message + the ending text in an error box with an OK button
// and ends the process at once with kFatalExitCode: no close handler runs, nothing is saved.
//
// The GUI routes two sources into it: exceptions escaping an event handler (the application's
// notify override, shell/gui/voradi_application.h) and exceptions escaping everything else
// (InstallTerminateHandler).
#pragma once

#include <QString>

namespace voradi {

inline constexpr char kProgramAborted[] = " Program Aborted!";
inline constexpr char kProgramAbortedSpaced[] = " Program Aborted !";
inline constexpr char kExceptionErrorPrefix[] = "EXCEPTION ERROR : ";

// Exit code of a process ended by the handler.
inline constexpr int kFatalExitCode = 1; // as the dialog seam's Fatal

// Makes the handler with endingText the one in force (replacing the one installed before).
void InstallFatalExceptionHandler(const QString& endingText);

// The ending text in force (" Program Aborted!" until a window installs another).
QString FatalEndingText();

// "EXCEPTION ERROR : " + message + the ending text in force.
QString FatalExceptionText(const QString& message);

// The handler: ApplicationRunning := 0, error box through the dialog seam, end of the process.
// A second error while the box is up ends the process at once.
[[noreturn]] void FatalExceptionHandler(const QString& message);

// The message of the exception being handled (inside a catch block or a terminate handler).
QString CurrentExceptionMessage();

// std::set_terminate: an exception that escapes everything goes to FatalExceptionHandler.
void InstallTerminateHandler();

} // namespace voradi
