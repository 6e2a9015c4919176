#include "model/settings_file.h"
#include "model/settings_store.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <vector>

#include <unistd.h>

using namespace voradi;

namespace {
// Writes a value as another program (or an older version) might have stored it.
void StoreRaw(const QString& key, const QVariant& value) {
    QSettings s(SettingsStore::FileName(), QSettings::IniFormat);
    s.setValue(QStringLiteral("%1/%2").arg(kKeySetup, key), value);
}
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

namespace {

// Keys and values that need every escape of the INI format.
const std::vector<std::pair<QString, QVariant>>& TrickyValues() {
    static const std::vector<std::pair<QString, QVariant>> values = {
        {QStringLiteral("SOFTWARE/RORA/2006/5146DA/COM/SETTINGS/PORT"), QStringLiteral("/dev/ttyUSB0")},
        {QStringLiteral("SOFTWARE/RORA/2006/5146DA/SETUP/Recent 1"),
         QString::fromUtf8(" C:\\Pumps;b,c=d \"q\" \xC3\xA4\xE2\x82\xAC\t#x ")},
        {QStringLiteral("SOFTWARE/RORA/2006/5146DA/SETUP/Odd key=;%\xE4\u20AC"), QStringLiteral("@at sign")},
        {QStringLiteral("SOFTWARE/RORA/2006/5146DA/SETUP/Empty"), QString()},
        {QStringLiteral("SOFTWARE/RORA/2006/5146DA/SETUP/Controls"), QString::fromUtf8("a\x01""b\nc\r\x7f" "1f\\x")},
        {QStringLiteral("SOFTWARE/RORA/2006/5146DA/MENU3A/Bar"), QByteArray("\x00\x01\xff" "abc\"\\\x00" "9", 10)},
        {QStringLiteral("General/x"), QStringLiteral("a group named General")},
        {QStringLiteral("top"), QStringLiteral("a key without a group")},
    };
    return values;
}

} // namespace

TEST(Settings, TheFileReadsTheSameWithQtsOwnIniFormatBothWays) {
    test::TempSettings temp;
    // Written by the program, read by QSettings' INI reader.
    {
        QSettings ours(SettingsStore::FileName(), SettingsFileFormat());
        for (const auto& [key, value] : TrickyValues())
            ours.setValue(key, value);
    }
    const QString copy = temp.Path("copy.ini");
    ASSERT_TRUE(QFile::copy(SettingsStore::FileName(), copy)); // a file QSettings has not cached
    {
        QSettings qt(copy, QSettings::IniFormat);
        for (const auto& [key, value] : TrickyValues())
            EXPECT_EQ(qt.value(key), value) << qPrintable(key);
        EXPECT_EQ(qt.allKeys().size(), static_cast<qsizetype>(TrickyValues().size()));
    }
    // Written by QSettings, read by the program.
    const QString theirs = temp.Path("theirs.ini");
    {
        QSettings qt(theirs, QSettings::IniFormat);
        for (const auto& [key, value] : TrickyValues())
            qt.setValue(key, value);
    }
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QSettings::SettingsMap read = DecodeSettingsFile(file.readAll());
    EXPECT_EQ(read.size(), static_cast<qsizetype>(TrickyValues().size()));
    for (const auto& [key, value] : TrickyValues())
        EXPECT_EQ(read.value(key), value) << qPrintable(key);
    // CR LF line ends and comments are read too.
    const QSettings::SettingsMap crlf = DecodeSettingsFile("; comment\r\n[SOFTWARE]\r\nA\\B=\"x, y\"\r\n");
    EXPECT_EQ(crlf.value(QStringLiteral("SOFTWARE/A/B")).toString(), QStringLiteral("x, y"));
}

TEST(Settings, AFullDiskKeepsTheSettingsFile) {
    // Qt's own INI writer would replace the file with a cut copy here and report no error.
    test::TempSettings temp;
    {
        SettingsStore store(kKeySetup);
        for (int i = 0; i < 100; ++i)
            store.WriteString(QStringLiteral("Item%1").arg(i), QString(40, QLatin1Char('v')));
    }
    QFile file(SettingsStore::FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_GT(before.size(), 4096);
    {
        test::FileSizeLimit full(2048);
        ASSERT_TRUE(full.Active());
        SettingsStore(kKeySetup).WriteString(QStringLiteral("New"), QStringLiteral("value"));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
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
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    // The values are all there, and the next write that can be made is made.
    const SettingsStore store(kKeySetup);
    EXPECT_EQ(store.ReadString(QStringLiteral("Item99")), QString(40, QLatin1Char('v')));
    SettingsStore(kKeySetup).WriteString(QStringLiteral("New"), QStringLiteral("value"));
    EXPECT_EQ(store.ReadString(QStringLiteral("New")), QStringLiteral("value"));
}
