// The overview report as data: title, user information, project line, column headings, rows of
// three cells and the footer texts. One document feeds the preview, the printer and every export
// format, so they all show the same rows.
#pragma once

#include "overview/report_messages.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace voradi {

// What a row is; the renderer and the writers style each kind on its own.
enum class ReportRowKind {
    Header,    // drive type and firmware lines above the listing
    Group,     // "[GROUP: ...]" before the first row of a group
    Parameter, // one listed parameter
};

struct ReportRow {
    ReportRowKind kind = ReportRowKind::Parameter;
    std::array<QString, 3> cells; // first, second and third column
};

struct ReportDocument {
    QString title = QLatin1String(msg::kReportDefaultTitle);
    QStringList userInfo; // the lines under "User Information", in order
    QString projectLine = QLatin1String(msg::kProjectLabel);
    std::array<QString, 3> headings = {QLatin1String(msg::kParameterDescription),
                                       QLatin1String(msg::kParameterSetting),
                                       QLatin1String(msg::kParameterSetting)};
    std::vector<ReportRow> rows;
    QString date; // "mm/dd/yyyy" with the user's date separator
    QString time; // the user's time format
    QString footer = QLatin1String(msg::kFooterLine);
};

// Title, headings and log lines of one listing kind.
struct ReportKindTexts {
    const char* title;
    const char* valueHeading;  // second column
    const char* valueHeading2; // third column ("" = empty)
    const char* printLog;      // event-log line of a preview, print or printer setup
    const char* exportLog;     // event-log text before the exported file's name
};

// The texts of OverviewKind kind (0, 1, 2, 4, 5, 9); nothing for any other kind, which keeps the
// designed title and headings and writes no log line.
std::optional<ReportKindTexts> TextsForKind(int kind);

// Sets title and column headings of doc for kind (no change for an unknown kind).
void ApplyKindTexts(ReportDocument& doc, int kind);

// "Project: " + name cut to 69 characters in all; "Project:" for an empty name.
QString ReportProjectLine(const QString& projectName);

// Date and time of the footer: month/day/four-digit year with the user's date separator, and the
// time in the user's short time format.
QString ReportDate(const QDate& date);
QString ReportTime(const QTime& time);
void StampReport(ReportDocument& doc, const QDateTime& now = QDateTime::currentDateTime());

} // namespace voradi
