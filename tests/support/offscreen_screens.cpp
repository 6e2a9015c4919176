#include "support/offscreen_screens.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryFile>

namespace voradi::test {

void UseOffscreenScreens() {
    static QTemporaryFile* config = nullptr;
    if (config) return;
    config = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/voradi-screens-XXXXXX.json"));
    if (!config->open()) qFatal("cannot write the offscreen screen configuration");
    const QByteArray json = QByteArrayLiteral(R"({
  "synchronousWindowSystemEvents": false,
  "windowFrameMargins": true,
  "screens": [
    {"name": ")") + kSmallScreen +
                            QByteArrayLiteral(R"(", "x": 0, "y": 0, "width": 1024, "height": 768,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": ")") + kLargeScreen +
                            QByteArrayLiteral(R"(", "x": 1024, "y": 0, "width": 1600, "height": 1000,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
  ]
})");
    config->write(json);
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
