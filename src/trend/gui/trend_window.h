// The trend recorder window (TOscilloscope): six channels on one strip chart (QCustomPlot), the
// "Signals", "Scaling", "Triggering", "Display", "Axis Scaling" and "Tracing" pages, the tool
// bars of the acquisition, recorder, playback and chart view, the offline demonstration, the
// printout and the picture export. It is the TrendView of the recorder's logic.
#pragma once

#include "trend/gui/trend_dialogs.h"
#include "trend/trend_chart_rules.h"
#include "trend/trend_view.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>

#include <array>
#include <initializer_list>

class QAction;
class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QScrollBar;
class QSlider;
class QTabWidget;
class QTimer;
class QToolBar;

namespace voradi {

// The name under which the trend window's size and place are kept.
inline constexpr char kTrendWindowName[] = "TREND";

class TMainForm;
class TrendChart;
struct PagedDocument;

class TOscilloscope : public QDialog, public TrendView, public TrendColorTarget {
    Q_OBJECT
public:
    enum class ToolMode { Plot, Cursor, Zoom, Scroll };

    explicit TOscilloscope(QWidget* parent = nullptr);
    ~TOscilloscope() override;

    // --- TrendView ---
    void BeginUpdate() override;
    void EndUpdate() override;
    void ClearChart() override;
    int AddTimeColumn(double time) override;
    void PlotLive(int channel, double min, double max, double value) override;
    void SetTimeAxis(double min, double max) override;
    void ShowPlayback(const TrendPlotData& data) override;
    void AcquisitionStarted() override;
    void AcquisitionEnded(TrendEnd why) override;
    void RecordingChanged() override;
    void ShowSampleCount(int count) override;
    void SetupChanged() override;
    void SetCaption(const QString& caption) override;
    void AutoPlaybackChanged() override;
    void PlaybackBusy(bool busy) override;
    void ShowKeypad() override;
    void ShowLoadWindow() override;
    void LoadProgress(int percent) override;
    void CloseLoadWindow() override;
    int ChooseTrendSource() override;

    // --- TrendColorTarget ---
    QColor SwatchColor(int channel) const override;
    void SetSwatchColor(int channel, const QColor& color) override;
    void SetChannelColor(int channel, const QColor& color) override;

    // --- Window events and handlers (also for tests) ---
    void FormShow();
    void FormActivate();
    void FormClose();
    void DemoModeClick();
    void DemoTimerTimer();
    void StopBClick();
    void Timer1Timer(); // the 250 ms clock, automatic playback and the blinking LEDs
    void TIMEBASEChange();
    void REALVALClick();
    void SetToolMode(ToolMode mode);
    void SetCursorAt(double x); // places the measurement cursor and refreshes the readout
    void OSC1CursorChange();
    void PrintBtnClick();
    void ExportPicture(PictureFormat format);
    // The chart's picture in the given format (".WMF", ".BMP", ".JPG"); empty on failure.
    QByteArray ChartPicture(PictureFormat format, QSize size = QSize(755, 420));
    QImage ChartImage(QSize size);
    // The printed trend report (one page).
    PagedDocument TrendReport(const QStringList& comments);

    QCustomPlot* Chart() const;
    QAction* Action(const QString& name) const { return actions_.value(name); }
    QComboBox* SignalList(int k) const { return signal_[k - 1]; }
    QComboBox* NodeList(int k) const { return node_[k - 1]; }
    QCheckBox* ShowBox(int k) const { return show_[k - 1]; }
    QLabel* ValueLabel(int k) const { return valueLbl_[k - 1]; }
    QLabel* RangeLabel(int k) const { return rangeLbl_[k - 1]; }
    QComboBox* TimeBase() const { return timeBase_; }
    QScrollBar* Knob() const { return pknob_; }
    QLabel* TimeBaseLabelWidget() const { return timebaseLabel_; }
    QCheckBox* RealVal() const { return realVal_; }
    QTabWidget* Pages() const { return pages_; }
    bool DemoRunning() const;
    void setVisible(bool visible) override; // the first showing sizes the window to its screen

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildSignalsPage();
    QWidget* BuildScalingPage();
    QWidget* BuildTriggerPage();
    QWidget* BuildDisplayPage();
    QWidget* BuildAxisPage();
    QWidget* BuildTracingPage();
    QWidget* BuildBottomPanel();
    QWidget* BuildToolBars();
    QAction* AddAction(QToolBar* bar, const QString& name, const QString& text,
                       void (TOscilloscope::*slot)());
    void SetupChart();
    void TakeFirstPlace(); // the first showing: the last place, else most of the screen
    void ApplySettings(const TrendDisplaySettings& s);
    TrendDisplaySettings CurrentSettings() const;
    void FillNodeLists();
    void SetNodeListsToNoNetwork();
    void Disable_control();
    void Enable_control();
    void RunningControls(); // acquisition runs: only Stop, the keypad and the view stay usable
    void IdleControls();    // acquisition or a load ended: every command as the recorder allows
    void SetActionsEnabled(std::initializer_list<const char*> names, bool on);
    void SetLed(QLabel* led, bool lit, const char* litStyle);
    void ScheduleReplot();
    void FlushLabels(int i); // pending label texts of channel index i
    void ApplyAutoScale();
    void SetYAxisByRanging();
    void GridSelectChange();
    void ApplyLineWidth(int k);
    void ChannelVisibility(int k);
    void SignalChange(int k);
    void RangeExit(int k, bool isMax);
    void SwatchClicked(int k);
    void CursorColorClicked();
    void SelectColorsClick();
    void ScanNetwClick();
    void ExitClick();
    void KeypadClick();
    void SyncSetupFromControls();
    void UpdateXAxisFormat();
    double ChartValueAt(int k, double x, bool& found) const;
    static void PaintSwatch(QLabel* label, const QColor& color, bool outlined = true);

    QTabWidget* pages_ = nullptr;
    TrendChart* chart_ = nullptr;
    double cursorX_ = 0;
    bool cursorShown_ = false;
    ToolMode mode_ = ToolMode::Plot;
    QHash<QString, QAction*> actions_;
    QComboBox* sampleBox_ = nullptr;

    std::array<QLabel*, 6> swatch_{};
    std::array<QColor, 6> swatchColor_{};
    std::array<QComboBox*, 6> signal_{};
    std::array<QLabel*, 6> valueLbl_{};
    std::array<QLabel*, 6> rangeLbl_{};
    std::array<QCheckBox*, 6> show_{};
    std::array<QComboBox*, 6> node_{};
    std::array<QCheckBox*, 6> cb_{};
    std::array<QLineEdit*, 6> minl_{};
    std::array<QLineEdit*, 6> maxl_{};
    std::array<QLineEdit*, 6> unit_{};
    std::array<QComboBox*, 6> width_{};
    std::array<PlotRange, 6> plotRange_{}; // the range each channel was last plotted with
    std::array<int, 6> nodeIndex_{};       // TrendNodeIndex
    std::array<QString, 6> pendingValue_{};
    std::array<QString, 6> pendingRange_{};
    std::array<QElapsedTimer, 6> labelClock_{};

    QCheckBox* realVal_ = nullptr;
    QCheckBox* legend_ = nullptr;
    QCheckBox* ampm_ = nullptr;
    QComboBox* gridSelect_ = nullptr;
    QCheckBox* autoScale_ = nullptr;
    QCheckBox* maxAdjust_ = nullptr;
    QCheckBox* minAdjust_ = nullptr;
    QComboBox* yRanging_ = nullptr;
    QComboBox* timeSelect_ = nullptr;
    QLabel* cursorColor_ = nullptr;
    QColor cursorColorValue_ = Qt::red;
    QComboBox* triggerChannel_ = nullptr;
    QComboBox* edge_ = nullptr;
    QLineEdit* triggerLevel_ = nullptr;
    QCheckBox* singleShot_ = nullptr;
    QWidget* scalingPage_ = nullptr;

    QSlider* speedbar_ = nullptr;
    QSlider* playbackBar_ = nullptr;
    QLabel* recordLed_ = nullptr;
    QLabel* posReadout_ = nullptr;
    QLabel* trgLed_ = nullptr;
    QScrollBar* pknob_ = nullptr;
    QComboBox* timeBase_ = nullptr;
    QLabel* timebaseLabel_ = nullptr;
    QLabel* timeDisplay_ = nullptr;
    QLabel* dateDisplay_ = nullptr;
    QLabel* elapsedLabel_ = nullptr;

    QTimer* timer1_ = nullptr;
    QTimer* elapsedTimer_ = nullptr;
    QTimer* demoTimer_ = nullptr;
    QTimer* panelRevertBack_ = nullptr;
    QProgressDialog* loadWindow_ = nullptr;
    TSIGCOLOR* colorDialog_ = nullptr;

    bool settingsLoaded_ = false; // TrendSettingsLoaded
    double currentTime_ = 0;      // the newest column's time
    bool inAcquisition_ = false;
    QSize designSize_;                 // the size before the first showing
    bool placed_ = false;              // the first showing took its place
    bool blink_ = false;               // the blinking LEDs' state of this tick
    std::array<bool, 6> outlineOff_{}; // swatch outlines hidden by the trigger blink
};

// Creates the trend recorder window and enables the main window's "Trending" command.
TOscilloscope* InstallTrendRecorder(TMainForm& mainForm);

} // namespace voradi
