// The main window: menus and tool bars from which every command starts, the status row, the event
// log panel, the start-up prompts and the close sequence.
//
// Every command is a QAction whose objectName is its handler name ("OLNClick", "NewClick", ...),
// so that the windows that implement a command find it with Action() and connect to it. A command
// whose window is not part of this build is shown disabled ("Not available in this version").
//
// The drive link's clocks (LinkClock: watchdog and 25 ms delay timers, model/ticks.h) count the
// link's waits; the main window makes sure the clock exists from its creation to the end of the
// run. The tick handlers live in LinkClock.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QComboBox;

namespace voradi {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The size the window is designed for (its first size where the screen is not larger).
    static constexpr int kDesignWidth = 1120;
    static constexpr int kDesignHeight = 680;

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The command with the given handler name (nullptr when there is none).
    QAction* Action(const QString& handler) const;

    // Makes a command available: enables it and connects it to run (for the windows that
    // implement the commands of the menus).
    void Implement(const QString& handler, const std::function<void()>& run);

    void UpdateStatusBar();
    // Panel and button hint from EventLogVisible. Without the log the window is as tall as its
    // bars, header and status row; showing the log gives it the room of a first-opened window
    // (and hiding it takes that room back). A window the user sized keeps its size.
    void ApplyEventLogVisible();
    void SetNetworkBarVisible(bool visible);

    // Commands of the frame.
    void OLNClick();
    void SerialSetup1Click();
    void FlashIDSelection1Click();
    void Programsetup1Click();
    void ExitProgramClick();
    // The end with nobody to answer (a termination signal): the keypad gives serial control back
    // (a running drive is stopped first), every other window closes, the communication settings
    // are saved and the port closed, then the program ends with status 0. Nothing is asked and the
    // project is not saved. False: the keypad waits for the line; call again a moment later.
    bool EndUnattended();

    // Event log commands.
    void OpenEventLogClick();
    void SaveEventLogClick();
    void PrinterSetup1Click();
    void CopyEventLogClick();
    void ClearInfoClick();
    void ShowEventLogClick();

    // The start-up timers (exposed for tests).
    QTimer WelcomeTimer;
    QTimer Timer1;
    QTimer CheckUpdateStartTimer;

    // The panels of the status row and the log (exposed for tests).
    QToolButton* StatusPanel1 = nullptr;
    QToolButton* StatusPanel2 = nullptr;
    QToolButton* StatusPanel3 = nullptr;
    QToolButton* StatusPanelClass = nullptr;
    QToolButton* STATUSPANEL4 = nullptr;
    QToolButton* ShowEventLog = nullptr;
    QWidget* InfoC = nullptr;
    QPlainTextEdit* InfoCenter = nullptr;
    QToolBar* NetworkingBar = nullptr;

    // Test seams for the file dialogs of the event log (empty = the user cancelled).
    std::function<QString(const QString& proposed)> chooseSaveLogFile;
    std::function<QString(const QString& proposed)> chooseOpenLogFile;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildActions();
    void BuildToolBars();
    void BuildStatusRow();
    void BuildEventLogPanel();
    void InstallHooks();
    void FormShow();
    void StartUpdateCheckTimer();
    void WelcomeTimerTimer();
    void Timer1Timer();
    void RunCommand(const QString& handler);
    void RebuildLogView();
    void FitHeightToEventLog();
    void ResizeByProgram(const QSize& size);

    bool shown_ = false;
    bool userSized_ = false;   // the user gave the window its size (kept from run to run)
    QSize requestedSize_;      // the last size the program gave the window
    qint64 shownAtMs_ = 0;     // when it was shown: the window manager's own first resizes are not the user's
    bool closing_ = false;
    QComboBox* NETWORK = nullptr;
};

} // namespace voradi
