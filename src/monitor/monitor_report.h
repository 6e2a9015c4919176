// The "Monitor Readout Report": the texts of its blocks, without printing.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace voradi {

// What the panel shows in windows 1..3.
struct MonitorReportBlocks {
    std::array<QString, 3> signal; // selected signal names
    std::array<QString, 3> node;   // selected node texts
    std::array<QString, 3> value;  // the analog displays' texts (at most 10 characters)
    std::array<QString, 3> unit;   // the units shown on the angular gauges
};

struct MonitorReportContent {
    QString title;                    // "Monitor Readout Report"
    std::array<QString, 4> blockTitles;
    std::array<QStringList, 4> blockLines;
    QString network = QStringLiteral("-");
    QStringList information; // the Report Information lines (empty when not asked for)
    QString date;            // mm/dd/yyyy
    QString time;
};

// The report's blocks: "MONITOR SIGNAL n" with "SIGNAL: ", in network mode "NETWORK NODE: ", and
// "CURRENT VALUE: " + value + " " + unit; the fourth block stays empty.
MonitorReportContent BuildMonitorReport(const MonitorReportBlocks& blocks, bool network);

// Asks "Would you like to add additional information to the report?"; Yes shows the Report
// Information dialog. The report carries its lines only when the user accepted that dialog.
MonitorReportContent AskAndBuildMonitorReport(const MonitorReportBlocks& blocks, bool network);

} // namespace voradi
