// The "Data Transfer" window offscreen: bar, Abort, closing, and the question when the user turns
// to another window, which neither a modal box nor a hidden window may trigger.
#include "link/comm_messages.h"
#include "link/gui/transfer_progress_window.h"
#include "link/transfer_progress.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

using namespace voradi;

class TstTransferProgressWindow : public QObject {
    Q_OBJECT

private:
    // Activates another top-level window of the program and lets the window react.
    static void ActivateOther(QWidget& other) {
        other.show();
        other.raise();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::qWait(50);
    }

private slots:
    void init() { SetGlobalDefaults(); }

    void showsTitleAndBar() {
        TransferProgressWindow window;
        SetInfo(QStringLiteral("Transmitting Parameters to the DO5146"));
        SetStatusMinMax(0, 4);
        ShowTransferWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SetBar(1, QStringLiteral("12.50 Hz"), QStringLiteral("Frequency Reference 1"));
        QCOMPARE(window.Title(), QStringLiteral("Transmitting Parameters to the DO5146"));
        QCOMPARE(window.BarPosition(), 25);
        QCOMPARE(window.EntryName(), QStringLiteral("Frequency Reference 1"));
        QCOMPARE(window.EntryValue(), QStringLiteral("12.50 Hz"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Data Transfer"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        HideTransferWindow();
        QVERIFY(!window.isVisible());
    }

    void abortButtonSetsTheFlag() {
        TransferProgressWindow window;
        ShowTransferWindow();
        auto* abort = window.findChild<QPushButton*>(QStringLiteral("Cancel"));
        QVERIFY(abort);
        QCOMPARE(abort->text(), QStringLiteral("&Abort"));
        QTest::mouseClick(abort, Qt::LeftButton);
        QCOMPARE(Link.TransferAborted, uint8_t{1});
        QVERIFY(window.isVisible()); // the transfer hides it before its next entry
        HideTransferWindow();
    }

    void closingAbortsWithABox() {
        test::ScriptedUi ui;
        ui.Expect(QString::fromLatin1(msg::kDataTransferAborted));
        TransferProgressWindow window;
        ShowTransferWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QTest::qWait(50);
        QCOMPARE(Link.TransferAborted, uint8_t{1});
        QCOMPARE(ui.ShownTexts(), QStringList{QString::fromLatin1(msg::kDataTransferAborted)});
    }

    void clickingAnotherWindowAsksAndNoContinues() {
        test::ScriptedUi ui;
        ui.Expect(QString::fromLatin1(msg::kAbortDataTransfer), Answer::No);
        QWidget main;
        main.resize(300, 200);
        TransferProgressWindow window;
        ShowTransferWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ActivateOther(main);
        QTRY_COMPARE(ui.ShownTexts().size(), 1);
        QCOMPARE(Link.TransferAborted, uint8_t{0});
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.isActiveWindow()); // brought back to the front
        QTest::qWait(50);
        QCOMPARE(ui.ShownTexts().size(), 1); // asked once
        HideTransferWindow();
    }

    void clickingAnotherWindowAndYesAborts() {
        test::ScriptedUi ui;
        ui.Expect(QString::fromLatin1(msg::kAbortDataTransfer), Answer::Yes);
        QWidget main;
        TransferProgressWindow window;
        ShowTransferWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ActivateOther(main);
        QTRY_COMPARE(Link.TransferAborted, uint8_t{1});
        QVERIFY(!window.isVisible());
        QCOMPARE(Link.TransferWindowHidden, uint8_t{0});
    }

    void aModalBoxOrAHiddenWindowAsksNothing() {
        test::ScriptedUi ui;
        TransferProgressWindow window;
        ShowTransferWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The transfer's own modal dialog (e.g. the communication error dialog) takes the focus.
        QDialog modal;
        modal.setModal(true);
        ActivateOther(modal);
        modal.hide();
        QCOMPARE(ui.ShownTexts(), QStringList{});

        // At the end of the transfer the window is hidden: other windows may take the focus.
        ShowTransferWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        HideTransferWindow();
        QWidget main;
        ActivateOther(main);
        QCOMPARE(ui.ShownTexts(), QStringList{});
        QCOMPARE(Link.TransferAborted, uint8_t{0});
    }
};

QTEST_MAIN(TstTransferProgressWindow)
#include "tst_transfer_progress_window.moc"
