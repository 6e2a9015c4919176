// The report preview window: shows a paged report (the overview report, and the printouts of the
// monitor panel, the status window and the trend recorder) page by page, zoomed to fit or at
// full size, with its own Print button.
//
// Print prints only when a printer is available (PrinterAvailable(), model/gui/printers.h);
// otherwise it says so and the preview stays open. The printer dialog lets the user choose the
// printer, the pages and printing to a file.
#pragma once

#include "overview/report_renderer.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace voradi {

// Prints every page of doc (or the printer's page range) on printer, one report page per sheet
// scaled to the paper. False when the printer could not start or finish the job.
bool PrintPaged(const PagedDocument& doc, QPrinter& printer);

// True when printer has somewhere to print to: a valid system printer, or a PDF file name.
bool PrinterHasTarget(const QPrinter& printer);

class ReportPageView;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(PagedDocument doc, const QString& title, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // The Print button (TQRStandardPreview.PrintClick).
    void PrintClick();

    int CurrentPage() const { return page_; } // 0-based
    int PageCount() const;
    void ShowPage(int index);
    void SetZoomToFit(bool fit);
    bool ZoomToFit() const { return fit_; }

    QPushButton* PrintButton() const { return print_; }

    // Lets the user confirm or change the printer before printing (default: the printer dialog,
    // with pages and print to file); false = cancelled. Tests replace it.
    std::function<bool(QPrinter&, QWidget*)> choosePrinter;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateView();

    PagedDocument doc_;
    int page_ = 0;
    bool fit_ = true;
    bool fitWidth_ = true; // fitted to the width (at first) or the whole page ("Zoom to fit")
    ReportPageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* print_ = nullptr;
};

// The standard printer dialog on printer (pages, copies, print to file); false when cancelled.
// allowSelection offers printing the selected text only.
bool ExecPrintDialog(QPrinter& printer, QWidget* parent, bool allowSelection = false);

// Stands in for the printer dialog of every print command when set (tests set it).
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent, bool allowSelection)>;
PrintDialogRunner& PrintDialogOverride();

} // namespace voradi
