/*
 * Answers the printer questions from the system's default printer and the platform, keeps one
 * high-resolution QPrinter for the whole run, and paints window pictures or text lines on a
 * printer. Both public print functions hand their painting to PrintSafely as a lambda. For a PDF
 * with a target name, PrintSafely points the engine at a temporary file, restores the chosen name
 * afterwards, checks the bytes and commits them through SaveFileAtomically. Each paint function
 * begins and ends its own painter, so the PDF is complete before PrintSafely reads it back.
 */
#include "model/gui/printers.h"

#include "model/file_commit.h"
#include "model/state.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTemporaryFile>

namespace voradi {

bool PrintToFileAvailable() {
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

bool SystemPrinterReady() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) return false;
    QPrinter printer(info, QPrinter::ScreenResolution);
    // A printer whose output format is not native would write a PDF instead of reaching the system
    // queue, so it does not count here.
    return printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat;
}

bool PrinterAvailable() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return (!info.isNull() && !info.printerName().isEmpty()) || PrintToFileAvailable();
}

bool PrinterReady() {
    return SystemPrinterReady() || PrintToFileAvailable();
}

QPrinter& CurrentPrinter() {
    // A function-local static, so every caller gets the same object and settings made on it
    // persist.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool PrintSafely(QPrinter& printer, const std::function<bool()>& print) {
    const QString target = printer.outputFileName();
    // A system printer, or a PDF with no target name, has no file to protect and prints directly.
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) return print();
    const QString folder = Folders.TempFolder.isEmpty() ? QDir::tempPath() : Folders.TempFolder;
    // QTemporaryFile fills in the XXXXXX part uniquely and deletes the file when pages goes out of
    // scope, after its bytes are read.
    QTemporaryFile pages(QDir(folder).filePath(QStringLiteral("printXXXXXX.pdf")));
    if (!pages.open()) return false;
    pages.close(); // the PDF engine opens it by name
    printer.setOutputFileName(pages.fileName());
    // An engine error state rejects a job even when the paint function returned true.
    const bool printed = print() && printer.printerState() != QPrinter::Error;
    // Restored on success and failure alike, so later prints keep the user's chosen file.
    printer.setOutputFileName(target);
    if (!printed) return false;
    QFile in(pages.fileName());
    if (!in.open(QIODevice::ReadOnly)) return false;
    // For example, a file ending in "%%EOF\n" passes the trailer check because trimmed drops the
    // newline.
    const QByteArray bytes = in.readAll();
    // The PDF engine reports no failed write: a file without its closing trailer was cut short.
    if (in.error() != QFileDevice::NoError || !bytes.startsWith("%PDF") || !bytes.trimmed().endsWith("%%EOF"))
        return false;
    return SaveFileAtomically(target, bytes).ok;
}

namespace {

bool PaintWindowPicture(QPrinter& printer, const QPixmap& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    // A picture of 800x600 scaled into a 4800x7000 viewport becomes 4800x3600 and is drawn from
    // the page's top-left corner.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    return painter.end();
}

bool PaintTextLines(QPrinter& printer, const QStringList& lines, const QString& footer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    // Measured on the printer device, so line spacing is in printer pixels and matches the
    // painter's high-resolution coordinates.
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = metrics.lineSpacing();
    const QRect page = painter.viewport();
    // The first baseline sits one ascent down, so the first line's top touches the top of the
    // page.
    int y = metrics.ascent();
    QStringList all = lines;
    all << QString() << footer;
    for (const QString& line : all) {
        // This is checked before each line is drawn, so the empty line or the footer may start a
        // page of their own.
        if (y > page.height()) {
            if (!printer.newPage()) return false;
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    return painter.end();
}

} // namespace

bool PrintWindowPicture(QPrinter& printer, const QPixmap& picture) {
    return PrintSafely(printer, [&] { return PaintWindowPicture(printer, picture); });
}

bool PrintTextLines(QPrinter& printer, const QStringList& lines, const QString& footer) {
    return PrintSafely(printer, [&] { return PaintTextLines(printer, lines, footer); });
}

} // namespace voradi
