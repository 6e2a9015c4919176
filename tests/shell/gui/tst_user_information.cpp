/*
 * Drives the project- and report-information dialogs through their named child widgets and checks
 * what each way of closing writes back into the shared Info record. The tests expect storing to
 * keep at most 20 lines of up to 80 characters and 60 characters per name field. View-only mode
 * replaces OK and Cancel with a Close that still stores. Cancel and Escape leave Info as it was.
 * Further tests open the same dialogs through the GUI user interface and check the main window's
 * file commands and recent-file entries.
 */
#include "model/data_model.h"
#include "model/state.h"
#include "shell/gui/gui_user_interface.h"
#include "shell/gui/main_form.h"
#include "shell/gui/project_file_menu.h"
#include "shell/gui/user_information.h"
#include "shell/project_commands.h"
#include "shell/shell_hooks.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace voradi;

namespace {

// Finds a descendant by object name and type. qFatal ends the whole run when none matches, so
// callers dereference the result unchecked, and a renamed widget shows up as a message naming it.
template <typename T> T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no child %s", name);
    return child;
}

// Builds count lines, each made of length copies of one letter, cycling from a to z so
// neighbouring lines differ. For example, Lines(3, 2) gives aa, bb, cc, and the 27th line starts
// over at a.
QStringList Lines(int count, int length) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString(length, QChar(u'a' + i % 26));
    return lines;
}

} // namespace

class TstUserInformation : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot. The dialogs read Info when built and store into it on close, so
    // resetting it here keeps one test's stored text from reaching the next. The count of 2
    // matches the two filled lines, which the first test expects to see joined by a newline.
    void init() {
        Info = ProjectInformation{};
        Info.ProjectName = QStringLiteral("Pump Station");
        Info.UserName = QStringLiteral("Anna");
        Info.ProjectInfoLines[0] = QStringLiteral("first");
        Info.ProjectInfoLines[1] = QStringLiteral("second");
        Info.InfoLineCount = 2;
    }

    // The dialog fills its fields from Info when it is built, and OK must then store the edited
    // values within the limits checked below.
    void projectInformationStoresWithinItsLimits() {
        TUserInformation dialog;
        dialog.show();
        auto* memo = Child<QPlainTextEdit>(dialog, "USERBLOCK");
        QCOMPARE(memo->toPlainText(), QStringLiteral("first\nsecond"));
        QCOMPARE(Child<QLineEdit>(dialog, "ProjectName")->text(), QStringLiteral("Pump Station"));
        QVERIFY(Child<QPushButton>(dialog, "F3OK")->isVisible());
        QVERIFY(Child<QPushButton>(dialog, "ESCCANCEL")->isVisible());
        QVERIFY(!Child<QPushButton>(dialog, "CloseB")->isVisible());

        QStringList lines = Lines(25, 20); // 25 lines: the first 20 are stored
        lines[3] = QString(100, u'x');     // a line of 100 characters keeps its first 80
        memo->setPlainText(lines.join(u'\n'));
        // Seventy characters set in code here and seventy characters typed into the user name
        // field both come back as 60 stored characters.
        Child<QLineEdit>(dialog, "ProjectName")->setText(QString(70, u'p'));
        Child<QLineEdit>(dialog, "username")->clear();
        QTest::keyClicks(Child<QLineEdit>(dialog, "username"), QString(70, u'u'));
        Child<QPushButton>(dialog, "F3OK")->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Info.UserInfoCancelled, uint8_t(0));
        QCOMPARE(Info.ProjectInfoLines[0], lines[0]);
        QCOMPARE(Info.ProjectInfoLines[3], QString(80, u'x'));
        QCOMPARE(Info.ProjectInfoLines[19], lines[19]);
        QCOMPARE(Info.InfoLineCount, 20);
        QCOMPARE(Info.ProjectName, QString(60, u'p'));
        QCOMPARE(Info.UserName, QString(60, u'u'));
    }

    // The 1600 character cap holds both for text set in code and for typing: 2000 characters keep
    // 1600, and typing at the end adds none.
    void textFieldsTakeAtMost1600Characters() {
        TUserInformation dialog;
        dialog.show();
        auto* memo = Child<QPlainTextEdit>(dialog, "USERBLOCK");
        memo->setPlainText(QString(2000, u'z'));
        QCOMPARE(memo->toPlainText().size(), 1600);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("more"));
        QCOMPARE(memo->toPlainText().size(), 1600);
    }

    // View-only mode changes the buttons but not the memo, and Close stores just as OK does. One
    // line of text leaves a count of 1 and empties the old second line.
    void viewOnlyOffersCloseWhichStillStores() {
        Info.UserInfoViewOnly = 1;
        TUserInformation dialog;
        dialog.show();
        QVERIFY(!Child<QPushButton>(dialog, "F3OK")->isVisible());
        QVERIFY(!Child<QPushButton>(dialog, "ESCCANCEL")->isVisible());
        QVERIFY(Child<QPushButton>(dialog, "CloseB")->isVisible());
        auto* memo = Child<QPlainTextEdit>(dialog, "USERBLOCK");
        QVERIFY(!memo->isReadOnly());
        memo->setPlainText(QStringLiteral("edited"));
        Child<QPushButton>(dialog, "CloseB")->click();
        QCOMPARE(Info.ProjectInfoLines[0], QStringLiteral("edited"));
        QCOMPARE(Info.ProjectInfoLines[1], QString());
        QCOMPARE(Info.InfoLineCount, 1);
    }

    // Runs once with the Cancel button and once with Escape, each on a fresh dialog. Info is not
    // reset between the passes, which works only because neither pass stores anything.
    void cancelAndEscapeStoreNothing() {
        for (bool escape : {false, true}) {
            TUserInformation dialog;
            dialog.show();
            Child<QPlainTextEdit>(dialog, "USERBLOCK")->setPlainText(QStringLiteral("changed"));
            Child<QLineEdit>(dialog, "ProjectName")->setText(QStringLiteral("changed"));
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                Child<QPushButton>(dialog, "ESCCANCEL")->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(Info.UserInfoCancelled, uint8_t(1));
            QCOMPARE(Info.ProjectInfoLines[0], QStringLiteral("first"));
            QCOMPARE(Info.ProjectName, QStringLiteral("Pump Station"));
        }
    }

    // The first dialog lives in its own scope so it is destroyed before the stored text is
    // checked. The second, view-only dialog must show that text read-only, and Escape marks it
    // cancelled without clearing it.
    void reportInformationKeepsItsTextForTheNextReport() {
        Info.ReportInfoViewOnly = 0;
        {
            TUserInformation2 dialog;
            dialog.show();
            QVERIFY(Child<QPushButton>(dialog, "F3OK")->isVisible());
            QVERIFY(!Child<QPushButton>(dialog, "CloseB")->isVisible());
            QCOMPARE(Child<QPushButton>(dialog, "ESCCANCEL")->toolTip(),
                     QStringLiteral("Proceed without adding user information"));
            Child<QPlainTextEdit>(dialog, "USERBLOCK")->setPlainText(QStringLiteral("Tested by Anna"));
            Child<QPushButton>(dialog, "F3OK")->click();
            QCOMPARE(Info.ReportInfoCancelled, uint8_t(0));
        }
        QCOMPARE(Info.ReportInfoText, QStringLiteral("Tested by Anna"));

        Info.ReportInfoViewOnly = 1;
        TUserInformation2 dialog;
        dialog.show();
        auto* memo = Child<QPlainTextEdit>(dialog, "USERBLOCK");
        QCOMPARE(memo->toPlainText(), QStringLiteral("Tested by Anna"));
        QVERIFY(memo->isReadOnly());
        QVERIFY(!Child<QPushButton>(dialog, "F3OK")->isVisible());
        QVERIFY(!Child<QPushButton>(dialog, "ESCCANCEL")->isVisible());
        QVERIFY(Child<QPushButton>(dialog, "CloseB")->isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(Info.ReportInfoCancelled, uint8_t(1));
        QCOMPARE(Info.ReportInfoText, QStringLiteral("Tested by Anna"));
    }

    // GuiUserInterface shows each dialog modally and blocks until it closes. The checks are
    // therefore queued on a zero timer, run once the modal loop is spinning, and find the dialog
    // as the active modal widget. EditProjectInformation(true) opens it view-only and returns true
    // after Close. The cancelled report dialog returns false.
    void guiSeamShowsTheRealDialogs() {
        GuiUserInterface gui;
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TUserInformation*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(Child<QPushButton>(*dialog, "CloseB")->isVisible()); // view only
            Child<QPlainTextEdit>(*dialog, "USERBLOCK")->setPlainText(QStringLiteral("from the seam"));
            Child<QPushButton>(*dialog, "CloseB")->click();
        });
        QVERIFY(gui.EditProjectInformation(true));
        QCOMPARE(Info.UserInfoViewOnly, uint8_t(1));
        QCOMPARE(Info.ProjectInfoLines[0], QStringLiteral("from the seam"));

        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TUserInformation2*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            Child<QPushButton>(*dialog, "ESCCANCEL")->click();
        });
        QVERIFY(!gui.EditReportInformation(false));
        QCOMPARE(Info.ReportInfoCancelled, uint8_t(1));
    }

    // Hooks are reset before the form is built and again at the end, so the hooks that
    // InstallProjectFileCommands sets don't outlast this test.
    void mainWindowOffersTheFileCommandsAndRecentFiles() {
        test::TempSettings settings;
        InitializeDataModel();
        Hooks() = ShellHooks{};
        TMainForm form;
        InstallProjectFileCommands(form);
        for (const char* handler : {"NewClick", "LoadDrivefile1Click", "LoadBackupfile1Click",
                                    "SaveFileClick", "SaveDriveFile1Click", "CompareFiletodrive1Click",
                                    "RestoreDefaultClick", "UserInformation1Click"})
            QVERIFY2(form.Action(QLatin1String(handler))->isEnabled(), handler);
        QVERIFY(!form.Action(QStringLiteral("HIS1Click"))->isVisible());
        QVERIFY(Hooks().saveProjectAs && Hooks().openProjectFile);

        const QString file = settings.Path(QStringLiteral("R&D.NL5"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // With slot 1 empty and slot 2 naming an existing file, only the second recent-file action
        // is shown.
        Folders.RecentFiles = {QString(), file, QString(), QString()};
        Hooks().refreshRecentFiles();
        QVERIFY(!form.Action(QStringLiteral("HIS1Click"))->isVisible());
        QVERIFY(form.Action(QStringLiteral("HIS2Click"))->isVisible());
        QVERIFY(form.Action(QStringLiteral("HIS2Click"))->isEnabled());
        // Qt reads a single & in action text as a mnemonic marker, so the & in the file name must
        // appear doubled.
        QCOMPARE(form.Action(QStringLiteral("HIS2Click"))->text(),
                 QString(file).replace(u'&', QStringLiteral("&&")));
        RemoveProjectFileCommands();
        Hooks() = ShellHooks{};
    }
};

QTEST_MAIN(TstUserInformation)
#include "tst_user_information.moc"
