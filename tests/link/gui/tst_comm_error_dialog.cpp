// The "Error Detected" dialog: texts, its buttons, Esc and the close button.
#include "link/gui/comm_error_dialog.h"
#include "model/state.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace voradi;

namespace {

// Runs action on the dialog once it is shown.
void WhenShown(TERRFORM& dialog, std::function<void()> action) {
    // A zero-delay timer runs the action from the event loop once Ask has entered its modal loop.
    // QTRY_VERIFY then waits until the dialog is visible. The dialog is captured by reference, so
    // it must outlive the call to Ask.
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        QTRY_VERIFY(dialog.isVisible());
        action();
    });
}

QPushButton* Button(TERRFORM& dialog, const char* name) {
    // Buttons are looked up by object name; a name that does not exist gives null.
    return dialog.findChild<QPushButton*>(name);
}

} // namespace

class TestCommErrorDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { SetGlobalDefaults(); }

    void showsTheTextsAndAnswersWithTheButtonPressed() {
        TERRFORM dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Error Detected"));
        // The class name includes the namespace, while the object name is ERRFORM.
        QCOMPARE(QLatin1String(dialog.metaObject()->className()), QLatin1String("voradi::TERRFORM"));
        QCOMPARE(dialog.objectName(), QStringLiteral("ERRFORM"));
        QCOMPARE(dialog.findChild<QLabel*>("Band")->text(), QStringLiteral("Communication Error"));
        QCOMPARE(Button(dialog, "RetryB")->text(), QStringLiteral("&Retry"));
        QCOMPARE(Button(dialog, "Ignore")->toolTip(), QStringLiteral("Ignore error and continue"));
        QCOMPARE(Button(dialog, "AbortB")->toolTip(), QStringLiteral("Abort transmission"));

        bool ignoreEnabled = true;
        QString shown;
        WhenShown(dialog, [&] {
            ignoreEnabled = Button(dialog, "Ignore")->isEnabled();
            shown = dialog.findChild<QLabel*>("ErrMes2")->text();
            Button(dialog, "RetryB")->click();
        });
        // Passing false disables Ignore while the dialog is up. The \r in the message is shown as
        // \n, and the Retry click becomes the answer.
        QCOMPARE(dialog.Ask(QStringLiteral("Bn-01 Accel\r Write-in Upper/lower Limit Error"), false),
                 CommErrorChoice::Retry);
        QVERIFY(!ignoreEnabled);
        QCOMPARE(shown, QStringLiteral("Bn-01 Accel\n Write-in Upper/lower Limit Error"));

        WhenShown(dialog, [&] { Button(dialog, "Ignore")->click(); });
        // Passing true enables Ignore, and clicking it answers Ignore.
        QCOMPARE(dialog.Ask(QStringLiteral("No message received!"), true), CommErrorChoice::Ignore);
    }

    void escapePressesAbort() {
        TERRFORM dialog;
        Link.ErrRetry = 1;
        // Esc answers Abort even when ErrRetry is 1.
        WhenShown(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.Ask(QStringLiteral("x"), true), CommErrorChoice::Abort);
    }

    void closingRepeatsTheLastRetryOrAbort() {
        TERRFORM dialog;
        Link.ErrRetry = 1;
        // Closing the window answers Retry when ErrRetry is 1 and Abort when it is 0.
        WhenShown(dialog, [&] { dialog.close(); });
        QCOMPARE(dialog.Ask(QStringLiteral("x"), false), CommErrorChoice::Retry);
        Link.ErrRetry = 0;
        WhenShown(dialog, [&] { dialog.close(); });
        QCOMPARE(dialog.Ask(QStringLiteral("x"), false), CommErrorChoice::Abort);
    }
};

// QTEST_MAIN provides main(), and the moc include is needed because Q_OBJECT is declared in this
// .cpp file.
QTEST_MAIN(TestCommErrorDialog)
#include "tst_comm_error_dialog.moc"
