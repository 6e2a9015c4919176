// The program's end from outside: SIGTERM and SIGHUP (a shutdown, a closed terminal, a service
// manager) and the end of the desktop session.
//
// A signal only writes its number into a pipe; the event loop reads it (QSocketNotifier) and
// starts the unattended end of shell/program_end.h: the signal is logged, every modal window and
// box is closed (so no nested event loop holds the end up), and once no request waits for its
// reply the main window ends the program (TMainForm::EndUnattended, exit status 0). A second
// signal while that runs changes nothing.
//
// The end of the session first asks the session manager whether questions are allowed: if so,
// the keypad's usual close rule applies (a running drive is asked about, and Cancel cancels the
// logout); if not, it gives serial control back unasked.
#pragma once

namespace voradi {

class TMainForm;

// Installs both for mainForm (which lives for the run).
void InstallProgramEnd(TMainForm& mainForm);

// The unattended end, as a signal starts it (signalName is logged).
void BeginUnattendedEnd(const char* signalName);

} // namespace voradi
