// The event log: the one list of dated lines that every part of the program writes through
// LogEvent. Windows show it by observing EventLog::Instance().
#pragma once

#include <QObject>
#include <QStringList>

namespace voradi {

class EventLog : public QObject {
    Q_OBJECT
public:
    static EventLog& Instance();

    const QStringList& Lines() const { return lines_; }
    void Clear();
    void Append(const QString& line); // a line as it stands (opening a saved log)

signals:
    void LineAdded(const QString& line);
    void Cleared();

private:
    QStringList lines_;
};

// Appends "mm/dd/yyyy hh:mm:ss > " + text, with the user's date and time separators.
void LogEvent(const QString& text);

} // namespace voradi
