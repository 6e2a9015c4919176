// The keypad window TOPERATOR: the drive's operator keypad. The window only shows the keypad's
// state (monitor/keypad.h) and forwards its controls; the keypad decides and talks to the drive.
//
// The main window opens it modally (OpenModal); the status window, the monitor panel and the
// trend recorder open it non-modally beside themselves through KeypadWindow().showBeside
// (monitor/line_sharing.h). Online, the safety warning comes first (when the program setting
// asks for it), however the keypad is opened.
//
// Closing (close box, Exit, Esc, its polling window going, the end of the program) first gives
// every drive the serial-control setting the keypad changed back; while a drive runs under its
// serial control the user is asked, and Cancel keeps the keypad open. A close that comes while a
// request waits for its reply is carried out right after it.
#pragma once

#include <QDialog>
#include <QTimer>

#include <array>

class QComboBox;
class QDial;
class QFrame;
class QLCDNumber;
class QLabel;
class QLineEdit;
class QToolButton;

namespace voradi {

class Keypad;
class KeypadKeyButton;
class LedWidget;
class TMainForm;

class TOPERATOR : public QDialog {
    Q_OBJECT
public:
    explicit TOPERATOR(Keypad& keypad, QWidget* parent = nullptr);
    ~TOPERATOR() override;

    // Opens the keypad modally over parent (the main window's command).
    void OpenModal(QWidget* parent);
    // Opens it non-modally beside a polling window; shown again when it is already open.
    void ShowBeside(QWidget* beside);

    Keypad& Logic() { return keypad_; }

    // The program ends: closes the open keypad, which gives serial control back first (mayAsk:
    // a running drive is asked about; without it, it is stopped). False: the user cancelled.
    bool CloseForProgramEnd(bool mayAsk);

    // Components (named as in the window layout).
    QToolButton* Exit = nullptr;
    QToolButton* On1 = nullptr;
    QToolButton* Off1 = nullptr;
    QToolButton* HELP = nullptr;
    QToolButton* ScanNetw = nullptr;
    QToolButton* SHOWNW = nullptr;
    QComboBox* NODE1 = nullptr;
    QLCDNumber* DISPLAY1 = nullptr;
    LedWidget* FWDLED = nullptr;
    LedWidget* REVLED = nullptr;
    LedWidget* RUNLED = nullptr;
    LedWidget* FAULTLED = nullptr;
    LedWidget* CSEQ = nullptr;
    LedWidget* CREF = nullptr;
    KeypadKeyButton* RUN1 = nullptr;
    KeypadKeyButton* STOP1 = nullptr;
    KeypadKeyButton* REV1 = nullptr;
    KeypadKeyButton* RESET1 = nullptr;
    KeypadKeyButton* Image10 = nullptr; // Jog
    KeypadKeyButton* UPKEY1 = nullptr;
    KeypadKeyButton* DOWNKEY1 = nullptr;
    QLineEdit* REF1 = nullptr;
    QLabel* REFEXT = nullptr;
    QDial* FKNOB = nullptr;
    QLabel* MaxFreqLabel = nullptr;
    QLabel* Ext1 = nullptr;
    std::array<QComboBox*, 5> Monitor{};
    std::array<QLabel*, 4> SIG{};
    QLabel* MainMonitorValue = nullptr; // the main display's value, in the row of its list
    QFrame* FAULTDISPLAY = nullptr;
    QLabel* FLT0L = nullptr;
    QLabel* FLT0F = nullptr;
    QLabel* FLT0F1 = nullptr;
    QLabel* COMMLOSTLABEL = nullptr;
    QLabel* NoticeLabel = nullptr; // a command that did not reach the drive
    QTimer CommLostTimer;

    // Shows the keypad's state.
    void Render();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Build();
    void PrepareShow();
    void ReturnHome();
    Keypad& keypad_;
    bool rendering_ = false;
    bool closing_ = false;
    bool closeQueued_ = false; // a close waits for the line
    bool askOnClose_ = true;
    QWidget* home_ = nullptr;   // the main window: the parent while the keypad is not beside a poller
    QWidget* beside_ = nullptr; // the polling window it is shown beside (watched until it hides)
};

// Creates the keypad window (it lives for the run), fills the keypad hooks of the polling windows
// and makes the main window's "Keypad" command available.
TOPERATOR* InstallKeypadWindow(TMainForm& mainForm);

} // namespace voradi
