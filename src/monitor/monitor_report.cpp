/*
 * Builds the monitor readout report's texts from what windows 1..3 show, adding a node line only
 * in network mode and stamping it with the current date and time. AskAndBuildMonitorReport asks
 * first and attaches the Report Information lines only when the user accepted that dialog.
 */
#include "monitor/monitor_report.h"

#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/monitor_messages.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace voradi {

MonitorReportContent BuildMonitorReport(const MonitorReportBlocks& b, bool network) {
    MonitorReportContent r;
    r.title = QLatin1String(msg::MonReportTitle);
    // Only the first three of the four blocks are filled.
    for (int n = 0; n < 3; ++n) {
        r.blockTitles[n] = QLatin1String(msg::MonReportBlockTitle) + QString::number(n + 1);
        QStringList& lines = r.blockLines[n];
        lines << QLatin1String(msg::MonReportSignal) + b.signal[n];
        if (network) lines << QString() << QLatin1String(msg::MonReportNode) + b.node[n];
        // The value is cut to 10 characters before the unit is appended.
        lines << QString() << QLatin1String(msg::MonReportValue) + b.value[n].left(10) + QStringLiteral(" ") + b.unit[n];
    }
    const QDate today = QDate::currentDate();
    // Month and day are padded to two digits and the year to four, joined by slashes.
    r.date = QStringLiteral("%1/%2/%3")
                 .arg(today.month(), 2, 10, QLatin1Char('0'))
                 .arg(today.day(), 2, 10, QLatin1Char('0'))
                 .arg(today.year(), 4, 10, QLatin1Char('0'));
    r.time = QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
    return r;
}

MonitorReportContent AskAndBuildMonitorReport(const MonitorReportBlocks& blocks, bool network) {
    bool withInformation = false;
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::MonReportAddInfo), Buttons::YesNo) == Answer::Yes) {
        Info.ReportInfoViewOnly = 0;
        // Only a true return from the dialog attaches the information lines.
        withInformation = Ui().EditReportInformation(false);
    }
    MonitorReportContent content = BuildMonitorReport(blocks, network);
    if (withInformation) content.information = Info.ReportInfoText.split(QLatin1Char('\n'));
    return content;
}

} // namespace voradi
