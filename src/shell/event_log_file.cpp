#include "shell/event_log_file.h"

#include "model/state.h"
#include "model/user_interface.h"
#include "shell/event_log.h"
#include "shell/shell_messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace voradi {
namespace {

// Windows-1252 0x80..0x9F; 0 = unassigned.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QByteArray ToCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (size_t i = 0; i < kCp1252High.size(); ++i)
            if (kCp1252High[i] == u && u != 0) mapped = static_cast<char>(0x80 + i);
        out.append(mapped);
    }
    return out;
}

QString FromCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
            out.append(QChar(kCp1252High[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

int ExtensionDot(const QString& path) {
    const int nameStart = static_cast<int>(path.lastIndexOf(QLatin1Char('/'))) + 1;
    const int dot = static_cast<int>(path.lastIndexOf(QLatin1Char('.')));
    return dot >= nameStart ? dot : -1;
}

} // namespace

QString ProposedEventLogName() {
    if (!Info.CurrentFileName.isEmpty()) return Info.CurrentFileName;
    if (!Info.ProjectName.isEmpty()) return Info.ProjectName;
    return QStringLiteral("NVPROJECT.INF");
}

QString RemoveExtension(const QString& path) {
    const int dot = ExtensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString FileExtension(const QString& path) {
    const int dot = ExtensionDot(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString EventLogFileName(const QString& chosen, bool* mismatch) {
    const QString ext = FileExtension(chosen);
    if (mismatch) *mismatch = !ext.isEmpty() && ext != QLatin1String(kEventLogExtension);
    return RemoveExtension(chosen) + QLatin1String(kEventLogExtension);
}

bool WriteEventLogLines(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : lines) {
        if (file.write(ToCp1252(line) + "\r\n") < 0) return false;
    }
    return file.commit();
}

bool ReadEventLogLines(const QString& path, QStringList* lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QStringList out;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.isEmpty() && file.error() != QFile::NoError) return false;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        out << FromCp1252(line);
    }
    if (file.error() != QFile::NoError) return false;
    *lines = out;
    return true;
}

bool SaveEventLogAs(QString& chosen) {
    bool mismatch = false;
    const QString name = EventLogFileName(chosen, &mismatch);
    if (mismatch) ShowMessage(BoxKind::Warning, QLatin1String(msg::kExtensionMismatch));
    chosen = name;
    if (QFileInfo::exists(name)) {
        const QString q =
            name + QLatin1String(msg::kAlreadyExists) + QLatin1Char('\r') + QLatin1String(msg::kReplaceIt);
        if (ShowMessage(BoxKind::Warning, q, Buttons::YesNo) != Answer::Yes) return false;
    }
    if (!WriteEventLogLines(name, EventLog::Instance().Lines())) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::kSaveLogError));
        return false;
    }
    return true;
}

bool OpenEventLogFile(const QString& path) {
    QStringList lines;
    if (!ReadEventLogLines(path, &lines)) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::kOpenLogError));
        return false;
    }
    EventLog::Instance().Replace(lines);
    return true;
}

} // namespace voradi
