/*
 * Builds the start-up choice dialogs; each writes its result into a Link field that the caller
 * reads after exec returns. CreateStartDialogs creates the welcome screen and the default-class
 * dialog once and reaches the welcome screen through Hooks().showWelcome. The automatic-update and
 * quick-setup dialogs are built on the stack for each hook call. Each dialog resets its result
 * field when shown, so one closed without a choice reports 0 or cancelled.
 */
#include "shell/gui/start_dialogs.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/state.h"
#include "shell/first_start.h"
#include "shell/help_messages.h"
#include "shell/shell_hooks.h"
#include "ui_auto_update_selection.h"
#include "ui_init_mode.h"
#include "ui_quick_setup_selection.h"
#include "ui_welcome.h"

#include <QPointer>
#include <QStyle>

namespace voradi {
namespace {

// Dialog border without system buttons, centred over its parent. The dialogs stay above the main
// window as its modal children; none is made to stay on top of every window, because a window
// that one of them opens (the Program setup from the welcome screen) would then open behind it
// and block the program unseen.
void NoSystemButtons(QDialog* dialog) {
    // setWindowFlags replaces every flag, so without the system-menu and close-button hints the
    // border shows only a title; Escape still reaches reject.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace

// --- default class ------------------------------------------------------------------------------

TINITMODE::TINITMODE(QWidget* parent) : QDialog(parent), ui_(std::make_unique<::Ui::InitMode>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    NoSystemButtons(this);
    connect(ui_->Accept, &QPushButton::clicked, this, &TINITMODE::AcceptClick);
    connect(ui_->F3OK, &QPushButton::clicked, this, &TINITMODE::F3OKClick);
    connect(ui_->ESCCANCEL, &QPushButton::clicked, this, &TINITMODE::CancelClick);
}

TINITMODE::~TINITMODE() = default;

void TINITMODE::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // DefaultClassMode 1 shows the 50/60 Hz class page with Accept; any other value shows the four
    // initialisation options with OK and Cancel.
    const bool classMode = Link.DefaultClassMode == 1;
    ui_->ClassGroup->setVisible(classMode);
    ui_->OptionGroup->setVisible(!classMode);
    ui_->Accept->setVisible(classMode);
    ui_->F3OK->setVisible(!classMode);
    ui_->ESCCANCEL->setVisible(!classMode);
    if (classMode) {
        setWindowTitle(QLatin1String(msg::kSelectDefaultClass));
        ui_->Motor_50Hz->setText(QLatin1String(msg::kClass50Hz));
        ui_->Motor_60Hz->setText(QLatin1String(msg::kClass60Hz));
        ui_->Motor_50Hz->setChecked(Options.Motor50Hz == 1);
        // Any Motor50Hz value other than 1 checks 60 Hz, so exactly one of the two is checked.
        ui_->Motor_60Hz->setChecked(Options.Motor50Hz != 1);
        ui_->Label1->setText(QLatin1String(msg::kClassText));
    } else {
        setWindowTitle(QLatin1String(msg::kInitializeDrive));
        // Option1 is checked on every showing, so the previous option is not kept.
        ui_->Option1->setChecked(true);
        const bool fifty = Options.Motor50Hz == 1;
        ui_->Option1->setText(fifty ? QStringLiteral("2 Wire Initialization 200V/415V")
                                    : QStringLiteral("2 Wire Initialization 230V/460V"));
        ui_->Option2->setText(fifty ? QStringLiteral("3 Wire Initialization 200V/415V")
                                    : QStringLiteral("3 Wire Initialization 230V/460V"));
        ui_->Option3->setText(QStringLiteral("2 Wire Initialization 200V/380V"));
        ui_->Option4->setText(QStringLiteral("3 Wire Initialization 200V/380V"));
        // The 200V/380V variants are shown only for 50 Hz motors.
        ui_->Option3->setVisible(fifty);
        ui_->Option4->setVisible(fifty);
        ui_->Label1->setText(QLatin1String(msg::kInitializeText));
    }
    // Marked cancelled on each showing, so only F3OKClick clears it; closing through AcceptClick
    // leaves it at 1.
    Link.InitCancelled = 1;
}

void TINITMODE::AcceptClick() {
    AcceptDefaultClass(ui_->Motor_50Hz->isChecked());
    accept();
}

void TINITMODE::F3OKClick() {
    // The last checked option wins, starting from 1; for example, with Option3 checked the result
    // is 3.
    int option = 1;
    if (ui_->Option2->isChecked()) option = 2;
    if (ui_->Option3->isChecked()) option = 3;
    if (ui_->Option4->isChecked()) option = 4;
    // ClassGroup is hidden in this mode, so Motor_50Hz passes whatever state it last had.
    Link.InitVariant =
        InitVariantFor(Link.DefaultClassMode, ui_->Motor_50Hz->isChecked(), option, Options.Motor50Hz == 1);
    Link.InitCancelled = 0;
    accept();
}

void TINITMODE::CancelClick() {
    Link.InitCancelled = 1;
    // QDialog::reject is called directly because reject() is overridden to come here.
    QDialog::reject();
}

void TINITMODE::reject() {
    CancelClick();
}

// --- welcome screen -----------------------------------------------------------------------------

TWelc::TWelc(TINITMODE& defaultClass, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::Welcome>()), defaultClass_(defaultClass) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    // Unlike NoSystemButtons, this keeps the close button; closing that way goes through reject
    // and done and leaves WelcomeChoice at 0.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    struct Action {
        QPushButton* button;
        QToolButton* picture;
        QStyle::StandardPixmap icon;
    };
    const Action actions[] = {
        {ui_->GOONLINE, ui_->GOONLINEPicture, QStyle::SP_DriveNetIcon},
        {ui_->NewProject, ui_->NewProjectPicture, QStyle::SP_FileIcon},
        {ui_->OpenProject, ui_->OpenProjectPicture, QStyle::SP_DialogOpenButton},
        {ui_->QuickSetup, ui_->QuickSetupPicture, QStyle::SP_MediaSeekForward},
        {ui_->VisualSetup, ui_->VisualSetupPicture, QStyle::SP_ComputerIcon},
        {ui_->RecoverDrive, ui_->RecoverDrivePicture, QStyle::SP_BrowserReload},
    };
    // Actions are numbered 1 to 6 in table order, and each lambda captures its own copy, so
    // OpenProject gives 3 and RecoverDrive gives 6, from both the button and its picture.
    int choice = 1;
    for (const Action& a : actions) {
        a.picture->setIcon(style()->standardIcon(a.icon));
        connect(a.button, &QPushButton::clicked, this, [this, choice] { Choose(choice); });
        connect(a.picture, &QToolButton::clicked, this, [this, choice] { Choose(choice); });
        ++choice;
    }
    // Each description is read in two or three lines beside its button: the text column is wide
    // enough for that and each text keeps the height it needs at that width (a window opened
    // before its layout measured wrapped texts would cut them), and a title never wraps.
    const int textWidth = fontMetrics().averageCharWidth() * 56;
    for (QLabel* text : {ui_->GOONLINEText, ui_->NewProjectText, ui_->OpenProjectText, ui_->QuickSetupText,
                         ui_->VisualSetupText, ui_->RecoverDriveText}) {
        text->setMinimumWidth(textWidth);
        // The height is taken at that fixed width, so the layout cannot squeeze a wrapped text
        // below the lines it needs.
        text->setMinimumHeight(text->heightForWidth(textWidth));
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    for (QLabel* title : {ui_->GOONLINETitle, ui_->NewProjectTitle, ui_->OpenProjectTitle, ui_->QuickSetupTitle,
                          ui_->VisualSetupTitle, ui_->RecoverDriveTitle}) {
        title->setWordWrap(false);
        // An unwrapped title keeps its own single-line height as its minimum.
        title->setMinimumHeight(title->sizeHint().height());
    }
    // The first-start panel's texts get the same height minimum at that width, but no minimum
    // width.
    for (QLabel* text : {ui_->FirstTitle, ui_->FirstPrompt, ui_->FirstPreferences, ui_->FirstNote, ui_->FirstScreen,
                         ui_->FirstPdf})
        text->setMinimumHeight(text->heightForWidth(textWidth));
    connect(ui_->CloseButton, &QPushButton::clicked, this, &TWelc::CloseButtonClick);
    connect(ui_->BitBtn28, &QPushButton::clicked, this, &TWelc::BitBtn28Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TWelc::BitBtn3Click);
}

TWelc::~TWelc() = default;

void TWelc::setVisible(bool visible) {
    // The panel is chosen before the window takes its size and is placed over its owner.
    if (visible && !isVisible()) {
        Link.WelcomeChoice = 0;
        ui_->WelcBox->setChecked(true);
        // FirstStart 1 opens the first-start panel; any other value opens the main panel.
        ui_->Panels->setCurrentWidget(Link.FirstStart == 1 ? ui_->FirstStartupPanel : ui_->MainPanel);
    }
    QDialog::setVisible(visible);
}

bool TWelc::FirstStartPanelVisible() const {
    return ui_->Panels->currentWidget() == ui_->FirstStartupPanel;
}

void TWelc::Choose(int choice) {
    Link.WelcomeChoice = choice;
    accept();
}

void TWelc::CloseButtonClick() {
    Link.WelcomeChoice = 0;
    reject();
}

void TWelc::BitBtn28Click() {
    // Switching panels first means that when the setup returns, the six actions are offered.
    // Without a runCommand hook only the panel changes.
    ui_->Panels->setCurrentWidget(ui_->MainPanel);
    if (Hooks().runCommand) Hooks().runCommand("Programsetup1Click");
}

void TWelc::BitBtn3Click() {
    ui_->Panels->setCurrentWidget(ui_->MainPanel);
    // The default-class dialog then opens modally over the welcome screen, which stays open on its
    // main panel.
    StartUsingProgram();
    defaultClass_.exec();
}

void TWelc::done(int result) {
    // done is where accept, reject and Choose all end, so the checkbox is stored however the
    // window closes.
    StoreShowWelcome(ui_->WelcBox->isChecked());
    QDialog::done(result);
}

// --- automatic updates --------------------------------------------------------------------------

TAutoUpdateSelection::TAutoUpdateSelection(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::AutoUpdateSelection>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    // Each construction installs the fatal-exception handler with kProgramAborted as its text.
    InstallFatalExceptionHandler(QLatin1String(kProgramAborted));
    NoSystemButtons(this);
    connect(ui_->CloseB, &QPushButton::clicked, this, &TAutoUpdateSelection::CloseBClick);
}

TAutoUpdateSelection::~TAutoUpdateSelection() = default;

void TAutoUpdateSelection::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui_->Title->setText(QStringLiteral("DO5146 Link Software"));
    // Reset on showing so that only CloseBClick sets the result.
    Link.AutoUpdateChoice = 0;
}

void TAutoUpdateSelection::CloseBClick() {
    // R1 checked gives 1 and any other state gives 0; since reject comes here too, Escape also
    // records the current radio state.
    Link.AutoUpdateChoice = ui_->R1->isChecked() ? 1 : 0;
    accept();
}

void TAutoUpdateSelection::reject() {
    CloseBClick();
}

// --- quick setup selection ----------------------------------------------------------------------

TQSetupSelection::TQSetupSelection(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::QSetupSelection>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    NoSystemButtons(this);
    connect(ui_->OfflineSetup, &QPushButton::clicked, this, [this] { Choose(1); });
    connect(ui_->OnlineSetup, &QPushButton::clicked, this, [this] { Choose(2); });
    connect(ui_->CancelWizard, &QPushButton::clicked, this, [this] { Choose(0); });
}

TQSetupSelection::~TQSetupSelection() = default;

void TQSetupSelection::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Link.QuickSetupChoice = 0;
    ui_->Title->setText(QStringLiteral("Welcome to the DO5146 configuration wizard"));
}

// 0 (Cancel wizard) rejects; 1 (offline) and 2 (online) accept.
void TQSetupSelection::Choose(int choice) {
    Link.QuickSetupChoice = choice;
    if (choice == 0)
        reject();
    else
        accept();
}

// --- creation -----------------------------------------------------------------------------------

StartDialogs CreateStartDialogs(QWidget* parent) {
    StartDialogs d;
    d.INITMODE = new TINITMODE(parent);
    d.Welc = new TWelc(*d.INITMODE, parent);
    ShellHooks& h = Hooks();
    // The QPointer becomes null when the welcome screen is deleted, so the hook then returns 0
    // instead of using a dangling pointer.
    h.showWelcome = [welc = QPointer<TWelc>(d.Welc)] {
        if (!welc) return 0;
        welc->exec();
        // Read after exec returns: 0 for Close or the close button, 1 to 6 for an action.
        return static_cast<int>(Link.WelcomeChoice);
    };
    // Captures parent as a raw pointer and builds the dialog on the stack, so each call gets a
    // fresh dialog that is destroyed when the hook returns.
    h.chooseAutoUpdates = [parent] {
        TAutoUpdateSelection choice(parent);
        choice.exec();
        return Link.AutoUpdateChoice == 1;
    };
    h.chooseQuickSetup = [parent] {
        TQSetupSelection selection(parent);
        selection.exec();
        return static_cast<int>(Link.QuickSetupChoice);
    };
    return d;
}

void RemoveStartDialogHooks() {
    ShellHooks& h = Hooks();
    h.showWelcome = nullptr;
    h.chooseAutoUpdates = nullptr;
    h.chooseQuickSetup = nullptr;
}

} // namespace voradi
