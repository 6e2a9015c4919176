// The printer checks asked before printing, and the program's current printer.
//
// Where the print dialog can print to a PDF file (every platform but Windows, where PDF output is
// itself an installed printer), printing to a file counts as an available printer: the event
// log, the editors, the reports and the charts can always be printed to PDF, even on a machine
// without a configured printer.
#pragma once

#include <QStringList>

#include <functional>

class QPixmap;
class QPrinter;

namespace voradi {

// True when the print dialog offers printing to a PDF file on this platform.
bool PrintToFileAvailable();

// True when the system has a default printer with a name, or printing to a file is available;
// any error gives false.
bool PrinterAvailable();

// True when a printer set up for the default printer is valid (it can start a job), or printing
// to a file is available.
bool PrinterReady();

// True when the system has a usable default printer (printing to a file does not count).
bool SystemPrinterReady();

// The printer the program prints on: the default printer until a printer setup dialog chooses
// another (or a file); the choice holds for later prints of the run.
QPrinter& CurrentPrinter();

// Runs print, which paints on printer. A print into a PDF file is written like every other file
// of the program (model/file_commit.h): the pages go to a private temporary file first and replace
// the chosen file only when they are complete, so a full disk or a read-only target leaves the old
// file as it was and the print fails. Prints to a printer run as they are. False when print failed
// or the file could not be written.
bool PrintSafely(QPrinter& printer, const std::function<bool()>& print);

// Prints a picture of a window on one page of printer, scaled to the page and keeping its shape;
// false when the printer could not start or finish the job. (Both print through PrintSafely.)
bool PrintWindowPicture(QPrinter& printer, const QPixmap& picture);

// Prints the lines in a fixed-pitch font, a new page whenever one is full, then an empty line and
// the footer; false when the printer could not be used.
bool PrintTextLines(QPrinter& printer, const QStringList& lines, const QString& footer);

} // namespace voradi
