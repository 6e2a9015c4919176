// The event log: the one list of dated lines that every part of the program writes through
// LogEvent. Windows show it by observing EventLog::Instance(). There is no size limit; the log
// lives for the run, until it is cleared or replaced by an opened file.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>

namespace voradi {

class EventLog : public QObject {
    Q_OBJECT
public:
    static EventLog& Instance();

    const QStringList& Lines() const { return lines_; }
    void Clear();
    void Append(const QString& line);       // a line as it stands
    void Replace(const QStringList& lines); // opening a saved log

signals:
    void LineAdded(const QString& line);
    void Cleared();
    void Replaced();

private:
    QStringList lines_;
};

inline constexpr char kWelcomeLine[] = "Welcome to the DO5146 Link Software";

// Appends "mm/dd/yyyy hh:mm:ss > " + text, with the user's date and time separators. Never fails
// visibly and does not show a hidden log panel.
void LogEvent(const QString& text);

// The log line for text at time: month/day/year with dateSeparator, 24-hour time with
// timeSeparator, " > ", text.
QString FormatLogLine(const QDateTime& time, const QString& text, const QString& dateSeparator,
                      const QString& timeSeparator);

// The user's separators, taken from the system locale's short date and time formats ("/" and
// ":" when a format has none).
QString UserDateSeparator();
QString UserTimeSeparator();

// Empties the log and starts it again with the welcome line.
void ClearEventLog();

} // namespace voradi
