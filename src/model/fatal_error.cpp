/*
 * Keeps the ending text in force and a flag that stops the handler from re-entering itself.
 * FatalExceptionHandler writes the message to stderr and shows the error box at most once. It then
 * ends the process with std::_Exit, which skips destructors and atexit handlers.
 * InstallTerminateHandler sends std::terminate through the same path.
 */
#include "model/fatal_error.h"

#include "model/state.h"
#include "model/user_interface.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace voradi {
namespace {

QString& EndingText() {
    // A function-local static, so the default text is ready before any window installs its own.
    static QString text = QString::fromLatin1(kProgramAborted);
    return text;
}

// Set before the box is shown, so a second error while the box is up skips it and goes straight to
// the exit.
bool handling = false;

} // namespace

void InstallFatalExceptionHandler(const QString& endingText) {
    EndingText() = endingText;
}

QString FatalEndingText() {
    return EndingText();
}

QString FatalExceptionText(const QString& message) {
    return QString::fromLatin1(kExceptionErrorPrefix) + message + EndingText();
}

void FatalExceptionHandler(const QString& message) {
    const QString text = FatalExceptionText(message);
    // Written to stderr first, so the text survives even if the box cannot be shown.
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    if (!handling) {
        handling = true;
        Link.ApplicationRunning = 0;
        try {
            Ui().Message(BoxKind::Error, text, Buttons::Ok);
        } catch (...) {
            // The box itself failed: end all the same.
        }
    }
    std::fflush(stdout);
    // std::_Exit does not flush streams, so stdout is flushed by hand just before it.
    std::_Exit(kFatalExitCode);
}

QString CurrentExceptionMessage() {
    const std::exception_ptr current = std::current_exception();
    // Called outside any handler, there is no current exception, which gives "Unknown error".
    if (!current) return QStringLiteral("Unknown error");
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void InstallTerminateHandler() {
    std::set_terminate([] { FatalExceptionHandler(CurrentExceptionMessage()); });
}

} // namespace voradi
