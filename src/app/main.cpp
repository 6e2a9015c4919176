// VO Radi: set-up, commissioning and monitoring of DO5146 drives.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VO Radi"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VO Radi"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
