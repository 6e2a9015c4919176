// The banded report: lays a ReportDocument out on US Letter pages and paints any page on any
// QPainter (screen preview, printer, PDF, pictures, metafiles).
//
// Layout is in design units of 1/96 inch. Page 816 x 1056 with margins of 48 on every side;
// bands top to bottom: title (first page only, 242 high, grows with the user information),
// column header (every page, 95), one detail band per row (18, taller when a cell wraps), page
// footer (every page, 72, at the foot of the page).
#pragma once

#include "overview/report_document.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

class QPainter;

namespace voradi {

// Anything that can be shown page by page in the report preview and printed: the overview report,
// and the printouts of the other windows.
struct PagedDocument {
    QSizeF pageSize;                               // in design units (1/96 inch)
    std::function<int()> pageCount;                // at least 1
    std::function<void(QPainter&, int)> paintPage; // paints page i (0-based) in design units
};

class ReportRenderer {
public:
    static constexpr double kPageWidth = 816;   // 8.5 in
    static constexpr double kPageHeight = 1056; // 11 in
    static constexpr double kMargin = 48;       // 0.5 in
    static constexpr double kContentWidth = kPageWidth - 2 * kMargin;
    static constexpr double kTitleBand = 242;
    static constexpr double kHeaderBand = 95;
    static constexpr double kDetailBand = 18;
    static constexpr double kFooterBand = 72;
    static constexpr double kColumnX[3] = {0, 336, 496};

    explicit ReportRenderer(ReportDocument doc);

    const ReportDocument& Document() const { return doc_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // Paints page index (0-based) in design units with the page's top-left corner at the origin.
    void PaintPage(QPainter& painter, int index) const;

    // Paints page index scaled into target (in the painter's units), keeping the aspect ratio.
    void PaintPageInto(QPainter& painter, int index, const QRectF& target) const;

    // The report as a PagedDocument (the renderer must outlive it).
    PagedDocument AsPaged() const;

    // Fonts of the report (pixel sizes in design units).
    static QFont TitleFont();   // Arial 20 pt
    static QFont HeadingFont(); // Arial 12 pt bold
    static QFont InfoFont();    // Arial 10 pt
    static QFont DetailFont();  // Arial 8 pt
    static QFont FooterFont(bool bold);

private:
    struct Page {
        bool title = false;
        size_t firstRow = 0;
        size_t rowCount = 0;
    };
    void Layout();
    double RowHeight(const ReportRow& row) const;
    double TitleBandHeight() const;

    ReportDocument doc_;
    std::vector<double> rowHeights_;
    std::vector<Page> pages_;
};

// Paints a PagedDocument's page into target keeping its aspect ratio.
void PaintPagedInto(const PagedDocument& doc, QPainter& painter, int index, const QRectF& target);

} // namespace voradi
