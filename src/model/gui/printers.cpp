#include "model/gui/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace voradi {

bool PrinterAvailable() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return !info.isNull() && !info.printerName().isEmpty();
}

bool PrinterReady() {
    if (!PrinterAvailable())
        return false;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::ScreenResolution);
    return printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat;
}

} // namespace voradi
