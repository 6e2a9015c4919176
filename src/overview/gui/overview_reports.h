// The overview window's print and export commands: "Print Preview" (and the tool button "Print /
// Preview"), "Full Printout Parameter, Project..", "&Setup Printer", "Quick Print (Parameters
// only)" and the eleven export formats of the "E&xport" menu.
//
// The overview window calls ImplementOverviewReports once with its own Implement(handler, run)
// so that these commands are enabled and connected.
#pragma once

#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

namespace voradi {

// PrintOverviewReport(mode) of the listing of OverviewStatus().LastOverviewKind: mode 0 preview,
// 1 print on the current printer, 2 printer setup only (the printer chosen there becomes the
// current printer; nothing is printed).
//  - While a preview is open: "Close print preview window first!..." and nothing else.
//  - No printer ready: the message, then the printer dialog; nothing is printed.
//  - No printer at all: print and setup are refused with "NO DEFAULT PRINTER INSTALLED! ...";
//    the preview still opens (its Print button then refuses with its own message).
//  - The rows are built (the listing's warnings are shown), the kind's log line written, then
//    the preview, the print or the setup dialog runs with OverviewPreviewOpen set.
// A print without anywhere to print to (no system printer and no file chosen yet) asks for the
// printer first; a failed print says so.
void PrintOverviewReport(int mode, QWidget* parent);

// "Quick Print (Parameters only)": the same printer checks, then the text of view in Courier New
// 13 px through the printer dialog (the selection only when text is selected).
void QuickPrintOverview(QPlainTextEdit* view, QWidget* parent);

// Exports the listing of OverviewStatus().LastOverviewKind in the format of the menu handler
// ("TextFormat1Click", ...). False when nothing was written.
bool ExportOverviewByHandler(const QString& handler);

// Enables and connects the print and export commands of the overview window: implement is the
// window's Implement(handler, run), view its text view (for quick print), window the overview
// window itself (parent of the preview and the dialogs). Creates the export progress window on
// first use.
using ImplementCommand = std::function<void(const QString& handler, const std::function<void()>& run)>;
void ImplementOverviewReports(const ImplementCommand& implement, QWidget* window, QPlainTextEdit* view);

} // namespace voradi
