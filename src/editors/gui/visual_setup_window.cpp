/*
 * Builds the visual setup window: strips of terminal buttons, a motor drawing and keyword buttons,
 * with menus and tool bars whose items run main window handlers by name through the shell hooks. A
 * click on a terminal opens the TDlg1 dialog modally, and its answer decides whether the
 * parameters for the terminal's keyword are shown. After each forwarded command the window reads
 * the shared link and communication state again to redo the terminal hints and the network node
 * list. The global Visu points at the live window, and VisualNodeIndex keeps the chosen node entry
 * across refills of the list.
 */
#include "editors/gui/visual_setup_window.h"

#include "link/comm_messages.h"
#include "link/comm_port.h"
#include "model/event_log.h"
#include "model/gui/form_scaling.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace voradi {

// Set at the end of the TVisu constructor and cleared by the destructor only while it still points
// at that window.
TVisu* Visu = nullptr;
// Row of the node list to select next: FillNodes sets it when the current station is found, and
// FormShow resets it to 0 when the user declines a scan.
int32_t VisualNodeIndex = 0;

namespace {

// Pixels per inch the fixed sizes and margins below were laid out for; ScaleFormToScreen scales
// each form from this value.
constexpr int kDesignPpi = 96;
constexpr char kNotScannedAsk[] = "Network has not been scanned!, would you like to scan it now?";
constexpr char kHelpTopic[] = "VisualSetup";

// Runs a main window handler by its name; when no runCommand hook is installed the call does
// nothing at all.
void RunMain(const char* handler) {
    if (Hooks().runCommand) Hooks().runCommand(handler);
}

// A strip of screw terminals: the board behind a row of terminal buttons.
class TerminalStrip : public QWidget {
public:
    explicit TerminalStrip(QWidget* parent = nullptr) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        // The top margin of 26 leaves room above the buttons for the row of screws that paintEvent
        // draws at y 14 with radius 7.
        row->setContentsMargins(10, 26, 10, 8);
        row->setSpacing(6);
    }
    // Relies on the layout made in the constructor still being this widget's layout.
    void Add(QPushButton* b) { static_cast<QHBoxLayout*>(layout())->addWidget(b); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(30, 30, 30), 1.5));
        p.setBrush(QColor(46, 110, 62));
        // The board is inset by one pixel on each side so that the 1.5 pixel outline is not
        // clipped at the widget edge.
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 6, 6);
        // One screw above every button.
        p.setBrush(QColor(200, 200, 200));
        // findChildren searches recursively, so every push button under the strip gets a screw
        // centred on its own x, in whatever order Qt returns them.
        for (QWidget* w : findChildren<QPushButton*>()) {
            const QPoint c(w->geometry().center().x(), 14);
            p.drawEllipse(c, 7, 7);
            p.drawLine(c + QPoint(-5, 0), c + QPoint(5, 0));
        }
    }
};

// The motor drawing; a click opens the motor data.
class MotorPicture : public QWidget {
public:
    // The callback runs on each left press; an empty function is ignored.
    explicit MotorPicture(std::function<void()> onClick, QWidget* parent = nullptr)
        : QWidget(parent), onClick_(std::move(onClick)) {
        setObjectName(QStringLiteral("MOTOR1S"));
        setMinimumSize(180, 160);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The body leaves 20 pixels at the top for the 16 pixel terminal box and 30 on the right
        // for the 24 pixel shaft.
        const QRectF r = QRectF(rect()).adjusted(10, 20, -30, -10);
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(70, 100, 150));
        p.drawRoundedRect(r, 10, 10);
        for (int i = 1; i < 8; ++i) { // cooling fins
            // Seven lines split the body into eight equal parts; for example, a body 140 wide gets
            // a fin every 17.5 pixels.
            const qreal x = r.left() + r.width() * i / 8;
            p.drawLine(QPointF(x, r.top() + 6), QPointF(x, r.bottom() - 6));
        }
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(r.right(), r.center().y() - 6, 24, 12)); // shaft
        p.setBrush(QColor(90, 120, 170));
        p.drawRect(QRectF(r.center().x() - 20, r.top() - 16, 40, 16)); // terminal box
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("M\n3~"));
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Fires on the press itself, not on release, and only for the left button.
        if (e->button() == Qt::LeftButton && onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

QPushButton* TerminalButton(const char* name, const char* caption) {
    auto* b = new QPushButton(QLatin1String(caption));
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(44);
    // Tab focus only: a mouse click on a terminal does not move the keyboard focus.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Discards backspace in the node list.
class BackspaceFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Returns true, which swallows the event, only for a Backspace key press; every other
        // event reaches the combo box unchanged.
        return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace;
    }
};

} // namespace

// --- the terminal dialog ------------------------------------------------------------------------

TDlg1::TDlg1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dlg1"));
    setWindowTitle(QStringLiteral("Visual Setup"));
    resize(552, 213);
    auto* grid = new QGridLayout(this);
    // Value labels start as "-" and wrap, so a long description grows downward in column 1, which
    // takes all the spare width.
    auto value = [](const char* name) {
        auto* l = new QLabel(QStringLiteral("-"));
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: navy; font-family: Arial;"));
        return l;
    };
    terminal_ = value("TERMINALTEXT");
    programmedFor_ = value("TERMINALPROGRAMMEDFOR");
    description_ = value("TERMINALDESCRIPTION");
    grid->addWidget(new QLabel(QStringLiteral("Terminal: ")), 0, 0, Qt::AlignTop);
    grid->addWidget(terminal_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Programmed for: ")), 1, 0, Qt::AlignTop);
    grid->addWidget(programmedFor_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description:")), 2, 0, Qt::AlignTop);
    grid->addWidget(description_, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("F3OK"));
    close->setToolTip(QStringLiteral("Close dialog window and return to visual setup screen"));
    change_ = new QPushButton(QStringLiteral("&Change setting "));
    change_->setObjectName(QStringLiteral("PRGBUTTON"));
    change_->setToolTip(QStringLiteral("Go to parameter table"));
    buttons->addStretch(1);
    buttons->addWidget(change_);
    buttons->addWidget(close);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Both buttons accept the dialog; they differ only in the flag they set, which ShowTerminal
    // then returns.
    connect(close, &QPushButton::clicked, this, &TDlg1::OKCLOSE);
    connect(change_, &QPushButton::clicked, this, &TDlg1::PRGBUTTONClick);
    // Called after the layout is complete so that the scaling covers every widget.
    ScaleFormToScreen(this, kDesignPpi);
}

// Runs the dialog modally with exec and returns the flag left by the button that closed it; a
// close by Escape or the title bar goes through reject and keeps the false set below.
bool TDlg1::ShowTerminal(const TerminalInfo& terminal) {
    // A "\r" in the texts breaks the line.
    auto lines = [](QString text) { return text.replace(u'\r', u'\n').trimmed(); };
    terminal_->setText(QLatin1String(terminal.heading));
    programmedFor_->setText(lines(TerminalProgrammedFor(terminal)));
    description_->setText(lines(QLatin1String(terminal.description)));
    // Change setting is offered only for a terminal with a keyword; TVisu::TerminalClick checks
    // the keyword again before it acts on the answer.
    change_->setVisible(terminal.keyword != nullptr);
    // Reset before exec so that the answer given for an earlier terminal never carries over.
    changeRequested_ = false;
    exec();
    return changeRequested_;
}

void TDlg1::OKCLOSE() {
    changeRequested_ = false;
    accept();
}

void TDlg1::PRGBUTTONClick() {
    changeRequested_ = true;
    accept();
}

// --- the window ---------------------------------------------------------------------------------

TVisu::TVisu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Visu"));
    setWindowTitle(QStringLiteral("Visual Programming"));
    resize(1000, 700);
    // The dialog is a child of the window, is built once and is reused for every terminal.
    dlg_ = new TDlg1(this);
    // The layout must exist before BuildMenus and BuildBoard, because both reach it through
    // layout().
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    BuildMenus();
    BuildBoard();
    ScaleFormToScreen(this, kDesignPpi);
    // Keeps the online button in step with online changes made from anywhere in the program.
    connect(&OnlineDisplay::Instance(), &OnlineDisplay::OnlineChanged, this, &TVisu::ShowOnline);
    // Any non-zero IsOnline counts as online for the button, while FormShow and the node list code
    // require exactly 1.
    ShowOnline(Link.IsOnline != 0);
    Visu = this;
}

TVisu::~TVisu() {
    if (Visu == this) Visu = nullptr;
}

void TVisu::BuildMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    // One menu entry: its caption, a shortcut text that may be empty, and the name of the main
    // window handler it runs.
    struct Item {
        const char* caption;
        const char* shortcut;
        const char* handler; // main window handler; null: this window's own
    };
    // Each action is named after its handler and goes through Forward, so the hints and the node
    // list are redone after the handler runs.
    auto add = [this](QMenu* menu, const Item& item) {
        QAction* a = menu->addAction(QLatin1String(item.caption));
        a->setObjectName(QLatin1String(item.handler));
        // An empty shortcut text leaves the action without a shortcut; the field is dereferenced,
        // so it must never be null.
        if (*item.shortcut) a->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
        const char* handler = item.handler;
        // Only the pointer is captured; every Item here is built from string literals, which last
        // for the whole run.
        connect(a, &QAction::triggered, this, [this, handler] { Forward(handler); });
        return a;
    };
    // The Drive menu takes Alt+R so that Alt+D stays with Diagnostics.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    for (const Item& i : {Item{"New", "Ctrl+N", "NewClick"}, Item{"Open... ", "F3", "LoadDrivefile1Click"},
                          Item{"Open backup", "", "LoadBackupfile1Click"},
                          Item{"Save", "F2", "SaveFileClick"}, Item{"Save as...", "", "SaveDriveFile1Click"},
                          Item{"&Project information", "F4", "UserInformation1Click"},
                          Item{"Program setup", "", "Programsetup1Click"}})
        add(file, i);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("CloseClick"));
    exit->setShortcut(QKeySequence(QStringLiteral("Alt+X")));
    // Exit is handled by the window itself and only closes it.
    connect(exit, &QAction::triggered, this, &TVisu::CloseClick);

    QMenu* drive = bar->addMenu(QStringLiteral("D&rive"));
    QAction* online = drive->addAction(QStringLiteral("Go Online/Offline"));
    online->setObjectName(QStringLiteral("OLNClick"));
    online->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    // Online is handled locally so that OLNClick can update the button and the network controls
    // after the main handler.
    connect(online, &QAction::triggered, this, &TVisu::OLNClick);
    for (const Item& i : {Item{"Drive selection (voltage and size)", "Ctrl+D", "FlashIDSelection1Click"},
                          Item{"Serial setup", "Ctrl+S", "SerialSetup1Click"},
                          Item{"Read all parameters from drive", "Ctrl+R", "Readsettingsfromdrive1Click"},
                          Item{"Write all parameters to drive", "Ctrl+W", "Writesettingstodrive1Click"},
                          Item{"Restore program parameters to factory default", "", "RestoreDefaultClick"}})
        add(drive, i);
    // A submenu owned by the window that is never added to the menu bar; it serves only as the
    // popup of the Parameters tool button.
    auto* groups = new QMenu(QStringLiteral("Parameters"), this);
    groups->setObjectName(QStringLiteral("ParameterSubMenu"));
    for (const Item& i : {Item{"Group An: Frequency Command Parameters", "Ctrl+1", "GroupAnPClick"},
                          Item{"Group Bn: Basic Parameters", "Ctrl+2", "GroupBnPClick"},
                          Item{"Group Cn: Control Parameters", "Ctrl+3", "GroupCnPClick"},
                          Item{"Group Sn: System Parameters", "Ctrl+4", "GroupSnPClick"}}) {
        // Each group goes into the Drive menu with its shortcut and also into the popup as a
        // second action without one, so each shortcut is registered once.
        add(drive, i);
        QAction* copy = groups->addAction(QLatin1String(i.caption));
        const char* handler = i.handler;
        connect(copy, &QAction::triggered, this, [this, handler] { Forward(handler); });
    }
    for (const Item& i : {Item{"Overview parameter settings program memory", "Ctrl+V", "Memory1Click"},
                          Item{"Overview parameters in the drive", "Ctrl+Alt+V", "DriveSettings1Click"},
                          Item{"Modified parameter list", "Ctrl+P", "ModifiedParametersClick"}})
        add(drive, i);
    QAction* search = drive->addAction(QStringLiteral("Search for parameters"));
    search->setObjectName(QStringLiteral("searchClick"));
    search->setShortcut(QKeySequence(QStringLiteral("F5")));
    // Search has its own handler, which clears the found-nodes flag before running the main
    // window's search.
    connect(search, &QAction::triggered, this, &TVisu::SearchClick);
    for (const Item& i : {Item{"Compare drive settings to memory", "Ctrl+C", "Programsettingstodrive1Click"},
                          Item{"Compare drive settings to file", "Ctrl+Alt+C", "CompareFiletodrive1Click"},
                          Item{"Quick setup", "Ctrl+Q", "QuickClick"}})
        add(drive, i);

    QMenu* startup = bar->addMenu(QStringLiteral("&Startup"));
    for (const Item& i :
         {Item{"Keypad", "Alt+K", "KeypadClick"}, Item{"Monitor", "Alt+M", "MonitorPanelClick"},
          Item{"Diagnostics", "Alt+D", "DiagnosticsClick"}, Item{"Trending", "Alt+T", "TrendRecorderClick"}})
        add(startup, i);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    QAction* contents = help->addAction(QStringLiteral("Help Contents"));
    contents->setObjectName(QStringLiteral("HelpClick"));
    contents->setShortcut(QKeySequence(QStringLiteral("F1")));
    // Prefers the help hook with this window's topic and falls back to the main window's contents
    // handler when there is none.
    connect(contents, &QAction::triggered, this, [] {
        if (Hooks().showHelp)
            Hooks().showHelp(QLatin1String(kHelpTopic));
        else
            RunMain("Contents1Click");
    });
    add(help, Item{"User manual (PDF)", "", "MANUAL1"});

    // Tool bars: Connection, Startup and Parameters in one row, Main and Network in the next.
    auto* tools = new QVBoxLayout;
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    tools->addLayout(row1);
    tools->addLayout(row2);
    // Counts tool bars in creation order: the first three go into row1 and the rest into row2; the
    // lambda holds it by reference, which is valid only while this function runs.
    int bars = 0;
    auto toolBar = [this, row1, row2, &bars](const char* name, const char* title) {
        auto* t = new QToolBar(QLatin1String(title), this);
        t->setObjectName(QLatin1String(name));
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        (bars++ < 3 ? row1 : row2)->addWidget(t);
        return t;
    };
    // The handler pointer is captured as it stands; each call below passes a string literal.
    auto toolButton = [this](QToolBar* t, const char* caption, const char* handler) {
        QAction* a = t->addAction(QLatin1String(caption));
        connect(a, &QAction::triggered, this, [this, handler] { Forward(handler); });
        return a;
    };
    QToolBar* connection = toolBar("Connection", "Connection");
    // The caption, check state and hint of this button are set by ShowOnline.
    oln_ = new QToolButton;
    oln_->setObjectName(QStringLiteral("OLN"));
    oln_->setCheckable(true);
    connect(oln_, &QToolButton::clicked, this, &TVisu::OLNClick);
    connection->addWidget(oln_);
    QToolBar* startBar = toolBar("StartupBar", "Startup");
    toolButton(startBar, "Keypad", "KeypadClick");
    toolButton(startBar, "Monitor", "MonitorPanelClick");
    toolButton(startBar, "Diagnostics", "DiagnosticsClick");
    toolButton(startBar, "Trending", "TrendRecorderClick");
    QToolBar* params = toolBar("ParametersBar", "Parameters");
    toolButton(params, "Overview", "Memory1Click");
    auto* paramsButton = new QToolButton;
    paramsButton->setObjectName(QStringLiteral("ParameterMenu"));
    paramsButton->setText(QStringLiteral("Parameters"));
    paramsButton->setMenu(groups);
    paramsButton->setPopupMode(QToolButton::InstantPopup);
    params->addWidget(paramsButton);
    toolButton(params, "Read", "Readsettingsfromdrive1Click");
    toolButton(params, "Write", "Writesettingstodrive1Click");
    QToolBar* mainBar = toolBar("MainBar", "Main");
    toolButton(mainBar, "New", "NewClick");
    toolButton(mainBar, "Open", "LoadDrivefile1Click");
    toolButton(mainBar, "Save", "SaveFileClick");
    toolButton(mainBar, "Serial setup", "SerialSetup1Click");
    toolButton(mainBar, "Drive selection", "FlashIDSelection1Click");
    QAction* helpButton = mainBar->addAction(QStringLiteral("Help Contents"));
    // The Help tool button triggers the menu action, so both take the same path to help.
    connect(helpButton, &QAction::triggered, contents, &QAction::trigger);
    QToolBar* network = toolBar("NetworkBar", "Network");
    network->addWidget(new QLabel(QStringLiteral("Network Node:")));
    node1_ = new QComboBox;
    node1_->setObjectName(QStringLiteral("Node1"));
    node1_->setFixedWidth(100);
    // The filter is parented to the combo box and is destroyed with it.
    node1_->installEventFilter(new BackspaceFilter(node1_));
    network->addWidget(node1_);
    scanNetw_ = new QToolButton;
    scanNetw_->setObjectName(QStringLiteral("ScanNetw"));
    scanNetw_->setText(QStringLiteral("Scan Network"));
    connect(scanNetw_, &QToolButton::clicked, this, &TVisu::ScanNetwClick);
    network->addWidget(scanNetw_);
    showNw_ = new QToolButton;
    showNw_->setObjectName(QStringLiteral("ShowNW"));
    showNw_->setText(QStringLiteral("Show Network"));
    connect(showNw_, &QToolButton::clicked, this, &TVisu::ShowNwClick);
    network->addWidget(showNw_);
    // The trailing stretches keep the tool bars packed to the left of each row.
    row1->addStretch(1);
    row2->addStretch(1);
    // Added after the menu bar is set, so the tool bars sit above the board that BuildBoard adds
    // next.
    static_cast<QVBoxLayout*>(layout())->addLayout(tools);
}

void TVisu::BuildBoard() {
    board_ = new QWidget;
    board_->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(board_);
    auto heading = [](const char* text) {
        auto* l = new QLabel(QLatin1String(text));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    // Every button gets a screw, but only a button whose name TerminalOfButton knows is connected;
    // the captured TerminalInfo pointer must stay valid for the life of the window.
    auto strip = [this](std::initializer_list<std::pair<const char*, const char*>> buttons) {
        auto* s = new TerminalStrip;
        for (const auto& [name, caption] : buttons) {
            QPushButton* b = TerminalButton(name, caption);
            if (const TerminalInfo* t = TerminalOfButton(QLatin1String(name)))
                connect(b, &QPushButton::clicked, this, [this, t] { TerminalClick(*t); });
            s->Add(b);
        }
        return s;
    };
    grid->addWidget(heading("User Terminals"), 0, 0);
    // Rows 1, 3 and 5 hold the strips, and rows 0, 2 and 4 hold their headings.
    grid->addWidget(strip({{"DI1", "1"},
                           {"DI2", "2"},
                           {"DI3", "3"},
                           {"DI4", "4"},
                           {"DI5", "5"},
                           {"DI6", "6"},
                           {"DI7", "7"},
                           {"DI8", "8"},
                           {"PS24", "+24V"},
                           {"VG24", "24VG"},
                           {"GND1", "SC"},
                           {"E", "E"}}),
                    1, 0);
    grid->addWidget(heading("User Terminals"), 2, 0);
    // BitBtn14 and BitBtn12 carry captions that other terminals also use, but under names of their
    // own.
    grid->addWidget(strip({{"P12", "+15V"},
                           {"VIN", "VIN"},
                           {"AIN", "AIN"},
                           {"AUX", "AUX"},
                           {"GND2", "GND"},
                           {"MT", "MT"},
                           {"AO1", "AO1"},
                           {"AO2", "AO2"},
                           {"BitBtn14", "GND"},
                           {"DO1", "DO1"},
                           {"DOG", "DCOM"},
                           {"BitBtn12", "24VG"}}),
                    3, 0);
    grid->addWidget(heading("Relay Outputs"), 4, 0);
    // The relay strip sits in a row with a stretch, so it keeps its natural width instead of
    // spanning the whole column.
    auto* relays = new QHBoxLayout;
    relays->addWidget(strip({{"R1A", "R1A"},
                             {"R1C", "R1C"},
                             {"R2A", "R2A"},
                             {"R2C", "R2C"},
                             {"R3A", "R3A"},
                             {"R3B", "R3B"},
                             {"R3C", "R3C"}}));
    relays->addStretch(1);
    grid->addLayout(relays, 5, 0);

    // The motor and the function buttons on the right.
    auto* side = new QVBoxLayout;
    // A click on the motor shows the parameters for the "Motor" keyword.
    side->addWidget(new MotorPicture([this] { KeywordClick("Motor"); }));
    // The function buttons come from the KeywordButtons table, and each captures its keyword
    // pointer.
    for (const KeywordButton& k : KeywordButtons()) {
        auto* b = new QPushButton(QLatin1String(k.caption));
        b->setObjectName(QLatin1String(k.button));
        b->setToolTip(QLatin1String(k.hint));
        const char* keyword = k.keyword;
        connect(b, &QPushButton::clicked, this, [this, keyword] { KeywordClick(keyword); });
        side->addWidget(b);
    }
    side->addStretch(1);
    // The side column spans rows 0 to 5 of column 1, beside all three strips.
    grid->addLayout(side, 0, 1, 6, 1);
    for (int row : {1, 3, 5})
        grid->setRowMinimumHeight(row, 70);
    grid->setVerticalSpacing(14);
    // The board takes the window's height: the room beyond the strips' own goes above each
    // heading (which stands on its strip) and below the last strip, in equal parts.
    for (int row : {0, 2, 4})
        grid->itemAtPosition(row, 0)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Row 6 is empty, and row 0 gets no stretch; with 90 spare pixels the equal factors give 30
    // above the second heading, 30 above the third and 30 below the relays.
    for (int row : {2, 4, 6})
        grid->setRowStretch(row, 1);
    // A stretch factor of 1 lets the board take all the height the menus and tool bars leave.
    static_cast<QVBoxLayout*>(layout())->addWidget(board_, 1);
}

void TVisu::showEvent(QShowEvent* event) {
    // Only show events that the program itself causes, through show or exec, rerun FormShow; a
    // show from the window system, such as restoring from minimized, leaves the lists as they are.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TVisu::ShowOnline(bool online) {
    oln_->setChecked(online);
    oln_->setText(QLatin1String(online ? msg::kOnlineCaption : msg::kOfflineCaption));
    oln_->setToolTip(QLatin1String(online ? msg::kOnlineHint : msg::kOfflineHint));
}

void TVisu::SetTerminalHints() {
    // h.control is matched against object names, so every widget with that name gets the hint.
    for (const TerminalHint& h : TerminalHints()) {
        // The hint of a terminal holds for every control of it (a strip may repeat a terminal).
        for (QWidget* w : findChildren<QWidget*>(h.control))
            w->setToolTip(QString(h.hint).replace(u'\r', u'\n'));
    }
    // BitBtn12 ends up with no hint, even when the loop above gave it one.
    if (QWidget* vg = findChild<QWidget*>(QStringLiteral("BitBtn12"))) vg->setToolTip(QString());
}

// Replaces the list with the entries from VisualNodeEntries but selects nothing; it only moves
// VisualNodeIndex to the entry for station and keeps the old index when no entry matches.
void TVisu::FillNodes(int station) {
    node1_->clear();
    const QStringList entries = VisualNodeEntries();
    node1_->addItems(entries);
    const int at = NodeEntryOfStation(entries, station);
    if (at >= 0) VisualNodeIndex = at;
}

// Starts the list with the single kNoNetwork entry; offline, or on a direct connection
// (ConnectionType 0), it stays that way and the network controls are disabled.
void TVisu::FormShow() {
    SetTerminalHints();
    node1_->clear();
    node1_->addItem(QLatin1String(kNoNetwork));
    const bool network = Comm.ConnectionType != 0;
    // Only IsOnline equal to 1 counts as online here.
    if (Link.IsOnline != 1 || !network) {
        node1_->setEnabled(false);
        scanNetw_->setEnabled(false);
        showNw_->setEnabled(false);
        return;
    }
    scanNetw_->setEnabled(true);
    showNw_->setEnabled(true);
    node1_->setEnabled(true);
    // After an earlier scan the list is filled; otherwise the user is asked to scan now, and a No
    // keeps the single entry at index 0.
    if (Link.NetworkScanned == 1) {
        FillNodes(Comm.StationAddress);
    } else if (ShowMessage(BoxKind::Confirmation, QLatin1String(kNotScannedAsk), Buttons::YesNo) ==
               Answer::Yes) {
        ScanNetwClick();
        // ScanNetwClick selects the node itself after a successful scan, so the selection below is
        // skipped.
        return;
    } else {
        VisualNodeIndex = 0;
    }
    // Keeps a stale index inside the list; with only the kNoNetwork entry, a count of 1 gives
    // index 0.
    node1_->setCurrentIndex(std::clamp(VisualNodeIndex, 0, node1_->count() - 1));
    // The selection is set from code, so the station address is applied by this explicit call.
    NODE1Change();
}

void TVisu::NODE1Change() {
    // Does nothing without a selection, on a direct connection, or when not online.
    if (node1_->currentIndex() < 0 || Comm.ConnectionType == 0 || Link.IsOnline != 1) return;
    // An entry that StationOfNodeEntry maps to 0 or less leaves StationAddress unchanged.
    if (const int station = StationOfNodeEntry(node1_->currentText()); station > 0)
        Comm.StationAddress = static_cast<uint16_t>(station);
}

void TVisu::RefreshVisualNodeList() {
    const bool network = Comm.ConnectionType != 0 && Link.IsOnline == 1;
    // Refills only when a network is online and a scan both completed and found nodes; otherwise
    // the list keeps its entries and is only enabled or disabled.
    if (network && Link.NetworkNodesFound == 1 && Link.NetworkScanned == 1) {
        FillNodes(Comm.StationAddress);
        node1_->setCurrentIndex(std::clamp(VisualNodeIndex, 0, node1_->count() - 1));
        NODE1Change();
    }
    node1_->setEnabled(network);
    scanNetw_->setEnabled(network);
    showNw_->setEnabled(network);
}

void TVisu::Forward(const char* handler) {
    // The handler runs first, so the hints and the node list read the state it left.
    RunMain(handler);
    SetTerminalHints();
    RefreshVisualNodeList();
}

void TVisu::OLNClick() {
    RunMain("OLNClick");
    RefreshVisualNodeList();
    SetTerminalHints();
    // Enables the network controls by connection type alone, replacing the online test that
    // RefreshVisualNodeList has just applied, and then redraws the button for the new state.
    const bool network = Comm.ConnectionType != 0;
    node1_->setEnabled(network);
    scanNetw_->setEnabled(network);
    showNw_->setEnabled(network);
    ShowOnline(Link.IsOnline != 0);
}

void TVisu::ScanNetwClick() {
    // The scan runs as a drive operation of its own: not while another one runs, and the busy
    // mark is as it was afterwards.
    if (IsCommBusy()) return;
    const uint8_t busy = Link.CommBusy;
    RunMain("ScanNetworkClick");
    Link.CommBusy = busy;
    // Only a completed scan refills the list and selects a node; otherwise the list stays as it
    // was.
    if (Link.NetworkScanned == 1) {
        node1_->setEnabled(true);
        FillNodes(Comm.StationAddress);
        node1_->setCurrentIndex(std::clamp(VisualNodeIndex, 0, node1_->count() - 1));
        NODE1Change();
    }
}

void TVisu::ShowNwClick() {
    // Prefers the network tree hook and falls back to the main window handler.
    if (Hooks().showNetworkTree)
        Hooks().showNetworkTree();
    else
        RunMain("ShowNetworkTree");
}

void TVisu::SearchClick() {
    // Cleared first, so RefreshVisualNodeList refills the list only if the search sets the flag
    // back to 1.
    Link.NetworkNodesFound = 0;
    RunMain("searchClick");
    RefreshVisualNodeList();
    SetTerminalHints();
}

void TVisu::CloseClick() {
    // Accepting ends the exec started by InstallVisualSetup.
    accept();
}

void TVisu::TerminalClick(const TerminalInfo& terminal) {
    const bool change = dlg_->ShowTerminal(terminal);
    // The parameters are shown only for a terminal with a keyword, after a Change setting answer,
    // and when the hook exists; the hints are redone in every case.
    if (terminal.keyword && change && Hooks().showParametersForKeyword)
        Hooks().showParametersForKeyword(QLatin1String(terminal.keyword));
    SetTerminalHints();
}

void TVisu::KeywordClick(const char* keyword) {
    // With no hook installed, only the hints are redone.
    if (Hooks().showParametersForKeyword) Hooks().showParametersForKeyword(QLatin1String(keyword));
    SetTerminalHints();
}

void InstallVisualSetup(TMainForm& mainForm) {
    // The window is created once, hidden, as a child of the main form.
    auto* visu = new TVisu(&mainForm);
    // The hook and the menu handler share this lambda, which runs the window modally and ignores a
    // request while it is already visible.
    auto show = [visu] {
        if (!visu->isVisible()) visu->exec();
    };
    Hooks().showVisualSetup = show;
    mainForm.Implement(QStringLiteral("Visualprogramming1Click"), [show] {
        LogEvent(QStringLiteral("Visual setup activated"));
        show();
    });
}

} // namespace voradi
