// The sample-rate dialog's Cancel: a rate typed (and entered) and then cancelled leaves the rate
// the dialog opened with; Accept keeps the typed one.
#include "support/test_env.h"
#include "trend/gui/trend_dialogs.h"
#include "trend/trend_state.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace voradi;

// Each row sets the shared sample value to 10, opens a TSMP dialog, types 25 over the selected
// text in its SAMPLER box and presses Return, which already stores 25. The row then closes the
// dialog with its CANCEL button, with Escape, or with CtrlOK. The shared value must go back to 10
// unless CtrlOK accepted it.
class TstTrendDialogs : public QObject {
    Q_OBJECT
private slots:
    void sampleRateCancelKeepsTheRateItOpenedWith_data() {
        QTest::addColumn<QString>("close");
        QTest::newRow("Cancel") << QStringLiteral("CANCEL");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        // Rows hold the object name of the button to click, except Escape, which is sent as a key.
        QTest::newRow("Accept") << QStringLiteral("CtrlOK");
    }

    void sampleRateCancelKeepsTheRateItOpenedWith() {
        QFETCH(QString, close);
        Trend.SampleDialogValue = 10;
        TSMP dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* box = dialog.SAMPLER();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "25");
        QTest::keyClick(box, Qt::Key_Return);
        // Return stores the typed value at once, before any close.
        QCOMPARE(Trend.SampleDialogValue, uint16_t{25});
        if (close == QLatin1String("Escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.findChild<QPushButton*>(close)->click();
        QVERIFY(!dialog.isVisible());
        const bool accepted = close == QLatin1String("CtrlOK");
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(Trend.SampleDialogValue, uint16_t(accepted ? 25 : 10));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TstTrendDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trend_dialogs.moc"
