#include "model/gui/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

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
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace voradi
