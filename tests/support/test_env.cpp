#include "support/test_env.h"

#include "model/event_log.h"
#include "model/settings_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace voradi::test {

void EnsureApplication() {
    // Per-user folders of the tests live apart from the user's own (~/.qttest/...), and apart
    // from those of the other test processes that ctest runs at the same time: each process has
    // a home folder of its own, removed when it ends.
    static QTemporaryDir home;
    if (home.isValid() && qgetenv("HOME") != QFile::encodeName(home.path())) qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "voradi-test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv); // lives until the process ends
}

bool EnsureGuiApplication() {
    QStandardPaths::setTestModeEnabled(true);
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "voradi-test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives until the process ends
    return true;
}

TempSettings::TempSettings() {
    SettingsStore::SetFileName(dir_.filePath(QStringLiteral("settings.ini")));
}

TempSettings::~TempSettings() {
    SettingsStore::SetFileName({});
}

QStringList LogTexts() {
    QStringList out;
    for (const QString& line : EventLog::Instance().Lines())
        out << line.mid(line.indexOf(QLatin1String(" > ")) + 3);
    return out;
}

} // namespace voradi::test
