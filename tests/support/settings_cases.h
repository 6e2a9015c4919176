// The values the settings tests store and read back, in this process and in settings_probe: every
// kind of text and byte array the program keeps (paths with characters outside the basic range,
// texts beginning with "@", the INI format's separators and escapes, blanks, a long value).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

#include "model/settings_store.h"

namespace voradi::test {

struct SettingsCase {
    QString name;  // under kKeySetup
    QVariant value; // a QString or a QByteArray
};

inline const std::vector<SettingsCase>& SettingsCases() {
    static const std::vector<SettingsCase> cases = {
        {QStringLiteral("FHIS/H1"), QString::fromUtf8("D:/Projekte \xF0\x9F\x98\x80/P.NL5")},
        {QStringLiteral("FHIS/H2"), QString::fromUtf8("/home/m\xC3\xBCller/\xE2\x82\xAC \xE6\xB3\xB5.NL5")},
        {QStringLiteral("FHIS/SF"), QStringLiteral("@a,b")},
        {QStringLiteral("At/Blank"), QStringLiteral("@note ")},
        {QStringLiteral("At/Double"), QStringLiteral("@@x")},
        {QStringLiteral("At/Typed"), QStringLiteral("@ByteArray(x)")},
        {QStringLiteral("At/Invalid"), QStringLiteral("@Invalid()")},
        {QStringLiteral("Quotes"), QStringLiteral("say \"hi\" \"")},
        {QStringLiteral("Commas"), QStringLiteral("a,b, c ,")},
        {QStringLiteral("Equals"), QStringLiteral("k=v")},
        {QStringLiteral("Semicolon"), QStringLiteral("a;b")},
        {QStringLiteral("Hash"), QStringLiteral("#not a comment")},
        {QStringLiteral("Backslashes"), QStringLiteral("C:\\Pumps\\x1\\")},
        {QStringLiteral("Empty"), QString()},
        {QStringLiteral("Blanks"), QStringLiteral("  both ends  ")},
        {QStringLiteral("Tabs"), QStringLiteral("\tx\t")},
        {QStringLiteral("Controls"), QString::fromUtf8("a\x01" "b\nc\r\x7f" "1f\x1b" "a")},
        {QStringLiteral("Nul"), QString::fromUtf8("a\0b", 3)},
        {QStringLiteral("Bytes/Comma"), QByteArray(" layout,1;2=3 ")},
        {QStringLiteral("Bytes/Nul"), QByteArray("\x00\x01\xff" "abc\"\\\x00" "9", 10)},
        {QStringLiteral("Bytes/Empty"), QByteArray("")},
        {QStringLiteral("Long"), QString::fromUtf8("\xC3\xA4,x;\xF0\x9F\x98\x80 ").repeated(20000)},
    };
    return cases;
}

inline QString SettingsCaseKey(const SettingsCase& c) {
    return QString::fromLatin1(kKeySetup) + QLatin1Char('/') + c.name;
}

} // namespace voradi::test
