/*
 * Lays a ReportDocument out into pages once, at construction, then paints any page on demand.
 * Layout measures each row with the detail font and splits the rows into pages, the first of which
 * carries the title band. PaintPage draws from those stored heights and page ranges, so paging and
 * painting always agree on where rows fall. AsPaged and PaintPagedInto wrap the renderer for
 * preview and printing, scaling the design-unit page to fit a target.
 */
#include "overview/report_renderer.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace voradi {

namespace {

QFont ArialPoints(double points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // Points become pixels at 96 per inch, the design unit: 8 pt gives round(10.67) = 11 and 20 pt
    // gives round(26.67) = 27.
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

// The widths match kColumnX: 0 to 336, 336 to 496, and the rest of the 720-unit content width (816
// - 2·48), which is 224.
constexpr double kColumnWidth[3] = {336, 160, ReportRenderer::kContentWidth - 496};
constexpr int kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Trailing blanks pad the name for the text formats; on paper they would only force a wrap.
QString Visible(const QString& cell) {
    qsizetype end = cell.size();
    // Only spaces are trimmed, so "Name    " is drawn as "Name".
    while (end > 0 && cell.at(end - 1) == QLatin1Char(' '))
        --end;
    return cell.left(end);
}

} // namespace

QFont ReportRenderer::TitleFont() {
    return ArialPoints(20);
}
QFont ReportRenderer::HeadingFont() {
    return ArialPoints(12, true);
}
QFont ReportRenderer::InfoFont() {
    return ArialPoints(10);
}
QFont ReportRenderer::DetailFont() {
    return ArialPoints(8);
}
QFont ReportRenderer::FooterFont(bool bold) {
    return ArialPoints(8, bold);
}

ReportRenderer::ReportRenderer(ReportDocument doc) : doc_(std::move(doc)) {
    Layout();
}

double ReportRenderer::RowHeight(const ReportRow& row) const {
    const QFontMetricsF metrics(DetailFont());
    // A row is as tall as its tallest wrapped cell plus 4 and never less than the detail band.
    // Empty cells are skipped, so a blank spacer row is exactly 18.
    double height = kDetailBand;
    for (int c = 0; c < 3; ++c) {
        const QString text = Visible(row.cells[c]);
        if (text.isEmpty()) continue;
        // The near-unbounded height lets the wrapped text grow downward freely, so the box height
        // is the true wrapped height.
        const QRectF box = metrics.boundingRect(QRectF(0, 0, kColumnWidth[c], 1e6), kWrap, text);
        height = std::max(height, box.height() + 4);
    }
    return height;
}

double ReportRenderer::TitleBandHeight() const {
    const QFontMetricsF metrics(InfoFont());
    const double memo = metrics.lineSpacing() * doc_.userInfo.size();
    // The information lines start at 70, so n lines need 70 + n·lineSpacing + 8. The band never
    // shrinks below 242 and grows only once n·lineSpacing exceeds 164.
    return std::max(kTitleBand, 70 + memo + 8);
}

void ReportRenderer::Layout() {
    rowHeights_.clear();
    for (const ReportRow& row : doc_.rows)
        rowHeights_.push_back(RowHeight(row));

    // The body ends at 1056 - 96 - 72 = 888, measured from the top margin, where the footer
    // begins.
    const double bodyBottom = kPageHeight - 2 * kMargin - kFooterBand;
    pages_.clear();
    Page page;
    page.title = true;
    // The first page's rows start below both the title and the column header; later pages start
    // below the column header only.
    double y = TitleBandHeight() + kHeaderBand;
    for (size_t i = 0; i < rowHeights_.size(); ++i) {
        // A row taller than a whole page still gets a page of its own (clipped at the footer).
        if (y + rowHeights_[i] > bodyBottom && (page.rowCount > 0 || !page.title)) {
            pages_.push_back(page);
            page = Page{false, i, 0};
            y = kHeaderBand;
        }
        ++page.rowCount;
        y += rowHeights_[i];
    }
    // The last page is always pushed, so even a document with no rows has one title page and
    // PageCount stays at least 1.
    pages_.push_back(page);
}

void ReportRenderer::PaintPage(QPainter& painter, int index) const {
    // An out-of-range index paints nothing.
    if (index < 0 || index >= PageCount()) return;
    const Page& page = pages_[static_cast<size_t>(index)];
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The whole page is filled white first, so every target gets a white page rather than its own
    // background.
    painter.fillRect(QRectF(0, 0, kPageWidth, kPageHeight), Qt::white);
    // Everything after this point is placed relative to the top-left corner of the content area.
    painter.translate(kMargin, kMargin);
    painter.setPen(QPen(Qt::black, 1));
    const double width = kContentWidth;
    double y = 0;

    if (page.title) {
        painter.setFont(TitleFont());
        painter.drawText(QRectF(0, 0, width, 40), Qt::AlignLeft | Qt::AlignTop, doc_.title);
        painter.drawLine(QPointF(0, 40), QPointF(width, 40));
        painter.setFont(HeadingFont());
        painter.drawText(QRectF(0, 46, width, 24), Qt::AlignLeft | Qt::AlignTop,
                         QLatin1String(msg::kUserInformation));
        painter.setFont(InfoFont());
        const double spacing = QFontMetricsF(InfoFont()).lineSpacing();
        double line = 70;
        for (const QString& text : doc_.userInfo) {
            painter.drawText(QRectF(0, line, width, spacing), Qt::AlignLeft | Qt::AlignTop, text);
            line += spacing;
        }
        // On the title page, the column header starts where the title band ends, which may be
        // below 242.
        y = TitleBandHeight();
    }

    // Column header
    painter.setFont(HeadingFont());
    painter.drawText(QRectF(0, y + 8, width, 24), Qt::AlignLeft | Qt::AlignTop, doc_.projectLine);
    for (int c = 0; c < 3; ++c)
        painter.drawText(QRectF(kColumnX[c], y + 40, kColumnWidth[c], 24),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, doc_.headings[c]);
    // The rule under the headings lies at 64 within the 95-unit header band.
    painter.drawLine(QPointF(0, y + 64), QPointF(width, y + 64));
    y += kHeaderBand;

    // Detail rows
    const double bodyBottom = kPageHeight - 2 * kMargin - kFooterBand;
    painter.save();
    // Rows are clipped at the body's bottom, so a row taller than the body stops short of the
    // footer.
    painter.setClipRect(QRectF(0, 0, width, bodyBottom));
    for (size_t i = page.firstRow; i < page.firstRow + page.rowCount; ++i) {
        const ReportRow& row = doc_.rows[i];
        QFont font = DetailFont();
        // Group rows are drawn bold and blue; all other rows are regular and black.
        font.setBold(row.kind == ReportRowKind::Group);
        painter.setFont(font);
        painter.setPen(row.kind == ReportRowKind::Group ? QColor(Qt::blue) : QColor(Qt::black));
        for (int c = 0; c < 3; ++c) {
            const QString text = Visible(row.cells[c]);
            if (!text.isEmpty())
                painter.drawText(QRectF(kColumnX[c], y, kColumnWidth[c], rowHeights_[i]), kWrap, text);
        }
        y += rowHeights_[i];
    }
    painter.restore();

    // Page footer
    painter.setPen(Qt::black);
    // The footer always sits at the same place, however far the rows reached on this page.
    const double foot = bodyBottom;
    painter.setFont(FooterFont(true));
    // The bold labels sit at x 0 and 624, with their regular values 40 units to the right.
    painter.drawText(QPointF(0, foot + 23 + 10), QLatin1String(msg::kFooterDate));
    painter.drawText(QPointF(0, foot + 39 + 10), QLatin1String(msg::kFooterTime));
    painter.drawText(QPointF(624, foot + 23 + 10), QLatin1String(msg::kFooterPage));
    painter.setFont(FooterFont(false));
    painter.drawText(QPointF(40, foot + 23 + 10), doc_.date);
    painter.drawText(QPointF(40, foot + 39 + 10), doc_.time);
    // Page numbers are shown 1-based.
    painter.drawText(QPointF(664, foot + 23 + 10), QString::number(index + 1));
    painter.drawText(QRectF(0, foot + 52, width, 16), Qt::AlignHCenter | Qt::AlignTop, doc_.footer);
    painter.restore();
}

void ReportRenderer::PaintPageInto(QPainter& painter, int index, const QRectF& target) const {
    PaintPagedInto(AsPaged(), painter, index, target);
}

PagedDocument ReportRenderer::AsPaged() const {
    PagedDocument paged;
    paged.pageSize = QSizeF(kPageWidth, kPageHeight);
    // The count is read at call time through this, not copied, so it always matches the renderer's
    // current pages.
    paged.pageCount = [this] { return PageCount(); };
    paged.paintPage = [this](QPainter& painter, int index) { PaintPage(painter, index); };
    return paged;
}

void PaintPagedInto(const PagedDocument& doc, QPainter& painter, int index, const QRectF& target) {
    // An empty page size or target draws nothing, which also avoids dividing by a zero width.
    if (doc.pageSize.isEmpty() || target.isEmpty()) return;
    // The smaller ratio fits the whole page: a 408 × 600 target gives min(0.5, 0.568) = 0.5.
    const double scale =
        std::min(target.width() / doc.pageSize.width(), target.height() / doc.pageSize.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    doc.paintPage(painter, index);
    painter.restore();
}

} // namespace voradi
