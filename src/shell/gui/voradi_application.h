// The application object: an exception that escapes any event handler ends the program through
// FatalExceptionHandler (model/fatal_error.h) instead of unwinding through the event loop. Every
// window it shows is fitted to its screen (model/gui/window_fitting.h).
#pragma once

#include <QApplication>

namespace voradi {

class VoradiApplication : public QApplication {
    Q_OBJECT
public:
    VoradiApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace voradi
