// VO Radi: set-up, commissioning and monitoring of DO5146 drives.
#include "model/state.h"
#include "shell/gui/gui_user_interface.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VO Radi"));
    voradi::GuiUserInterface ui;
    voradi::SetUserInterface(&ui);
    voradi::SetGlobalDefaults();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VO Radi"));
    window.resize(800, 600);
    window.show();
    const int result = app.exec();
    voradi::SetUserInterface(nullptr);
    return result;
}
