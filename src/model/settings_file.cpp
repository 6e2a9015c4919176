/*
 * Turns a QVariantMap into INI-style text and back. Encoding groups the keys by their first "/"
 * segment into sections, with ungrouped keys under "[General]". Each key is escaped by
 * AppendEscapedKey. Each value becomes text through ValueText, with "@" type markers, and then
 * escaped by AppendEscapedText. Decoding splits the bytes into logical lines with NextLine. A
 * section header sets the key prefix, UnescapeValue undoes the escapes and splits lists, and
 * TextValue or ListValue turn the text back into values.
 */
#include "model/settings_file.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <map>

namespace voradi {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Gives -1 for a non-hex character, which callers use to end or reject an escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// --- keys ---------------------------------------------------------------------------------------

void AppendEscapedKey(const QString& key, QByteArray& out) {
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        // A "/" left in a key after the section split is written as a backslash. Example: key
        // "x/y/z" goes to section x as "y\z", and reads back as "x/" + "y/z".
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
            // Wider characters become "%U" and four hex digits.
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(ch >> shift) & 0xF];
        }
    }
}

QString UnescapedKey(QByteArrayView key) {
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '\\') {
            out += u'/';
            continue;
        }
        // An escape is decoded only when all its digits are present and hex. Otherwise the "%"
        // falls through and is kept as a literal character.
        if (c == '%' && i + 1 < key.size()) {
            const bool wide = key[i + 1] == 'U';
            const qsizetype from = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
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
        out += QChar::fromLatin1(c); // key bytes outside the escapes are Latin-1
    }
    return out;
}

// --- a value as text, and back ------------------------------------------------------------------

QByteArray StreamedValue(const QVariant& value, QDataStream::Version version) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << value;
    return bytes;
}

QString ValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        // Each byte becomes one Latin-1 character, which AppendEscapedText then escapes from 0x7F
        // up.
        return QLatin1String("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::QKeySequence:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = value.toString();
        // Text holding a NUL is wrapped in "@String(...)", and TextValue unwraps it. Text starting
        // with "@" gets a second "@", which the reader strips again.
        if (text.contains(QChar::Null)) return QLatin1String("@String(") + text + u')';
        return text.startsWith(u'@') ? u'@' + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    case QMetaType::QDateTime:
        // Date-times are streamed with the Qt_5_6 format, and TextValue reads them with the same
        // version.
        return QLatin1String("@DateTime(") + QString::fromLatin1(StreamedValue(value, QDataStream::Qt_5_6)) + u')';
    default:
        // Every other type is streamed as a QVariant with the Qt_4_0 format.
        return QLatin1String("@Variant(") + QString::fromLatin1(StreamedValue(value, QDataStream::Qt_4_0)) + u')';
    }
}

// The numbers of "@Rect(1 2 3 4)" and the like (count of them, or empty).
QList<int> Numbers(QStringView text, qsizetype open, qsizetype count) {
    // The slice runs from after the "(" to before the final ")". Example: "@Size(3 4)" with open 5
    // yields "3 4", split into two numbers.
    const QStringList parts = text.sliced(open + 1, text.size() - open - 2).toString().split(u' ');
    QList<int> numbers;
    if (parts.size() != count) return numbers;
    for (const QString& part : parts)
        numbers << part.toInt();
    return numbers;
}

QVariant TextValue(const QString& text) {
    if (!text.startsWith(u'@')) return text;
    if (text.endsWith(u')')) {
        // The prefix lengths 11, 8, 10 and 9 are the lengths of "@ByteArray(", "@String(",
        // "@DateTime(" and "@Variant(".
        if (text.startsWith(QLatin1String("@ByteArray("))) return QStringView(text).sliced(11).chopped(1).toLatin1();
        if (text.startsWith(QLatin1String("@String("))) return QStringView(text).sliced(8).chopped(1).toString();
        const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
        if (dateTime || text.startsWith(QLatin1String("@Variant("))) {
            QByteArray bytes = QStringView(text).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value;
        }
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QList<int> n = Numbers(text, 5, 4);
            // A marker with the wrong count of numbers falls through and is returned as the plain
            // text.
            if (n.size() == 4) return QRect(n[0], n[1], n[2], n[3]);
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QList<int> n = Numbers(text, 5, 2);
            if (n.size() == 2) return QSize(n[0], n[1]);
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QList<int> n = Numbers(text, 6, 2);
            if (n.size() == 2) return QPoint(n[0], n[1]);
        } else if (text == QLatin1String("@Invalid()")) {
            return {};
        }
    }
    // "@@x" reads back as "@x". Any other unrecognised "@" text is kept unchanged.
    if (text.startsWith(QLatin1String("@@"))) return text.sliced(1);
    return text;
}

// A list's items are texts unless one of them is typed ("@..." but not "@@..."): then every item
// is read as a value.
QVariant ListValue(const QStringList& items) {
    QStringList texts = items;
    for (QString& item : texts) {
        // Items starting with "@@" lose one "@" as long as no typed item turns up.
        if (!item.startsWith(u'@')) continue;
        if (item.startsWith(QLatin1String("@@"))) {
            item.remove(0, 1);
            continue;
        }
        QVariantList values;
        // The items are read from the untouched originals, so the "@" already removed from earlier
        // items does not matter.
        for (const QString& each : items)
            values << TextValue(each);
        return values;
    }
    return texts;
}

// --- escaping -----------------------------------------------------------------------------------

// text with the escapes the reader undoes, quoted when it holds a separator or starts or ends with
// a blank. Characters from 0x7f up are UTF-8, except in a byte array or a streamed value, where
// each character stands for one byte and is escaped.
void AppendEscapedText(const QString& text, QByteArray& out) {
    // These three markers hold one byte per character, so characters from 0x7F up are hex-escaped
    // rather than encoded as UTF-8.
    const bool bytes = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant(")) ||
                       text.startsWith(QLatin1String("@DateTime("));
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeNextHexDigit = false; // "\x1" followed by "a" would read as "\x1a"
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // A separator anywhere in the text makes the whole text quoted.
        if (ch == u';' || ch == u',' || ch == u'=') quote = true;
        // Example: NUL followed by "a" is written "\0\x61", because "\0a" would not read back as
        // NUL and "a". The flag stays set after this, since a further digit would extend "\x61" as
        // well.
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
            // Control characters become hex escapes. Example: 0x01 becomes "\x1".
            if (ch <= 0x1F || (bytes && ch >= 0x7F)) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextHexDigit = true;
            } else if (ch < 0x80) {
                out += static_cast<char>(ch);
            } else {
                // A character outside the basic range is a surrogate pair: both halves make one
                // UTF-8 sequence.
                const bool pair = QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
                out += QStringView(text).sliced(i, pair ? 2 : 1).toUtf8();
                if (pair) ++i;
            }
        }
    }
    // The leading and trailing blank test looks at the escaped bytes from this text's start. A
    // quote is inserted there, so earlier parts of out are untouched.
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void AppendValue(const QVariant& value, QByteArray& out) {
    const int type = value.typeId();
    // A QVariantList of exactly one item is not written as a list. ValueText streams it as a
    // "@Variant(...)", because a single plain item would read back as a plain value.
    const bool list = type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1);
    if (!list) {
        AppendEscapedText(ValueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    // The empty list is written as "@Invalid()", which reads back as an invalid QVariant, not as a
    // list.
    if (items.isEmpty()) out += "@Invalid()"; // an empty list: it reads back as no value
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The reader skips the blank after each comma.
        if (i > 0) out += ", ";
        AppendEscapedText(ValueText(items[i]), out);
    }
}

// Undoes the escapes of a value (the bytes after "="). Outside quotes, blanks before an item are
// skipped, blanks after it dropped, and a comma separates list items. True, with the items in
// list, when the value is a list; else the text is in text.
bool UnescapeValue(QByteArrayView raw, QString& text, QStringList& list) {
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;   // the current item had quotes: its blanks stay
    bool keepEnd = false;  // the value ended inside an escape: nothing is dropped
    qsizetype keep = 0;    // characters up to here are never dropped as trailing blanks
    qsizetype i = 0;
    const qsizetype n = raw.size();
    const auto skipBlanks = [&] {
        while (i < n && IsBlank(raw[i]))
            ++i;
        // Everything before the skipped blanks is protected from trailing-blank dropping.
        keep = text.size();
    };
    const auto dropTrailingBlanks = [&] {
        qsizetype end = text.size();
        while (end > keep && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
            --end;
        text.truncate(end);
    };
    skipBlanks();
    while (i < n && !keepEnd) {
        const char c = raw[i];
        if (c == '\\') {
            // A backslash as the value's last byte ends the value, and nothing is dropped
            // afterwards.
            if (++i >= n) {
                keepEnd = true;
                break;
            }
            const char e = raw[i++];
            switch (e) {
            case 'a': text += u'\a'; break;
            case 'b': text += u'\b'; break;
            case 'f': text += u'\f'; break;
            case 'n': text += u'\n'; break;
            case 'r': text += u'\r'; break;
            case 't': text += u'\t'; break;
            case 'v': text += u'\v'; break;
            case '"': case '?': case '\'': case '\\': text += QLatin1Char(e); break;
            case 'x':
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
                const bool hex = e == 'x';
                // "\x" without hex digits adds nothing.
                if (hex && (i >= n || HexValue(raw[i]) < 0)) { // "\x" without digits: nothing
                    keepEnd = i >= n;
                    break;
                }
                // Octal digits accumulate in base 8. Example: "\101" gives 1*64 + 0*8 + 1 = 65,
                // which is "A".
                uint value = hex ? 0 : uint(e - '0');
                while (i < n && (hex ? HexValue(raw[i]) >= 0 : (raw[i] >= '0' && raw[i] <= '7')))
                    value = hex ? value * 16 + uint(HexValue(raw[i++])) : value * 8 + uint(raw[i++] - '0');
                // The value is cut to 16 bits, so longer hex runs wrap.
                text += QChar(static_cast<char16_t>(value));
                keepEnd = i >= n;
                break;
            }
            case '\n':
            case '\r': // an escaped line end continues the value on the next line
                // A CR LF or LF CR pair after the backslash counts as one line end.
                if (i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) ++i;
                break;
            default: // an unknown escape stands for nothing
                break;
            }
            // Escaped characters are never dropped as trailing blanks, so a final "\t" survives.
            keep = text.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // Blanks after a closing quote are skipped, and the quoted content is protected by
            // keep.
            if (!inQuotes) skipBlanks();
            continue;
        }
        if (c == ',' && !inQuotes) {
            // A quoted item keeps its blanks, and an unquoted one loses trailing blanks before the
            // comma.
            if (!quoted) dropTrailingBlanks();
            isList = true;
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            continue;
        }
        // The run includes blanks, which are trimmed later if they end the item. Stopping only at
        // "\", quote and comma leaves multi-byte UTF-8 sequences whole.
        qsizetype j = i + 1; // a run of plain bytes: whole UTF-8 sequences (they hold no ASCII)
        while (j < n && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
            ++j;
        text += QString::fromUtf8(raw.sliced(i, j - i));
        i = j;
    }
    // The value's last item is trimmed the same way as the items before commas.
    if (!keepEnd && !quoted) dropTrailingBlanks();
    // The final item is appended only for lists, so "a," yields the items "a" and "".
    if (isList) list.append(text);
    return isList;
}

// --- lines --------------------------------------------------------------------------------------

// The next line of data from pos: leading blanks and empty lines skipped, ";" comments dropped (a
// ";" outside quotes ends the line's content), a line end inside quotes or after "\" continues it.
// equals: the position of the first "=" outside quotes in line, or -1.
bool NextLine(QByteArrayView data, qsizetype& pos, QByteArrayView& line, qsizetype& equals) {
    const qsizetype n = data.size();
    qsizetype start = pos;
    while (start < n && IsLineSpace(data[start]))
        ++start;
    bool inQuotes = false;
    equals = -1;
    qsizetype i = start;
    while (i < n) {
        const char c = data[i++];
        if (c == '=') {
            // The "=" position is relative to the line's start, as a line slice index.
            if (!inQuotes && equals < 0) equals = i - 1 - start;
        } else if (c == '\n' || c == '\r') {
            // A line end as the first character only moves start forward, which can happen after a
            // comment line.
            if (i == start + 1)
                ++start;
            else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // The escaped byte is skipped, so an escaped quote, ";" or "=" has no effect. A
            // backslash before CR LF continues the line.
            if (i < n) {
                const char escaped = data[i++];
                if (i < n && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n'))) ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            // A line starting with ";" is skipped along with the line-space after it, and scanning
            // restarts on the next line.
            if (i == start + 1) { // a comment line
                while (i < n && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < n && IsLineSpace(data[i]))
                    ++i;
                start = i;
                equals = -1;
            } else if (!inQuotes) {
                // A ";" mid-line ends the content with pos left on it. The next call then sees it
                // at the line's start and skips the rest as a comment.
                --i;
                break;
            }
        }
    }
    pos = i;
    line = data.sliced(start, i - start);
    // An empty result means the data is exhausted, which ends the decoding loop.
    return !line.isEmpty();
}

} // namespace

QByteArray EncodeSettingsFile(const QVariantMap& map) {
    // Keys without a group go to "[General]"; the rest by their first group.
    std::map<QString, QVariantMap> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    for (const auto& [section, entries] : sections) {
        QByteArray name;
        AppendEscapedKey(section, name);
        // An empty group is written "General". A real group whose escaped name is "general" in any
        // case gets a "%" so that it is not taken for the ungrouped section.
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General"; // a group named General
        if (!out.isEmpty()) out += '\n';
        out += '[' + name + "]\n";
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            AppendEscapedKey(it.key(), out);
            out += '=';
            AppendValue(it.value(), out);
            out += '\n';
        }
    }
    return out;
}

QVariantMap DecodeSettingsFile(const QByteArray& bytes) {
    QByteArrayView data(bytes);
    // Bytes after the mark are read as UTF-8.
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3); // a UTF-8 byte order mark
    QVariantMap map;
    QString section; // "" or "group/"
    qsizetype pos = 0;
    QByteArrayView line;
    qsizetype equals = -1;
    while (NextLine(data, pos, line, equals)) {
        if (line.startsWith('[')) {
            // A header without "]" takes the rest of the line as its name.
            const qsizetype end = line.indexOf(']');
            const QByteArray name = (end < 0 ? line.sliced(1) : line.sliced(1, end - 1)).toByteArray().trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1)) + u'/';
            else
                section = UnescapedKey(name) + u'/';
            continue;
        }
        // Lines without "=" outside quotes are ignored.
        if (equals < 0) continue;
        qsizetype keyEnd = equals;
        // Blanks before "=" are trimmed from the key. Leading blanks were already skipped by
        // NextLine.
        while (keyEnd > 0 && IsBlank(line[keyEnd - 1]))
            --keyEnd;
        // A line with an empty key, such as "=x", is skipped.
        if (keyEnd == 0) continue;
        QString text;
        QStringList list;
        const bool isList = UnescapeValue(line.sliced(equals + 1), text, list);
        // A duplicate key replaces the earlier value, because QVariantMap::insert overwrites.
        map.insert(section + UnescapedKey(line.first(keyEnd)), isList ? ListValue(list) : TextValue(text));
    }
    return map;
}

} // namespace voradi
