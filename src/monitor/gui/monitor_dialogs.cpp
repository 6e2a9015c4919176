/*
 * Implements two modal setup dialogs of the monitor windows, which read and write shared settings.
 * TSETMONI picks the instrument kind, digital colour, time span and trend colour for the monitor
 * numbered MeterSetup.MeterSetupMonitor. Its showEvent loads the stored choices, Accept stores
 * them, and Cancel puts the meter type back to what it was at show. TSCALE edits the maximum and
 * the on/off state of custom scaling for signal Scaling.ScaleSignalNo, filters the typed
 * characters and passes the result to AcceptScaling. Both read their number when shown, so it has
 * to be set before then.
 */
#include "monitor/gui/monitor_dialogs.h"

#include "model/gui/form_scaling.h"
#include "model/helpers.h"
#include "monitor/gui/instruments.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_settings.h"
#include "monitor/monitor_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace voradi {

namespace {
QColor Rgb(uint32_t c) { return QColor::fromRgb(c); }
} // namespace

// --- TSETMONI ------------------------------------------------------------------------------------

TSETMONI::TSETMONI(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SETMONI"));
    setWindowTitle(QLatin1String(msg::MonSetupCaption));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Select Meter Type"), this);
    auto* grid = new QGridLayout(box);
    group_ = new QButtonGroup(this);
    // The five samples are display-only instruments with fixed values; clicking one ticks its
    // radio button.
    auto* l1 = new AngularGauge(box);
    l1->SetRange(0, 100);
    l1->SetSections(GaugeSections(0, 100));
    l1->SetValue(40);
    auto* ln1 = new LinearGauge(box);
    ln1->SetValue(60);
    auto* ls1 = new SlidingScale(box);
    ls1->SetValue(50);
    auto* digPanel = new QWidget(box);
    auto* digLayout = new QVBoxLayout(digPanel);
    DIG1 = new SevenSegmentDisplay(digPanel);
    DIG1->SetValue(12.3);
    auto* dig1b = new MeterLedBar(digPanel);
    dig1b->SetValue(60);
    digLayout->addWidget(DIG1);
    digLayout->addWidget(dig1b);
    auto* chart = new StripChart(1, box);
    chart->setMinimumSize(160, 120);
    L1S = new QRadioButton(QStringLiteral("Angular Gauge"), box);
    LN1S = new QRadioButton(QStringLiteral("Linear Gauge"), box);
    LS1S = new QRadioButton(QStringLiteral("Sliding Scale"), box);
    DIG = new QRadioButton(QStringLiteral("Digital Display"), box);
    Trend = new QRadioButton(QStringLiteral("Trending"), box);
    const QWidget* samples[] = {l1, ln1, ls1, digPanel, chart};
    QRadioButton* radios[] = {L1S, LN1S, LS1S, DIG, Trend};
    // Button ids 0 to 4 follow the order of radios, and these ids are the stored meter type values
    // used by FormShow and Accept.
    for (int k = 0; k < 5; ++k) {
        grid->addWidget(const_cast<QWidget*>(samples[k]), 0, k);
        grid->addWidget(radios[k], 1, k);
        group_->addButton(radios[k], k);
    }
    // Clicking a sample selects its kind.
    connect(l1, &Instrument::clicked, L1S, [this] { L1S->setChecked(true); });
    connect(ln1, &Instrument::clicked, LN1S, [this] { LN1S->setChecked(true); });
    connect(ls1, &Instrument::clicked, LS1S, [this] { LS1S->setChecked(true); });
    connect(DIG1, &SevenSegmentDisplay::clicked, DIG, [this] { DIG->setChecked(true); });
    connect(dig1b, &Instrument::clicked, DIG, [this] { DIG->setChecked(true); });
    connect(chart, &StripChart::clicked, Trend, [this] { Trend->setChecked(true); });
    root->addWidget(box);

    auto* options = new QGridLayout;
    COLORBOX = new QComboBox(this);
    // Four digital colours, matched by the 0..3 clamp in FormShow; the trend colours below have
    // five, clamped to 0..4.
    COLORBOX->addItems({QStringLiteral("Lime"), QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Yellow")});
    SIGCOLORBOX = new QComboBox(this);
    SIGCOLORBOX->addItems({QStringLiteral("Black"), QStringLiteral("Red"), QStringLiteral("Blue"),
                           QStringLiteral("Yellow"), QStringLiteral("Lime")});
    TIMEBASE = new QComboBox(this);
    TIMEBASE->addItems(TimeSpanTexts());
    Sig1Color = new QLabel(this);
    Sig1Color->setFixedSize(24, 16);
    Sig1Color->setAutoFillBackground(true);
    options->addWidget(new QLabel(QStringLiteral("Display Color:"), this), 0, 0);
    options->addWidget(COLORBOX, 0, 1);
    options->addWidget(new QLabel(QStringLiteral("Signal Color:"), this), 1, 0);
    options->addWidget(SIGCOLORBOX, 1, 1);
    options->addWidget(Sig1Color, 1, 2);
    options->addWidget(new QLabel(QStringLiteral("Time Span:"), this), 2, 0);
    options->addWidget(TIMEBASE, 2, 1);
    options->setColumnStretch(3, 1); // the lists beside their labels, the room after them
    root->addLayout(options);
    // Carriage returns are removed so that only the message's line feeds break it.
    root->addWidget(new QLabel(QString::fromLatin1(msg::MonSetupNote).remove(QLatin1Char('\r')), this));
    // Paints the swatch beside the signal colour list with TrendColour for the current index.
    auto setSigColour = [this] {
        QPalette pal = Sig1Color->palette();
        pal.setColor(QPalette::Window, Rgb(TrendColour(SIGCOLORBOX->currentIndex())));
        Sig1Color->setPalette(pal);
    };
    // Picking a digital colour also selects the digital kind and recolours its sample; activated
    // fires only for user picks.
    connect(COLORBOX, &QComboBox::activated, this, [this] {
        DIG->setChecked(true);
        DIG1->SetColour(Rgb(DigitalColour(COLORBOX->currentIndex())));
    });
    connect(SIGCOLORBOX, &QComboBox::activated, this, [this, setSigColour] {
        Trend->setChecked(true);
        setSigColour();
    });
    // currentIndexChanged also fires for FormShow's setCurrentIndex, so the swatch matches the
    // stored colour without ticking Trend.
    connect(SIGCOLORBOX, &QComboBox::currentIndexChanged, this, setSigColour);

    auto* buttons = new QHBoxLayout;
    auto* accept = new QPushButton(QStringLiteral("&Accept"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(accept, &QPushButton::clicked, this, &TSETMONI::Accept);
    connect(cancel, &QPushButton::clicked, this, &TSETMONI::Cancel);
    ScaleFormToScreen(this, 96);
}

void TSETMONI::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TSETMONI::FormShow() {
    // The monitor number is clamped to 1..kMonitorWindows, so 0 becomes 1; the setting arrays are
    // indexed by this number directly.
    const int n = std::clamp(MeterSetup.MeterSetupMonitor, 1, kMonitorWindows);
    MeterSetup.MeterTypeAtShow = MeterSetup.MeterTypes[n];
    // A stored type with no matching button (outside 0..4) leaves the previously ticked radio as
    // it was.
    if (QAbstractButton* b = group_->button(MeterSetup.MeterTypeAtShow)) b->setChecked(true);
    // Out-of-range stored values are clamped into each list; for example, a digital colour of 7
    // shows as index 3.
    COLORBOX->setCurrentIndex(std::clamp(MeterSetup.MeterDigitalColours[n], 0, 3));
    DIG1->SetColour(Rgb(DigitalColour(COLORBOX->currentIndex())));
    TIMEBASE->setCurrentIndex(std::clamp(MeterSetup.MeterTimeSpans[n], 0, kTimeSpanCount - 1));
    SIGCOLORBOX->setCurrentIndex(std::clamp(MeterSetup.MeterTrendColours[n], 0, 4));
}

void TSETMONI::Accept() {
    const int n = std::clamp(MeterSetup.MeterSetupMonitor, 1, kMonitorWindows);
    const int checked = group_->checkedId();
    // checkedId is -1 when no radio is ticked; the type from show time is kept then.
    MeterSetup.MeterTypes[n] = checked >= 0 ? checked : MeterSetup.MeterTypeAtShow;
    MeterSetup.MeterDigitalColours[n] = COLORBOX->currentIndex();
    MeterSetup.MeterTimeSpans[n] = TIMEBASE->currentIndex();
    MeterSetup.MeterTrendColours[n] = SIGCOLORBOX->currentIndex();
    accept();
}

void TSETMONI::Cancel() {
    const int n = std::clamp(MeterSetup.MeterSetupMonitor, 1, kMonitorWindows);
    // Cancel writes back only the meter type saved at show; colours and time span are left as
    // stored.
    MeterSetup.MeterTypes[n] = MeterSetup.MeterTypeAtShow;
    reject();
}

// --- TSCALE --------------------------------------------------------------------------------------

TSCALE::TSCALE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SCALE"));
    setWindowTitle(QLatin1String(msg::MonScalingCaption));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Maximum"), this));
    MaxL = new QLineEdit(QStringLiteral("100.00"), this);
    MaxL->setMaxLength(8);
    MaxL->setToolTip(QStringLiteral("Enter maximum level"));
    MaxL->installEventFilter(this);
    row->addWidget(MaxL);
    CB1 = new QCheckBox(QStringLiteral("Active"), this);
    CB1->setToolTip(QStringLiteral("Activate custom scaling"));
    row->addWidget(CB1);
    root->addLayout(row);
    root->addWidget(new QLabel(QStringLiteral("Signal will be scaled according to maximum"), this));
    Comment = new QLabel(this);
    root->addWidget(Comment);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Accept"), this);
    ok->setObjectName(QStringLiteral("OKBTN"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TSCALE::Accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(MaxL, &QLineEdit::editingFinished, this, &TSCALE::MaxLExit);
    ScaleFormToScreen(this, 96);
}

void TSCALE::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TSCALE::FormShow() {
    // Signal numbers are clamped to 1..6, so the arrays need index 6; the title carries that
    // number.
    const int n = std::clamp(Scaling.ScaleSignalNo, 1, 6);
    setWindowTitle(QLatin1String(msg::MonScalingSignal) + QString::number(n) + QLatin1String(msg::MonScalingSuffix));
    Comment->clear();
    // The stored maximum is shown with two decimals, so 100 appears as "100.00".
    MaxL->setText(QString::number(Scaling.MonitorScaleMax[n], 'f', 2));
    CB1->setChecked(Scaling.MonitorScaleActive[n] != 0);
}

// Called when editing finishes; the text is replaced by ClampScalingText's result.
void TSCALE::MaxLExit() { MaxL->setText(ClampScalingText(MaxL->text())); }

void TSCALE::Accept() {
    // The same clamping runs before storing, so AcceptScaling receives the normalised text.
    MaxLExit();
    AcceptScaling(std::clamp(Scaling.ScaleSignalNo, 1, 6), MaxL->text(), CB1->isChecked());
    accept();
}

bool TSCALE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MaxL && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter normalises the text to two decimals without accepting. A value ParseTypedNumber
        // reads as 12.5 shows as "12.50", and text it cannot read becomes "0.00". The key is
        // consumed here.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const std::optional<double> v = ParseTypedNumber(MaxL->text());
            MaxL->setText(QString::number(v ? *v : 0.0, 'f', 2));
            return true;
        }
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Delete)
            return false;
        const QString t = key->text();
        // Keys that produce no text pass through.
        if (t.isEmpty()) return false;
        // A single character other than a digit or a point drops the whole key, for example "-" or
        // "e".
        for (QChar c : t)
            if (!c.isDigit() && c != QLatin1Char('.')) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace voradi
