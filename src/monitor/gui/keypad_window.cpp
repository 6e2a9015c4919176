/*
 * Builds the keypad window and keeps it a pure view of the Keypad object. Build creates the
 * widgets and wires each control to a Keypad slot, and Render copies Keypad::Display() back into
 * them whenever the keypad emits Changed. The rendering_ flag stops signals raised by Render's own
 * updates from reaching the keypad as user input. The window moves between its home (the main
 * window) and a polling window it is shown beside, watching that window through eventFilter. done
 * gates every close on a free line and on the keypad's close query, and InstallKeypadWindow
 * creates the single instance and publishes it through the hooks.
 */
#include "monitor/gui/keypad_window.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "monitor/gui/keypad_warning.h"
#include "monitor/gui/keypad_widgets.h"
#include "monitor/keypad.h"
#include "monitor/keypad_messages.h"
#include "monitor/line_sharing.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/program_end.h"
#include "shell/shell_hooks.h"

#include <QComboBox>
#include <QDial>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace voradi {
namespace {

constexpr char kNotAvailableHint[] = "Not available in this version";

// Creates a text tool button with its object name, caption and tooltip and appends it to the
// toolbar.
QToolButton* BarButton(QToolBar* bar, const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

} // namespace

TOPERATOR::TOPERATOR(Keypad& keypad, QWidget* parent) : QDialog(parent), keypad_(keypad), home_(parent) {
    setObjectName(QStringLiteral("OPERATOR"));
    setWindowTitle(QLatin1String(msg::KeypadCaption));
    InstallFatalExceptionHandler(QLatin1String(msg::KeypadProgramAborted));
    Build();
    ScaleFormToScreen(this, 96);
    // While communication is lost, the timer toggles the lost-link label every 500 ms, a blink
    // with a one-second period; Render starts and stops it.
    CommLostTimer.setInterval(500);
    connect(&CommLostTimer, &QTimer::timeout, this,
            [this] { COMMLOSTLABEL->setVisible(!COMMLOSTLABEL->isVisible()); });
    connect(&keypad_, &Keypad::Changed, this, &TOPERATOR::Render);
    Render();
}

TOPERATOR::~TOPERATOR() = default;

void TOPERATOR::Build() {
    auto* root = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("KeypadBar"));
    Exit = BarButton(bar, QStringLiteral("Exit"), QStringLiteral("Exit"), QStringLiteral("Exit"));
    On1 = BarButton(bar, QStringLiteral("On1"), QStringLiteral("ON"), QStringLiteral("Local control"));
    Off1 = BarButton(bar, QStringLiteral("Off1"), QStringLiteral("OFF"), QStringLiteral("Drive Control"));
    HELP = BarButton(bar, QStringLiteral("HELP"), QStringLiteral("Help"), QStringLiteral("Help"));
    ScanNetw = BarButton(bar, QStringLiteral("ScanNetw"), QStringLiteral("Scan Network"),
                         QStringLiteral("Scan Network"));
    SHOWNW = BarButton(bar, QStringLiteral("SHOWNW"), QStringLiteral("Show Network"),
                       QLatin1String(kNotAvailableHint));
    NODE1 = new QComboBox(bar);
    NODE1->setObjectName(QStringLiteral("NODE1"));
    NODE1->setMinimumWidth(100);
    bar->addWidget(NODE1);
    root->addWidget(bar);

    auto* body = new QHBoxLayout();
    root->addLayout(body);

    // Left: display, LEDs, keys.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(
        QStringLiteral("QFrame#KeypadPanel { background: #3a3f47; } QLabel { color: white; }"));
    panel->setObjectName(QStringLiteral("KeypadPanel"));
    auto* pl = new QVBoxLayout(panel);
    DISPLAY1 = new QLCDNumber(7, panel);
    DISPLAY1->setObjectName(QStringLiteral("DISPLAY1"));
    DISPLAY1->setSegmentStyle(QLCDNumber::Flat);
    DISPLAY1->setMinimumHeight(56);
    DISPLAY1->setStyleSheet(QStringLiteral("background: black; color: #ff3020;"));
    pl->addWidget(DISPLAY1);
    auto* leds = new QGridLayout();
    const QColor red(230, 30, 30);
    FWDLED = new LedWidget(red, panel);
    REVLED = new LedWidget(red, panel);
    RUNLED = new LedWidget(red, panel);
    FAULTLED = new LedWidget(red, panel);
    // The two serial-control LEDs are green when lit and red when not, with the full highlight,
    // instead of a darkened green.
    CSEQ = new LedWidget(QColor(40, 220, 60), panel, red);
    CSEQ->setToolTip(QStringLiteral("Serial Communication Sequence Status"));
    CREF = new LedWidget(QColor(40, 220, 60), panel, red);
    CREF->setToolTip(QStringLiteral("Serial Communication Reference Status"));
    leds->addWidget(LedWithCaption(FWDLED, QStringLiteral("FWD"), panel), 0, 0);
    leds->addWidget(LedWithCaption(REVLED, QStringLiteral("REV"), panel), 0, 1);
    leds->addWidget(LedWithCaption(RUNLED, QStringLiteral("RUN"), panel), 0, 2);
    leds->addWidget(LedWithCaption(FAULTLED, QStringLiteral("FAULT"), panel), 0, 3);
    leds->addWidget(LedWithCaption(CSEQ, QStringLiteral("SEQ"), panel), 1, 0);
    leds->addWidget(LedWithCaption(CREF, QStringLiteral("REF"), panel), 1, 1);
    pl->addLayout(leds);
    auto* keys = new QGridLayout();
    const QColor grey(90, 95, 105);
    RUN1 = new KeypadKeyButton(QStringLiteral("RUN"), QColor(30, 140, 60), panel);
    RUN1->setToolTip(QStringLiteral("Run Command"));
    STOP1 = new KeypadKeyButton(QStringLiteral("STOP"), QColor(200, 30, 30), panel);
    STOP1->setToolTip(QStringLiteral("Stop Command"));
    REV1 = new KeypadKeyButton(QStringLiteral("FWD/REV"), grey, panel);
    REV1->setToolTip(QStringLiteral("Forward/Reverse Run Command"));
    RESET1 = new KeypadKeyButton(QStringLiteral("RESET"), grey, panel);
    RESET1->setToolTip(QStringLiteral("Reset Command"));
    Image10 = new KeypadKeyButton(QStringLiteral("JOG"), grey, panel);
    Image10->setToolTip(QStringLiteral("Jog"));
    UPKEY1 = new KeypadKeyButton(QStringLiteral("\u25B2"), grey, panel);
    UPKEY1->setToolTip(QStringLiteral("Main Monitor Up"));
    DOWNKEY1 = new KeypadKeyButton(QStringLiteral("\u25BC"), grey, panel);
    DOWNKEY1->setToolTip(QStringLiteral("Main Monitor Down"));
    keys->addWidget(UPKEY1, 0, 0);
    keys->addWidget(DOWNKEY1, 0, 1);
    keys->addWidget(RESET1, 0, 2);
    keys->addWidget(Image10, 1, 0);
    keys->addWidget(REV1, 1, 1);
    keys->addWidget(RUN1, 2, 0);
    keys->addWidget(STOP1, 2, 2);
    pl->addLayout(keys);
    body->addWidget(panel);

    // Right: reference, monitors, fault panel.
    auto* right = new QVBoxLayout();
    body->addLayout(right);
    auto* refBox = new QGroupBox(QStringLiteral("Frequency reference"), this);
    auto* rl = new QGridLayout(refBox);
    REF1 = new QLineEdit(QStringLiteral("0.00"), refBox);
    REF1->setObjectName(QStringLiteral("REF1"));
    REF1->setToolTip(QStringLiteral("Reference"));
    // Filtered in eventFilter to restrict typing to digits and a point, and to commit the
    // reference on Enter or on focus loss.
    REF1->installEventFilter(this);
    REFEXT = new QLabel(refBox);
    FKNOB = new QDial(refBox);
    FKNOB->setObjectName(QStringLiteral("FKNOB"));
    FKNOB->setToolTip(QStringLiteral("Frequency reference"));
    // Raw positions 0 to 100 go to the keypad as they are; Render sets the position back from
    // KnobPosition.
    FKNOB->setRange(0, 100);
    FKNOB->setNotchesVisible(true);
    FKNOB->setMinimumSize(90, 90);
    MaxFreqLabel = new QLabel(refBox);
    Ext1 = new QLabel(refBox);
    rl->addWidget(REF1, 0, 0);
    rl->addWidget(REFEXT, 0, 1);
    rl->addWidget(FKNOB, 1, 0, 1, 2);
    rl->addWidget(new QLabel(QStringLiteral("Max:"), refBox), 2, 0, Qt::AlignRight);
    auto* maxRow = new QHBoxLayout();
    maxRow->addWidget(MaxFreqLabel);
    maxRow->addWidget(Ext1);
    rl->addLayout(maxRow, 2, 1);
    right->addWidget(refBox);

    auto* monBox = new QGroupBox(QStringLiteral("Monitors"), this);
    auto* ml = new QGridLayout(monBox);
    const char* hints[] = {"Main LED Monitor", "Monitor 1", "Monitor 2", "Monitor 3", "Monitor 4"};
    // Row 0 is the main display's monitor list, whose value goes to MainMonitorValue. Rows 1 to 4
    // fill SIG[0] to SIG[3], so row i's value label is SIG[i-1].
    for (int i = 0; i < 5; ++i) {
        Monitor[i] = new QComboBox(monBox);
        Monitor[i]->setObjectName(QStringLiteral("Monitor%1").arg(i + 1));
        Monitor[i]->setToolTip(QLatin1String(hints[i]));
        ml->addWidget(Monitor[i], i, 0);
        QLabel* value = new QLabel(QStringLiteral("-"), monBox);
        value->setMinimumWidth(90);
        ml->addWidget(value, i, 1);
        if (i > 0) {
            SIG[i - 1] = value;
            SIG[i - 1]->setObjectName(QStringLiteral("SIG%1").arg(i));
        } else {
            MainMonitorValue = value;
            MainMonitorValue->setObjectName(QStringLiteral("MainMonitorValue"));
            MainMonitorValue->setToolTip(QStringLiteral("Main LED Monitor"));
        }
        // Render sets each list's index, which emits currentIndexChanged; the rendering_ check
        // keeps that from going back to the keypad as a selection.
        connect(Monitor[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (!rendering_) keypad_.MonitorSelected(i, index);
        });
    }
    right->addWidget(monBox);

    FAULTDISPLAY = new QFrame(this);
    FAULTDISPLAY->setObjectName(QStringLiteral("FAULTDISPLAY"));
    FAULTDISPLAY->setFrameShape(QFrame::Box);
    auto* fl = new QVBoxLayout(FAULTDISPLAY);
    FLT0L = new QLabel(FAULTDISPLAY);
    QFont bold = FLT0L->font();
    bold.setBold(true);
    FLT0L->setFont(bold);
    FLT0F = new QLabel(FAULTDISPLAY);
    FLT0F1 = new QLabel(FAULTDISPLAY);
    fl->addWidget(FLT0L);
    fl->addWidget(FLT0F);
    fl->addWidget(FLT0F1);
    right->addWidget(FAULTDISPLAY);

    COMMLOSTLABEL = new QLabel(QLatin1String(msg::CommLost), this);
    COMMLOSTLABEL->setObjectName(QStringLiteral("COMMLOSTLABEL"));
    COMMLOSTLABEL->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    COMMLOSTLABEL->setVisible(false);
    right->addWidget(COMMLOSTLABEL);
    NoticeLabel = new QLabel(this);
    NoticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    NoticeLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    NoticeLabel->setWordWrap(true);
    right->addWidget(NoticeLabel);
    right->addStretch();

    // Controls to the keypad.
    connect(Exit, &QToolButton::clicked, this, [this] {
        keypad_.ExitClick();
        close();
    });
    connect(On1, &QToolButton::clicked, &keypad_, &Keypad::SerialOnClick);
    connect(Off1, &QToolButton::clicked, &keypad_, &Keypad::SerialOffClick);
    connect(ScanNetw, &QToolButton::clicked, &keypad_, &Keypad::ScanNetworkClick);
    // Each hook is checked before it is called, since it may be unset; Render also disables the
    // button in that case.
    connect(SHOWNW, &QToolButton::clicked, this, [] {
        if (Hooks().showNetworkTree) Hooks().showNetworkTree();
    });
    connect(HELP, &QToolButton::clicked, this, [] {
        if (Hooks().showHelp) Hooks().showHelp(QStringLiteral("Keypad"));
    });
    // activated fires only on a user pick, not on the setCurrentIndex in Render, so no rendering_
    // guard is needed.
    connect(NODE1, &QComboBox::activated, &keypad_, &Keypad::NodeChanged);
    // The command keys act on press; Jog alone waits for clicked, that is, a release over the key.
    connect(RUN1, &QAbstractButton::pressed, &keypad_, &Keypad::RunKey);
    connect(STOP1, &QAbstractButton::pressed, &keypad_, &Keypad::StopKey);
    connect(REV1, &QAbstractButton::pressed, &keypad_, &Keypad::DirectionKey);
    connect(RESET1, &QAbstractButton::pressed, &keypad_, &Keypad::ResetKey);
    connect(Image10, &QAbstractButton::clicked, &keypad_, &Keypad::JogKey);
    connect(UPKEY1, &QAbstractButton::pressed, &keypad_, &Keypad::MonitorUp);
    connect(DOWNKEY1, &QAbstractButton::pressed, &keypad_, &Keypad::MonitorDown);
    // textEdited, unlike textChanged, is not raised by Render's setText.
    connect(REF1, &QLineEdit::textEdited, &keypad_, &Keypad::ReferenceEdited);
    connect(FKNOB, &QDial::sliderPressed, &keypad_, &Keypad::KnobPressed);
    // setValue in Render raises valueChanged, hence the guard; press and release go straight
    // through.
    connect(FKNOB, &QDial::valueChanged, this, [this](int value) {
        if (!rendering_) keypad_.KnobMoved(value);
    });
    connect(FKNOB, &QDial::sliderReleased, &keypad_, &Keypad::KnobReleased);
}

// Serves two watched objects: the polling window the keypad is shown beside, and the reference
// edit REF1. Returning false for the polling window lets it handle its own hide or close as usual.
bool TOPERATOR::eventFilter(QObject* watched, QEvent* event) {
    // The polling window goes away: the keypad closes with it and never dies as its child.
    if (watched == beside_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        // close() goes through done, so it may be refused by the close query or put off while the
        // line is busy; the branches below sort out which happened.
        if (isVisible()) close();
        if (!isVisible()) {
            ReturnHome();
        } else if (!closing_) {
            // The user kept the keypad open (a drive runs under its serial control): it stays,
            // beside the main window now, and ticks on its own.
            ReturnHome();
            // setParent hides the widget, so it must be shown again after moving home. This branch
            // also runs when the close was only queued for a busy line; the queued close then
            // happens from home.
            show();
        }
        return false;
    }
    if (watched == REF1) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter commits the typed reference and is consumed, so it reaches neither the edit
            // nor the dialog.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                keypad_.ReferenceExit();
                return true;
            }
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            const QString text = key->text();
            // Only a single digit or a point passes; keys without text, such as the arrows, fail
            // this test and are dropped.
            if (text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.'))) return false;
            return true; // every other key is dropped
        }
        if (event->type() == QEvent::FocusOut) {
            // Focus loss also commits the reference, except when the whole window loses activation
            // or a popup takes focus, and not while hidden or closing.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving the edit for another control of this window, not a box that opens above it.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible() &&
                !closing_)
                keypad_.ReferenceExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TOPERATOR::Render() {
    // rendering_ stays true for the whole pass, so the guarded handlers ignore every signal raised
    // by the setters below.
    rendering_ = true;
    const KeypadDisplay& d = keypad_.Display();
    setWindowTitle(d.caption);
    FWDLED->SetLit(d.FWDLED);
    REVLED->SetLit(d.REVLED);
    RUNLED->SetLit(d.RUNLED);
    FAULTLED->SetLit(d.FAULTLED);
    CSEQ->SetLit(d.CSEQ);
    CREF->SetLit(d.CREF);
    FAULTDISPLAY->setVisible(d.faultPanelVisible);
    FLT0L->setText(d.FLT0L);
    FLT0F->setText(d.FLT0F);
    FLT0F1->setText(d.FLT0F1);
    // Example: 50 with display1Precision 2 is shown as "50.00".
    DISPLAY1->display(QString::number(d.DISPLAY1, 'f', d.display1Precision));
    for (int i = 0; i < 4; ++i)
        SIG[i]->setText(d.SIG[i]);
    MainMonitorValue->setText(d.mainMonitorText);
    MaxFreqLabel->setText(d.MaxFreqLabel);
    Ext1->setText(d.Ext1);
    REFEXT->setText(d.REFEXT);
    // The text is written back only when it differs, so a reference being typed keeps its cursor
    // while the keypad echoes the same text.
    if (REF1->text() != keypad_.ReferenceText()) REF1->setText(keypad_.ReferenceText());
    FKNOB->setValue(keypad_.KnobPosition());
    // Only the four command keys and the reference follow keysEnabled; Jog and the monitor keys
    // stay enabled.
    for (KeypadKeyButton* key : {RUN1, STOP1, REV1, RESET1})
        key->setEnabled(d.keysEnabled);
    REF1->setEnabled(d.keysEnabled);
    RUN1->SetShownPressed(d.pressedKey == KeypadKey::Run);
    STOP1->SetShownPressed(d.pressedKey == KeypadKey::Stop);
    REV1->SetShownPressed(d.pressedKey == KeypadKey::Direction);
    RESET1->SetShownPressed(d.pressedKey == KeypadKey::Reset);
    On1->setEnabled(d.onEnabled);
    Off1->setEnabled(d.offEnabled);
    for (int i = 0; i < 5; ++i) {
        QComboBox* list = Monitor[i];
        QStringList current;
        for (int k = 0; k < list->count(); ++k)
            current << list->itemText(k);
        // A list is rebuilt only when its texts differ from monitorItems. All five lists share the
        // same items, and each gets its own selection on every pass.
        if (current != d.monitorItems) {
            list->clear();
            list->addItems(d.monitorItems);
        }
        list->setCurrentIndex(d.monitorSelection[i]);
        list->setEnabled(d.monitorListsEnabled);
    }
    QStringList nodes;
    for (int k = 0; k < NODE1->count(); ++k)
        nodes << NODE1->itemText(k);
    if (nodes != d.nodeItems) {
        NODE1->clear();
        NODE1->addItems(d.nodeItems);
    }
    NODE1->setCurrentIndex(d.nodeIndex);
    NODE1->setEnabled(d.nodeListEnabled);
    // Network buttons need both the keypad's permission and an installed hook; without the hook
    // the tooltip says the feature is unavailable.
    const bool scanAvailable = static_cast<bool>(Hooks().scanNetwork);
    ScanNetw->setEnabled(d.networkButtonsEnabled && scanAvailable);
    ScanNetw->setToolTip(scanAvailable ? QStringLiteral("Scan Network") : QLatin1String(kNotAvailableHint));
    const bool treeAvailable = static_cast<bool>(Hooks().showNetworkTree);
    SHOWNW->setEnabled(d.networkButtonsEnabled && treeAvailable);
    SHOWNW->setToolTip(treeAvailable ? QStringLiteral("Show Network") : QLatin1String(kNotAvailableHint));
    HELP->setEnabled(static_cast<bool>(Hooks().showHelp));
    // The timer is started only when idle, so repeated renders while the link stays lost do not
    // restart the blink. When the link is back, the label is hidden whatever phase it was in.
    if (d.commLost && !CommLostTimer.isActive()) {
        CommLostTimer.start();
    } else if (!d.commLost) {
        CommLostTimer.stop();
        COMMLOSTLABEL->setVisible(false);
    }
    NoticeLabel->setText(d.notice);
    NoticeLabel->setVisible(!d.notice.isEmpty());
    rendering_ = false;
}

void TOPERATOR::PrepareShow() {
    // A fresh opening clears closing_, which stays set from the last accepted close.
    closing_ = false;
    // Every opening online warns (when the setting asks), from the main window or beside a
    // polling window; showing the open keypad again does not.
    if (Link.IsOnline != 0 && !isVisible()) ShowKeypadWarningIfAsked(parentWidget());
    keypad_.FormShow();
    Render();
}

void TOPERATOR::ReturnHome() {
    // Stops watching the poller and moves the window back under the main window if it is
    // elsewhere. Qt::Dialog keeps it a separate top-level window after setParent, and the move
    // leaves it hidden.
    if (beside_) beside_->removeEventFilter(this);
    beside_ = nullptr;
    if (parentWidget() != home_) setParent(home_, windowFlags() | Qt::Dialog);
}

void TOPERATOR::OpenModal(QWidget* parent) {
    // A keypad already open beside a poller is closed first, through done, before it becomes modal
    // over parent.
    if (isVisible()) close();
    ReturnHome();
    if (parent != parentWidget()) setParent(parent, windowFlags() | Qt::Dialog);
    PrepareShow();
    exec();
}

void TOPERATOR::ShowBeside(QWidget* beside) {
    // An open keypad is not moved: a second call only renders, raises and activates it. A closed
    // one moves under the new poller and watches it.
    if (!isVisible() && beside && beside != parentWidget()) {
        ReturnHome();
        setParent(beside, windowFlags() | Qt::Dialog);
        beside_ = beside;
        beside_->installEventFilter(this);
    }
    PrepareShow();
    show();
    raise();
    activateWindow();
}

void TOPERATOR::done(int result) {
    // closing_ set means a close was already accepted and serial control handed back, so a repeat
    // call goes straight to QDialog::done.
    if (!closing_) {
        // Closing gives serial control back, which needs the line: a close that comes while a
        // request or a keypad tick waits for its reply is carried out right after it.
        if (Keypad::LineBusy()) {
            // closeQueued_ keeps one retry pending however many closes arrive. The retry checks
            // the line again after 25 ms, repeats while it stays busy, and drops out if the window
            // was hidden meanwhile.
            if (!closeQueued_) {
                closeQueued_ = true;
                QTimer::singleShot(25, this, [this, result] {
                    closeQueued_ = false;
                    if (isVisible()) done(result);
                });
            }
            return;
        }
        closing_ = true;
        // The question is allowed only when askOnClose_ is set and EndingUnattended() returns
        // false.
        if (!keypad_.FormCloseQuery(askOnClose_ && !EndingUnattended())) {
            closing_ = false; // cancelled: the keypad stays open
            return;
        }
        keypad_.FormClose();
        CommLostTimer.stop();
    }
    QDialog::done(result);
    // The move back home waits for the event loop, after done has returned; it is needed only when
    // the keypad was beside a poller.
    if (beside_)
        QMetaObject::invokeMethod(
            this, [this] { ReturnHome(); }, Qt::QueuedConnection);
}

bool TOPERATOR::CloseForProgramEnd(bool mayAsk) {
    // askOnClose_ covers only this one reject and is restored to true afterwards. The result is
    // true once the window is hidden; a cancelled question, or a close put off for a busy line,
    // leaves it visible and gives false.
    if (!isVisible()) return true;
    askOnClose_ = mayAsk;
    reject();
    askOnClose_ = true;
    return !isVisible();
}

TOPERATOR* InstallKeypadWindow(TMainForm& mainForm) {
    // The window is parented to the main window, which owns it for the run; the logic behind it is
    // the Keypad singleton.
    auto* window = new TOPERATOR(Keypad::Instance(), &mainForm);
    InstallKeypadLinkHooks(&Keypad::Instance());
    // With the window open, releasing serial control means closing the window; with it closed, the
    // keypad releases control directly.
    Hooks().releaseSerialControl = [window](bool mayAsk) {
        if (window->isVisible()) return window->CloseForProgramEnd(mayAsk);
        return Keypad::Instance().ReleaseForProgramEnd(mayAsk);
    };
    KeypadWindowHooks& hooks = KeypadWindow();
    hooks.showBeside = [window](QWidget* beside) { window->ShowBeside(beside); };
    hooks.close = [window] {
        if (window->isVisible()) window->close();
    };
    hooks.bringToFront = [window] {
        window->raise();
        window->activateWindow();
    };
    hooks.stopTimer = [] { Keypad::Instance().SetTimer1Enabled(false); };
    mainForm.Implement(QStringLiteral("KeypadClick"), [window, &mainForm] {
        // The command is ignored while IsCommBusy() reports true. OfflineDemo becomes 1 when
        // offline and 0 when online, before the keypad opens modally.
        if (IsCommBusy()) return;
        if (window->isVisible()) window->close();
        Link.OfflineDemo = Link.IsOnline != 0 ? 0 : 1;
        window->OpenModal(&mainForm);
    });
    return window;
}

} // namespace voradi
