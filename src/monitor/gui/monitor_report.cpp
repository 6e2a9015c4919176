/*
 * Builds the single-page Monitor Readout Report as a PagedDocument and runs the panel's print
 * command around it. MonitorReportDocument copies the content into a shared pointer held by the
 * paint callback, so the document stays drawable after the caller's content is gone.
 * PrintMonitorReport checks the printer and the Mon.MonitorPreviewOpen flag, stops polling, asks
 * for the report content, and shows the document in a modal ReportPreview, with the flag set while
 * that preview runs.
 */
#include "monitor/gui/monitor_report.h"

#include "model/gui/printers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_values.h"
#include "overview/gui/report_preview.h"
#include "overview/report_messages.h"
#include "overview/report_renderer.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

namespace voradi {

PagedDocument MonitorReportDocument(const MonitorReportContent& content) {
    // paintPage captures this shared copy; capturing the reference parameter would leave the
    // callback pointing at the caller's object after this function returns.
    auto c = std::make_shared<MonitorReportContent>(content);
    PagedDocument doc;
    doc.pageSize = QSizeF(ReportRenderer::kPageWidth, ReportRenderer::kPageHeight);
    doc.pageCount = [] { return 1; };
    doc.paintPage = [c](QPainter& p, int) {
        const double m = ReportRenderer::kMargin;
        const double w = ReportRenderer::kContentWidth;
        p.setPen(Qt::black);
        p.setFont(ReportRenderer::TitleFont());
        p.drawText(QRectF(m, m, w, 50), Qt::AlignHCenter | Qt::AlignVCenter, c->title);
        // Two columns with a 16-unit gap share the content width.
        const double blockW = (w - 16) / 2;
        const double blockH = 220;
        for (int b = 0; b < 4; ++b) {
            // b % 2 picks the column and b / 2 the row, so blocks 0 and 1 form the top row and 2
            // and 3 the second; e.g. b = 3 gives x = m + blockW + 16 and y = m + 70 + 236.
            const QRectF box(m + (b % 2) * (blockW + 16), m + 70 + (b / 2) * (blockH + 16), blockW, blockH);
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(box);
            p.setFont(ReportRenderer::HeadingFont());
            p.drawText(box.adjusted(8, 6, -8, 0), Qt::AlignTop | Qt::AlignLeft, c->blockTitles[b]);
            p.setFont(ReportRenderer::InfoFont());
            p.drawText(box.adjusted(8, 36, -8, -6), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                       c->blockLines[b].join(QLatin1Char('\n')));
        }
        // Starts directly under the second block row, using the same row step as the block
        // placement.
        const double infoTop = m + 70 + 2 * (blockH + 16);
        p.setFont(ReportRenderer::InfoFont());
        p.drawText(QRectF(m, infoTop, w, 20), Qt::AlignLeft, QStringLiteral("Network: ") + c->network);
        p.drawText(QRectF(m, infoTop + 28, w, 300), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                   c->information.join(QLatin1Char('\n')));
        // The footer band is measured up from the bottom margin, so it stays in place whatever the
        // blocks hold.
        const double footTop = ReportRenderer::kPageHeight - m - ReportRenderer::kFooterBand;
        p.drawLine(QPointF(m, footTop), QPointF(m + w, footTop));
        p.setFont(ReportRenderer::FooterFont(true));
        p.drawText(QRectF(m, footTop + 8, w, 20), Qt::AlignLeft, QLatin1String(msg::kFooterLine));
        p.setFont(ReportRenderer::FooterFont(false));
        p.drawText(QRectF(m, footTop + 32, w, 20), Qt::AlignLeft,
                   QLatin1String(msg::kFooterDate) + QStringLiteral(" ") + c->date + QStringLiteral("    ") +
                       QLatin1String(msg::kFooterTime) + QStringLiteral(" ") + c->time);
    };
    return doc;
}

void PrintMonitorReport(const MonitorReportBlocks& blocks, const std::function<void()>& stopPolling, QWidget* parent) {
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrinterNotAvailable));
        ExecPrintDialog(CurrentPrinter(), parent);
        return;
    }
    // Only one preview may be open; ExitButtonClick refuses to close the panel on the same flag.
    if (Mon.MonitorPreviewOpen) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::MonClosePreview));
        return;
    }
    if (stopPolling) stopPolling();
    const MonitorReportContent content = AskAndBuildMonitorReport(blocks, Comm.ConnectionType != 0);
    Mon.MonitorPreviewOpen = 1;
    {
        ReportPreview preview(MonitorReportDocument(content), content.title, parent);
        preview.exec();
    }
    Mon.MonitorPreviewOpen = 0;
}

} // namespace voradi
