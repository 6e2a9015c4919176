// The settings: the reading rules, the file read once per start and written once per burst of
// changes, values that come back exactly in another process and read the same with Qt's own INI
// format both ways, a file far too large, a full disk.
#include "model/settings_file.h"
#include "model/settings_store.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/settings_cases.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTimer>

#include <map>

#include <sys/inotify.h>
#include <unistd.h>

using namespace voradi;
using test::ReadBytes;
using test::SettingsCases;

namespace {

// As a new start of the program: the file is read again at its next use.
void Restart() { SettingsStore::SetFileName(SettingsStore::FileName()); }

// Writes a value as another program (or an older version) might have stored it, then starts again.
void StoreRaw(const QString& key, const QVariant& value) {
    {
        QSettings s(SettingsStore::FileName(), QSettings::IniFormat);
        s.setValue(QStringLiteral("%1/%2").arg(kKeySetup, key), value);
    }
    Restart();
}

// What settings_probe (beside this binary) did: its output.
QByteArray RunProbe(const char* mode, const QString& file) {
    QProcess probe;
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/settings_probe"),
                {QLatin1String(mode), file});
    EXPECT_TRUE(probe.waitForFinished(120000)) << mode;
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << mode;
    EXPECT_EQ(probe.exitCode(), 0) << mode << probe.readAllStandardError().toStdString();
    return probe.readAllStandardOutput();
}

// The table's values as the program reads them from file in another process.
std::map<QString, QVariant> ReadInAnotherProcess(const QString& file) {
    std::map<QString, QVariant> read;
    for (const QByteArray& line : RunProbe("read", file).split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3) continue;
        const QByteArray bytes = QByteArray::fromHex(parts[2]);
        read[QString::fromUtf8(parts[0])] =
            parts[1] == "b" ? QVariant(bytes)
                            : QVariant(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2));
    }
    return read;
}

void ExpectTheTable(const std::map<QString, QVariant>& read) {
    EXPECT_EQ(read.size(), SettingsCases().size());
    for (const test::SettingsCase& c : SettingsCases()) {
        const auto it = read.find(c.name);
        ASSERT_NE(it, read.end()) << qPrintable(c.name);
        EXPECT_TRUE(it->second == c.value) << qPrintable(c.name) << ": " << qPrintable(it->second.toString().left(80));
    }
}

// Counts, by inotify, the opens of one file name in a folder and the completed writes (a copy
// renamed onto it, or a new file linked in under it), by any process.
class FileWatch {
public:
    FileWatch(const QString& dir, const QString& name) : name_(QFile::encodeName(name)) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_OPEN | IN_CREATE | IN_MOVED_TO), 0);
    }
    ~FileWatch() { ::close(fd_); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    int Opens() { return Collect(), opens_; }
    int Writes() { return Collect(), writes_; }

private:
    void Collect() {
        alignas(inotify_event) char buffer[16384];
        ssize_t n;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0 && name_ == event->name) {
                    if (event->mask & IN_OPEN) ++opens_;
                    if (event->mask & (IN_CREATE | IN_MOVED_TO)) ++writes_;
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
    }
    QByteArray name_;
    int fd_ = -1;
    int opens_ = 0;
    int writes_ = 0;
};

} // namespace

TEST(Settings, FreshStoreGivesTheFallbacks) {
    test::TempSettings temp;
    const SettingsStore store(kKeySetup);
    EXPECT_TRUE(store.ReadBool("L2", true));
    EXPECT_FALSE(store.ReadBool("L2", false));
    EXPECT_EQ(store.ReadInt("NSC", 16), 16);
    EXPECT_EQ(store.ReadString("MAN", "5146VER.PDF"), "5146VER.PDF");
    EXPECT_FALSE(store.Contains("L2"));
}

TEST(Settings, BooleanIsTrueExactlyWhenTheTextBeginsWithOne) {
    test::TempSettings temp;
    const struct {
        QVariant stored;
        bool fallback;
        bool expected;
    } cases[] = {
        {"1", false, true}, {"10", false, true}, {"0", true, false},   {"true", true, false},
        {"", true, false},  {" 1", true, false}, {"abc", true, false}, {1, false, true},
    };
    const SettingsStore store(kKeySetup);
    for (const auto& c : cases) {
        StoreRaw("L9", c.stored);
        EXPECT_EQ(store.ReadBool("L9", c.fallback), c.expected) << qPrintable(c.stored.toString());
    }
}

TEST(Settings, NumbersFallBackWhenNotWhole) {
    test::TempSettings temp;
    const SettingsStore store(kKeySetup);
    const struct {
        QVariant stored;
        int expected;
    } cases[] = {{"31", 31}, {"-5", -5}, {" 12 ", 12}, {"abc", 16}, {"1.5", 16}, {"", 16}, {"0x10", 16}};
    for (const auto& c : cases) {
        StoreRaw("NSC", c.stored);
        EXPECT_EQ(store.ReadInt("NSC", 16), c.expected) << qPrintable(c.stored.toString());
    }
}

TEST(Settings, RoundTripThroughTheFile) {
    test::TempSettings temp;
    {
        SettingsStore store(kKeyCommSettings);
        store.WriteBool("ECHO", true);
        store.WriteBool("USB", false);
        store.WriteInt("DELAY", 250);
        store.WriteString("PORT", "/dev/ttyUSB0");
        store.WriteBytes("LAYOUT", QByteArray("\x00\x01\xFF", 3));
    }
    Restart();
    const SettingsStore store(kKeyCommSettings);
    EXPECT_TRUE(store.ReadBool("ECHO", false));
    EXPECT_FALSE(store.ReadBool("USB", true));
    EXPECT_EQ(store.ReadInt("DELAY", 10), 250);
    EXPECT_EQ(store.ReadString("PORT"), "/dev/ttyUSB0");
    EXPECT_EQ(store.ReadBytes("LAYOUT"), QByteArray("\x00\x01\xFF", 3));
    // Booleans are stored as the texts "1" and "0"; each key path is its own area.
    QSettings raw(SettingsStore::FileName(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("%1/ECHO").arg(kKeyCommSettings)).toString(), "1");
    EXPECT_EQ(raw.value(QStringLiteral("%1/USB").arg(kKeyCommSettings)).toString(), "0");
    EXPECT_FALSE(SettingsStore(kKeySetup).Contains("DELAY"));
}

TEST(Settings, ValuesComeBackExactlyInAnotherProcessAndReadTheSameInQt) {
    test::EnsureApplication();
    test::TempSettings temp;
    const QString file = temp.Path(QStringLiteral("settings.ini"));
    FileWatch watch(temp.Dir(), QStringLiteral("settings.ini"));
    RunProbe("write", file);
    EXPECT_EQ(watch.Writes(), 1); // the whole burst, once, as the event loop ended
    ExpectTheTable(ReadInAnotherProcess(file));
    // Qt's INI reader (this process has not read the file before, so nothing is cached).
    QSettings qt(file, QSettings::IniFormat);
    EXPECT_EQ(qt.allKeys().size(), static_cast<qsizetype>(SettingsCases().size()));
    for (const test::SettingsCase& c : SettingsCases())
        EXPECT_TRUE(qt.value(test::SettingsCaseKey(c)) == c.value) << qPrintable(c.name);
}

TEST(Settings, FilesWrittenByQtReadTheSameInTheProgram) {
    test::EnsureApplication();
    test::TempSettings temp;
    const QString file = temp.Path(QStringLiteral("qt.ini"));
    const QString key = QString::fromLatin1(kKeySetup);
    // Values the program never stores, read as Qt reads them and written back as Qt writes them.
    const QStringList list = {QStringLiteral("a,b"), QStringLiteral("@c"), QStringLiteral(" d")};
    const QVariantList values = {QRect(1, 2, 3, 4), QStringLiteral("@x")};
    {
        QSettings qt(file, QSettings::IniFormat);
        for (const test::SettingsCase& c : SettingsCases())
            qt.setValue(test::SettingsCaseKey(c), c.value);
        qt.setValue(key + QStringLiteral("/List"), list);
        qt.setValue(key + QStringLiteral("/EmptyList"), QStringList());
        qt.setValue(key + QStringLiteral("/Values"), values);
    }
    ExpectTheTable(ReadInAnotherProcess(file));
    const QByteArray bytes = ReadBytes(file);
    const QVariantMap read = DecodeSettingsFile(bytes);
    EXPECT_EQ(read.value(key + QStringLiteral("/List")).toStringList(), list);
    EXPECT_TRUE(read.contains(key + QStringLiteral("/EmptyList")));
    EXPECT_FALSE(read.value(key + QStringLiteral("/EmptyList")).isValid());
    EXPECT_EQ(read.value(key + QStringLiteral("/Values")).toList(), values);
    EXPECT_EQ(EncodeSettingsFile(read), bytes); // the program writes what Qt wrote, byte for byte

    // Comments, CR LF line ends, the section of keys without a group and a group named General.
    const QVariantMap other = DecodeSettingsFile("\xEF\xBB\xBF; comment\r\n[SOFTWARE]\r\nA\\B = \"x, y\" ; note\r\n"
                                                 "[General]\r\ntop=1\r\n[%General]\r\nx=2\r\n");
    EXPECT_EQ(other, (QVariantMap{{QStringLiteral("SOFTWARE/A/B"), QStringLiteral("x, y")},
                                  {QStringLiteral("top"), QStringLiteral("1")},
                                  {QStringLiteral("General/x"), QStringLiteral("2")}}));
    EXPECT_EQ(DecodeSettingsFile(EncodeSettingsFile(other)), other);
}

TEST(Settings, AStartReadsTheFileOnceAndABurstOfChangesWritesItOnce) {
    test::EnsureApplication();
    test::TempSettings temp;
    // Close to the largest file that is read: 700 keys of old values.
    QVariantMap old;
    for (int i = 0; i < 700; ++i)
        old.insert(QStringLiteral("SOFTWARE/RORA/2006/5146DA/OLD/K%1").arg(i), QString(1450, QLatin1Char('v')));
    const QByteArray bytes = EncodeSettingsFile(old);
    ASSERT_LE(bytes.size(), kMaxSettingsFileSize);
    ASSERT_GT(bytes.size(), kMaxSettingsFileSize - 40000);
    test::WriteBytes(SettingsStore::FileName(), bytes);

    FileWatch watch(temp.Dir(), QStringLiteral("settings.ini"));
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] {
        // What windows do as they start: many stores read, some write back.
        for (const char* path : {kKeySetup, kKeyCommSettings, kKeyMonitorSettings, kKeyTrendSettings, kKeyKeypadSettings}) {
            SettingsStore store(QString::fromLatin1(path));
            for (int i = 0; i < 30; ++i) {
                store.ReadBool(QStringLiteral("B%1").arg(i), false);
                store.ReadInt(QStringLiteral("N%1").arg(i), 0);
                store.ReadString(QStringLiteral("S%1").arg(i));
            }
            for (int i = 0; i < 4; ++i)
                store.WriteInt(QStringLiteral("N%1").arg(i), i);
        }
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
    EXPECT_EQ(watch.Opens(), 1);
    EXPECT_EQ(watch.Writes(), 1);
    Restart();
    EXPECT_EQ(SettingsStore(kKeyKeypadSettings).ReadInt(QStringLiteral("N3"), 0), 3);
    EXPECT_EQ(SettingsStore(QStringLiteral("SOFTWARE/RORA/2006/5146DA/OLD")).ReadString(QStringLiteral("K699")),
              QString(1450, QLatin1Char('v')));
}

TEST(Settings, AFileFarTooLargeIsPutAsideAndTheDefaultsAreUsed) {
    test::EnsureApplication();
    test::TempSettings temp;
    QByteArray bytes = "[SOFTWARE]\nRORA\\2006\\5146DA\\SETUP\\PRG\\L4=0\nPAD=";
    bytes += QByteArray(kMaxSettingsFileSize + 1 - bytes.size(), 'x');
    test::WriteBytes(SettingsStore::FileName(), bytes);
    SettingsStore store(kKeySetup);
    EXPECT_TRUE(store.ReadBool(QStringLiteral("PRG/L4"), true));
    const QStringList files = QDir(temp.Dir()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QLatin1String("settings.ini.too-large-"))) << qPrintable(files[0]);
    EXPECT_EQ(ReadBytes(temp.Path(files[0])), bytes);
    ASSERT_FALSE(test::LogTexts().isEmpty());
    EXPECT_TRUE(test::LogTexts().last().contains(temp.Path(files[0]))) << qPrintable(test::LogTexts().last());
    // The next change starts a new file.
    store.WriteBool(QStringLiteral("PRG/L4"), false);
    EXPECT_EQ(DecodeSettingsFile(ReadBytes(SettingsStore::FileName())),
              (QVariantMap{{QStringLiteral("%1/PRG/L4").arg(kKeySetup), QStringLiteral("0")}}));
}

TEST(Settings, AFullDiskKeepsTheSettingsFile) {
    // Qt's own INI writer would replace the file with a cut copy here and report no error.
    test::TempSettings temp;
    {
        SettingsStore store(kKeySetup);
        for (int i = 0; i < 100; ++i)
            store.WriteString(QStringLiteral("Item%1").arg(i), QString(40, QLatin1Char('v')));
    }
    const QByteArray before = ReadBytes(SettingsStore::FileName());
    ASSERT_GT(before.size(), 4096);
    {
        test::FileSizeLimit full(2048);
        ASSERT_TRUE(full.Active());
        SettingsStore(kKeySetup).WriteString(QStringLiteral("New"), QStringLiteral("value"));
    }
    EXPECT_EQ(ReadBytes(SettingsStore::FileName()), before);
    EXPECT_EQ(QDir(temp.Dir()).entryList(QDir::Files), QStringList({QStringLiteral("settings.ini")}));
    // A read-only file in a read-only folder (for root, whom file modes do not stop, a write
    // limit of 0 stands in).
    QFile::setPermissions(SettingsStore::FileName(), QFileDevice::ReadOwner);
    QFile::setPermissions(temp.Dir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        test::FileSizeLimit readOnly(geteuid() == 0 ? 0 : RLIM_INFINITY);
        SettingsStore(kKeySetup).WriteString(QStringLiteral("New"), QStringLiteral("value"));
    }
    QFile::setPermissions(temp.Dir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(SettingsStore::FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadBytes(SettingsStore::FileName()), before);
    // The values are kept for the run, and the next write that can be made takes them along.
    const SettingsStore store(kKeySetup);
    EXPECT_EQ(store.ReadString(QStringLiteral("New")), QStringLiteral("value"));
    SettingsStore(kKeySetup).WriteString(QStringLiteral("New"), QStringLiteral("value"));
    Restart();
    EXPECT_EQ(store.ReadString(QStringLiteral("Item99")), QString(40, QLatin1Char('v')));
    EXPECT_EQ(store.ReadString(QStringLiteral("New")), QStringLiteral("value"));
}
