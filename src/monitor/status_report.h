// The printed status report ("Fault Status Diagnostics Report"): its content from the status
// window's display, and the one Letter page that shows it.
#pragma once

#include "monitor/status_values.h"
#include "overview/report_renderer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace voradi {

struct StatusReportContent {
    QString title;
    std::array<StatusReportBlock, 4> blocks;
    QStringList info;   // PAPERINFO: the report information lines, when the user gave them
    QString network;    // NETWN: the node list's text ("No Network" outside network mode)
    QString date, time; // Date2 "mm/dd/yyyy", Time2 in the user's time format
    QString footer;     // FootTitle
};

// title: "Status and Fault Diagnostics Report" (+ ", " + the node in network mode).
StatusReportContent BuildStatusReport(const DriveStatusView& view, bool networkMode, const QString& nodeText,
                                      const QStringList& info,
                                      const QDateTime& now = QDateTime::currentDateTime());

// The report as one Letter page (portrait) in design units of 1/96 inch. content is copied.
PagedDocument StatusReportDocument(const StatusReportContent& content);

} // namespace voradi
