#include "model/gui/printers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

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

bool PrintWindowPicture(QPrinter& printer, const QPixmap& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    return painter.end();
}

bool PrintTextLines(QPrinter& printer, const QStringList& lines, const QString& footer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = metrics.lineSpacing();
    const QRect page = painter.viewport();
    int y = metrics.ascent();
    QStringList all = lines;
    all << QString() << footer;
    for (const QString& line : all) {
        if (y > page.height()) {
            if (!printer.newPage()) return false;
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    return painter.end();
}

} // namespace voradi
