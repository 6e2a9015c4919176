// The visual setup window: terminal hints from program memory, the terminal dialog and its
// "Change setting", the node list offline and on a scanned network, forwarding to the main window.
#include "editors/gui/visual_setup_window.h"
#include "model/state.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace voradi;
using namespace voradi::test;

// Each slot builds its own TVisu window on a project reset by init, and reads globals such as
// Link, Comm and Hooks().
class TstVisualSetup : public QObject {
    Q_OBJECT

    // Answers the terminal dialog as soon as it shows: with Change setting or Close.
    void AnswerDialog(TVisu& w, bool change, QString* heading) {
        // A zero-delay timer is used because the checks right after each click need the answer to
        // have run already, so the click must keep an event loop going while the terminal dialog
        // is open. The lambda holds w and heading by reference, and those locals outlive that
        // loop.
        QTimer::singleShot(0, [&w, change, heading] {
            TDlg1* d = w.Dialog();
            // The dialog must already be shown when the queued answer runs; otherwise the click
            // opened no dialog.
            QVERIFY(d->isVisible());
            *heading = d->findChild<QLabel*>(QStringLiteral("TERMINALTEXT"))->text();
            // Change setting is expected to pass the terminal's keyword to
            // showParametersForKeyword. Close only dismisses the dialog.
            if (change)
                d->PRGBUTTONClick();
            else
                d->OKCLOSE();
        });
    }

private slots:
    // Runs before every slot. Resetting the hooks keeps the keyword and command recorders of one
    // slot from reaching the next.
    void init() {
        EnsureApplication();
        FreshProject();
        Hooks() = ShellHooks{};
    }

    // DI1 carries a fixed hint, while DI5's hint must equal ParameterHintText for Sn-15, the text
    // taken from program memory.
    void hintsAndTheTerminalDialog() {
        TVisu w;
        w.show();
        auto* di1 = w.findChild<QPushButton*>(QStringLiteral("DI1"));
        QCOMPARE(di1->toolTip(), QStringLiteral("Forward Operation - Stop Signal"));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("DI5"))->toolTip(),
                 ParameterHintText('S', 'n', 15));

        QStringList keywords;
        // Records each keyword the window asks the main window to show, in order.
        Hooks().showParametersForKeyword = [&](const QString& k) { keywords << k; };
        QString heading;
        AnswerDialog(w, true, &heading);
        w.findChild<QPushButton*>(QStringLiteral("DO1"))->click();
        // The heading is copied out inside the queued answer, before the dialog closes.
        QCOMPARE(heading, QStringLiteral("Multi-function Photo-coupler Ouput 1: DO1"));
        QCOMPARE(keywords, QStringList{QStringLiteral("DO1")});

        AnswerDialog(w, false, &heading); // Close opens nothing
        w.findChild<QPushButton*>(QStringLiteral("DO1"))->click();
        // Still one keyword: the Close answer added none.
        QCOMPARE(keywords.size(), 1);

        // A terminal without a keyword hides "Change setting".
        QTimer::singleShot(0, [&w] {
            // R3B has no keyword, so its dialog must hide PRGBUTTON. It is closed here so the
            // click can return.
            QVERIFY(!w.Dialog()->findChild<QPushButton*>(QStringLiteral("PRGBUTTON"))->isVisible());
            w.Dialog()->OKCLOSE();
        });
        w.findChild<QPushButton*>(QStringLiteral("R3B"))->click();

        // No answer is queued for this button, so it forwards "An-" without waiting on a dialog.
        w.findChild<QPushButton*>(QStringLiteral("BitBtn7"))->click(); // Preset Speeds
        QCOMPARE(keywords.last(), QStringLiteral("An-"));

        // The picture of the board, for a look by eye.
        const QString shot = qEnvironmentVariable("VORADI_SCREENSHOT_DIR");
        // A picture is saved only when the directory variable is set, so ordinary runs write no
        // file.
        if (!shot.isEmpty()) w.grab().save(shot + QStringLiteral("/visual_setup.png"));
    }

    // The first window lives in its own block, so it is destroyed before the online window is
    // built.
    void nodeListOfflineAndOnAScannedNetwork() {
        {
            Link.IsOnline = 0;
            TVisu w;
            w.show();
            // While offline, the node list shows a fixed text and is disabled, and so is the scan
            // button.
            QCOMPARE(w.NodeList()->currentText(), QStringLiteral("No Network"));
            QVERIFY(!w.NodeList()->isEnabled());
            QVERIFY(!w.findChild<QToolButton*>(QStringLiteral("ScanNetw"))->isEnabled());
        }
        Link.IsOnline = 1;
        Comm.ConnectionType = 2;
        Link.NetworkScanned = 1;
        // Two present nodes are expected to give exactly two list items.
        Link.NetworkNodes[1].Present = 1;
        Link.NetworkNodes[4].Present = 1;
        Comm.StationAddress = 5;
        TVisu w;
        w.show();
        QCOMPARE(w.NodeList()->count(), 2);
        // The current item names station address 5, and the window leaves that address unchanged.
        QCOMPARE(w.NodeList()->currentText(), QStringLiteral("Node 05"));
        QCOMPARE(Comm.StationAddress, uint16_t{5});
        QVERIFY(w.NodeList()->isEnabled());
        // Link and Comm are set back to offline by hand at the end of the slot.
        Link.IsOnline = 0;
        Comm.ConnectionType = 0;
    }

    void menusForwardToTheMainWindowAndExitClosesOnlyThisWindow() {
        QStringList forwarded;
        // Records each command name the window hands to the main window instead of running it
        // itself.
        Hooks().runCommand = [&](const char* h) { forwarded << QLatin1String(h); };
        TVisu w;
        w.show();
        w.findChild<QAction*>(QStringLiteral("Readsettingsfromdrive1Click"))->trigger();
        w.findChild<QAction*>(QStringLiteral("DiagnosticsClick"))->trigger();
        // Both menu actions are forwarded by their object names, in trigger order.
        QCOMPARE(forwarded, (QStringList{QStringLiteral("Readsettingsfromdrive1Click"),
                                         QStringLiteral("DiagnosticsClick")}));
        // A scan is refused while a drive operation runs, and the busy mark is kept.
        Link.CommBusy = 1;
        // With CommBusy set, the scan forwards nothing and does not clear the busy mark.
        w.ScanNetwClick();
        QCOMPARE(forwarded.size(), 2);
        QCOMPARE(Link.CommBusy, uint8_t{1});
        Link.CommBusy = 0;
        // Closing hides this window only. Nothing is forwarded for it.
        w.findChild<QAction*>(QStringLiteral("CloseClick"))->trigger();
        QVERIFY(!w.isVisible());
    }

    void theMainWindowCommandShowsTheWindow() {
        // TempSettings keeps the main window's settings out of the user's own for this slot.
        TempSettings settings;
        TMainForm form;
        InstallVisualSetup(form);
        bool shown = false;
        // Runs once the command's window is up. It records whether the global Visu is visible,
        // then closes it so the trigger can return.
        QTimer::singleShot(0, [&] {
            shown = Visu && Visu->isVisible();
            if (Visu) Visu->CloseClick();
        });
        QAction* command = form.Action(QStringLiteral("Visualprogramming1Click"));
        QVERIFY(command->isEnabled());
        command->trigger();
        QVERIFY(shown);
        // Installing the command also sets the showVisualSetup hook.
        QVERIFY(Hooks().showVisualSetup);
    }
};

// Generates main for the Qt Test runner. The moc include follows because Q_OBJECT is declared in
// this file.
QTEST_MAIN(TstVisualSetup)
#include "tst_visual_setup.moc"
