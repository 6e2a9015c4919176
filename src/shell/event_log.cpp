/*
 * Keeps the program's one event log as a list of lines in a function-local static, signalling each
 * added line and each clearing so that windows can follow it.
 */
#include "shell/event_log.h"

#include <QDateTime>

namespace voradi {

EventLog& EventLog::Instance() {
    static EventLog log;
    return log;
}

void EventLog::Clear() {
    lines_.clear();
    emit Cleared();
}

void EventLog::Append(const QString& line) {
    lines_.append(line);
    emit LineAdded(line);
}

void LogEvent(const QString& text) {
    const QDateTime now = QDateTime::currentDateTime();
    EventLog::Instance().Append(now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + QStringLiteral(" > ") +
                                text);
}

} // namespace voradi
