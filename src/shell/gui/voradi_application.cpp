/*
 * Wraps the delivery of every event in a try block, so that any exception escaping a handler goes
 * with its message to FatalExceptionHandler. Window fitting is installed once, when the
 * application object is built.
 */
#include "shell/gui/voradi_application.h"

#include "model/fatal_error.h"
#include "model/gui/window_fitting.h"

#include <exception>

namespace voradi {

VoradiApplication::VoradiApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallWindowFitting();
}

bool VoradiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        FatalExceptionHandler(CurrentExceptionMessage());
    }
}

} // namespace voradi
