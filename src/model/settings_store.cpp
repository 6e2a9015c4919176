#include "model/settings_store.h"

#include "model/event_log.h"
#include "model/file_commit.h"
#include "model/model_messages.h"
#include "model/settings_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace voradi {
namespace {

QString& OverrideFile() {
    static QString path;
    return path;
}

// The settings file's one copy in memory: read at the first use, written back when it changed.
class SettingsFile {
public:
    ~SettingsFile() { Write(); } // the last chance at the process's end

    QVariantMap& Values() {
        if (!loaded_) Load();
        return values_;
    }

    // Puts a value in and has it written (also when it is there already but a write failed).
    void Set(const QString& key, const QVariant& value) {
        QVariantMap& values = Values();
        const auto it = values.constFind(key);
        if (it != values.cend() && it->typeId() == value.typeId() && *it == value && !changed_) return;
        values.insert(key, value);
        changed_ = true;
        QCoreApplication* app = QCoreApplication::instance();
        // Only a running event loop can write later; outside one (before it starts, after it
        // ended, without an application object) the change is written now.
        if (!app || QThread::currentThread() != app->thread() || QThread::currentThread()->loopLevel() == 0) {
            Write();
            return;
        }
        if (writeQueued_) return;
        writeQueued_ = true;
        WatchTheEnd(*app);
        QTimer::singleShot(0, app, [this] { Write(); });
    }

    void Write() {
        writeQueued_ = false;
        if (!changed_ || readOnly_) return;
        if (SaveFileAtomically(path_, EncodeSettingsFile(values_))) changed_ = false;
        // else the old file stays, and the changes go with the next write
    }

    // A file of another name is read at its next use.
    void Forget() {
        Write();
        loaded_ = changed_ = readOnly_ = false;
        values_.clear();
        path_.clear();
    }

private:
    void Load() {
        loaded_ = true;
        path_ = SettingsStore::FileName();
        const QFileInfo info(path_);
        if (!info.isFile()) return; // none yet, or a folder or device there (never written over)
        if (info.size() > kMaxSettingsFileSize) {
            SetAside(info.size());
            return;
        }
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return; // unreadable: the defaults
        values_ = DecodeSettingsFile(file.read(kMaxSettingsFileSize));
    }

    // Keeps a file far too large under another name beside it; the defaults are used. When it
    // cannot be renamed, nothing is written over it in this run.
    void SetAside(qint64 size) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = QStringLiteral("%1.too-large-%2").arg(path_, stamp);
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = QStringLiteral("%1.too-large-%2-%3").arg(path_, stamp, QString::number(n));
        if (QFile::rename(path_, aside)) {
            LogEvent(QString::fromLatin1(msg::kSettingsFileSetAside).arg(path_, QString::number(size), aside));
        } else {
            readOnly_ = true;
            LogEvent(QString::fromLatin1(msg::kSettingsFileNotSetAside).arg(path_, QString::number(size)));
        }
    }

    // Changes waiting for the event loop are written when it ends (every orderly end of the
    // program), or at the latest when the application object goes.
    void WatchTheEnd(QCoreApplication& app) {
        if (watched_ == &app) return;
        watched_ = &app;
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [this] { Write(); });
        static bool postRoutine = false;
        if (!postRoutine) qAddPostRoutine(&SettingsStore::Flush);
        postRoutine = true;
    }

    QString path_;
    QVariantMap values_;
    bool loaded_ = false;
    bool changed_ = false;
    bool writeQueued_ = false;
    bool readOnly_ = false;
    QPointer<QCoreApplication> watched_;
};

SettingsFile& File() {
    static SettingsFile file;
    return file;
}

void Store(const QString& key, const QVariant& value) { File().Set(key, value); }

const QVariant* Stored(const QString& key) {
    const QVariantMap& values = File().Values();
    const auto it = values.constFind(key);
    return it == values.cend() ? nullptr : &*it;
}

} // namespace

SettingsStore::SettingsStore(const QString& keyPath) : keyPath_(keyPath) {}

void SettingsStore::SetFileName(const QString& path) {
    File().Forget();
    OverrideFile() = path;
}

QString SettingsStore::FileName() {
    if (!OverrideFile().isEmpty())
        return OverrideFile();
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/VO Radi");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/voradi.ini");
}

void SettingsStore::Flush() { File().Write(); }

QString SettingsStore::Key(const QString& name) const { return keyPath_ + QLatin1Char('/') + name; }

bool SettingsStore::ReadBool(const QString& name, bool fallback) const {
    const QVariant* value = Stored(Key(name));
    return value ? value->toString().startsWith(QLatin1Char('1')) : fallback;
}

void SettingsStore::WriteBool(const QString& name, bool value) {
    Store(Key(name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

int SettingsStore::ReadInt(const QString& name, int fallback) const {
    const QVariant* value = Stored(Key(name));
    if (!value) return fallback;
    bool ok = false;
    const int v = value->toString().trimmed().toInt(&ok, 10);
    return ok ? v : fallback;
}

void SettingsStore::WriteInt(const QString& name, int value) { Store(Key(name), QString::number(value)); }

QString SettingsStore::ReadString(const QString& name, const QString& fallback) const {
    const QVariant* value = Stored(Key(name));
    return value ? value->toString() : fallback;
}

void SettingsStore::WriteString(const QString& name, const QString& value) { Store(Key(name), value); }

QByteArray SettingsStore::ReadBytes(const QString& name) const {
    const QVariant* value = Stored(Key(name));
    return value ? value->toByteArray() : QByteArray();
}

void SettingsStore::WriteBytes(const QString& name, const QByteArray& value) { Store(Key(name), value); }

bool SettingsStore::Contains(const QString& name) const { return Stored(Key(name)) != nullptr; }

} // namespace voradi
