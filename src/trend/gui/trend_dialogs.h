// The trend recorder's small dialogs: "Signal Colors" (TSIGCOLOR), "Sample Rate" (TSMP) and the
// stand-alone "Trigger function" set-up (TTRG), which no command shows.
#pragma once

#include <QColor>
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QCheckBox;
class QPushButton;

namespace voradi {

// The colour dialog of the trend recorder's colour commands: true and the colour when chosen.
// Tests replace it.
using TrendColorChooser = std::function<bool(QColor& color, QWidget* parent)>;
TrendColorChooser& TrendColorDialog();
bool ChooseTrendColor(QColor& color, QWidget* parent);

// What the "Signal Colors" dialog changes in the recorder.
class TrendColorTarget {
public:
    virtual ~TrendColorTarget() = default;
    virtual QColor SwatchColor(int channel) const = 0;              // the recorder's swatch
    virtual void SetSwatchColor(int channel, const QColor& color) = 0; // ... on "&Accept"
    virtual void SetChannelColor(int channel, const QColor& color) = 0; // the chart, at once
};

class TSIGCOLOR : public QDialog {
    Q_OBJECT
public:
    TSIGCOLOR(TrendColorTarget& target, QWidget* parent = nullptr);

    void FormShow();         // swatches from the recorder
    void ChangeClick(int k); // "Change" of channel k (1..6)
    void OKBTNClick();       // "&Accept"
    void CANCELClick();      // "&Cancel"
    QColor Swatch(int k) const { return colors_[k - 1]; }
    QPushButton* ChangeButton(int k) const { return change_[k - 1]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Paint(int k);
    TrendColorTarget& target_;
    std::array<QColor, 6> colors_{};
    std::array<QWidget*, 6> swatch_{};
    std::array<QPushButton*, 6> change_{};
};

// "Sample Rate": the custom n of the sample rate; the result is Trend.SampleDialogValue.
class TSMP : public QDialog {
    Q_OBJECT
public:
    explicit TSMP(QWidget* parent = nullptr);
    QLineEdit* SAMPLER() const { return sampler_; }
    void SAMPLEREnter(); // Enter in the box
    void SAMPLERExit();  // leaving the box (0 becomes 1)
    void reject() override; // Cancel, Escape: the rate shown when the dialog opened stays

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* sampler_ = nullptr;
    uint16_t shownValue_ = 0;
};

// "Trigger function": kept for completeness; its values reach nothing but its log line.
class TTRG : public QDialog {
    Q_OBJECT
public:
    explicit TTRG(QWidget* parent = nullptr);
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LevelExit();
    QComboBox* channel_ = nullptr;
    QComboBox* edge_ = nullptr;
    QLineEdit* level_ = nullptr;
    QCheckBox* single_ = nullptr;
    uint16_t triggerChannel_ = 0;
    double triggerLevel_ = 0;
    uint8_t triggerFalling_ = 0;
};

} // namespace voradi
