/*
 * Carries out the overview window's print and export commands. Print commands first pass
 * PrinterChecksPass. PrintOverviewReport then builds the report for LastOverviewKind, logs it, and
 * runs the preview, the print or the setup while PreviewOpenMark holds OverviewPreviewOpen at 1.
 * Exports go through ExportOverview, with the rows rebuilt for the same kind.
 * ImplementOverviewReports binds each handler name to one of these calls.
 */
#include "overview/gui/overview_reports.h"

#include "model/event_log.h"
#include "model/gui/printers.h"
#include "model/user_interface.h"
#include "overview/gui/export_progress_window.h"
#include "overview/gui/report_preview.h"
#include "overview/overview_listing.h"
#include "overview/overview_messages.h"
#include "overview/report_export.h"
#include "overview/report_rows.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTextDocument>

namespace voradi {

namespace {

// Clears OverviewPreviewOpen when the print call ends, however it ends.
struct PreviewOpenMark {
    // The constructor sets the flag and the destructor clears it, so returns and exceptions both
    // reset it.
    PreviewOpenMark() { OverviewStatus().OverviewPreviewOpen = 1; }
    ~PreviewOpenMark() { OverviewStatus().OverviewPreviewOpen = 0; }
};

// The printer checks of the print commands; false (after their messages) when the command ends.
bool PrinterChecksPass(QWidget* parent, bool previewOnly) {
    // A printer that is not ready ends every command here, after the message and the printer
    // dialog.
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrinterNotAvailable));
        ExecPrintDialog(CurrentPrinter(), parent);
        return false;
    }
    // With no printer available, only the preview may continue.
    if (!PrinterAvailable() && !previewOnly) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kNoDefaultPrinter));
        return false;
    }
    return true;
}

// Prints on the current printer; asks for a printer first when it has nowhere to print to.
void PrintOnCurrentPrinter(const PagedDocument& doc, QWidget* parent) {
    QPrinter& printer = CurrentPrinter();
    // A cancelled dialog ends quietly; only a print that runs and fails shows the error.
    if (!PrinterHasTarget(printer) && !ExecPrintDialog(printer, parent)) return;
    if (!PrintPaged(doc, printer)) ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrintError));
}

} // namespace

void PrintOverviewReport(int mode, QWidget* parent) {
    // The flag stays set until an earlier call returns, so this refuses a second command while a
    // preview, print or dialog from that call is still running.
    if (OverviewStatus().OverviewPreviewOpen) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kOverviewClosePreview));
        return;
    }
    if (!PrinterChecksPass(parent, mode == 0)) return;

    const int kind = OverviewStatus().LastOverviewKind;
    const ReportRenderer renderer(PrintedOverviewReport(kind));
    if (const auto texts = TextsForKind(kind)) LogEvent(QLatin1String(texts->printLog));

    // From here until the function returns, OverviewPreviewOpen is 1 in all three modes, setup
    // included.
    PreviewOpenMark open;
    switch (mode) {
    case 0: {
        ReportPreview preview(renderer.AsPaged(), QLatin1String(msg::kReportCaption), parent);
        preview.exec();
        break;
    }
    case 1:
        PrintOnCurrentPrinter(renderer.AsPaged(), parent);
        break;
    case 2:
        ExecPrintDialog(CurrentPrinter(), parent); // the choice becomes the current printer
        break;
    default:
        break;
    }
}

void QuickPrintOverview(QPlainTextEdit* view, QWidget* parent) {
    if (!view || !PrinterChecksPass(parent, false)) return;
    QPrinter& printer = CurrentPrinter();
    // Whether text is selected is read before the dialog and passed to it.
    const bool selected = view->textCursor().hasSelection();
    if (!ExecPrintDialog(printer, parent, selected)) return;
    // selectedText separates lines with U+2029, which is turned back into newlines here; in every
    // other case the whole text is printed.
    const QString text =
        printer.printRange() == QPrinter::Selection && selected
            ? view->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
            : view->toPlainText();
    QTextDocument document;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    document.setDefaultFont(font);
    document.setPlainText(text);
    // Margins apply, and the range is reset to all pages because the text has already been
    // narrowed to the selection.
    printer.setFullPage(false);
    printer.setPrintRange(QPrinter::AllPages);
    // QTextDocument::print reports nothing; a printer left in the error state failed.
    const bool printed = PrintSafely(printer, [&] {
        document.print(&printer);
        return printer.printerState() != QPrinter::Error;
    });
    if (!printed) ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrintError));
}

bool ExportOverviewByHandler(const QString& handler) {
    // The first format whose handler matches is exported; an unknown handler writes nothing and
    // returns false.
    for (const ExportFormatInfo& info : kExportFormats)
        if (handler == QLatin1String(info.handler))
            return ExportOverview(info.format, OverviewStatus().LastOverviewKind, [](ReportDocument& doc) {
                // The rows callback reads LastOverviewKind again at the time the export calls it.
                BuildOverviewReportRows(doc, OverviewStatus().LastOverviewKind);
            });
    return false;
}

void ImplementOverviewReports(const ImplementCommand& implement, QWidget* window, QPlainTextEdit* view) {
    // The window is created once with no parent; its constructor registers it as WinV2 and fills
    // the progress hooks.
    if (!WinV2) new TWinV2(); // lives for the run, like every long-lived window
    // QPointer becomes null if the window is destroyed. The commands then pass a null parent, and
    // the raise hook does nothing.
    QPointer<QWidget> owner(window);
    ExportProgress().raiseOverview = [owner] {
        if (owner) {
            owner->raise();
            owner->activateWindow();
        }
    };
    QPointer<QPlainTextEdit> text(view);
    implement(QStringLiteral("PrintPreview1Click"), [owner] { PrintOverviewReport(0, owner); });
    implement(QStringLiteral("FullPrintout1Click"), [owner] { PrintOverviewReport(1, owner); });
    implement(QStringLiteral("PrinterSetup1Click"), [owner] { PrintOverviewReport(2, owner); });
    implement(QStringLiteral("QuickPrint1Click"), [owner, text] { QuickPrintOverview(text, owner); });
    for (const ExportFormatInfo& info : kExportFormats) {
        const QString handler = QLatin1String(info.handler);
        // handler is captured by value because the loop's QString ends with each pass.
        implement(handler, [handler] { ExportOverviewByHandler(handler); });
    }
}

} // namespace voradi
