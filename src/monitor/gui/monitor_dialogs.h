// The meter setup dialog TSETMONI ("Monitor Setup") and the signal scaling dialog TSCALE
// ("Signal Scaling") of the monitor panel.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace voradi {

class AngularGauge;
class LinearGauge;
class SlidingScale;
class SevenSegmentDisplay;
class MeterLedBar;
class StripChart;

// Edits the meter kind, digital colour, chart span and chart line colour of window
// MeterSetup.MeterSetupMonitor. Accept stores them in MeterSetup; Cancel restores the kind.
class TSETMONI : public QDialog {
    Q_OBJECT
public:
    explicit TSETMONI(QWidget* parent = nullptr);
    void FormShow();
    void Accept();
    void Cancel();

    QRadioButton* L1S = nullptr;
    QRadioButton* LN1S = nullptr;
    QRadioButton* LS1S = nullptr;
    QRadioButton* DIG = nullptr;
    QRadioButton* Trend = nullptr;
    QComboBox* COLORBOX = nullptr;
    QComboBox* SIGCOLORBOX = nullptr;
    QComboBox* TIMEBASE = nullptr;
    QLabel* Sig1Color = nullptr;
    SevenSegmentDisplay* DIG1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* group_ = nullptr;
};

// Edits the custom scaling of window Scaling.ScaleSignalNo: a maximum 1..2000 and its Active mark.
class TSCALE : public QDialog {
    Q_OBJECT
public:
    explicit TSCALE(QWidget* parent = nullptr);
    void FormShow();
    void MaxLExit();
    void Accept();

    QLineEdit* MaxL = nullptr;
    QCheckBox* CB1 = nullptr;
    QLabel* Comment = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace voradi
