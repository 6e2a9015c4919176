// The widget-facing helpers: printer checks, printing into a PDF file and the window scaling call.
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"
#include "model/state.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <unistd.h>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

using namespace voradi;

class TestModelGui : public QObject {
    Q_OBJECT
private slots:
    void printerChecksAnswerWithoutFailing() {
        // Whatever printers this machine has: the checks answer, and a ready printer is an
        // available one.
        const bool available = PrinterAvailable();
        const bool ready = PrinterReady();
        QVERIFY(!ready || available);
        // Printing to a PDF file counts as a printer where the print dialog offers it.
        if (PrintToFileAvailable()) QVERIFY(ready && available);
        QVERIFY(!SystemPrinterReady() || ready);
    }

    void aPrintIntoAPdfFileIsWrittenWholeOrNotAtAll() {
        // The PDF engine writes its file directly and reports no failed write: the print goes
        // through a private copy and the one file writer, so a failure keeps the old file.
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString temp = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(out) && QDir().mkpath(temp));
        Folders.TempFolder = temp;
        const QString path = out + QStringLiteral("/log.pdf");
        const QByteArray old = "%PDF-1.4 an old printout that must survive\n";
        QVERIFY(WriteBytes(path, old));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("%1 Communication Error: no reply from station 3").arg(i);

        QVERIFY(PrintTextLines(printer, lines, QStringLiteral("footer")));
        const QByteArray printed = ReadBytes(path);
        QVERIFY(printed.startsWith("%PDF"));
        QVERIFY(printed.trimmed().endsWith("%%EOF"));
        QCOMPARE(printer.outputFileName(), path); // the user's choice stays for the next print

        // The disk fills up half-way through the pages.
        QVERIFY(WriteBytes(path, old));
        bool ok = true;
        {
            voradi::test::FileSizeLimit full(static_cast<rlim_t>(printed.size() / 2));
            QVERIFY(full.Active());
            ok = PrintTextLines(printer, lines, QStringLiteral("footer"));
        }
        QVERIFY(!ok);
        QCOMPARE(ReadBytes(path), old);

        // A read-only file in a read-only folder (for root, whom file modes do not stop, a write
        // limit of 0 stands in).
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            voradi::test::FileSizeLimit readOnly(geteuid() == 0 ? 0 : RLIM_INFINITY);
            ok = PrintTextLines(printer, lines, QStringLiteral("footer"));
        }
        QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!ok);
        QCOMPARE(ReadBytes(path), old);
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList({QStringLiteral("log.pdf")}));
        QCOMPARE(QDir(temp).entryList(QDir::Files), QStringList()); // no private copy left
        Folders.TempFolder.clear();
    }

    void scaleFormToScreenLeavesTheWindowToQt() {
        QWidget window;
        window.resize(400, 300);
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10, 20, 100, 21);
        ScaleFormToScreen(&window, 96);
        ScaleFormToScreen(&window, 72);
        QCOMPARE(window.size(), QSize(400, 300));
        QCOMPARE(edit->geometry(), QRect(10, 20, 100, 21));
    }
};

QTEST_MAIN(TestModelGui)
#include "tst_model_gui.moc"
