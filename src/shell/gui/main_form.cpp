/*
 * Builds the main window and routes its commands. The constructor creates one QAction per entry of
 * kMainActions and places them in the menus. The toolbars and the status row then wrap those
 * actions, looking each one up by its handler name, so BuildActions must run first. Other modules
 * enable commands later through Implement and run them by name through RunCommand, and the shell
 * reaches the window through hooks that InstallHooks fills and the destructor clears. The first
 * show runs FormShow, which picks a start path and its timers; closeEvent and EndUnattended save
 * the toolbar layout and end the event loop.
 */
#include "shell/gui/main_form.h"

#include "link/comm_port.h"
#include "link/comm_settings.h"
#include "link/comm_setup_hook.h"
#include "model/event_log.h"
#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/window_geometry.h"
#include "model/settings_store.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"
#include "shell/gui/main_form_actions.h"
#include "shell/main_frame.h"
#include "shell/program_end.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "shell/status_texts.h"
#include "shell/update_check.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace voradi {
namespace {

// This value sits under kKeyMainMenu and holds the bytes from saveState.
constexpr char kToolBarState[] = "STATE";
// A bar layout saved before the network bar moved to the second row is not restored.
constexpr int kToolBarLayoutVersion = 1;
constexpr char kWindowName[] = "MAIN"; // its place in the settings
constexpr char kUserSizedValue[] = "MAIN_SIZED";
constexpr char kNotAvailableHint[] = "Not available in this version";

// Decides whether Ctrl+C copies text. A null focus widget fails every cast and gives false, and a
// combo box counts only when it has an editable line edit.
bool HasSelectedText(const QWidget* w) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) return edit->textCursor().hasSelection();
    if (auto* edit = qobject_cast<const QTextEdit*>(w)) return edit->textCursor().hasSelection();
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->hasSelectedText();
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->hasSelectedText();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->lineEdit() && combo->lineEdit()->hasSelectedText();
    return false;
}

void NotAvailable() {
    ShowMessage(BoxKind::Information, QLatin1String(msg::kNotAvailableYet));
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    ScaleFormToScreen(this, 96);
    InstallFatalExceptionHandler(QLatin1String(kProgramAborted));
    // The drive link's waits count the ticks of this clock: it exists from here to the end of the run.
    LinkClock::Instance();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QLatin1String(msg::kMainCaption));
    // The restored size becomes requestedSize_ below, so it is treated as the program's own size
    // and not as a drag by the user.
    RestoreWindowGeometry(this, QLatin1String(kWindowName), QSize(kDesignWidth, kDesignHeight));
    // The flag carries over from earlier runs; once true it stays true and is written back at
    // close.
    userSized_ = SettingsStore(QLatin1String(kKeyWindowPlaces)).ReadBool(QLatin1String(kUserSizedValue), false);
    requestedSize_ = size();

    // Order matters: the toolbars and the status row look up actions by name and dereference them,
    // so the actions must exist first, and the hooks call UpdateStatusBar, which needs the status
    // panels.
    BuildActions();
    BuildToolBars();
    BuildStatusRow();
    BuildEventLogPanel();
    InstallHooks();

    WelcomeTimer.setSingleShot(true);
    WelcomeTimer.setInterval(500);
    connect(&WelcomeTimer, &QTimer::timeout, this, &TMainForm::WelcomeTimerTimer);
    Timer1.setSingleShot(true);
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    CheckUpdateStartTimer.setSingleShot(true);
    CheckUpdateStartTimer.setInterval(3000);
    // When the help commands have not set the hook, the notice is only hidden and no check runs.
    connect(&CheckUpdateStartTimer, &QTimer::timeout, this, [this] {
        // The update check itself belongs to the help commands; it shows the notice while it runs.
        if (Hooks().startupUpdateCheck)
            Hooks().startupUpdateCheck();
        else
            STATUSPANEL4->setVisible(false);
    });

    // Qt matches saved toolbars by object name, so this has to come after BuildToolBars has named
    // them.
    restoreState(SettingsStore(QLatin1String(kKeyMainMenu)).ReadBytes(QLatin1String(kToolBarState)),
                 kToolBarLayoutVersion);
    // Set after restoreState, which could have brought back a visible network bar while no network
    // connection is in use.
    NetworkingBar->setVisible(Comm.ConnectionType != 0);
    raise();
}

// Each hook captures this, so clearing it stops any call after destruction from reaching a deleted
// window.
TMainForm::~TMainForm() {
    MainCaptionHook = nullptr;
    ShellHooks& h = Hooks();
    h.updateStatusBar = nullptr;
    h.setNetworkBarVisible = nullptr;
    h.runCommand = nullptr;
}

// Walks kMainActions in order. A change of menu name starts a new menu, titled from kMenuTitles or
// else "&" plus the name. Entries with no menu only create an action that can be found by name.
// For example, File/Open, File/Save with groupStart, then Edit/Copy gives a File menu of Open, a
// separator and Save, followed by an Edit menu holding Copy.
void TMainForm::BuildActions() {
    QMenu* current = nullptr;
    QMenu* sub = nullptr;
    QString currentMenu;
    for (const MainAction& a : kMainActions) {
        auto* action = new QAction(QString::fromLatin1(a.caption), this);
        action->setObjectName(QLatin1String(a.handler));
        // A shortcut is an empty C string when the entry has none.
        if (*a.shortcut) {
            action->setShortcut(QKeySequence(QLatin1String(a.shortcut)));
            // Only while the main window is active: other windows give the same keys their own
            // commands (the overview's Ctrl+P prints).
            action->setShortcutContext(Qt::WindowShortcut);
        }
        // Actions outside the frame stay disabled with the hint until Implement enables them.
        if (!a.inFrame) {
            action->setEnabled(false);
            action->setToolTip(QLatin1String(kNotAvailableHint));
            action->setStatusTip(QLatin1String(kNotAvailableHint));
        }
        if (!*a.menu) continue;
        if (currentMenu != QLatin1String(a.menu)) {
            currentMenu = QLatin1String(a.menu);
            QString title = QLatin1Char('&') + currentMenu;
            for (const MenuTitle& t : kMenuTitles)
                if (currentMenu == QLatin1String(t.menu)) title = QLatin1String(t.title);
            current = menuBar()->addMenu(title);
            sub = nullptr;
        } else if (a.groupStart && !(sub && QLatin1String(a.submenu) == sub->title())) {
            current->addSeparator();
        }
        if (*a.submenu) {
            // A submenu is reused only for consecutive entries; a plain entry in between resets
            // sub, so a later entry with the same submenu title gets a second submenu.
            if (!sub || sub->title() != QLatin1String(a.submenu))
                sub = current->addMenu(QLatin1String(a.submenu));
            sub->addAction(action);
        } else {
            sub = nullptr;
            current->addAction(action);
        }
    }
    connect(Action(QStringLiteral("OLNClick")), &QAction::triggered, this, &TMainForm::OLNClick);
    connect(Action(QStringLiteral("FlashIDSelection1Click")), &QAction::triggered, this,
            &TMainForm::FlashIDSelection1Click);
    connect(Action(QStringLiteral("SerialSetup1Click")), &QAction::triggered, this,
            &TMainForm::SerialSetup1Click);
    connect(Action(QStringLiteral("Programsetup1Click")), &QAction::triggered, this,
            &TMainForm::Programsetup1Click);
    connect(Action(QStringLiteral("ExitProgramClick")), &QAction::triggered, this,
            &TMainForm::ExitProgramClick);
    // The hook decides availability: without it the user gets the not-available message and
    // ScanNetworkCommand is not called.
    connect(Action(QStringLiteral("ScanNetworkClick")), &QAction::triggered, this, [] {
        if (!Hooks().scanNetwork) return NotAvailable();
        ScanNetworkCommand();
    });
}

// findChild searches recursively by object name and returns null when no action has that handler.
QAction* TMainForm::Action(const QString& handler) const {
    return findChild<QAction*>(handler);
}

// An unknown handler is ignored silently. The tooltip and status tip hints are replaced, and each
// call adds one more connection, so implementing the same handler twice runs both functions.
void TMainForm::Implement(const QString& handler, const std::function<void()>& run) {
    QAction* action = Action(handler);
    if (!action) return;
    action->setEnabled(true);
    action->setToolTip(action->text());
    action->setStatusTip(QString());
    connect(action, &QAction::triggered, this, run);
}

void TMainForm::BuildToolBars() {
    // The object name set here is the key that saveState and restoreState use for each bar.
    auto bar = [this](const char* name, const char* title) {
        QToolBar* b = addToolBar(QLatin1String(title));
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QToolBar* connection = bar("Connection", "Connection");
    auto* oln = new QToolButton(connection);
    oln->setObjectName(QStringLiteral("OLN"));
    oln->setText(QStringLiteral("OFFLINE"));
    oln->setCheckable(true);
    oln->setMinimumWidth(90);
    // Clicking a checkable button flips its check on its own, so the check is set again from
    // Link.IsOnline once the command has finished.
    connect(oln, &QToolButton::clicked, this, [this, oln] {
        OLNClick();
        oln->setChecked(Link.IsOnline == 1);
    });
    connection->addWidget(oln);

    QToolBar* startup = bar("Startup", "Startup");
    for (const char* h : {"KeypadClick", "MonitorPanelClick", "DiagnosticsClick", "TrendRecorderClick"})
        startup->addAction(Action(QLatin1String(h)));

    QToolBar* parameters = bar("Parameters", "Parameters");
    auto* overview = new QAction(QStringLiteral("Overview"), parameters);
    QAction* memory = Action(QStringLiteral("Memory1Click"));
    // The overview button follows Memory1Click's enabled state from now on, so an Implement that
    // comes later enables it too.
    overview->setEnabled(memory->isEnabled());
    overview->setToolTip(memory->text());
    connect(overview, &QAction::triggered, memory, &QAction::trigger);
    connect(memory, &QAction::enabledChanged, overview, &QAction::setEnabled);
    parameters->addAction(overview);
    auto* groups = new QMenu(this);
    groups->setObjectName(QStringLiteral("ParameterSubMenu"));
    for (const char* h : {"GroupAnPClick", "GroupBnPClick", "GroupCnPClick", "GroupSnPClick"})
        groups->addAction(Action(QLatin1String(h)));
    auto* params = new QToolButton(parameters);
    params->setObjectName(QStringLiteral("ParameterMenuClick"));
    params->setText(QStringLiteral("Parameters"));
    params->setMenu(groups);
    params->setPopupMode(QToolButton::InstantPopup);
    parameters->addWidget(params);
    // Makes a proxy action with a short caption and the full text as its tooltip. It triggers the
    // target and follows the target's enabled state, so the handler must exist in kMainActions.
    auto shortAction = [this](QToolBar* b, const char* handler, const char* caption) {
        QAction* target = Action(QLatin1String(handler));
        auto* a = new QAction(QLatin1String(caption), b);
        a->setEnabled(target->isEnabled());
        a->setToolTip(target->text());
        connect(a, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::enabledChanged, a, &QAction::setEnabled);
        b->addAction(a);
    };
    shortAction(parameters, "Readsettingsfromdrive1Click", "Read");
    shortAction(parameters, "Writesettingstodrive1Click", "Write");

    // The main bar starts a second row, so that all the buttons show at any width the main
    // window opens with.
    addToolBarBreak(Qt::TopToolBarArea);
    QToolBar* main = bar("Main", "Main");
    shortAction(main, "NewClick", "New");
    shortAction(main, "LoadDrivefile1Click", "Open");
    shortAction(main, "SaveFileClick", "Save");
    shortAction(main, "SerialSetup1Click", "Serial setup");
    shortAction(main, "FlashIDSelection1Click", "Drive selection");
    shortAction(main, "Visualprogramming1Click", "Visual setup");
    shortAction(main, "Contents1Click", "Help Contents");

    // The network bar (shown in network mode) shares the second row with the main bar: the first
    // row has no room left for it on a small screen.
    NetworkingBar = bar("NetworkingMenu", "Networking Menu");
    NETWORK = new QComboBox(NetworkingBar);
    NETWORK->setObjectName(QStringLiteral("NETWORK"));
    NETWORK->setToolTip(QStringLiteral("Select network item and then press 'Go' button"));
    NETWORK->addItem(QStringLiteral("Master Network"));
    NETWORK->setMinimumWidth(160);
    NetworkingBar->addWidget(NETWORK);
    NetworkingBar->addAction(Action(QStringLiteral("GoNetworkClick")));
    NetworkingBar->addAction(Action(QStringLiteral("ScanNetworkClick")));
}

// addWidget places the panels on the left, where status messages can cover them for a while;
// search and the event log button are permanent on the right.
void TMainForm::BuildStatusRow() {
    auto panel = [this](const char* name, const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QLatin1String(hint));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        statusBar()->addWidget(b);
        return b;
    };
    StatusPanel1 = panel("StatusPanel1", "Serial communication status, click here to change");
    StatusPanel2 = panel("StatusPanel2", "Drive type selected, click here to change");
    StatusPanel3 = panel("StatusPanel3", "Firmware version selected, click here to change");
    StatusPanel3->setVisible(false);
    StatusPanelClass = panel("StatusPanelClass", "Default voltage class selected, click here to change");
    STATUSPANEL4 = panel("STATUSPANEL4", "Click here to update software");
    STATUSPANEL4->setVisible(false);
    connect(StatusPanel1, &QToolButton::clicked, this, &TMainForm::OLNClick);
    connect(StatusPanel2, &QToolButton::clicked, this, &TMainForm::FlashIDSelection1Click);
    connect(StatusPanel3, &QToolButton::clicked, this, &TMainForm::FlashIDSelection1Click);
    connect(StatusPanelClass, &QToolButton::clicked, this, &TMainForm::Programsetup1Click);
    // This goes through RunCommand by name, so without an enabled STATUSPANEL4Click action a click
    // shows the not-available message.
    connect(STATUSPANEL4, &QToolButton::clicked, this,
            [this] { RunCommand(QStringLiteral("STATUSPANEL4Click")); });

    auto* search = new QToolButton(this);
    search->setObjectName(QStringLiteral("SpeedButton6"));
    search->setText(QStringLiteral("Search"));
    search->setToolTip(QStringLiteral("Search for parameter(s)"));
    search->setAutoRaise(true);
    QAction* searchAction = Action(QStringLiteral("searchClick"));
    // The search button mirrors the searchClick action, so it is enabled once that handler has
    // been implemented.
    search->setEnabled(searchAction->isEnabled());
    connect(searchAction, &QAction::enabledChanged, search, &QToolButton::setEnabled);
    connect(search, &QToolButton::clicked, searchAction, &QAction::trigger);
    statusBar()->addPermanentWidget(search);

    ShowEventLog = new QToolButton(this);
    ShowEventLog->setObjectName(QStringLiteral("ShowEventLog"));
    ShowEventLog->setText(QStringLiteral("Event Log"));
    ShowEventLog->setAutoRaise(true);
    connect(ShowEventLog, &QToolButton::clicked, this, &TMainForm::ShowEventLogClick);
    statusBar()->addPermanentWidget(ShowEventLog);
}

// Every hook set here captures this, and the destructor clears them. The comm and drive hooks are
// filled only when empty, so implementations registered earlier are kept.
void TMainForm::InstallHooks() {
    MainCaptionHook = [this](const QString& caption) { setWindowTitle(caption); };
    ShellHooks& h = Hooks();
    h.updateStatusBar = [this] { UpdateStatusBar(); };
    h.setNetworkBarVisible = [this](bool visible) { SetNetworkBarVisible(visible); };
    h.runCommand = [this](const char* handler) { RunCommand(QLatin1String(handler)); };
    // The online button and the link's status panel follow the port (ShowOnline / ShowOffline).
    connect(&OnlineDisplay::Instance(), &OnlineDisplay::OnlineChanged, this,
            [this](bool) { UpdateStatusBar(); });
    // Windows created after this one replace these with their own.
    // The communications setup registers itself with the link when it is created; its settings
    // and the port are handled here only while it exists.
    if (!h.showSerialSetup)
        h.showSerialSetup = [] {
            // A false result from ShowCommSetupWindow shows the not-available message.
            if (!ShowCommSetupWindow()) NotAvailable();
        };
    if (!h.closeCommPort)
        h.closeCommPort = [] {
            if (CommSetupWindowExists()) CloseCommPort();
        };
    if (!h.loadCommSettings)
        h.loadCommSettings = [] {
            if (CommSetupWindowExists()) Load_baud();
        };
    if (!h.saveCommSettings)
        h.saveCommSettings = [] {
            if (CommSetupWindowExists()) Save_baud();
        };
    if (!h.showDriveSelection) h.showDriveSelection = NotAvailable;
    if (!h.saveProjectAs)
        h.saveProjectAs = [] {
            NotAvailable();
            return false;
        };
}

// OLNClick and FlashIDSelection1Click are called directly and run even while their actions are
// disabled. Every other name runs only through an enabled action, and an unknown or disabled one
// shows the not-available message.
void TMainForm::RunCommand(const QString& handler) {
    if (handler == QLatin1String("OLNClick")) return OLNClick();
    if (handler == QLatin1String("FlashIDSelection1Click")) return FlashIDSelection1Click();
    QAction* action = Action(handler);
    if (action && action->isEnabled())
        action->trigger();
    else
        NotAvailable();
}

void TMainForm::UpdateStatusBar() {
    StatusPanel1->setText(StatusLinkText());
    StatusPanel2->setText(StatusDriveText());
    StatusPanel3->setText(StatusFirmwareText());
    StatusPanelClass->setText(StatusClassText());
    // The online button has no member of its own and is found by name. Only a value of exactly 1
    // in Link.IsOnline counts as online; any other value shows OFFLINE.
    if (auto* oln = findChild<QToolButton*>(QStringLiteral("OLN"))) {
        oln->setChecked(Link.IsOnline == 1);
        oln->setText(Link.IsOnline == 1 ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE"));
        oln->setToolTip(Link.IsOnline == 1 ? QStringLiteral("Press here to go Offline!")
                                           : QStringLiteral("Press here to go Online!"));
    }
}

void TMainForm::SetNetworkBarVisible(bool visible) {
    NetworkingBar->setVisible(visible);
}

// Ctrl+C copies where text is selected (the event log, a field); elsewhere it is the compare
// command of the Drive menu.
bool TMainForm::event(QEvent* event) {
    // ShortcutOverride comes before shortcut matching. Accepting it here keeps the window's Copy
    // shortcut from firing, and a null focus widget gives no selection.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && HasSelectedText(focusWidget())) {
        event->accept(); // the key goes to the focused text, which copies its selection
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ makes FormShow run on the first show only; shownAtMs_ starts the settle time that
    // resizeEvent checks.
    if (!shown_) {
        shown_ = true;
        shownAtMs_ = QDateTime::currentMSecsSinceEpoch();
        FormShow();
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A size that comes from outside (the user dragging the frame) and is not the one the program
    // asked for; the window manager's own adjustments right after the window is mapped do not count.
    constexpr qint64 kSettleMs = 1500;
    // For example, shown at time t: a drag at t+1000 ms does not count, while a drag at t+2000 ms
    // to a size other than requestedSize_ sets userSized_ for good.
    if (!event->spontaneous()) {
        requestedSize_ = size(); // the program's own (the fitting to the screen among them)
        return;
    }
    if (isVisible() && !isMaximized() && !isFullScreen() && size() != requestedSize_ &&
        QDateTime::currentMSecsSinceEpoch() - shownAtMs_ > kSettleMs)
        userSized_ = true;
}

void TMainForm::FormShow() {
    UpdateStatusBar();
    setWindowTitle(QLatin1String(msg::kMainCaption));
    ClearInfoClick();
    // The communication settings load before the network bar is set from Comm.ConnectionType.
    if (Hooks().loadCommSettings) Hooks().loadCommSettings();
    SetNetworkBarVisible(Comm.ConnectionType != 0);
    LoadMainWindowState();
    ApplyEventLogVisible();
    if (const QScreen* s = screen()) Link.ScreenColorDepth = s->depth();
    // Each path starts the update timer at its own moment. Welcome starts it only after the
    // welcome path has run, in WelcomeTimerTimer, and Questions starts it at once while the
    // questions wait 500 ms.
    switch (ChooseStartPath()) {
    case StartPath::OpenCommandLineFile:
        if (Hooks().openProjectFile) Hooks().openProjectFile(Folders.CommandLineFile);
        UpdateStatusBar();
        StartUpdateCheckTimer();
        break;
    case StartPath::Welcome:
        WelcomeTimer.start();
        break;
    case StartPath::Questions:
        Timer1.start();
        StartUpdateCheckTimer();
        break;
    case StartPath::UpdateCheckOnly:
        StartUpdateCheckTimer();
        break;
    }
    if (Hooks().refreshRecentFiles) Hooks().refreshRecentFiles();
}

// The check starts 3 s later when it is asked for and an update address is set; the notice
// "Checking for updates..." shows only while the check runs.
void TMainForm::StartUpdateCheckTimer() {
    // The notice is hidden first so that nothing left from earlier shows. The timer starts only
    // when the option is exactly 1 and an update address is set.
    STATUSPANEL4->setVisible(false);
    if (Options.UpdateCheckEnabled == 1 && !ReadUpdateAddress().isEmpty()) CheckUpdateStartTimer.start();
}

void TMainForm::WelcomeTimerTimer() {
    WelcomeTimer.stop();
    RunWelcomePath();
    // RunWelcomePath has returned by now, so the 3 s count starts after the welcome path.
    StartUpdateCheckTimer();
}

void TMainForm::Timer1Timer() {
    // A repaint is requested before the questions start.
    update();
    Timer1.stop();
    RunStartupQuestions();
}

void TMainForm::OLNClick() {
    OnlineOfflineCommand();
}

void TMainForm::SerialSetup1Click() {
    SerialSetupCommand();
}

void TMainForm::FlashIDSelection1Click() {
    DriveSelectionCommand();
}

void TMainForm::Programsetup1Click() {
    if (Hooks().showProgramSetup)
        Hooks().showProgramSetup();
    else
        NotAvailable();
    // Both are refreshed whether or not the setup window was available.
    ApplyEventLogVisible();
    UpdateStatusBar();
}

void TMainForm::ExitProgramClick() {
    // close() goes through closeEvent, which may ask for confirmation and keep the window open.
    close();
}

// Returns false, leaving the window open, when serial control cannot be released; a second call
// returns true at once. This path saves the toolbar layout but not the geometry or the user-sized
// flag.
bool TMainForm::EndUnattended() {
    if (closing_) return true;
    SetEndingUnattended(true);
    if (!ReleaseSerialControlForEnd(false)) return false;
    // Set before the closing below, so the closeEvent that close() causes is accepted without
    // asking.
    closing_ = true;
    // Windows of their own (polling windows among them) end their work as they close.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible()) window->close();
    SettingsStore(QLatin1String(kKeyMainMenu)).WriteBytes(QLatin1String(kToolBarState),
                                                       saveState(kToolBarLayoutVersion));
    CloseMainWindow();
    close();
    QCoreApplication::exit(0); // settings changes still waiting are written as the loop ends
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // An unattended end has already saved and ended, so the event is only accepted.
    if (closing_) {
        event->accept();
        return;
    }
    // When the user declines, the event is ignored and the window stays open with closing_ still
    // false.
    if (!ConfirmCloseMainWindow()) {
        event->ignore();
        return;
    }
    // Set before CloseMainWindow, so any close that happens during it is accepted without asking
    // again.
    closing_ = true;
    SettingsStore(QLatin1String(kKeyMainMenu)).WriteBytes(QLatin1String(kToolBarState),
                                                       saveState(kToolBarLayoutVersion));
    SaveWindowGeometry(this, QLatin1String(kWindowName));
    SettingsStore(QLatin1String(kKeyWindowPlaces)).WriteBool(QLatin1String(kUserSizedValue), userSized_);
    CloseMainWindow();
    event->accept();
    QCoreApplication::exit(0);
}

} // namespace voradi
