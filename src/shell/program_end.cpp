#include "shell/program_end.h"

#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

namespace voradi {
namespace {

// File-local flag, false until SetEndingUnattended(true).
bool endingUnattended = false;

} // namespace

bool EndingUnattended() {
    return endingUnattended;
}

void SetEndingUnattended(bool on) {
    endingUnattended = on;
}

bool ReleaseSerialControlForEnd(bool mayAsk) {
    if (!Hooks().releaseSerialControl) return true;
    // An unattended end overrides mayAsk so nothing is asked; with no hook there is no serial
    // control to give back, so closing may go on.
    return Hooks().releaseSerialControl(mayAsk && !endingUnattended);
}

QString EndSignalLogText(const QString& signalName) {
    return QString::fromLatin1(msg::kLogEndSignal).arg(signalName);
}

} // namespace voradi
