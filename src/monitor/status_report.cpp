/*
 * Builds the one-page status and fault report and paints it. BuildStatusReport gathers the title,
 * the four blocks from the decoded drive status, the typed information lines, the network text and
 * the date and time. PaintStatusReport lays these out as a title band, a two-by-two grid of framed
 * blocks, the information memo, a network line and a footer. StatusReportDocument keeps its own
 * copy of the content, shared with the paint callback, so the document stays usable after the
 * caller's content is gone.
 */
#include "monitor/status_report.h"

#include "monitor/status_messages.h"
#include "overview/report_document.h"
#include "overview/report_messages.h"

#include <QFontMetricsF>
#include <QPainter>

#include <memory>

namespace voradi {

StatusReportContent BuildStatusReport(const DriveStatusView& view, bool networkMode, const QString& nodeText,
                                      const QStringList& info, const QDateTime& now) {
    StatusReportContent c;
    // In network mode the node text is both appended to the title and kept for the network line.
    c.title = networkMode ? QLatin1String(msg::StatusReportTitleNetwork) + nodeText
                          : QLatin1String(msg::StatusReportTitle);
    c.blocks = BuildStatusReportBlocks(view);
    c.info = info;
    c.network = nodeText;
    c.date = ReportDate(now.date());
    c.time = ReportTime(now.time());
    c.footer = QLatin1String(msg::kFooterLine);
    return c;
}

namespace {

// Short names for the page geometry that the whole layout below is computed from.
constexpr double kW = ReportRenderer::kPageWidth;
constexpr double kH = ReportRenderer::kPageHeight;
constexpr double kM = ReportRenderer::kMargin;

QFont MemoFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // A fixed-pitch font keeps the characters of the block lines in columns.
    f.setPixelSize(13);
    return f;
}

// A framed block: title over its lines. Returns the height used.
void PaintBlock(QPainter& p, const QRectF& box, const StatusReportBlock& block) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    QFont heading = ReportRenderer::HeadingFont();
    p.setFont(heading);
    const QFontMetricsF hm(heading);
    p.drawText(QRectF(box.left() + 8, box.top() + 6, box.width() - 16, hm.height()), Qt::AlignLeft,
               block.title);
    const QFont memo = MemoFont();
    p.setFont(memo);
    const QFontMetricsF mm(memo);
    // Lines start 12 below the box top plus one heading height, which leaves a gap under the
    // title.
    double y = box.top() + 12 + hm.height();
    for (const QString& line : block.lines) {
        // A line is drawn only if it ends at least 4 above the box bottom. Later lines are
        // dropped, never drawn over the frame.
        if (y + mm.height() > box.bottom() - 4) break;
        p.drawText(QRectF(box.left() + 12, y, box.width() - 24, mm.height()), Qt::AlignLeft, line);
        y += mm.height();
    }
}

void PaintStatusReport(QPainter& p, const StatusReportContent& c) {
    // save and restore keep the painter's state for the caller, since pens and fonts change
    // throughout.
    p.save();
    p.fillRect(QRectF(0, 0, kW, kH), Qt::white);
    p.setPen(Qt::black);
    const double width = kW - 2 * kM;

    // Title band.
    p.setFont(ReportRenderer::TitleFont());
    p.drawText(QRectF(kM, kM, width, 60), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, c.title);
    p.drawLine(QPointF(kM, kM + 66), QPointF(kM + width, kM + 66));

    // Detail band: the four blocks, two by two, then the information memo and the network.
    const double top = kM + 84;
    const double gap = 16;
    // Two boxes and one gap fill the usable width. Example: a width of 700 gives boxes 342 wide.
    const double boxW = (width - gap) / 2;
    const double boxH = 210;
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row: block 3 lands in column 1, row 1.
        const QRectF box(kM + (i % 2) * (boxW + gap), top + (i / 2) * (boxH + gap), boxW, boxH);
        // Expects at least four blocks in the content.
        PaintBlock(p, box, c.blocks[static_cast<std::size_t>(i)]);
    }
    // The memo starts 24 below the second row of boxes.
    double y = top + 2 * boxH + gap + 24;
    const QFont info = ReportRenderer::InfoFont();
    p.setFont(info);
    const QFontMetricsF im(info);
    for (const QString& line : c.info) {
        // The memo stops 40 above the footer band, 10 above where the network line is drawn, so
        // the two never overlap.
        if (y + im.height() > kH - kM - ReportRenderer::kFooterBand - 40) break;
        p.drawText(QRectF(kM, y, width, im.height()), Qt::AlignLeft, line);
        y += im.height();
    }
    const double networkY = kH - kM - ReportRenderer::kFooterBand - 30;
    QFont bold = info;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRectF(kM, networkY, 90, im.height()), Qt::AlignLeft, QLatin1String(msg::StatusReportNetwork));
    p.setFont(info);
    p.drawText(QRectF(kM + 90, networkY, width - 90, im.height()), Qt::AlignLeft, c.network);

    // Footer band.
    const double footerY = kH - kM - ReportRenderer::kFooterBand;
    p.drawLine(QPointF(kM, footerY), QPointF(kM + width, footerY));
    p.setFont(ReportRenderer::FooterFont(false));
    const double line = 20;
    p.drawText(QRectF(kM, footerY + 8, width, line), Qt::AlignLeft, c.footer);
    p.setFont(ReportRenderer::FooterFont(true));
    p.drawText(QRectF(kM, footerY + 8 + line, 50, line), Qt::AlignLeft, QLatin1String(msg::StatusReportDate));
    p.drawText(QRectF(kM + 200, footerY + 8 + line, 50, line), Qt::AlignLeft,
               QLatin1String(msg::StatusReportTime));
    p.setFont(ReportRenderer::FooterFont(false));
    p.drawText(QRectF(kM + 50, footerY + 8 + line, 140, line), Qt::AlignLeft, c.date);
    p.drawText(QRectF(kM + 250, footerY + 8 + line, 200, line), Qt::AlignLeft, c.time);
    p.restore();
}

} // namespace

PagedDocument StatusReportDocument(const StatusReportContent& content) {
    // The copy is shared with the paint callback, which can outlive the content passed in.
    auto shared = std::make_shared<StatusReportContent>(content);
    PagedDocument doc;
    doc.pageSize = QSizeF(kW, kH);
    doc.pageCount = [] { return 1; };
    // The page index is ignored, since the report always has one page.
    doc.paintPage = [shared](QPainter& painter, int) { PaintStatusReport(painter, *shared); };
    return doc;
}

} // namespace voradi
