// The widget-facing helpers: printer checks and the window scaling call.
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"

#include <QLineEdit>
#include <QWidget>
#include <QtTest>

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
