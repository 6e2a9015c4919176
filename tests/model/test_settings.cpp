#include "model/settings_store.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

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
