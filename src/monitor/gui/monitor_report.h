// Printing the "Monitor Readout Report" of monitor windows 1 to 3 through the report preview.
#pragma once

#include "monitor/monitor_report.h"

#include <functional>

class QWidget;

namespace voradi {

struct PagedDocument;

// The report as one page: title, four framed blocks, the information lines, "Network:", and the
// footer with the maker line, date and time.
PagedDocument MonitorReportDocument(const MonitorReportContent& content);

// The panel's "Print report" command: no printer ready: the message and the printer dialog; a
// preview still open: the information box; otherwise polling is stopped (stopPolling), the
// Report Information is offered, and the report is shown in the preview (with its Print button).
void PrintMonitorReport(const MonitorReportBlocks& blocks, const std::function<void()>& stopPolling, QWidget* parent);

} // namespace voradi
