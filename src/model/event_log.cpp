/*
 * Keeps the run's log lines in one function-local EventLog and emits a signal for each change.
 * LogEvent stamps each line with the current time, using separators read from the system locale
 * once and cached for the rest of the run. ClearEventLog empties the log and then appends the
 * welcome line, so observers see Cleared followed by LineAdded.
 */
#include "model/event_log.h"

#include <QLocale>

namespace voradi {
namespace {

// The first character of a date or time format that is neither a field letter nor a quote.
QString SeparatorOf(const QString& format, const QString& fallback) {
    // A single quote toggles literal text in a Qt format. Characters inside quotes are skipped: in
    // "M/d/yy" the result is "/".
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        // Spaces are skipped too, so a format such as "d MMM yyyy" finds no separator and returns
        // the fallback.
        if (quoted || c.isLetter() || c.isSpace()) continue;
        return QString(c);
    }
    return fallback;
}

} // namespace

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

void EventLog::Replace(const QStringList& lines) {
    lines_ = lines;
    emit Replaced();
}

QString FormatLogLine(const QDateTime& time, const QString& text, const QString& dateSeparator,
                      const QString& timeSeparator) {
    const QDate d = time.date();
    const QTime t = time.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Month, day, hour, minute and second are padded to two digits and the year to four, so every
    // line prefix has the same width.
    return two(d.month()) + dateSeparator + two(d.day()) + dateSeparator +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + QLatin1Char(' ') + two(t.hour()) +
           timeSeparator + two(t.minute()) + timeSeparator + two(t.second()) + QStringLiteral(" > ") + text;
}

QString UserDateSeparator() {
    return SeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString UserTimeSeparator() {
    return SeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}

void LogEvent(const QString& text) {
    // These statics are initialised on the first call. A locale change later in the run does not
    // affect them.
    static const QString dateSeparator = UserDateSeparator();
    static const QString timeSeparator = UserTimeSeparator();
    EventLog::Instance().Append(
        FormatLogLine(QDateTime::currentDateTime(), text, dateSeparator, timeSeparator));
}

void ClearEventLog() {
    EventLog::Instance().Clear();
    // The welcome line is logged after the clear, so a cleared log always holds exactly that one
    // line.
    LogEvent(QLatin1String(kWelcomeLine));
}

} // namespace voradi
