#include "model/settings_store.h"

#include "model/settings_file.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace voradi {
namespace {

QString& OverrideFile() {
    static QString path;
    return path;
}

// The program's INI format, written so that a failed write keeps the old file (settings_file.h).
QSettings Open() { return QSettings(SettingsStore::FileName(), SettingsFileFormat()); }

} // namespace

SettingsStore::SettingsStore(const QString& keyPath) : keyPath_(keyPath) {}

void SettingsStore::SetFileName(const QString& path) { OverrideFile() = path; }

QString SettingsStore::FileName() {
    if (!OverrideFile().isEmpty())
        return OverrideFile();
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/VO Radi");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/voradi.ini");
}

QString SettingsStore::Key(const QString& name) const { return keyPath_ + QLatin1Char('/') + name; }

bool SettingsStore::ReadBool(const QString& name, bool fallback) const {
    const QSettings s = Open();
    const QString k = Key(name);
    if (!s.contains(k))
        return fallback;
    return s.value(k).toString().startsWith(QLatin1Char('1'));
}

void SettingsStore::WriteBool(const QString& name, bool value) {
    QSettings s = Open();
    s.setValue(Key(name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

int SettingsStore::ReadInt(const QString& name, int fallback) const {
    const QSettings s = Open();
    const QString k = Key(name);
    if (!s.contains(k))
        return fallback;
    bool ok = false;
    const int v = s.value(k).toString().trimmed().toInt(&ok, 10);
    return ok ? v : fallback;
}

void SettingsStore::WriteInt(const QString& name, int value) {
    QSettings s = Open();
    s.setValue(Key(name), QString::number(value));
}

QString SettingsStore::ReadString(const QString& name, const QString& fallback) const {
    const QSettings s = Open();
    const QString k = Key(name);
    return s.contains(k) ? s.value(k).toString() : fallback;
}

void SettingsStore::WriteString(const QString& name, const QString& value) {
    QSettings s = Open();
    s.setValue(Key(name), value);
}

QByteArray SettingsStore::ReadBytes(const QString& name) const { return Open().value(Key(name)).toByteArray(); }

void SettingsStore::WriteBytes(const QString& name, const QByteArray& value) {
    QSettings s = Open();
    s.setValue(Key(name), value);
}

bool SettingsStore::Contains(const QString& name) const { return Open().contains(Key(name)); }

} // namespace voradi
