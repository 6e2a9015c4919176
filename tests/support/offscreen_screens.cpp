/*
 * Builds a two-screen configuration for Qt's offscreen platform, writes it to a temporary JSON
 * file and points QT_QPA_PLATFORM at that file. The other two functions look up those screens by
 * name and read the screenshot folder from the environment. UseOffscreenScreens has to run before
 * the application object reads QT_QPA_PLATFORM.
 */
#include "support/offscreen_screens.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryFile>

namespace voradi::test {

void UseOffscreenScreens() {
    // The static pointer is never deleted, so the temporary file, which goes away with its object,
    // stays for the life of the process. It also makes any second call return at once.
    static QTemporaryFile* config = nullptr;
    if (config) return;
    config = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/voradi-screens-XXXXXX.json"));
    if (!config->open()) qFatal("cannot write the offscreen screen configuration");
    // The screen at the origin is where new windows open: the small one, or the large one when
    // VORADI_PRIMARY_SCREEN names it.
    const bool largeFirst = qgetenv("VORADI_PRIMARY_SCREEN") == kLargeScreen;
    // The x offsets put the screens side by side without overlap. By default the small screen is
    // at 0 and the large one at 1024, the small width. With the large screen first, it is at 0 and
    // the small one at 1600, the large width.
    const QByteArray small = QByteArrayLiteral(R"({"name": ")") + kSmallScreen + QByteArrayLiteral(R"(", "x": )") +
                             (largeFirst ? "1600" : "0") + QByteArrayLiteral(R"(, "y": 0, "width": 1024, "height": 768,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
    const QByteArray large = QByteArrayLiteral(R"({"name": ")") + kLargeScreen + QByteArrayLiteral(R"(", "x": )") +
                             (largeFirst ? "0" : "1024") + QByteArrayLiteral(R"(, "y": 0, "width": 1600, "height": 1000,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
    const QByteArray json = QByteArrayLiteral(R"({
  "synchronousWindowSystemEvents": false,
  "windowFrameMargins": true,
  "screens": [
    )") + small + QByteArrayLiteral(",\n    ") + large +
                            QByteArrayLiteral("\n  ]\n}");
    config->write(json);
    // Flushed because the platform plugin reads the file by name while this process still holds it
    // open.
    config->flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config->fileName()));
}

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

QString ScreenshotFolder() {
    const QString folder = qEnvironmentVariable("VORADI_SCREENSHOTS");
    if (!folder.isEmpty()) QDir().mkpath(folder);
    return folder;
}

} // namespace voradi::test
