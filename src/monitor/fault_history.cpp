/*
 * Keeps the fault history in two string lists: running_, the session's log mirrored to a file in
 * the data folder, and saved_, a file opened only for viewing, with showingSaved_ choosing which
 * one SetLines acts on. Whole files are read and written line by line through TextFileReader and
 * TextFileWriter, and dates and times use the system locale. Load starts a session, Add and Clear
 * change the running log and drop any opened file, and SaveOnClose writes the running log back
 * unless Load found it unreadable.
 */
#include "monitor/fault_history.h"

#include "model/event_log.h"
#include "model/state.h"
#include "model/text_file.h"
#include "monitor/status_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace voradi {
namespace {

QString InFolder(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

// name without the characters that cannot be part of a file name.
QString BareFileName(const QString& name) {
    // Example: " a/b:c " becomes "a_b_c"; "." and ".." become empty so the caller falls back to
    // its default name.
    QString out = name.trimmed();
    for (QChar& c : out)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            c = QLatin1Char('_');
    if (out == QLatin1String(".") || out == QLatin1String("..")) out.clear();
    return out;
}

} // namespace

QString UserShortDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString UserTimeText(const QTime& time) {
    // Strips the zone specifier and the space it leaves, so "h:mm:ss AP t" becomes "h:mm:ss AP".
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t')); // no time zone
    return QLocale::system().toString(time, format.trimmed());
}

QStringList FaultHistoryHeader(const QDate& today) {
    return {QLatin1String(msg::FaultHistoryHeading),
            QLatin1String(msg::FaultHistoryFileDate) + UserShortDate(today)};
}

QString FaultHistoryLine(const QDateTime& when, const QString& text) {
    return UserShortDate(when.date()) + QLatin1Char(' ') + UserTimeText(when.time()) + QStringLiteral(": ") +
           text;
}

QString FaultHistoryLogPath() {
    return InFolder(Folders.DataFolder, QLatin1String(msg::FaultHistoryLogName));
}

// Reads into a local list, so lines is replaced only when the whole file was read; on any failure
// it keeps its old contents.
bool ReadHistoryFile(const QString& path, QStringList& lines, QString* error) {
    TextFileReader reader;
    QStringList read;
    if (reader.Open(path)) {
        while (!reader.AtEnd() && reader.IoResult() == 0)
            read << reader.ReadLine();
        reader.Close();
    }
    if (reader.IoResult() != 0) {
        if (error) *error = reader.ErrorString();
        return false;
    }
    lines = read;
    return true;
}

bool WriteHistoryFile(const QString& path, const QStringList& lines, QString* error) {
    TextFileWriter writer;
    if (writer.Open(path)) {
        for (const QString& line : lines)
            writer.WriteLine(line);
        writer.Close();
    }
    if (writer.IoResult() != 0) {
        if (error) *error = writer.ErrorString();
        return false;
    }
    return true;
}

HistoryTarget ForceHistoryExtension(const QString& chosen) {
    const QString extension = QLatin1Char('.') + QLatin1String(msg::FaultHistoryExtension);
    const qsizetype slash =
        std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    HistoryTarget target;
    // With no slash, slash is -1 and any dot past index 0 counts. "run.txt" gives "run" plus the
    // extension with mismatch set; ".cfg" keeps its dot and gets the extension appended. The
    // comparison is case-sensitive.
    if (dot > slash + 1) { // a dot inside the file name (a leading dot starts a hidden name)
        target.mismatch = chosen.mid(dot) != extension;
        target.path = chosen.left(dot) + extension;
    } else {
        target.path = chosen + extension;
    }
    return target;
}

QString ProposedHistoryName(const QString& currentFileName, const QString& projectName,
                            const QString& folder) {
    if (!currentFileName.isEmpty()) return currentFileName;
    const QString name = BareFileName(projectName);
    if (!name.isEmpty()) return InFolder(folder, name);
    return InFolder(folder, QLatin1String(msg::FaultHistoryDefaultName));
}

void FaultHistory::Load(const QDateTime& now) {
    running_.clear();
    saved_.clear();
    showingSaved_ = false;
    keepFile_ = false;
    const QString path = FaultHistoryLogPath();
    // A log that exists but cannot be read is never overwritten: keepFile_ makes SaveOnClose leave
    // it, and the session starts from a fresh header in memory.
    if (QFileInfo::exists(path)) {
        QString error;
        if (ReadHistoryFile(path, running_, &error)) return;
        LogEvent(QLatin1String(msg::FaultHistoryLogNotRead) + path + QStringLiteral(" (") + error +
                 QLatin1Char(')'));
        keepFile_ = true;
        running_ = FaultHistoryHeader(now.date());
        return;
    }
    // A missing log is created at once with just the header.
    running_ = FaultHistoryHeader(now.date());
    QString error;
    if (!WriteHistoryFile(path, running_, &error))
        LogEvent(QLatin1String(msg::FaultHistoryLogNotWritten) + path + QStringLiteral(" (") + error +
                 QLatin1Char(')'));
}

void FaultHistory::SaveOnClose() {
    const QString path = FaultHistoryLogPath();
    if (keepFile_) {
        LogEvent(QLatin1String(msg::FaultHistoryLogKept) + path);
        return;
    }
    QString error;
    // Writes running_ whatever is being shown, so an opened saved file never replaces the log.
    if (!WriteHistoryFile(path, running_, &error))
        LogEvent(QLatin1String(msg::FaultHistoryLogNotWritten) + path + QStringLiteral(" (") + error +
                 QLatin1Char(')'));
}

void FaultHistory::SetLines(const QStringList& lines) {
    (showingSaved_ ? saved_ : running_) = lines;
}

void FaultHistory::Add(const QString& text, const QDateTime& now) {
    running_ << FaultHistoryLine(now, text);
    // A new fault brings the view back to the running log.
    showingSaved_ = false;
    saved_.clear();
}

void FaultHistory::Clear(const QDate& today) {
    running_ = FaultHistoryHeader(today);
    showingSaved_ = false;
    saved_.clear();
}

bool FaultHistory::Open(const QString& path) {
    QStringList lines;
    // On failure saved_ and the view stay as they were.
    if (!ReadHistoryFile(path, lines)) return false;
    saved_ = lines;
    showingSaved_ = true;
    return true;
}

bool FaultHistory::Save(const QString& path) const {
    return WriteHistoryFile(path, Lines());
}

} // namespace voradi
