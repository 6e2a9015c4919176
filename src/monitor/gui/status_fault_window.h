// The status and fault diagnostics window TStatFault: lamps, main signals, terminals, analog
// inputs, the active fault and the fault history of one drive. The window only shows the state of
// its logic (monitor/status_fault.h) and forwards its controls; the logic polls the drive.
//
// The main window's "Diagnostics" command creates it, shows it modally and frees it
// (InstallDiagnostics).
#pragma once

#include "monitor/status_fault.h"
#include "monitor/status_report.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QTabWidget;
class QToolButton;

namespace voradi {

class LedWidget;
class TMainForm;

// The LED bar of the progress (Gauge1): one segment per step, painted.
class LedBar : public QWidget {
    Q_OBJECT
public:
    explicit LedBar(QWidget* parent = nullptr);
    void SetMaximum(int maximum);
    void SetPosition(int position);
    int Position() const { return position_; }
    int Maximum() const { return maximum_; }
    QSize sizeHint() const override { return {180, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximum_ = 12;
    int position_ = 0;
};

class TStatFault : public QDialog {
    Q_OBJECT
public:
    explicit TStatFault(QWidget* parent = nullptr);
    ~TStatFault() override;

    StatusDiagnostics& Logic() { return logic_; }

    // Handlers of the window's own commands.
    void StartClick();        // StartB, through RunWhenLineFree
    void PrintBClick();       // "Print report"
    void SpeedButton1Click(); // open a saved fault history
    void SpeedButton4Click(); // save the fault history
    void SpeedButton3Click(); // print the fault history
    void SpeedButton2Click(); // copy
    void SpeedButton5Click(); // clear
    void PrinterSetupClick(); // dxBarButton38

    // Test seams: the preview of the status report (default: the report preview, modal) and the
    // printer setup dialog of the history print (default: the print dialog; false = cancelled).
    std::function<void(const StatusReportContent&)> showReportPreview;
    std::function<bool(QPrinter&)> choosePrinter;

    // Components (named as in the window layout).
    QToolButton* StartB = nullptr;
    QToolButton* StopB = nullptr;
    QToolButton* PrinterSetupB = nullptr; // dxBarButton38
    QToolButton* PrintButton = nullptr;
    QToolButton* DemoMode = nullptr;
    QToolButton* ExitB = nullptr; // dxBarButton41
    QToolButton* DigitalOperator1 = nullptr;
    QToolButton* HelpB = nullptr; // dxBarButton7
    QToolButton* ScanNetw = nullptr;
    QToolButton* ShowNW = nullptr;
    QComboBox* NODE1 = nullptr;
    LedBar* Gauge1 = nullptr;
    QCheckBox* Repeat1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    LedWidget* READY = nullptr;
    LedWidget* FAULT = nullptr;
    LedWidget* RUN = nullptr;
    LedWidget* REV = nullptr;
    LedWidget* STOP = nullptr;
    std::array<QLabel*, 5> U{};
    LedWidget* ERRLED = nullptr;
    QLabel* FLTCODE = nullptr;
    QLabel* FLTDES = nullptr;
    std::array<LedWidget*, 8> S{};
    LedWidget* DO1 = nullptr;
    LedWidget* R1A = nullptr;
    LedWidget* R2A_R2C = nullptr;
    LedWidget* R3A = nullptr;
    LedWidget* R3B = nullptr;
    QLabel* VIN = nullptr;
    QLabel* VIN_PCT = nullptr;
    QLabel* AUX = nullptr;
    QLabel* AUX_PCT = nullptr;
    QPlainTextEdit* InfoCenter = nullptr;

    void Render();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

public:
    // The first time it opens: where it was last closed, else at its own size over the main
    // window.
    void setVisible(bool visible) override;

private:
    bool placed_ = false;

private:
    void Build();
    QWidget* BuildStatusPage();
    QWidget* BuildInputsPage();
    QWidget* BuildOutputsPage();
    QWidget* BuildAnalogPage();
    QWidget* BuildHistoryPage();
    void RenderHistory();

    StatusDiagnostics logic_;
    bool rendering_ = false;
    bool shown_ = false;
    bool closing_ = false;
};

// Makes the main window's "Diagnostics" command available: busy test, OfflineDemo := 1 offline
// (else 0), the window created, shown modally and freed.
void InstallDiagnostics(TMainForm& mainForm);

} // namespace voradi
