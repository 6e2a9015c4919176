// The overview window offscreen: styles and folding of the listing, a double click that opens the
// group editor on the parameter's page and refreshes the listing, the click highlight, copy,
// Exit while a preview is open, the modified-parameters reset in place, and the main window's
// commands and drive hooks that it serves.
#include "editors/gui/group_editors.h"
#include "model/event_log.h"
#include "model/state.h"
#include "overview/gui/overview_text_view.h"
#include "overview/gui/overview_window.h"
#include "overview/overview_commands.h"
#include "overview/overview_messages.h"
#include "shell/drive_commands.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"
#include "support/drive_project.h"
#include "support/gui_test_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace voradi;
using namespace voradi::test;

namespace {

// The viewport point of a line (its first character).
QPoint PointOfLine(OverviewTextView* view, int line) {
    // The caret rectangle at the start of the block is only as wide as the caret, so its centre
    // sits on the left edge of the first character; moving two pixels right makes a click land on
    // the character itself.
    QTextCursor cursor(view->document()->findBlockByNumber(line));
    return view->cursorRect(cursor).center() + QPoint(2, 0);
}

} // namespace

// Each private slot is one test; QtTest runs init before it and cleanup after it, so every test
// gets a new project, an empty event log and its own window.
class TestOverviewWindow : public QObject {
    Q_OBJECT
private slots:
    // The window is registered with SetOverviewView, so the overview commands called by the tests
    // draw into this window.
    void init() {
        FreshProject();
        EventLog::Instance().Clear();
        OverviewStatus() = OverviewState{};
        window = std::make_unique<TPRMVIEW1>();
        SetOverviewView(window.get());
    }
    // The window is destroyed before the overview state and the globals are reset.
    // SetGlobalDefaults undoes what a test changed in Options, Link, Model and the other globals.
    void cleanup() {
        window.reset();
        OverviewStatus() = OverviewState{};
        SetGlobalDefaults();
    }

    void listingStylesAndFolding() {
        Options.AdvancedParameters = 1;
        Model.ParameterTable[1]->AccessLevel = 1; // the second An entry
        Link.OverviewMode = 0;
        // Program memory in mode 0 gives one drive: the second drive's label stays hidden, unlike
        // in the comparison further down.
        VIEWPARAMETERTABLE(*window, okProgramMemory, 0, Project.DriveTypeCode);
        OverviewTextView* view = window->ViewTable2();
        QCOMPARE(view->Style(0), int(lsHtmlParams));
        QCOMPARE(view->Style(2), int(lsAdvancedPRM));
        QCOMPARE(OverviewTextView::StyleForeground(lsAdvancedPRM), QColor(128, 128, 128));
        QCOMPARE(window->Label("DRVSOFT")->text(), QLatin1String(msg::kStandardSoftwareText));
        QVERIFY(window->Label("DRVT2")->isHidden());
        QCOMPARE(view->toolTip(), QLatin1String(msg::kOverviewHint));
        // Folding the first group hides its lines and leaves the next heading shown.
        int next = 1;
        // Skips the member lines of the first group. If it has three entries, next ends at 4, the
        // next heading.
        while (view->Outline(next) == OutlineMark::Member)
            ++next;
        // Folding the heading hides its members, not the heading after them; unfolding shows them
        // again.
        view->SetFolded(0, true);
        QVERIFY(!view->document()->findBlockByNumber(1).isVisible());
        QVERIFY(view->document()->findBlockByNumber(next).isVisible());
        view->SetFolded(0, false);
        QVERIFY(view->document()->findBlockByNumber(1).isVisible());
    }

    // Double-clicking a parameter line opens the group editor on the tab and highlight of that
    // parameter. After a change the listing is rebuilt as a refresh, with the same line
    // highlighted and the caret kept on it.
    void doubleClickOpensTheEditorOnItsPage() {
        Link.OverviewMode = 0;
        VIEWPARAMETERTABLE(*window, okProgramMemory, 0, Project.DriveTypeCode);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        OverviewTextView* view = window->ViewTable2();
        int line = -1;
        for (int i = 0; i < view->LineCount(); ++i)
            if (view->LineText(i).startsWith(QLatin1String("Cn-09 "))) line = i;
        QVERIFY(line > 0);
        view->SetCaretLine(line);
        // Lets the caret move be handled before the double click.
        QApplication::processEvents();

        ParameterEntry* cn09 = EntryByCode(QStringLiteral("Cn-09"));
        const float before = cn09->ModeValues[0];
        char letter = 0;
        int page = -1, highlight = -1;
        bool checked = false;
        // The double click opens the editor modally and does not return until it closes. This
        // timer fires inside the editor's event loop, reads its state and closes it; without a
        // modal editor, checked stays false.
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<GroupEditor*>(QApplication::activeModalWidget());
            if (editor) {
                checked = true;
                letter = editor->Letter();
                page = editor->ParameterTabs()->currentIndex();
                highlight = Link.GroupCnHighlight;
                // The user changes the value and confirms.
                cn09->ModeValues[0] = before + 1.0f;
                Info.EditorValueChanged = 1;
                editor->reject();
            }
        });
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, PointOfLine(view, line));
        QVERIFY(checked);
        // For Cn-09 the editor opens on group C, tab index 1, with highlight 9, the number in the
        // code.
        QCOMPARE(letter, 'C');
        QCOMPARE(page, 1);
        QCOMPARE(highlight, 9);
        // Rebuilt with the new value, the same line highlighted.
        QCOMPARE(OverviewStatus().LastOverviewKind, uint16_t(okProgramMemoryRefresh));
        // The rebuilt line shows the new value formatted with the entry's scale.
        QVERIFY(view->LineText(line).contains(FormatOverviewValue(cn09->Scale, before + 1.0f)));
        QCOMPARE(view->HighlightedLine(), line);
        QCOMPARE(view->Style(line), int(lsBreakPoint));
        QCOMPARE(view->CaretLine(), line);
    }

    // A click on a parameter line moves the single highlight there and gives the old line its
    // plain style back. A click on a heading leaves the highlight where it was.
    void clickHighlightsOneLine() {
        Link.OverviewMode = 0;
        VIEWPARAMETERTABLE(*window, okProgramMemory, 0, Project.DriveTypeCode);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        OverviewTextView* view = window->ViewTable2();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PointOfLine(view, 2));
        QCOMPARE(view->HighlightedLine(), 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PointOfLine(view, 3));
        QCOMPARE(view->HighlightedLine(), 3);
        QCOMPARE(view->Style(2), int(lsWhitespace));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PointOfLine(view, 0)); // heading
        QCOMPARE(view->HighlightedLine(), 3);
    }

    void copyAndExit() {
        GuiTestUi ui;
        Link.OverviewMode = 0;
        VIEWPARAMETERTABLE(*window, okProgramMemory, 0, Project.DriveTypeCode);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Emptying the clipboard first shows that the copy wrote the text.
        QApplication::clipboard()->clear();
        window->ViewTable2()->setFocus();
        // Nothing is selected, so Ctrl+C copies the whole listing and logs it.
        QTest::keyClick(window->ViewTable2(), Qt::Key_C, Qt::ControlModifier); // the whole text
        QCOMPARE(QApplication::clipboard()->text(), window->ViewTable2()->toPlainText());
        QCOMPARE(LogTexts().last(), QLatin1String(msg::kLogOverviewCopied));

        // While a preview is open, Exit shows the close-the-preview message and keeps the window
        // open. Once the flag is cleared, the same action closes it.
        OverviewStatus().OverviewPreviewOpen = 1;
        ui.Expect(QLatin1String(msg::kOverviewClosePreview));
        window->Action(QStringLiteral("CloseBClick"))->trigger();
        QVERIFY(window->isVisible());
        OverviewStatus().OverviewPreviewOpen = 0;
        window->Action(QStringLiteral("CloseBClick"))->trigger();
        QVERIFY(!window->isVisible());
        QVERIFY(ui.unexpected.isEmpty());
    }

    // The print actions stay disabled until the report side implements them. The eleven export
    // entries exist even before that.
    void printAndExportWaitForTheReportSide() {
        QVERIFY(!window->Action(QStringLiteral("PrintPreview1Click"))->isEnabled());
        QVERIFY(!window->Action(QStringLiteral("PrintPreviewBClick"))->isEnabled());
        QCOMPARE(window->ExportMenu()->actions().size(), 11);
        int runs = 0;
        // Implementing the menu handler also enables the tool button, and triggering the button
        // runs the same function once.
        window->Implement(QStringLiteral("PrintPreview1Click"), [&runs] { ++runs; });
        QVERIFY(window->Action(QStringLiteral("PrintPreviewBClick"))->isEnabled());
        window->Action(QStringLiteral("PrintPreviewBClick"))->trigger();
        QCOMPARE(runs, 1);
    }

    void comparisonBesideTheMainWindowThenModifiedResetInPlace() {
        // Drive values equal program values for every entry. Then entry 0 differs by 1, so the
        // comparison has one difference.
        for (int i = 0; i < Model.ParameterCount; ++i) {
            ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
            e.TransferValue = e.ModeValues[0];
        }
        Model.ParameterTable[0]->TransferValue += 1.0f;
        Link.OverviewMode = 2;
        // The comparison is shown modeless, beside the main window. So the call returns with the
        // window still visible and the second drive's header shown.
        CompareDriveToProgram(*window, 0, Project.DriveTypeCode, 0, 0, 36);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QVERIFY(window->Label("DRVT2")->isVisible());
        QCOMPARE(window->windowTitle(), QLatin1String(msg::kCaptionComparison));

        // The modified parameters while the comparison is shown: the same window, reset.
        GuiTestUi ui;
        ui.Expect(QLatin1String(msg::kNoModifiedParameters));
        TPRMVIEW1* same = window.get();
        // The modified-parameters command reuses the window that is already current. It resets it
        // to its design state, which hides the second drive and clears the lines, and it shows
        // only the no-modified-parameters box.
        ShowModifiedParameters();
        QCOMPARE(CurrentOverviewView(), static_cast<OverviewView*>(same));
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(window->Label("DRVT2")->isHidden());
        QCOMPARE(window->LineCount(), 0);
    }

    void mainWindowCommandsAndDriveHooks() {
        // The main form needs its own settings. The test's window is dropped because
        // InstallOverviewCommands creates the window that PRMVIEW1 then points to.
        settings = std::make_unique<TempSettings>();
        window.reset();
        TMainForm form;
        // The command stays disabled until the overview commands are installed.
        QVERIFY(!form.Action(QStringLiteral("Memory1Click"))->isEnabled());
        TPRMVIEW1* created = InstallOverviewCommands(form);
        QCOMPARE(PRMVIEW1, created);
        QVERIFY(form.Action(QStringLiteral("Memory1Click"))->isEnabled());
        QVERIFY(form.Action(QStringLiteral("ModifiedParametersClick"))->isEnabled());
        QVERIFY(bool(DriveHooks().showDriveOverview));
        QVERIFY(bool(DriveHooks().compareDriveToProgram));
        QVERIFY(bool(Hooks().showParametersForKeyword));

        // "Overview parameter settings program memory" shows the window modally.
        bool shownModal = false;
        // Memory1Click shows the window modally. The timer checks it is the active modal widget
        // and closes it, so trigger returns.
        QTimer::singleShot(0, this, [&] {
            shownModal = QApplication::activeModalWidget() == created;
            created->CloseBClick();
        });
        form.Action(QStringLiteral("Memory1Click"))->trigger();
        QVERIFY(shownModal);
        QCOMPARE(created->windowTitle(), QLatin1String(msg::kCaptionProgramMemory));

        // The drive memory after a read.
        Model.ParameterTable[0]->TransferValue = 7.0f;
        // The timer is queued before the hook because the drive overview is also shown in a
        // blocking way.
        QTimer::singleShot(0, this, [&] { created->CloseBClick(); });
        Link.OverviewMode = 1;
        DriveHooks().showDriveOverview();
        QCOMPARE(created->windowTitle(), QLatin1String(msg::kCaptionDriveMemory));
        QCOMPARE(OverviewStatus().LastOverviewKind, uint16_t(okDriveMemory));
        // Deleting the created window clears the drive hooks, the keyword hook and PRMVIEW1.
        delete created;
        QVERIFY(!DriveHooks().showDriveOverview);
        QVERIFY(!Hooks().showParametersForKeyword);
        QCOMPARE(PRMVIEW1, nullptr);
        settings.reset();
    }

private:
    // Created in init for every test, except that the main window test releases it and works with
    // the window it installs.
    std::unique_ptr<TPRMVIEW1> window;
    std::unique_ptr<TempSettings> settings;
};

QTEST_MAIN(TestOverviewWindow)
#include "tst_overview_window.moc"
