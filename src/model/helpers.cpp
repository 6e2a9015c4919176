#include "model/helpers.h"

#include "model/user_interface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

namespace voradi {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Creates dir (and its parents) and restricts it to its owner. False when that fails or when
// the path is not a folder the user owns.
bool MakePrivateFolder(const QString& dir) {
    if (!QDir().mkpath(dir))
        return false;
    const QFileInfo info(dir);
    if (!info.isDir() || info.isSymLink() || !info.isWritable())
        return false;
    return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                          QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

QString ByteToHex(uint8_t value) {
    const char text[3] = {kHexDigits[value >> 4], kHexDigits[value & 0x0F], 0};
    return QString::fromLatin1(text, 2);
}

QString WordToHex(uint16_t value) {
    return ByteToHex(static_cast<uint8_t>(value >> 8)) + ByteToHex(static_cast<uint8_t>(value & 0xFF));
}

QString PadRight(const QString& text, int n) { return text.leftJustified(n, QLatin1Char(' '), false); }

QString PadUnitField(const QString& text, int n) { return PadRight(text, n); }

QString FormatValueField(int decimals, int width, double value) {
    // QString::number never uses the user's locale.
    const QString number = QString::number(value, 'f', decimals < 0 ? 0 : decimals);
    return PadRight(number + QLatin1Char(';'), width);
}

QString GroupTitle(const QString& groupCode) {
    QString heading = QStringLiteral("-");
    if (groupCode == QLatin1String("An"))
        heading = QStringLiteral("An Frequency Command Parameters");
    else if (groupCode == QLatin1String("Bn"))
        heading = QStringLiteral("Bn Basic Parameters");
    else if (groupCode == QLatin1String("Cn"))
        heading = QStringLiteral("Cn Control Parameters");
    else if (groupCode == QLatin1String("Sn"))
        heading = QStringLiteral("Sn System Parameters");
    return QStringLiteral("GROUP: ") + heading;
}

bool CheckFileError(int ioResult) {
    if (ioResult == 0)
        return false;
    ShowMessage(BoxKind::Warning, QStringLiteral("FILE ERROR!"), Buttons::Ok);
    return true;
}

QString GetTempFolder() {
    // The session's runtime folder is private to the user and emptied at log-out. Without one,
    // a folder in the user's cache folder; never a fixed name in the shared /tmp.
    QString base;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!base.isEmpty())
            base += QStringLiteral("/voradi");
    }
    if (base.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty())
            base = cache + QStringLiteral("/voradi/tmp");
    }
    base = QDir::cleanPath(base);
    if (!base.isEmpty() && MakePrivateFolder(base))
        return base;
    // Last resort (no usable home folder): a folder with a random name that only this user can
    // enter, the same one for the whole run.
    static const QString fallback = [] {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/voradi-XXXXXX"));
        dir.setAutoRemove(false);
        return dir.isValid() ? QDir::cleanPath(dir.path()) : QString();
    }();
    return fallback;
}

void TrimRightSpaces(QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    text.truncate(n);
}

void TrimLeftSpaces(QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    text.remove(0, n);
}

void RemoveSpaces(QString& text) { text.remove(QLatin1Char(' ')); }

QString StoreCut(const QString& text, int n) {
    if (n <= 0)
        return {};
    if (text.size() <= n)
        return text;
    qsizetype keep = n;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

std::optional<double> ParseTypedNumber(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
    int digits = 0;
    int points = 0;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && points == 0)
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value + 0.0; // -0 reads as 0
}

} // namespace voradi
