/*
 * Turns SIGTERM and SIGHUP into an orderly end on the event loop. The handler only writes the
 * signal number into a pipe; a socket notifier reads it and starts a 20 ms timer. Each tick closes
 * one popup or modal window, and once none is left and no request is waiting, the main window ends
 * the program. File-level flags keep a second signal or a nested tick from starting the end again.
 * The end of the desktop session goes through the session manager instead.
 */
#include "shell/gui/end_signals.h"

#include "link/register_access.h"
#include "model/event_log.h"
#include "shell/gui/main_form.h"
#include "shell/program_end.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace voradi {
namespace {

int signalPipe[2] = {-1, -1};
QPointer<TMainForm> endingForm;
QTimer* endTimer = nullptr;
bool ended = false;
bool endRunning = false; // the main window's end runs (it waits for replies in between)

extern "C" void OnEndSignal(int number) {
    // Only async-signal-safe calls are made here; errno is restored because write can change it
    // under the interrupted code.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // The write end is non-blocking, so a full pipe drops the byte instead of hanging the handler.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

const char* SignalName(int number) {
    switch (number) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    default:
        return "?";
    }
}

// One step of the unattended end, every 20 ms: first every modal window and popup goes (each
// closes as if cancelled, which lets its nested event loop return), then, once no request waits
// for its reply, the main window ends the program.
void EndStep() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    if (ended || endRunning || RequestInProgress()) return;
    if (!endingForm) {
        ended = true;
        QCoreApplication::exit(0);
        return;
    }
    // EndUnattended may run an event loop while it waits for replies; endRunning keeps timer ticks
    // inside that loop from entering it again.
    endRunning = true;
    ended = endingForm->EndUnattended();
    endRunning = false;
}

void InstallSignals() {
    if (::pipe(signalPipe) != 0) return;
    for (int fd : signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        int number = 0;
        // Every waiting byte is drained; only the last signal's number is named in the log.
        while (::read(signalPipe[0], &byte, 1) == 1)
            number = static_cast<unsigned char>(byte);
        if (number != 0) BeginUnattendedEnd(SignalName(number));
    });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes the system calls that the signal interrupted. SIGINT has a name but is
    // given no handler here, so it keeps its default action.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

void BeginUnattendedEnd(const char* signalName) {
    if (endTimer) return; // already ending
    LogEvent(EndSignalLogText(QLatin1String(signalName)));
    SetEndingUnattended(true);
    endTimer = new QTimer(QCoreApplication::instance());
    endTimer->setInterval(20);
    QObject::connect(endTimer, &QTimer::timeout, endTimer, &EndStep);
    endTimer->start();
    EndStep();
}

void InstallProgramEnd(TMainForm& mainForm) {
    endingForm = &mainForm;
    InstallSignals();
#ifndef QT_NO_SESSIONMANAGER
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager& manager) {
        if (EndingUnattended()) return;
        const bool mayAsk = manager.allowsInteraction();
        // When interaction is allowed, the release may ask the user, and a refusal cancels the
        // logout; release() then hands interaction back to the session manager.
        if (!ReleaseSerialControlForEnd(mayAsk)) manager.cancel();
        if (mayAsk) manager.release();
    });
#endif
}

} // namespace voradi
