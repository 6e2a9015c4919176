/*
 * Maps listing kinds to their report texts and fills the date, time and footer of a
 * ReportDocument. TextsForKind is the single table of kind texts: ApplyKindTexts reads its title
 * and headings, and the print and export code reads its log lines. An unknown kind yields nothing
 * there, so the document keeps its defaults. StampReport is meant to run last, once the rows and
 * kind texts are in place, so the stamp records the moment of output.
 */
#include "overview/report_document.h"

#include "model/event_log.h"
#include "model/helpers.h"

#include <QLocale>

namespace voradi {

std::optional<ReportKindTexts> TextsForKind(int kind) {
    switch (kind) {
    case 0:
    case 4:
        // Kinds 0 and 4 share these texts; the empty third heading leaves that column's heading
        // blank.
        return ReportKindTexts{msg::kTitleParameterSettings, msg::kParameterSetting, "",
                               msg::kLogPrintParameters, msg::kLogExportParameters};
    case 1:
        return ReportKindTexts{msg::kTitleDriveSettings, msg::kParameterSetting, "", msg::kLogPrintDrive,
                               msg::kLogExportDrive};
    case 2:
        return ReportKindTexts{msg::kTitleComparison, msg::kProgramSetting, msg::kDriveSetting,
                               msg::kLogPrintComparison, msg::kLogExportComparison};
    case 5:
        return ReportKindTexts{msg::kTitleModified, msg::kProgramSetting, "", msg::kLogPrintModified,
                               msg::kLogExportModified};
    case 9:
        return ReportKindTexts{msg::kTitleSearch, msg::kParameterSetting, "", msg::kLogPrintSearch,
                               msg::kLogExportSearch};
    default:
        return std::nullopt;
    }
}

void ApplyKindTexts(ReportDocument& doc, int kind) {
    const auto texts = TextsForKind(kind);
    if (!texts) return;
    doc.title = QLatin1String(texts->title);
    // headings[0] is never set here, so the description column keeps its default heading for every
    // kind.
    doc.headings[1] = QLatin1String(texts->valueHeading);
    doc.headings[2] = QLatin1String(texts->valueHeading2);
}

QString ReportProjectLine(const QString& projectName) {
    if (projectName.isEmpty()) return QLatin1String(msg::kProjectLabel);
    // The prefix is part of the string handed to StoreCut, so it counts toward the 69 characters.
    return StoreCut(QLatin1String(msg::kProjectPrefix) + projectName, 69);
}

QString ReportDate(const QDate& date) {
    const QString sep = UserDateSeparator();
    // The month always comes first whatever the locale; only the separator follows the user's
    // setting. For example, month 3 and day 7 with "-" give "03-07-" followed by the four-digit,
    // zero-padded year.
    return QStringLiteral("%1%2%3%2%4")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString ReportTime(const QTime& time) {
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

void StampReport(ReportDocument& doc, const QDateTime& now) {
    doc.date = ReportDate(now.date());
    doc.time = ReportTime(now.time());
    doc.footer = QLatin1String(msg::kFooterLine);
}

} // namespace voradi
