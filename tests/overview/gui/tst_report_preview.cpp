// The report preview with its Print button, the overview's print commands and the export
// progress window, offscreen. Printing goes to PDF files (printing to a file counts as a
// printer), which pdftotext reads back when it is installed.
#include "model/event_log.h"
#include "model/gui/printers.h"
#include "model/state.h"
#include "overview/gui/export_progress_window.h"
#include "overview/gui/overview_reports.h"
#include "overview/gui/overview_text_view.h"
#include "overview/gui/overview_window.h"
#include "overview/gui/report_preview.h"
#include "overview/overview_listing.h"
#include "overview/overview_messages.h"
#include "overview/report_export.h"
#include "overview/report_rows.h"
#include "support/drive_project.h"
#include "support/gui_test_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace voradi;

namespace {

// A report of 90 parameter rows, enough for at least two pages. Each row has a code with two-digit
// numbers (5 gives "Bn-05 Row"), a value such as "5.0 s" and an empty third column.
ReportDocument LongReport() {
    ReportDocument doc;
    ApplyKindTexts(doc, 1);
    for (int i = 1; i <= 90; ++i)
        doc.rows.push_back({ReportRowKind::Parameter,
                            {QStringLiteral("    Bn-%1 Row").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("%1.0 s").arg(i),
                             {}}});
    return doc;
}

// The text of a PDF file, or a null text when pdftotext is not installed.
QString PdfText(const QString& path) {
    // Without the tool, a null string is returned, and callers skip their text checks by testing
    // isNull.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess process;
    // "-" makes pdftotext write the text to standard output, which is read after waiting up to 60
    // seconds.
    process.start(tool, {path, QStringLiteral("-")});
    process.waitForFinished(60000);
    // simplified collapses runs of whitespace into single spaces, so the columns read as one line:
    // "Bn-90 Row" and "90.0 s" become "Bn-90 Row 90.0 s".
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// An empty path, as in cleanup, leaves the printer with no target file.
void PrintToFile(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::AllPages);
}

} // namespace

// Printing is sent to PDF files in a per-test temporary folder. The text checks run only when
// pdftotext can read the files back.
class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void init() {
        test::FreshProject();
        ClearEventLog();
        OverviewStatus() = OverviewState{};
    }
    void cleanup() {
        // The temporary folder of the test is deleted with it, so the shared current printer must
        // not keep pointing into it.
        PrintToFile(CurrentPrinter(), QString());
        SetGlobalDefaults();
    }

    // The page fills the width of the window when it opens and when the window is resized;
    // "Zoom to fit" shows the whole page, "100 %" its print size.
    void previewOpensFittedToItsWidth() {
        test::TempSettings settings;
        const ReportRenderer renderer(LongReport());
        ReportPreview preview(renderer.AsPaged(), QStringLiteral("Overview"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* scroll = preview.findChild<QScrollArea*>();
        QVERIFY(scroll);
        auto pageWidth = [&] { return scroll->widget()->width(); };
        // Fitting happens after the show and resize events, so the check is retried until the page
        // fills 80 to 100 percent of the viewport width.
        QTRY_VERIFY(pageWidth() > scroll->viewport()->width() * 8 / 10);
        QVERIFY(pageWidth() <= scroll->viewport()->width());
        preview.resize(preview.width() + 300, preview.height());
        QTRY_VERIFY(pageWidth() > scroll->viewport()->width() * 8 / 10);
        preview.findChild<QPushButton*>(QStringLiteral("ZoomFit"))->click();
        // Zoom to fit shows the whole page, so the page is no taller than the viewport.
        QVERIFY(scroll->widget()->height() <= scroll->viewport()->height());
        preview.findChild<QPushButton*>(QStringLiteral("Zoom100"))->click();
        // At 100 % the page widget is the page width plus two pixels.
        QCOMPARE(scroll->widget()->width(), renderer.AsPaged().pageSize.toSize().width() + 2);
    }

    void previewPagesAndPrintsThroughItsPrintButton() {
        QTemporaryDir dir;
        const ReportRenderer renderer(LongReport());
        QVERIFY(renderer.PageCount() >= 2);
        ReportPreview preview(renderer.AsPaged(), QStringLiteral("Overview"));
        preview.show();
        QCOMPARE(preview.PageCount(), renderer.PageCount());
        QVERIFY(preview.ZoomToFit());
        auto* label = preview.findChild<QLabel*>(QStringLiteral("PageLabel"));
        // The label counts pages from 1, while CurrentPage counts from 0: after NextPage, page 1
        // is the second page.
        QCOMPARE(label->text(), QStringLiteral("Page 1 of %1").arg(renderer.PageCount()));
        preview.findChild<QPushButton*>(QStringLiteral("NextPage"))->click();
        QCOMPARE(preview.CurrentPage(), 1);
        preview.findChild<QPushButton*>(QStringLiteral("LastPage"))->click();
        QCOMPARE(preview.CurrentPage(), renderer.PageCount() - 1);
        // NextPage on the last page stays there.
        preview.findChild<QPushButton*>(QStringLiteral("NextPage"))->click();
        QCOMPARE(preview.CurrentPage(), renderer.PageCount() - 1);
        preview.grab(); // paints a page without failing

        test::GuiTestUi ui;
        const QString path = dir.filePath(QStringLiteral("preview.pdf"));
        int asked = 0;
        // Stands in for the printer dialog: it counts the call, sends output to the PDF file and
        // reports the dialog as accepted.
        preview.choosePrinter = [&](QPrinter& printer, QWidget*) {
            ++asked;
            PrintToFile(printer, path);
            return true;
        };
        QVERIFY(PrinterAvailable()); // printing to a file counts as a printer
        preview.PrintButton()->click();
        QCOMPARE(asked, 1);
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(QFileInfo(path).size() > 0);
        const QString text = PdfText(path);
        if (!text.isNull()) {
            QVERIFY(text.contains(QStringLiteral("Drive Settings Overview")));
            QVERIFY(text.contains(QStringLiteral("Bn-90 Row 90.0 s")));
            // The last page's footer carries the page count.
            QVERIFY(text.contains(QStringLiteral("Page: %1").arg(renderer.PageCount())));
        }
        QVERIFY(preview.isVisible()); // the preview stays open

        // A cancelled printer dialog prints nothing and says nothing.
        QFile::remove(path);
        // Returning false acts as a cancelled dialog: no file is written and no message box
        // appears.
        preview.choosePrinter = [](QPrinter&, QWidget*) { return false; };
        preview.PrintButton()->click();
        QVERIFY(!QFile::exists(path));
        QVERIFY(ui.shown.isEmpty());
    }

    // Mode 1 prints directly to the current printer, without a preview. The project information
    // lines go into the report header, and the log names the print command.
    void fullPrintoutPrintsOnTheCurrentPrinterAndLogs() {
        QTemporaryDir dir;
        test::GuiTestUi ui;
        OverviewStatus().LastOverviewKind = okProgramMemory;
        Info.ProjectName = QStringLiteral("Pump station");
        Info.ProjectInfoLines[0] = QStringLiteral("Commissioned by R. Ora");
        Info.InfoLineCount = 1;
        const QString path = dir.filePath(QStringLiteral("full.pdf"));
        PrintToFile(CurrentPrinter(), path); // as chosen in "Setup Printer"
        PrintOverviewReport(1, nullptr);
        QVERIFY2(ui.unexpected.isEmpty(), qPrintable(ui.unexpected.join(QLatin1Char('|'))));
        // The preview flag is never left set by a direct printout.
        QCOMPARE(OverviewStatus().OverviewPreviewOpen, uint8_t(0));
        QVERIFY(test::LogTexts().contains(QStringLiteral("Overview parameter settings print preview")));
        QVERIFY(QFileInfo(path).size() > 0);
        const QString text = PdfText(path);
        if (!text.isNull()) {
            QVERIFY(text.contains(QStringLiteral("Parameter Settings Overview")));
            QVERIFY(text.contains(QStringLiteral("Project: Pump station")));
            QVERIFY(text.contains(QStringLiteral("Commissioned by R. Ora")));
            QVERIFY(text.contains(QStringLiteral("An-01")));
        }
    }

    // Mode 2 only asks for a printer and prints nothing. The following mode 1 printout goes to the
    // chosen file without asking again.
    void setupPrinterPrintsNothingAndTheNextPrintoutUsesItsChoice() {
        QTemporaryDir dir;
        test::GuiTestUi ui;
        OverviewStatus().LastOverviewKind = okDriveMemory;
        const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
        int dialogs = 0;
        PrintDialogOverride() = [&](QPrinter& printer, QWidget*, bool) {
            ++dialogs;
            PrintToFile(printer, path);
            return true;
        };
        // The dialog override covers the setup dialog, so one call shows that it was asked once.
        PrintOverviewReport(2, nullptr);
        QCOMPARE(dialogs, 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(test::LogTexts().contains(QStringLiteral("Overview drive settings print preview")));
        PrintOverviewReport(1, nullptr);
        QCOMPARE(dialogs, 1); // the printer chosen in the setup is used without asking again
        QVERIFY(QFileInfo(path).size() > 0);
        const QString text = PdfText(path);
        if (!text.isNull()) QVERIFY(text.contains(QStringLiteral("Drive Settings Overview")));
        QVERIFY(ui.unexpected.isEmpty());
        PrintDialogOverride() = nullptr;
    }

    // With no target set, a direct printout asks for a printer first, then prints to the chosen
    // file.
    void printoutWithoutAPrinterAsksForOneFirst() {
        QTemporaryDir dir;
        test::GuiTestUi ui;
        PrintToFile(CurrentPrinter(), QString()); // nowhere to print to yet
        // A current printer with a real target would be used without asking, so the test cannot
        // run.
        if (PrinterHasTarget(CurrentPrinter())) QSKIP("a system printer is the current printer");
        const QString path = dir.filePath(QStringLiteral("asked.pdf"));
        int dialogs = 0;
        PrintDialogOverride() = [&](QPrinter& printer, QWidget*, bool) {
            ++dialogs;
            PrintToFile(printer, path);
            return true;
        };
        PrintOverviewReport(1, nullptr);
        QCOMPARE(dialogs, 1);
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(ui.unexpected.isEmpty());
        PrintDialogOverride() = nullptr;
    }

    void quickPrintPrintsTheOverviewText() {
        QTemporaryDir dir;
        test::GuiTestUi ui;
        QPlainTextEdit view;
        view.setPlainText(
            QStringLiteral("GROUP: An Frequency Command\nAn-01 Frequency Reference 1   60.00 Hz"));
        const QString path = dir.filePath(QStringLiteral("quick.pdf"));
        // Starts as true so that the check proves the quick print switched the selection option
        // off.
        bool selectionOffered = true;
        PrintDialogOverride() = [&](QPrinter& printer, QWidget*, bool allowSelection) {
            selectionOffered = allowSelection;
            PrintToFile(printer, path);
            return true;
        };
        QuickPrintOverview(&view, nullptr);
        QVERIFY(!selectionOffered); // nothing selected
        QVERIFY(QFileInfo(path).size() > 0);
        const QString text = PdfText(path);
        if (!text.isNull())
            QVERIFY2(text.contains(QStringLiteral("An-01 Frequency Reference 1 60.00 Hz")), qPrintable(text));
        QVERIFY(ui.unexpected.isEmpty());
        PrintDialogOverride() = nullptr;
    }

    // While a preview is open, mode 0 only shows the close-the-preview message; an empty script
    // means that box was shown. Then a comparison preview is shown modally with the open flag set,
    // and the flag is cleared when it closes.
    void previewRefusedWhileOneIsOpenAndMarkedWhileShown() {
        test::GuiTestUi ui;
        OverviewStatus().OverviewPreviewOpen = 1;
        ui.Expect(QLatin1String(msg::kOverviewClosePreview));
        PrintOverviewReport(0, nullptr);
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(ui.script.empty());
        OverviewStatus().OverviewPreviewOpen = 0;

        OverviewStatus().LastOverviewKind = okComparison;
        ui.answerEverything = Answer::Ok; // the comparison's list warnings, if any
        QString title;
        uint8_t openWhileShown = 0;
        // The preview blocks in its own event loop. This timer reads its title and the flag while
        // it is shown, then accepts it.
        QTimer::singleShot(0, [&] {
            if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                title = preview->windowTitle();
                openWhileShown = OverviewStatus().OverviewPreviewOpen;
                preview->accept();
            }
        });
        PrintOverviewReport(0, nullptr);
        QCOMPARE(title, QStringLiteral("Overview"));
        QCOMPARE(openWhileShown, uint8_t(1));
        QCOMPARE(OverviewStatus().OverviewPreviewOpen, uint8_t(0));
        QVERIFY(test::LogTexts().contains(
            QStringLiteral("Overview parameter settings comparison print preview")));
    }

    void exportProgressWindowShowsTheFormatsText() {
        // Constructing the window registers it as WinV2, and ExportProgress shows it on top with
        // the format's text.
        TWinV2 window;
        QCOMPARE(WinV2, &window);
        ExportProgress().show(QStringLiteral("Export to PDF File in progress..."));
        QVERIFY(window.isVisible());
        QCOMPARE(window.ProgressText(), QStringLiteral("Export to PDF File in progress..."));
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("RORA-Haldenbrooke Motor Company, DO5146 Link Software"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        ExportProgress().close();
        QVERIFY(!window.isVisible());
    }

    void overviewCommandsAreImplemented() {
        QStringList handlers;
        QWidget window;
        QPlainTextEdit view;
        // The callback only collects handler names, so 15 must be implemented, including the seven
        // listed.
        ImplementOverviewReports(
            [&](const QString& handler, const std::function<void()>&) { handlers << handler; }, &window,
            &view);
        QCOMPARE(handlers.size(), 15);
        for (const char* h :
             {"PrintPreview1Click", "FullPrintout1Click", "PrinterSetup1Click", "QuickPrint1Click",
              "TextFormat1Click", "EnhancedMetaFileEMF1Click", "XHTMLDocumenthtm1Click"})
            QVERIFY2(handlers.contains(QLatin1String(h)), h);
        // Implementing the reports creates the export progress window. Deleting it clears
        // ExportProgress().show.
        QVERIFY(WinV2 != nullptr);
        delete WinV2;
        QVERIFY(!ExportProgress().show);

        // On the overview window: the print commands, the tool button and the eleven exports work.
        TPRMVIEW1 overview;
        // On the real overview window, Implement enables each command it receives: the print
        // entries, the tool button and all eleven exports.
        ImplementOverviewReports(
            [&overview](const QString& handler, const std::function<void()>& run) {
                overview.Implement(handler, run);
            },
            &overview, overview.ViewTable2());
        for (const char* h : {"PrintPreview1Click", "PrintPreviewBClick", "FullPrintout1Click",
                              "PrinterSetup1Click", "QuickPrint1Click"})
            QVERIFY2(overview.Action(QLatin1String(h))->isEnabled(), h);
        QCOMPARE(overview.ExportMenu()->actions().size(), 11);
        for (QAction* action : overview.ExportMenu()->actions())
            QVERIFY(action->isEnabled());
        // The second call created a new WinV2, which is removed here.
        delete WinV2;
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
