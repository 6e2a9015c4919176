#include "model/settings_file.h"

#include <QFileDevice>
#include <QIODevice>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace voradi {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// --- keys ---------------------------------------------------------------------------------------

void AppendEscapedKey(const QString& key, QByteArray& out) {
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                   ch == u'_' || ch == u'-' || ch == u'.') {
            out += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(ch >> shift) & 0xF];
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

QString UnescapedKey(const QByteArray& key) {
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '\\') {
            out += u'/';
            continue;
        }
        if (c == '%') {
            const bool wide = i + 1 < key.size() && key[i + 1] == 'U';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype from = i + (wide ? 2 : 1);
            int value = 0;
            bool ok = from + digits <= key.size();
            for (qsizetype k = 0; ok && k < digits; ++k) {
                const int d = HexValue(key[from + k]);
                ok = d >= 0;
                value = value * 16 + d;
            }
            if (ok) {
                out += QChar(static_cast<char16_t>(value));
                i = from + digits - 1;
                continue;
            }
        }
        out += QChar::fromLatin1(c);
    }
    return out;
}

// --- values -------------------------------------------------------------------------------------

// A text (or the bytes of a byte array, each as one character) with the escapes the INI reader
// undoes; quoted when it holds a separator or starts or ends with a blank.
void AppendEscapedValue(QStringView text, bool bytes, QByteArray& out) {
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeNextHexDigit = false; // "\x1" followed by "a" would read as "\x1a"
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        if (ch == u';' || ch == u',' || ch == u'=') quote = true;
        if (escapeNextHexDigit && ch < 0x80 && HexValue(static_cast<char>(ch)) >= 0) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextHexDigit = false;
        switch (ch) {
        case u'\0': out += "\\0"; escapeNextHexDigit = true; break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        default:
            if (ch <= 0x1F || (bytes && ch >= 0x7F)) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextHexDigit = true;
            } else if (bytes || ch < 0x80) {
                out += static_cast<char>(ch);
            } else {
                out += QStringView(&c, 1).toUtf8();
            }
        }
    }
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void AppendValue(const QVariant& value, QByteArray& out) {
    if (value.typeId() == QMetaType::QByteArray) {
        out += "@ByteArray(";
        AppendEscapedValue(QString::fromLatin1(value.toByteArray()), true, out);
        out += ')';
        return;
    }
    const QString text = value.toString();
    AppendEscapedValue(text.startsWith(u'@') ? QLatin1Char('@') + text : text, false, out);
}

// Undoes AppendEscapedValue on raw (UTF-8) text, which the caller has trimmed: quotes are dropped,
// escapes read; a comma outside quotes stays a comma.
QString UnescapedValue(const QByteArray& raw) {
    const QString text = QString::fromUtf8(raw);
    QString out;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text[++i];
        switch (e.unicode()) {
        case u'a': out += u'\a'; break;
        case u'b': out += u'\b'; break;
        case u'f': out += u'\f'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u'v': out += u'\v'; break;
        case u'x': {
            uint value = 0;
            while (i + 1 < text.size() && text[i + 1].unicode() < 0x80 && HexValue(char(text[i + 1].unicode())) >= 0)
                value = value * 16 + HexValue(char(text[++i].unicode()));
            out += QChar(static_cast<char16_t>(value));
            break;
        }
        default:
            if (e >= u'0' && e <= u'7') {
                uint value = e.unicode() - u'0';
                while (i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'7')
                    value = value * 8 + (text[++i].unicode() - u'0');
                out += QChar(static_cast<char16_t>(value));
            } else {
                out += e; // \" \' \? \\ and anything else: the character itself
            }
        }
    }
    return out;
}

bool ReadValue(const QByteArray& raw, QVariant& value) {
    if (raw.startsWith("@ByteArray(") && raw.endsWith(')')) {
        const QString text = UnescapedValue(raw.mid(11, raw.size() - 12));
        QByteArray bytes;
        bytes.reserve(text.size());
        for (const QChar c : text)
            bytes += static_cast<char>(c.unicode() & 0xFF);
        value = bytes;
        return true;
    }
    if (raw.startsWith("@Variant(")) return false; // not a type this program stores
    QString text = UnescapedValue(raw);
    if (raw.startsWith("@@")) text.remove(0, 1);
    value = text;
    return true;
}

// --- the format's two functions -----------------------------------------------------------------

bool ReadSettings(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.readAll();
    map = DecodeSettingsFile(bytes);
    return true;
}

bool WriteSettings(QIODevice& device, const QSettings::SettingsMap& map) {
    const QByteArray bytes = EncodeSettingsFile(map);
    if (device.write(bytes) != bytes.size()) return false;
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (!file) return true;
    if (!file->flush() || file->error() != QFileDevice::NoError) return false;
#ifdef Q_OS_UNIX
    if (file->handle() >= 0 && ::fsync(file->handle()) != 0 && errno != EINVAL && errno != EROFS) return false;
#endif
    return true;
}

} // namespace

QByteArray EncodeSettingsFile(const QSettings::SettingsMap& map) {
    QByteArray out;
    QString section = QStringLiteral("\n"); // no section yet
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString& key = it.key();
        const qsizetype slash = key.indexOf(u'/');
        const QString group = slash < 0 ? QString() : key.left(slash);
        if (group != section) {
            if (!out.isEmpty()) out += '\n';
            out += '[';
            if (group.isEmpty())
                out += "General";
            else if (group.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                out += '%' + group.toLatin1();
            else
                AppendEscapedKey(group, out);
            out += "]\n";
            section = group;
        }
        AppendEscapedKey(slash < 0 ? key : key.mid(slash + 1), out);
        out += '=';
        AppendValue(it.value(), out);
        out += '\n';
    }
    return out;
}

QSettings::SettingsMap DecodeSettingsFile(const QByteArray& bytes) {
    QSettings::SettingsMap map;
    QString section;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.lastIndexOf(']');
            const QByteArray name = line.mid(1, (end < 0 ? line.size() : end) - 1).trimmed();
            // "[General]" holds the keys without a group; a group named General is "[%General]".
            if (name.compare("General", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%General", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1));
            else
                section = UnescapedKey(name);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) continue;
        const QString name = UnescapedKey(line.left(equals).trimmed());
        QVariant value;
        if (!ReadValue(line.mid(equals + 1).trimmed(), value)) continue;
        map.insert(section.isEmpty() ? name : section + u'/' + name, value);
    }
    return map;
}

QSettings::Format SettingsFileFormat() {
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), ReadSettings, WriteSettings);
    return format;
}

} // namespace voradi
