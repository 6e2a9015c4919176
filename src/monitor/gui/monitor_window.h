// The monitor panel TMoni ("Monitor Panel"): four monitor windows with a meter each, their signal
// and node lists, and the PID tuner. The polling itself is monitor/monitor_panel.h; this window
// shows its values, keeps the meter settings and runs the demonstration, the setup files and the
// readout report.
//
// The window's code is split: monitor_window_layout.cpp builds it, monitor_window_charts.cpp drives
// its charts, monitor_window.cpp holds the view and the handlers.
//
// Window 4 exists with all its parts but lies outside the visible area (the user neither sees
// nor sets it); it is polled, set up and saved like the others.
#pragma once

#include "monitor/monitor_panel.h"
#include "monitor/monitor_values.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <memory>

class QComboBox;
class QDial;
class QLabel;
class QStackedWidget;
class QToolButton;
class QPushButton;

namespace voradi {

class AngularGauge;
class LinearGauge;
class SlidingScale;
class MeterLedBar;
class SevenSegmentDisplay;
class StripChart;
class TMainForm;

// One monitor window's parts (named as in the layout, n = 1..4).
struct MonitorWindowParts {
    QComboBox* MonSig = nullptr;
    QComboBox* Node = nullptr;
    QStackedWidget* Meters = nullptr;
    AngularGauge* L = nullptr;
    LinearGauge* LN = nullptr;
    SlidingScale* LS = nullptr;
    QWidget* DIGP = nullptr;
    SevenSegmentDisplay* DIG = nullptr;
    MeterLedBar* DIGB = nullptr;
    StripChart* CHART = nullptr;
    QLabel* V = nullptr;     // analog display: the value with its precision
    QLabel* LNLabel = nullptr;
    QLabel* EXTLABEL = nullptr;
    QPushButton* RESET = nullptr;
    QPushButton* Scale = nullptr;
    QPushButton* SelectMeter = nullptr;
    int VPrecision = 0;
};

class TMoni : public QDialog, public MonitorPanelView {
    Q_OBJECT
public:
    explicit TMoni(QWidget* parent = nullptr);
    ~TMoni() override;

    // The main window's command: shown modally.
    void OpenModal();

    // MonitorPanelView
    int SignalItemIndex(int window) const override;
    int NodeStation(int position) const override;
    bool PidSwitchOn() const override;
    int PidKnobPosition(int knob) const override;
    void SetPollingControls(bool polling) override;
    void ResetGaugePointers() override;
    void SetUnitText(int window, const QString& unit) override;
    void UpdateMeters(int window) override;
    void SetPidSwitchEnabled(bool enabled) override;
    void SetDerivativeControlsEnabled(bool enabled) override;
    void SetPidKnobs(uint16_t p, uint16_t i, uint16_t d) override;
    void StartCharts() override;
    void AddPidPoint(const QString& setPoint, const QString& output, const QString& feedback) override;
    void ShowKeypad() override;

    // Handlers (named as in the layout).
    void FormShow();
    void StartBClick();
    void STOPBClick();
    void ExitButtonClick();
    void DigitalOperator1Click();
    void ScanNetwClick();
    void SHOWNWClick();
    void MonitorSetup(int window); // meter setup of a window
    void ScaleClick(int window);
    void TIMEBASEChange();
    void ClearGraphClick();
    void DemoModeClick();
    void DemoTimerTimer();
    void Savesetup1Click();
    void Loadsetup1Click();
    void print1Click();
    void PrintPIDClick();
    void SetupPrinter1Click();

    MonitorPanel& Panel() { return panel_; }
    MonitorDemo& Demo() { return demo_; }
    MonitorWindowParts& Window(int n) { return windows_[n - 1]; }

    QToolButton* StartB = nullptr;
    QToolButton* StopB = nullptr;
    QToolButton* DigitalOperator1 = nullptr;
    QToolButton* ScanNetW = nullptr;
    QToolButton* ShowNW = nullptr;
    QToolButton* OpenFileButton = nullptr;
    QToolButton* SaveFileButton = nullptr;
    QToolButton* PrintButton = nullptr;
    QToolButton* DemoMode = nullptr;
    QToolButton* ExitButton = nullptr;
    QToolButton* PrintPID = nullptr;
    QToolButton* SetupPrinter = nullptr;
    StripChart* PIDCHART = nullptr;
    QLabel* PINV = nullptr;
    QLabel* POTV = nullptr;
    QLabel* PFBV = nullptr;
    QComboBox* NODE5 = nullptr;
    QComboBox* TIMEBASE = nullptr;
    QPushButton* ClearGraph = nullptr;
    QPushButton* CopyGraph = nullptr;
    QToolButton* PID_ON = nullptr;
    QDial* PKNOB = nullptr;
    QDial* IKNOB = nullptr;
    QDial* DKNOB = nullptr;
    QLabel* PGAIN_LBL = nullptr;
    QLabel* ITIME_LBL = nullptr;
    QLabel* DTIME_LBL = nullptr;
    QPushButton* PGB = nullptr;
    QPushButton* ITB = nullptr;
    QPushButton* DTB = nullptr;
    QPushButton* DPlus = nullptr;
    QPushButton* DMinus = nullptr;
    std::array<QPushButton*, 3> SigColor{};
    QWidget* PidPanel = nullptr;
    QTimer DemoTimer;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

public:
    // Each time it opens: where it was last closed, else most of its screen over the main window.
    void setVisible(bool visible) override;

private:
    void Build();
    QWidget* BuildWindow(int n);
    QWidget* BuildPidPanel();
    void FillNodeLists();
    void ShowMeterKind(int n, bool atShow);
    void ApplyMeterColours(int n);
    void SetWindowChartAxes();
    void SetMetersEnabled(int n, bool enabled);
    void StopForFileOrReport();
    // The PID chart's own handlers (monitor_window_charts.cpp).
    void CopyGraphClick();
    void PIDCHARTClick();
    void PIDCHARTCursorChange(double key);
    void SigColorClick(int channel);

    std::array<MonitorWindowParts, kMonitorWindows> windows_{};
    MonitorPanel panel_{*this};
    MonitorDemo demo_;
    bool fillingNodes_ = false;
};

// Creates the monitor panel (it lives for the run) and makes the main window's "Monitor" command
// available: the busy test, OfflineDemo := 1 offline (else 0), then the panel modally.
TMoni* InstallMonitorPanel(TMainForm& mainForm);

} // namespace voradi
