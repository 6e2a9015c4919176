// The fault history: the running history that the status window keeps from one use of the
// program to the next (NVFLTHIS.TXT in the per-user data folder), the user's saved histories
// (".NFH" files), the history line of a new fault, and what the history memo shows.
//
// The memo shows the running history, or a saved history the user opened. Opening a saved
// history never replaces the running one: new faults and the save on closing always go to the
// running history. Failures to read or write the running history are logged; when it exists but
// cannot be read, it is not overwritten.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace voradi {

// The two header lines of a history started afresh: the heading and "File Date: " + date.
QStringList FaultHistoryHeader(const QDate& today);

// Date and time as the user's locale writes them (short date; time with seconds, no zone).
QString UserShortDate(const QDate& date);
QString UserTimeText(const QTime& time);

// One history line: date + " " + time + ": " + text (text = short text + ", " + long text).
QString FaultHistoryLine(const QDateTime& when, const QString& text);

// The running history file: DataFolder + "/NVFLTHIS.TXT".
QString FaultHistoryLogPath();

// Plain text files of lines (Windows-1252, CR LF written). false and error set on failure; the
// writer never touches the old file when it fails.
bool ReadHistoryFile(const QString& path, QStringList& lines, QString* error = nullptr);
bool WriteHistoryFile(const QString& path, const QStringList& lines, QString* error = nullptr);

// The extension rule of "Save": the file name's extension (from its last "." on) is removed and
// ".NFH" appended; mismatch is set when the name had an extension other than exactly ".NFH".
// Only the file name counts: a dot in a folder name is no extension.
struct HistoryTarget {
    QString path;
    bool mismatch = false;
};
HistoryTarget ForceHistoryExtension(const QString& chosen);

// The name the save dialog proposes: the project file in use, else the project name as a bare
// file name in folder (characters that cannot be part of a file name become "_"), else
// "NVPROJECT.NFH" in folder.
QString ProposedHistoryName(const QString& currentFileName, const QString& projectName,
                            const QString& folder);

class FaultHistory {
public:
    // The status window is shown: the running history is loaded from its file; when there is none,
    // it starts with the header lines and is written at once.
    void Load(const QDateTime& now = QDateTime::currentDateTime());
    // The status window closes: the running history is written to its file.
    void SaveOnClose();

    // What the memo shows.
    const QStringList& Lines() const { return showingSaved_ ? saved_ : running_; }
    // The user edited the memo by hand.
    void SetLines(const QStringList& lines);
    bool ShowingSavedFile() const { return showingSaved_; }
    const QStringList& RunningLines() const { return running_; }

    // A new fault: appended to the running history, which the memo shows again.
    void Add(const QString& text, const QDateTime& now = QDateTime::currentDateTime());
    // "Clear fault log": the running history starts afresh with the header lines and is shown.
    void Clear(const QDate& today = QDate::currentDate());
    // "Open": shows the lines of a saved history. false (memo unchanged) when it cannot be read.
    bool Open(const QString& path);
    // "Save": writes the memo's lines. false when that failed (the old file is untouched).
    bool Save(const QString& path) const;

private:
    QStringList running_;
    QStringList saved_;
    bool showingSaved_ = false;
    bool keepFile_ = false; // the file exists but could not be read: never overwrite it
};

} // namespace voradi
