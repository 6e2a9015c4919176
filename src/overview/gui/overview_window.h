// The "Parameter Overview" window (TPRMVIEW1, one instance PRMVIEW1 for the whole run): the
// header with the project, drive type and firmware (and the comparison's second drive), the
// styled text view, the menus and the "Overview" tool bar.
//
// Commands are QActions named by their handler. The window implements Exit (CloseBClick), Edit
// Parameter (GOClick), Copy (Copy1Click) and Help Contents (HELPClick). Print and export are
// added by the report side with Implement(handler, run); until then they are shown disabled:
//   PrintPreview1Click ("Print Preview"; the tool button "Print / Preview" runs it too),
//   FullPrintout1Click ("Full Printout Parameter, Project.."), QuickPrint1Click ("Quick Print
//   (Parameters only)"), PrinterSetup1Click ("&Setup Printer"), and the eleven export handlers
//   TextFormat1Click, RichTextFormatRTF1Click, HtmlFormat1Click, XHTMLDocumenthtm1Click,
//   Excel1Click, PortableDocumentFilePDF1Click, BitmapFilebmp1Click, GIFImageFilegif1Click,
//   JPEGImageFilejpg1Click, WindowsMetaFileWMF1Click, EnhancedMetaFileEMF1Click (menu "E&xport"
//   and the drop-down of the tool button "Export").
#pragma once

#include "overview/overview_commands.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace Ui {
class TPRMVIEW1;
}

namespace voradi {

class OverviewTextView;
class TMainForm;

class TPRMVIEW1 : public QDialog, public OverviewView {
    Q_OBJECT
public:
    explicit TPRMVIEW1(QWidget* parent = nullptr);
    ~TPRMVIEW1() override;

    // The command with the given handler name (nullptr when there is none).
    QAction* Action(const QString& handler) const;
    // Enables a command and connects it to run.
    void Implement(const QString& handler, const std::function<void()>& run);

    OverviewTextView* ViewTable2() const;
    QMenu* ExportMenu() const { return exportMenu_; }
    QToolBar* MenuBars() const { return toolBar_; }
    QLabel* Label(const char* name) const;

    // OverviewView
    void SetCaption(const QString& caption) override;
    void SetLines(const std::vector<ScreenLine>& lines) override;
    void SetHint(const QString& hint) override;
    void SetHeader(const QString& driveType, const QString& firmware) override;
    void SetSecondDrive(bool visible, const QString& driveType, const QString& firmware) override;
    int LineCount() const override;
    QString LineText(int line) const override;
    void SetCaretLine(int line) override;
    void HighlightLine(int line) override;
    void ShowModal() override;
    void ShowModeless() override;
    void ResetToDesign() override;

    // Handlers.
    void CloseBClick();
    void GOClick();
    void Copy1Click();
    void HELPClick();
    void ViewTable2Click(int line);
    void ViewTable2DblClick(int line);

    // Opens a group editor (letter, highlight number, page); the editors' protocol by default,
    // replaceable for tests.
    GroupEditorOpener openEditor;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    void BuildActions();
    QAction* AddAction(QMenu* menu, const char* caption, const char* handler, const char* shortcut = "");

    std::unique_ptr<Ui::TPRMVIEW1> ui_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* exportMenu_ = nullptr;
    bool closingAllowed_ = false;
};

// The instance that lives for the run (nullptr before InstallOverviewCommands and after its end).
extern TPRMVIEW1* PRMVIEW1;

// Creates PRMVIEW1 beside the main window and connects it: the main window's overview commands
// (program memory, modified parameters), the drive commands' results (program memory after a
// read, drive memory, comparison) and the keyword overview of the shell's hooks.
TPRMVIEW1* InstallOverviewCommands(TMainForm& mainForm);

} // namespace voradi
