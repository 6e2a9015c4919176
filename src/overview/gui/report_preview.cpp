/*
 * Shows a PagedDocument page by page and prints it. ReportPreview keeps the document by value, and
 * its ReportPageView keeps a reference to it, painting the current page at the scale UpdateView
 * picks and resizing itself so the scroll area can scroll. Fit mode starts fitted to the width;
 * "Zoom to fit" switches to the whole page, and while fit is on every resize of the dialog or
 * scroll area recomputes the scale. Print checks PrinterAvailable, asks choosePrinter (by default
 * ExecPrintDialog, which defers to PrintDialogOverride when set) and runs PrintPaged, which wraps
 * the page loop in PrintSafely.
 */
#include "overview/gui/report_preview.h"

#include "model/gui/printers.h"
#include "model/gui/window_geometry.h"
#include "model/user_interface.h"
#include "overview/report_messages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace voradi {

namespace {
// Shared by RestoreWindowGeometry in the constructor and SaveWindowGeometry in hideEvent.
constexpr char kWindowName[] = "PREVIEW"; // its place in the settings
} // namespace

// Paints the preview's own doc_ through a reference, not a copy.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(const PagedDocument& doc) : doc_(doc) {}
    void SetPage(int page, double scale) {
        page_ = page;
        scale_ = scale;
        // Two extra pixels leave one on each side for the gray border; e.g. a 794×1123 page at
        // scale 0.5 gives 399×563 (397×561 + 2). The fixed size is what makes the scroll area
        // scroll.
        setFixedSize((doc_.pageSize * scale_).toSize() + QSize(2, 2));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRectF target(1, 1, doc_.pageSize.width() * scale_, doc_.pageSize.height() * scale_);
        painter.fillRect(target, Qt::white);
        PaintPagedInto(doc_, painter, page_, target);
        painter.setPen(Qt::gray);
        // The rectangle is widened up and left by one pixel so the border lies just outside the
        // painted page.
        painter.drawRect(target.adjusted(-1, -1, 0, 0));
    }

private:
    const PagedDocument& doc_;
    int page_ = 0;
    double scale_ = 1;
};

bool PrinterHasTarget(const QPrinter& printer) {
    // A PDF target counts only with a file name; any other format needs a valid printer with a
    // non-empty name.
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

namespace {

bool PaintPaged(const PagedDocument& doc, QPrinter& printer) {
    // Without both callbacks nothing is printed and the printer is not touched.
    if (!doc.pageCount || !doc.paintPage) return false;
    // Full-page mode puts the paper rectangle's origin at 0,0, so each page is scaled to the whole
    // sheet, margins included.
    printer.setFullPage(true);
    const int count = doc.pageCount();
    int first = 0, last = count - 1;
    // QPrinter pages are 1-based and fromPage 0 means no range was chosen; e.g. 5 pages and range
    // 2–9 give first 1, last 4, and toPage 0 runs to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, count - 1);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : count - 1, first, count - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    for (int i = first; i <= last; ++i) {
        // A new sheet is started before every page except the first; if that fails the job is
        // ended and false returned.
        if (i > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        PaintPagedInto(doc, painter, i, QRectF(QPointF(0, 0), paper.size()));
    }
    // The result of end() tells whether the job finished.
    return painter.end();
}

} // namespace

bool PrintPaged(const PagedDocument& doc, QPrinter& printer) {
    // Checked here too so PrintSafely is not entered for a document without callbacks.
    if (!doc.pageCount || !doc.paintPage) return false;
    return PrintSafely(printer, [&] { return PaintPaged(doc, printer); });
}

PrintDialogRunner& PrintDialogOverride() {
    // Empty unless a caller assigns it, so ExecPrintDialog shows the real dialog by default.
    static PrintDialogRunner runner;
    return runner;
}

bool ExecPrintDialog(QPrinter& printer, QWidget* parent, bool allowSelection) {
    if (const PrintDialogRunner& runner = PrintDialogOverride())
        return runner(printer, parent, allowSelection);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Print-to-file and page range are always offered; printing the selection only when the caller
    // allows it.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, allowSelection);
    return dialog.exec() == QDialog::Accepted;
}

ReportPreview::ReportPreview(PagedDocument doc, const QString& title, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("QRStandardPreview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The default chooser never offers printing a selection.
    choosePrinter = [](QPrinter& printer, QWidget* owner) { return ExecPrintDialog(printer, owner); };

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Buttons are added to the bar in call order; autoDefault is off so Enter does not press one.
    auto button = [this, bar](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton* fit = button(QStringLiteral("Zoom to fit"), "ZoomFit");
    QPushButton* full = button(QStringLiteral("100 %"), "Zoom100");
    QPushButton* first = button(QStringLiteral("|<"), "FirstPage");
    QPushButton* previous = button(QStringLiteral("<"), "PrevPage");
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    bar->addWidget(pageLabel_);
    QPushButton* next = button(QStringLiteral(">"), "NextPage");
    QPushButton* lastPage = button(QStringLiteral(">|"), "LastPage");
    bar->addStretch();
    print_ = button(QStringLiteral("&Print"), "Print");
    QPushButton* close = button(QStringLiteral("&Close"), "Close");
    layout->addLayout(bar);

    view_ = new ReportPageView(doc_);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    connect(fit, &QPushButton::clicked, this, [this] {
        // fitWidth_ is never set back to true, so after "Zoom to fit" the fitted mode stays
        // whole-page, including after "100 %".
        fitWidth_ = false; // the whole page
        SetZoomToFit(true);
    });
    connect(full, &QPushButton::clicked, this, [this] { SetZoomToFit(false); });
    connect(first, &QPushButton::clicked, this, [this] { ShowPage(0); });
    // ShowPage clamps, so "<" on the first page and ">" on the last only redraw.
    connect(previous, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(lastPage, &QPushButton::clicked, this, [this] { ShowPage(PageCount() - 1); });
    connect(print_, &QPushButton::clicked, this, &ReportPreview::PrintClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The page follows the size of the view: it opens as wide as the window.
    scroll_->installEventFilter(this);
    RestoreWindowGeometry(this, QLatin1String(kWindowName), QSize(775, 546));
    // The first scale uses the scroll area's size at construction; the resize filter recomputes it
    // once the area is laid out.
    UpdateView();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // Returning the base result lets the resize continue to the scroll area.
    if (watched == scroll_ && event->type() == QEvent::Resize && fit_) UpdateView();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::hideEvent(QHideEvent* event) {
    SaveWindowGeometry(this, QLatin1String(kWindowName));
    QDialog::hideEvent(event);
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::PageCount() const {
    // At least one page, so the label never reads "of 0" and ShowPage's clamp range stays valid.
    return doc_.pageCount ? std::max(1, doc_.pageCount()) : 1;
}

void ReportPreview::ShowPage(int index) {
    // With 3 pages, index 5 becomes 2 and index -1 becomes 0.
    page_ = std::clamp(index, 0, PageCount() - 1);
    UpdateView();
}

void ReportPreview::SetZoomToFit(bool fit) {
    fit_ = fit;
    UpdateView();
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (fit_) UpdateView();
}

void ReportPreview::UpdateView() {
    double scale = 1;
    // With an empty page size the scale stays 1 even in fit mode.
    if (fit_ && !doc_.pageSize.isEmpty()) {
        // Measured on the scroll area itself, with room for a scroll bar either way, so that a
        // scroll bar coming or going does not change the scale again.
        const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        const int frame = 2 * scroll_->frameWidth();
        // E.g. an 800×600 scroll area with frame 1 and a 16-pixel bar leaves 776×576; a 794×1123
        // page fits the width at 0.977 and the whole page at min(0.977, 0.513) = 0.513.
        const QSizeF room(scroll_->width() - frame - bar - 6, scroll_->height() - frame - bar - 6);
        const double width = room.width() / doc_.pageSize.width();
        scale = fitWidth_ ? width : std::min(width, room.height() / doc_.pageSize.height());
        // A floor of 0.1 keeps the page drawable when the window is very small.
        scale = std::max(scale, 0.1);
    }
    view_->SetPage(page_, scale);
    pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(PageCount()));
}

void ReportPreview::PrintClick() {
    // Without a printer only the message appears; no dialog opens and the preview stays open.
    if (!PrinterAvailable()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrintError));
        return;
    }
    QPrinter& printer = CurrentPrinter();
    // A missing chooser or a cancelled dialog ends silently without printing.
    if (!choosePrinter || !choosePrinter(printer, this)) return;
    if (!PrintPaged(doc_, printer)) ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrintError));
}

} // namespace voradi
