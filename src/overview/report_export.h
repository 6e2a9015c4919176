// Exporting the overview's listing: the eleven formats with their menu captions, dialog texts
// and extensions, the proposed file name, the extension rule, the question before replacing a
// file, the export progress window (through ExportProgress()) and the event-log line.
//
// Dialogs go through the dialog seam (Ui()): the save dialog is Ui().ChooseSaveFile.
#pragma once

#include "overview/report_document.h"
#include "overview/report_writers.h"

#include <QString>

#include <array>
#include <functional>

namespace voradi {

struct ExportFormatInfo {
    ExportFormat format;
    const char* menuCaption;
    const char* handler; // objectName of the menu action
    const char* title;   // save dialog title
    const char* defaultName;
    const char* progress;  // text of the export progress window
    const char* extension; // the extension every written file gets, upper case
    const char* filter;    // save dialog filter
};

// clang-format off
inline constexpr std::array<ExportFormatInfo, 11> kExportFormats = {{
    {ExportFormat::Text, "&Text Document (*.txt)", "TextFormat1Click", "Export overview to a Text File",
     "NVPROJECT.txt", "Export to Text File in progress...", ".TXT", "TXT Files (*.TXT *.txt)"},
    {ExportFormat::Rtf, "&Microsoft Word  (*.rtf)", "RichTextFormatRTF1Click", "Export overview to a RTF File",
     "NVPROJECT.rtf", "Export to a RTF file in progress...", ".RTF", "RTF Files (*.RTF *.rtf)"},
    {ExportFormat::Html, "&HTML Document (*.htm)", "HtmlFormat1Click", "Export overview to a HTML File",
     "NVPROJECT.htm", "Export to HTML File in progress...", ".HTM", "HTML Files (*.HTM *.htm)"},
    {ExportFormat::Xhtml, "&XHTML Document (*.htm)", "XHTMLDocumenthtm1Click", "Export overview to a XHTML File",
     "NVPROJECT.htm", "Export to XHTML File in progress...", ".HTM", "XHTML Files (*.HTM *.htm)"},
    {ExportFormat::Xls, "&Microsoft Excel Worksheet (*.xls)", "Excel1Click", "Export overview to a XLS File",
     "NVPROJECT.xls", "Export to Excel File in progress...", ".XLS", "XLS Files (*.XLS *.xls)"},
    {ExportFormat::Pdf, "&Adobe Acrobat Document (*.pdf)", "PortableDocumentFilePDF1Click",
     "Export overview to a PDF File", "NVPROJECT.pdf", "Export to PDF File in progress...", ".PDF",
     "PDF Files (*.PDF *.pdf)"},
    {ExportFormat::Bmp, "&Bitmap File (*.bmp)", "BitmapFilebmp1Click", "Export overview to a Bitmap File",
     "NVPROJECT.BMP", "Export to Bitmap File in progress...", ".BMP", "Bitmap Files (*.BMP *.bmp)"},
    {ExportFormat::Gif, "&GIF Image File (*.gif)", "GIFImageFilegif1Click", "Export overview to a GIF File",
     "NVPROJECT.GIF", "Export to GIF File in progress...", ".GIF", "GIF Files (*.GIF *.gif)"},
    {ExportFormat::Jpeg, "&JPEG Image File (*.jpg)", "JPEGImageFilejpg1Click", "Export overview to a JPEG File",
     "NVPROJECT.jpg", "Export to JPEG File in progress...", ".JPG", "JPEG Files (*.JPG *.jpg)"},
    {ExportFormat::Wmf, "&Windows Metafile (*.wmf)", "WindowsMetaFileWMF1Click",
     "Export overview to a Windows Meta File", "NVPROJECT.wmf", "Export to Windows Meta File in progress...",
     ".WMF", "Windows Meta Files (*.WMF *.wmf)"},
    {ExportFormat::Emf, "Windows &Enhanced Metafile (*.emf)", "EnhancedMetaFileEMF1Click",
     "Export overview to an Enhanced Meta File", "NVPROJECT.emf",
     "Export to an Enhanced Meta File in progress...", ".EMF", "Enhanced Meta Files (*.EMF *.emf)"},
}};
// clang-format on

const ExportFormatInfo& FormatInfo(ExportFormat format);

// The name the save dialog proposes: the project file's own name (in its folder) when a project
// file is in use, else the project name as a bare file name in folder, else the format's default
// name in folder. Characters that cannot be part of a file name (path separators, ...) in the
// project name become "_", so it never names another folder.
QString ProposedExportName(const ExportFormatInfo& info, const QString& currentFileName,
                           const QString& projectName, const QString& folder);

// The extension rule: the chosen name without its extension (dot included) followed by the
// format's upper-case extension. mismatch is set when the name had an extension that is neither
// the format's upper-case nor its lower-case form. Only the file name counts: a dot in a folder
// name is no extension.
struct ExportTarget {
    QString path;
    bool mismatch = false;
};
ExportTarget ForceExportExtension(const QString& chosen, const ExportFormatInfo& info);

// The export progress window (TWinV2): shown with the format's progress text while an export
// runs, closed afterwards. Filled by the window; empty hooks show nothing.
struct ExportProgressHooks {
    std::function<void(const QString&)> show;
    std::function<void()> close;
    std::function<void()> raiseOverview; // brings the overview window back to the front
};
ExportProgressHooks& ExportProgress();

// The export of the listing of kind (LastOverviewKind) to format. buildRows fills the report's
// rows for the kind (the overview's report builder). Returns true when a file was written.
//
// 1. Save dialog (title, filter, proposed name); Cancel ends the export.
// 2. Extension warning when needed; the name gets the format's upper-case extension.
// 3. An existing file: "<name> already exists!\rDo you want to replace it?" (Yes/No); No
//    writes nothing.
// 4. Progress window with the format's text (after the questions: it stays on top).
// 5. Report built (title and headings by kind, date, time), written through the one file writer
//    (model/file_commit.h).
// 6. After the file was written: the kind's log line with the file name. A failure shows
//    "An error occurred exporting the overview!" and logs "Overview export failed: " with the file
//    name and the reason; an existing file stays as it was.
bool ExportOverview(ExportFormat format, int kind, const std::function<void(ReportDocument&)>& buildRows);

} // namespace voradi
