/*
 * Builds and runs the parameter overview dialog. The constructor sets up the designer form and
 * creates the menus and tool bar from QActions named after their handlers. It connects the text
 * view's click signals to handlers that pass the clicked or caret line to the shared overview
 * commands. Print, preview and export actions start disabled with a hint; Implement enables one
 * and connects it to a runnable, which InstallOverviewCommands arranges through
 * ImplementOverviewReports. InstallOverviewCommands also makes the new window PRMVIEW1 and the
 * current overview view, fills the main form's commands and the drive and shell hooks, and clears
 * those hooks when the window is destroyed.
 */
#include "overview/gui/overview_window.h"

#include "editors/editor_services.h"
#include "editors/gui/group_editors.h"
#include "model/event_log.h"
#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/window_geometry.h"
#include "model/state.h"
#include "overview/gui/overview_reports.h"
#include "overview/gui/overview_text_view.h"
#include "overview/overview_messages.h"
#include "shell/drive_commands.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"

#include "ui_overview_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace voradi {

// Set by InstallOverviewCommands; the destructor resets it only while it still points at the
// window being destroyed.
TPRMVIEW1* PRMVIEW1 = nullptr;

namespace {

// Tooltip and status tip of each action MarkNotAvailable disables; Implement later replaces the
// tooltip with the action's text and clears the status tip.
constexpr char kNotAvailableHint[] = "Not available in this version";
constexpr char kHelpTopic[] = "Drive_Parameters";
// Fallback size passed to RestoreWindowGeometry by both ShowModal and ShowModeless.
constexpr QSize kDesignSize(1016, 736);
// Shared by RestoreWindowGeometry and SaveWindowGeometry in hideEvent, so the geometry saved on
// hide is the one restored on the next show.
constexpr char kWindowName[] = "OVERVIEW"; // its place in the settings

// The handler string becomes the QAction's object name, which is the key that Action and Implement
// later look it up by.
struct ExportFormat {
    const char* caption;
    const char* handler;
};

// clang-format off
constexpr ExportFormat kExportFormats[] = {
    {"&Text Document (*.txt)", "TextFormat1Click"},
    {"&Microsoft Word  (*.rtf)", "RichTextFormatRTF1Click"},
    {"&HTML Document (*.htm)", "HtmlFormat1Click"},
    {"&XHTML Document (*.htm)", "XHTMLDocumenthtm1Click"},
    {"&Microsoft Excel Worksheet (*.xls)", "Excel1Click"},
    {"&Adobe Acrobat Document (*.pdf)", "PortableDocumentFilePDF1Click"},
    {"&Bitmap File (*.bmp)", "BitmapFilebmp1Click"},
    {"&GIF Image File (*.gif)", "GIFImageFilegif1Click"},
    {"&JPEG Image File (*.jpg)", "JPEGImageFilejpg1Click"},
    {"&Windows Metafile (*.wmf)", "WindowsMetaFileWMF1Click"},
    {"Windows &Enhanced Metafile (*.emf)", "EnhancedMetaFileEMF1Click"},
};
// clang-format on

void MarkNotAvailable(QAction* action) {
    // A disabled action has nothing connected yet, so it stays inert until Implement enables it
    // and connects a runnable.
    action->setEnabled(false);
    action->setToolTip(QLatin1String(kNotAvailableHint));
    action->setStatusTip(QLatin1String(kNotAvailableHint));
}

} // namespace

// ui_ must be built by setupUi before anything else, because every later step reaches the
// generated widgets (ViewTable2, DRVT, DRVSOFT2 …) and the form's layout through it.
TPRMVIEW1::TPRMVIEW1(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TPRMVIEW1>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("PRMVIEW1"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    ScaleFormToScreen(this, 96);
    InstallFatalExceptionHandler(QLatin1String(kProgramAborted));
    BuildActions();
    // Clears any tooltip the form gives the view; SetHint later puts the overview's hint there.
    ui_->ViewTable2->setToolTip(QString());
    connect(ui_->ViewTable2, &OverviewTextView::LineClicked, this, &TPRMVIEW1::ViewTable2Click);
    connect(ui_->ViewTable2, &OverviewTextView::LineDoubleClicked, this, &TPRMVIEW1::ViewTable2DblClick);
    // The default opener forwards letter, highlight and page to OpenGroupEditor with this window
    // as owner; GOClick and ViewTable2DblClick both hand openEditor on, so replacing the member
    // changes both paths.
    openEditor = [this](char letter, int highlight, int page) {
        OpenGroupEditor(letter, this, highlight, true, page);
    };
    // Starts with the second-drive labels hidden, the same single-drive state ResetToDesign
    // returns to.
    SetSecondDrive(false, {}, {});
}

TPRMVIEW1::~TPRMVIEW1() {
    // Each global is cleared only if it still refers to this window, so a different view
    // registered since then is left in place.
    if (CurrentOverviewView() == this) SetOverviewView(nullptr);
    if (PRMVIEW1 == this) PRMVIEW1 = nullptr;
}

// The action is owned by the dialog and its object name is the handler, the lookup key for Action
// and Implement; the default empty shortcut leaves it without one.
QAction* TPRMVIEW1::AddAction(QMenu* menu, const char* caption, const char* handler, const char* shortcut) {
    auto* action = new QAction(QLatin1String(caption), this);
    action->setObjectName(QLatin1String(handler));
    if (*shortcut) {
        action->setShortcut(QKeySequence(QLatin1String(shortcut)));
        // Scoped to this window so Ctrl+C, F1 and the rest fire only while the overview is the
        // active window.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (menu) menu->addAction(action);
    // Also adding the action to the dialog keeps its shortcut working even when its menu is
    // closed; with a null menu the action exists only on the dialog.
    addAction(action);
    return action;
}

// Requires the form's top layout to exist and to be a box layout: the menu bar goes into it with
// setMenuBar and the tool bar is inserted by a static_cast to QBoxLayout.
void TPRMVIEW1::BuildActions() {
    menuBar_ = new QMenuBar(this);
    layout()->setMenuBar(menuBar_);

    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    // The four print entries start disabled; only those the report side passes to Implement become
    // usable.
    MarkNotAvailable(AddAction(file, "Full Printout Parameter, Project..", "FullPrintout1Click", "Ctrl+P"));
    MarkNotAvailable(AddAction(file, "Quick Print (Parameters only)", "QuickPrint1Click", "Ctrl+Q"));
    MarkNotAvailable(AddAction(file, "Print Preview", "PrintPreview1Click"));
    MarkNotAvailable(AddAction(file, "&Setup Printer", "PrinterSetup1Click", "Ctrl+S"));
    file->addSeparator();
    // Exit is connected here directly, so it is the one File entry that is always enabled.
    connect(AddAction(file, "Exit", "CloseBClick", "Alt+X"), &QAction::triggered, this,
            &TPRMVIEW1::CloseBClick);

    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    // go and copy are reused on the tool bar, so menu entry and tool button are one action sharing
    // shortcut, enabled state and handler.
    QAction* go = AddAction(edit, "Edit Parameter", "GOClick", "Ctrl+E");
    connect(go, &QAction::triggered, this, &TPRMVIEW1::GOClick);
    QAction* copy = AddAction(edit, "Copy", "Copy1Click", "Ctrl+C");
    copy->setToolTip(QStringLiteral("Copy contents to clipboard"));
    connect(copy, &QAction::triggered, this, &TPRMVIEW1::Copy1Click);

    QMenu* exportMain = menuBar_->addMenu(QStringLiteral("E&xport"));
    // A second menu holding the same eleven export actions, used as the drop-down of the Export
    // tool button and returned by ExportMenu().
    exportMenu_ = new QMenu(this);
    exportMenu_->setObjectName(QStringLiteral("ExportMenu"));
    // Each action sits in both menus, so one Implement call enables the entry in E&xport and in
    // the tool button's drop-down alike.
    for (const ExportFormat& format : kExportFormats) {
        QAction* action = AddAction(exportMain, format.caption, format.handler);
        MarkNotAvailable(action);
        exportMenu_->addAction(action);
    }

    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    connect(AddAction(help, "Help Contents", "HELPClick", "F1"), &QAction::triggered, this,
            &TPRMVIEW1::HELPClick);

    toolBar_ = new QToolBar(QStringLiteral("Overview"), this);
    toolBar_->setObjectName(QStringLiteral("MenuBars"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Index 0 puts the tool bar above the form's widgets and below the menu bar.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, toolBar_);

    // "Print / Preview" runs the menu's print preview and follows its state.
    QAction* preview = Action(QStringLiteral("PrintPreview1Click"));
    // A separate action gives the tool bar its own caption; it copies preview's enabled state and
    // tooltip now, and the enabledChanged connection keeps them in step later.
    auto* previewButton = new QAction(QStringLiteral("Print / Preview"), this);
    previewButton->setObjectName(QStringLiteral("PrintPreviewBClick"));
    previewButton->setEnabled(preview->isEnabled());
    previewButton->setToolTip(preview->toolTip());
    // Clicking the tool button triggers preview, so it runs whatever Implement connected to
    // PrintPreview1Click.
    connect(previewButton, &QAction::triggered, preview, &QAction::trigger);
    // When Implement enables preview the button shows its own caption as tooltip; when preview is
    // disabled it shows preview's tooltip, the not-available hint.
    connect(preview, &QAction::enabledChanged, previewButton, [previewButton, preview](bool on) {
        previewButton->setEnabled(on);
        previewButton->setToolTip(on ? previewButton->text() : preview->toolTip());
    });
    toolBar_->addAction(previewButton);
    toolBar_->addAction(go);
    toolBar_->addAction(copy);

    auto* upload = new QToolButton(toolBar_);
    upload->setObjectName(QStringLiteral("UploadClick"));
    upload->setText(QStringLiteral("Export"));
    upload->setToolTip(QStringLiteral("Export overview"));
    upload->setMenu(exportMenu_);
    upload->setPopupMode(QToolButton::InstantPopup); // the button's click opens the export menu
    toolBar_->addWidget(upload);
}

// findChild searches all descendants by object name and returns nullptr when none matches, so it
// also finds the tool-bar-only PrintPreviewBClick action.
QAction* TPRMVIEW1::Action(const QString& handler) const {
    return findChild<QAction*>(handler);
}

// An unknown handler is ignored silently; each call adds a further connection, so implementing the
// same handler twice runs both runnables.
void TPRMVIEW1::Implement(const QString& handler, const std::function<void()>& run) {
    QAction* action = Action(handler);
    if (!action) return;
    action->setEnabled(true);
    action->setToolTip(action->text());
    action->setStatusTip(QString());
    connect(action, &QAction::triggered, this, run);
}

OverviewTextView* TPRMVIEW1::ViewTable2() const {
    return ui_->ViewTable2;
}

// Looks the label up among all descendants by object name; nullptr when the form has no such
// label.
QLabel* TPRMVIEW1::Label(const char* name) const {
    return findChild<QLabel*>(QLatin1String(name));
}

void TPRMVIEW1::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TPRMVIEW1::SetLines(const std::vector<ScreenLine>& lines) {
    ui_->ViewTable2->SetLines(lines);
}

void TPRMVIEW1::SetHint(const QString& hint) {
    ui_->ViewTable2->setToolTip(hint);
}

void TPRMVIEW1::SetHeader(const QString& driveType, const QString& firmware) {
    ui_->DRVT->setText(driveType);
    ui_->DRVSOFT->setText(firmware);
}

// Text is written only when showing, so hiding keeps the previous drive's text in the hidden
// labels.
void TPRMVIEW1::SetSecondDrive(bool visible, const QString& driveType, const QString& firmware) {
    ui_->Drive2Label->setVisible(visible);
    ui_->Drive2LabelSoft->setVisible(visible);
    ui_->DRVT2->setVisible(visible);
    ui_->DRVSOFT2->setVisible(visible);
    if (visible) {
        ui_->DRVT2->setText(driveType);
        ui_->DRVSOFT2->setText(firmware);
    }
}

int TPRMVIEW1::LineCount() const {
    return ui_->ViewTable2->LineCount();
}

QString TPRMVIEW1::LineText(int line) const {
    return ui_->ViewTable2->LineText(line);
}

void TPRMVIEW1::SetCaretLine(int line) {
    ui_->ViewTable2->SetCaretLine(line);
}

void TPRMVIEW1::HighlightLine(int line) {
    ui_->ViewTable2->HighlightLine(line);
}

void TPRMVIEW1::ShowModal() {
    // A window shown beside the main window (the comparison) becomes modal for this use.
    if (isVisible()) hide();
    // Runs after the hide above, so a window that was open picks up the geometry hideEvent just
    // saved.
    RestoreWindowGeometry(this, QLatin1String(kWindowName), kDesignSize);
    exec();
}

void TPRMVIEW1::ShowModeless() {
    // Geometry is restored only when the window is not yet open, so calling this on an open window
    // just raises it without moving it.
    if (!isVisible()) RestoreWindowGeometry(this, QLatin1String(kWindowName), kDesignSize);
    show();
    raise();
    activateWindow();
}

// Returns to the empty initial state: no lines, no hint, the default title, dashes for drive type
// and firmware, and no second drive.
void TPRMVIEW1::ResetToDesign() {
    ui_->ViewTable2->SetLines({});
    ui_->ViewTable2->setToolTip(QString());
    setWindowTitle(QLatin1String(msg::kOverviewWindowTitle));
    SetHeader(QStringLiteral("-"), QStringLiteral("-"));
    SetSecondDrive(false, {}, {});
}

void TPRMVIEW1::showEvent(QShowEvent* event) {
    // Each time the window is shown, the preview-open flag in OverviewStatus is reset and the
    // project name label is refreshed from Info.
    OverviewStatus().OverviewPreviewOpen = 0;
    ui_->PROJECTNAMELABEL->setText(Info.ProjectName);
    QDialog::showEvent(event);
}

void TPRMVIEW1::hideEvent(QHideEvent* event) {
    // Also covers the hide done by ShowModal, so geometry is saved however the window disappears.
    SaveWindowGeometry(this, QLatin1String(kWindowName));
    QDialog::hideEvent(event);
}

void TPRMVIEW1::CloseBClick() {
    // OverviewMayClose is asked once; closingAllowed_ then lets any reject or closeEvent reached
    // while done() runs pass without asking again.
    if (!OverviewMayClose()) return;
    closingAllowed_ = true;
    done(QDialog::Accepted);
    // Reset so a later Escape or title-bar close is gated again.
    closingAllowed_ = false;
}

void TPRMVIEW1::reject() {
    // Escape reaches the dialog through reject, so it passes the same OverviewMayClose gate as the
    // title bar.
    if (!closingAllowed_ && !OverviewMayClose()) return;
    QDialog::reject();
}

void TPRMVIEW1::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when OverviewMayClose refuses.
    if (!closingAllowed_ && !OverviewMayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TPRMVIEW1::GOClick() {
    // Edit Parameter works on the caret line, whereas a double-click passes the clicked line.
    voradi::GOClick(*this, ui_->ViewTable2->CaretLine(), openEditor);
}

void TPRMVIEW1::Copy1Click() {
    // The whole text is selected in the view as visible feedback; toPlainText copies all of it
    // either way.
    ui_->ViewTable2->selectAll();
    QApplication::clipboard()->setText(ui_->ViewTable2->toPlainText());
    LogEvent(QLatin1String(msg::kLogOverviewCopied));
}

void TPRMVIEW1::HELPClick() {
    // Does nothing when no help function is installed in EditorLink.
    if (auto& help = EditorLink().GetHelp) help(QLatin1String(kHelpTopic));
}

void TPRMVIEW1::ViewTable2Click(int line) {
    voradi::ViewTable2Click(*this, line);
}

void TPRMVIEW1::ViewTable2DblClick(int line) {
    voradi::ViewTable2DblClick(*this, line, openEditor);
}

TPRMVIEW1* InstallOverviewCommands(TMainForm& mainForm) {
    // Parented to the main form, so Qt deletes it with the main form, which fires the destroyed
    // handler below.
    auto* window = new TPRMVIEW1(&mainForm);
    PRMVIEW1 = window;
    SetOverviewView(window);
    // Routes each report handler name to window->Implement, enabling the print and export entries
    // the reports provide.
    ImplementOverviewReports([window](const QString& handler, const std::function<void()>& run) {
        window->Implement(handler, run);
    }, window, window->ViewTable2());

    mainForm.Implement(QStringLiteral("Memory1Click"), [] { MemorySettings1Click(); });
    mainForm.Implement(QStringLiteral("ModifiedParametersClick"), [] { ShowModifiedParameters(); });
    // The drive and shell program-overview hooks run the same MemorySettings1Click as the main
    // form's Memory1Click command.
    DriveHooks().showProgramOverview = [] { MemorySettings1Click(); };
    DriveHooks().showDriveOverview = [] { ShowDriveOverview(); };
    DriveHooks().compareDriveToProgram = [](int controlMode, int driveTypeCode, int scannedControlMode,
                                            int scannedFirmware, int scannedDriveType) {
        // The view is looked up at call time rather than captured; with no current view the
        // comparison does nothing.
        if (OverviewView* view = CurrentOverviewView())
            CompareDriveToProgram(*view, controlMode, driveTypeCode, scannedControlMode, scannedFirmware,
                                  scannedDriveType);
    };
    Hooks().showProgramOverview = [] { MemorySettings1Click(); };
    Hooks().showParametersForKeyword = [](const QString& keyword) { ShowParametersForKeyword(keyword); };

    // Without a context object this runs whenever the window is destroyed, emptying every hook set
    // above so no caller reaches a deleted window; the two main-form commands capture nothing of
    // the window.
    QObject::connect(window, &QObject::destroyed, [] {
        DriveHooks().showProgramOverview = nullptr;
        DriveHooks().showDriveOverview = nullptr;
        DriveHooks().compareDriveToProgram = nullptr;
        Hooks().showProgramOverview = nullptr;
        Hooks().showParametersForKeyword = nullptr;
    });
    return window;
}

} // namespace voradi
