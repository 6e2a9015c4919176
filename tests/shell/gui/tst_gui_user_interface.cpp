// The QMessageBox implementation of the dialog seam: icons, button sets and answers.
#include "shell/gui/gui_user_interface.h"

#include "link/gui/comm_error_dialog.h"
#include "link/gui/transfer_progress_window.h"
#include "link/transfer_progress.h"
#include "model/state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace voradi;

namespace {

// Runs check on the next modal message box, then presses button (or Escape when NoButton).
void OnNextBox(std::function<void(QMessageBox*)> check, QMessageBox::StandardButton button) {
    // A zero-delay timer runs the lambda from the event loop. The modal box runs its own loop, so
    // the lambda fires while the box is open.
    QTimer::singleShot(0, [check, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // No modal box yet: the lambda queues itself again and retries on every pass of the
            // loop until the box appears.
            OnNextBox(check, button); // not shown yet
            return;
        }
        check(box);
        // NoButton presses Escape instead, which tests what the box answers when it is dismissed.
        if (button == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(button)->click();
    });
}

// Runs act on the communication error dialog once it is shown.
void OnNextErrorDialog(std::function<void(TERRFORM*)> act) {
    // The same retry as for message boxes. act must close the dialog itself, or the call that
    // showed it never returns.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TERRFORM*>(QApplication::activeModalWidget());
        if (!dialog) {
            OnNextErrorDialog(act); // not shown yet
            return;
        }
        act(dialog);
    });
}

// ORs the standard-button value of every button on the box into one set, to compare with the
// expected buttons.
QMessageBox::StandardButtons ButtonsShown(QMessageBox* box) {
    QMessageBox::StandardButtons set;
    for (QAbstractButton* b : box->buttons())
        set |= box->standardButton(b);
    return set;
}

} // namespace

class TestGuiUserInterface : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the box kind, the button set, the expected icon, the expected buttons, the
    // button to press (NoButton meaning Escape) and the expected answer. The values are stored as
    // ints and cast back in boxes().
    void boxes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        using SB = QMessageBox::StandardButton;
        auto row = [](const char* name, BoxKind k, Buttons b, QMessageBox::Icon i,
                      QMessageBox::StandardButtons s, SB press, Answer a) {
            QTest::newRow(name) << int(k) << int(b) << int(i) << int(s) << int(press) << int(a);
        };
        row("warning ok", BoxKind::Warning, Buttons::Ok, QMessageBox::Warning, SB::Ok, SB::Ok, Answer::Ok);
        // Escape on a single-Ok box still answers Ok.
        row("plain ok escape", BoxKind::Plain, Buttons::Ok, QMessageBox::NoIcon, SB::Ok, SB::NoButton,
            Answer::Ok);
        row("confirm yes/no", BoxKind::Confirmation, Buttons::YesNo, QMessageBox::Question, SB::Yes | SB::No,
            SB::No, Answer::No);
        // Escape on Yes/No answers No.
        row("confirm yes/no escape", BoxKind::Confirmation, Buttons::YesNo, QMessageBox::Question,
            SB::Yes | SB::No, SB::NoButton, Answer::No);
        row("error ok/abort", BoxKind::Error, Buttons::OkAbort, QMessageBox::Critical, SB::Ok | SB::Abort,
            SB::Abort, Answer::Abort);
        // Escape answers Abort when Abort is one of the buttons.
        row("info yes/no/abort escape", BoxKind::Information, Buttons::YesNoAbort, QMessageBox::Information,
            SB::Yes | SB::No | SB::Abort, SB::NoButton, Answer::Abort);
        row("warning yes/cancel", BoxKind::Warning, Buttons::YesCancel, QMessageBox::Warning,
            SB::Yes | SB::Cancel, SB::Yes, Answer::Yes);
        // Escape on Ok/Cancel answers Cancel.
        row("ok/cancel escape", BoxKind::Warning, Buttons::OkCancel, QMessageBox::Warning,
            SB::Ok | SB::Cancel, SB::NoButton, Answer::Cancel);
        row("yes/abort", BoxKind::Confirmation, Buttons::YesAbort, QMessageBox::Question, SB::Yes | SB::Abort,
            SB::Abort, Answer::Abort);
    }

    void boxes() {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, shown);
        QFETCH(int, press);
        QFETCH(int, answer);
        GuiUserInterface ui;
        QString text;
        int iconSeen = -1;
        int shownSeen = 0;
        // The hook is queued first because Message blocks until the box is closed.
        OnNextBox(
            [&](QMessageBox* box) {
                text = box->text();
                iconSeen = box->icon();
                shownSeen = int(ButtonsShown(box));
            },
            QMessageBox::StandardButton(press));
        const Answer got = ui.Message(BoxKind(kind), QStringLiteral("FILE ERROR!"), Buttons(buttons));
        QCOMPARE(text, QStringLiteral("FILE ERROR!"));
        QCOMPARE(iconSeen, icon);
        QCOMPARE(shownSeen, shown);
        QCOMPARE(int(got), answer);
    }

    // With Ignore allowed, the Ignore button is enabled and clicking it answers Ignore.
    void commErrorShowsTheErrorDetectedDialog() {
        GuiUserInterface ui;
        bool ignoreEnabled = false;
        QString title;
        OnNextErrorDialog([&](TERRFORM* dialog) {
            title = dialog->windowTitle();
            ignoreEnabled = dialog->findChild<QPushButton*>("Ignore")->isEnabled();
            dialog->findChild<QPushButton*>("Ignore")->click();
        });
        QCOMPARE(ui.CommError(QStringLiteral("No message received!"), true), CommErrorChoice::Ignore);
        QCOMPARE(title, QStringLiteral("Error Detected"));
        QVERIFY(ignoreEnabled);
        OnNextErrorDialog([&](TERRFORM* dialog) {
            ignoreEnabled = dialog->findChild<QPushButton*>("Ignore")->isEnabled();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // With Ignore not allowed, the button is disabled and Escape answers Abort.
        QCOMPARE(ui.CommError(QStringLiteral("No message received!"), false), CommErrorChoice::Abort);
        QVERIFY(!ignoreEnabled);
    }

    void boxesDuringATransferStayAboveItsProgressWindow() {
        GuiUserInterface ui;
        TransferProgressWindow progress;
        // Showing the transfer window makes the progress window visible and keeps it on top.
        ShowTransferWindow();
        QVERIFY(progress.isVisible());
        QVERIFY(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        QWidget* parent = nullptr;
        bool onTop = false;
        QString text;
        OnNextBox(
            [&](QMessageBox* box) {
                parent = box->parentWidget();
                onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                text = box->text();
            },
            QMessageBox::Ok);
        // A message box shown during the transfer is parented to the progress window and stays on
        // top, and the \r in the text is shown as \n.
        ui.Message(BoxKind::Warning, QStringLiteral("Parameter skipped\rsecond line"), Buttons::Ok);
        QCOMPARE(parent, static_cast<QWidget*>(&progress));
        QVERIFY(onTop);
        QCOMPARE(text, QStringLiteral("Parameter skipped\nsecond line"));

        // The communication error dialog of a failing transfer, and the window's own question.
        OnNextErrorDialog([&](TERRFORM* dialog) {
            onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialog->findChild<QPushButton*>("AbortB")->click();
        });
        QCOMPARE(ui.CommError(QStringLiteral("No message received!"), true), CommErrorChoice::Abort);
        QVERIFY(onTop);
        OnNextBox([&](QMessageBox* box) { parent = box->parentWidget(); }, QMessageBox::No);
        // TransferWindowDeactivated asks its question through the global dialog seam, so this
        // interface is installed only for that call.
        SetUserInterface(&ui);
        TransferWindowDeactivated();
        SetUserInterface(nullptr);
        QCOMPARE(parent, static_cast<QWidget*>(&progress));

        // Once the transfer has ended, boxes are ordinary again.
        HideTransferWindow();
        OnNextBox([&](QMessageBox* box) { onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint); },
                  QMessageBox::Ok);
        ui.Message(BoxKind::Information, QStringLiteral("done"), Buttons::Ok);
        QVERIFY(!onTop);
        OnNextErrorDialog([&](TERRFORM* dialog) {
            onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialog->findChild<QPushButton*>("AbortB")->click();
        });
        ui.CommError(QStringLiteral("No message received!"), false);
        QVERIFY(!onTop);
    }
};

QTEST_MAIN(TestGuiUserInterface)
#include "tst_gui_user_interface.moc"
