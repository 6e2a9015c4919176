// Common set-up of the test binaries: a QCoreApplication (timers and event loops need one) and
// a private settings file in a temporary folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace voradi::test {

// Creates the application object once per process (gtest binaries), or does nothing when one
// exists (Qt Test binaries). Also moves the per-user folders (QStandardPaths) into the test
// area, so tests never touch the user's own data, settings or cache.
void EnsureApplication();

// As EnsureApplication, with a QGuiApplication (offscreen when no platform is set), for tests
// that paint text or pictures. False when a plain QCoreApplication already exists.
bool EnsureGuiApplication();

// The event log's texts, each without its "date time > " prefix.
QStringList LogTexts();

// A temporary folder for the test; settings point into it while it lives.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();
    QString Dir() const { return dir_.path(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace voradi::test
