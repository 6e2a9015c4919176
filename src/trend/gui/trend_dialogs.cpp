/*
 * Holds the trend recorder's small dialogs. TSIGCOLOR reloads the recorder's swatch colours each
 * time it is shown. Each Change applies the colour to the chart at once and passes it to
 * WriteTrendColor, while the recorder's swatches take the colours only on Accept. TSMP edits
 * Trend.SampleDialogValue in a box that takes only number keys: Enter parses the text, leaving the
 * box turns 0 into 1, and Cancel restores the value it had when the dialog was shown. TTRG keeps
 * its choices in members and uses them only in its log line on Accept.
 */
#include "trend/gui/trend_dialogs.h"

#include "model/event_log.h"
#include "model/gui/form_scaling.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_chart_rules.h"
#include "trend/trend_state.h"
#include "trend/trend_window_messages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace voradi {
namespace {

void SetSwatch(QWidget* swatch, const QColor& color) {
    // The colour goes in as a #rrggbb name, with a black border around the swatch.
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(color.name()));
}

// Keys a number box takes: digits, "-", "." (when allowDot), Backspace and Enter; editing and
// moving keys pass too.
bool NumberKeyRejected(const QKeyEvent* key, bool allowDot) {
    const QString text = key->text();
    if (text.isEmpty()) return false; // arrows, Delete, Home ...
    const QChar c = text.at(0);
    if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('\b') || c == QLatin1Char('\r')) return false;
    if (allowDot && c == QLatin1Char('.')) return false;
    // Any other printable character is refused, such as letters, or "." when no dot is allowed;
    // control characters such as Tab pass through.
    return c.isPrint();
}

} // namespace

TrendColorChooser& TrendColorDialog() {
    // Created on first call and empty until a test assigns a chooser.
    static TrendColorChooser chooser;
    return chooser;
}

bool ChooseTrendColor(QColor& color, QWidget* parent) {
    // An installed chooser decides alone; otherwise the standard dialog is used, and an invalid
    // colour means it was cancelled, leaving color unchanged.
    if (TrendColorDialog()) return TrendColorDialog()(color, parent);
    const QColor chosen = QColorDialog::getColor(color, parent);
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
}

// --- Signal Colors ----------------------------------------------------------------------------

TSIGCOLOR::TSIGCOLOR(TrendColorTarget& target, QWidget* parent) : QDialog(parent), target_(target) {
    setObjectName(QStringLiteral("SIGCOLOR"));
    setWindowTitle(QStringLiteral("Signal Colors"));
    auto* grid = new QGridLayout(this);
    // Channels are numbered 1..6 on screen; the arrays are indexed from 0, hence k - 1.
    for (int k = 1; k <= 6; ++k) {
        grid->addWidget(new QLabel(QStringLiteral("Signal %1:").arg(k)), k - 1, 0);
        auto* swatch = new QLabel;
        swatch->setObjectName(QStringLiteral("SIGCOLOR%1").arg(k));
        swatch->setMinimumSize(40, 18);
        swatch->setToolTip(QStringLiteral("Click here to change trace color"));
        swatch_[k - 1] = swatch;
        grid->addWidget(swatch, k - 1, 1);
        auto* change = new QPushButton(QStringLiteral("Change"));
        change->setObjectName(QStringLiteral("BitBtn%1").arg(k));
        change_[k - 1] = change;
        // k is captured by value, so each button reports its own channel.
        connect(change, &QPushButton::clicked, this, [this, k] { ChangeClick(k); });
        grid->addWidget(change, k - 1, 2);
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Accept"));
    ok->setObjectName(QStringLiteral("OKBTN"));
    ok->setToolTip(QStringLiteral("Accept changes"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CANCEL"));
    cancel->setToolTip(QStringLiteral("Discard changes"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Row 6 lies below the six channel rows, and the buttons span all three columns.
    grid->addLayout(buttons, 6, 0, 1, 3);
    connect(ok, &QPushButton::clicked, this, &TSIGCOLOR::OKBTNClick);
    connect(cancel, &QPushButton::clicked, this, &TSIGCOLOR::CANCELClick);
    ScaleFormToScreen(this, 96);
}

void TSIGCOLOR::showEvent(QShowEvent* event) {
    // Reloading on every show drops colours left over from an earlier opening that was cancelled.
    FormShow();
    QDialog::showEvent(event);
}

void TSIGCOLOR::FormShow() {
    for (int k = 1; k <= 6; ++k) {
        colors_[k - 1] = target_.SwatchColor(k);
        Paint(k);
    }
}

void TSIGCOLOR::Paint(int k) {
    SetSwatch(swatch_[k - 1], colors_[k - 1]);
}

void TSIGCOLOR::ChangeClick(int k) {
    // Keeps k within the arrays.
    if (k < 1 || k > 6) return;
    QColor color = colors_[k - 1];
    if (!ChooseTrendColor(color, this)) return;
    // The chart and the stored colour change now; Cancel does not undo them, only the recorder's
    // swatches are left alone.
    target_.SetChannelColor(k, color);
    colors_[k - 1] = color;
    Paint(k);
    WriteTrendColor(k, ToWindowsColor(color));
}

void TSIGCOLOR::OKBTNClick() {
    for (int k = 1; k <= 6; ++k)
        target_.SetSwatchColor(k, colors_[k - 1]);
    accept();
}

void TSIGCOLOR::CANCELClick() {
    reject();
}

// --- Sample Rate ------------------------------------------------------------------------------

TSMP::TSMP(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sample Rate"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sample rate")), 0, 0);
    sampler_ = new QLineEdit(QStringLiteral("10"));
    sampler_->setObjectName(QStringLiteral("SAMPLER"));
    // Four characters keep typed values below 10000.
    sampler_->setMaxLength(4);
    sampler_->setToolTip(QStringLiteral("1 out of n Samples is stored"));
    sampler_->installEventFilter(this);
    layout->addWidget(sampler_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("1/n Samples")), 0, 2);
    auto* ok = new QPushButton(QStringLiteral("&Accept"));
    ok->setObjectName(QStringLiteral("CtrlOK"));
    ok->setToolTip(QStringLiteral("Accept sample rate"));
    // Not an auto-default button, so Enter in the box does not press Accept; the event filter
    // handles Enter there.
    ok->setAutoDefault(false);
    // Cancel (and Escape) leaves the rate as it was when the dialog opened.
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CANCEL"));
    cancel->setToolTip(QStringLiteral("Discard changes"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 0, 1, 3);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Parsing and the 0-to-1 correction happen even when focus never left the box.
        SAMPLERExit(); // the box is left when the button is pressed
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &TSMP::reject);
    ScaleFormToScreen(this, 96);
}

void TSMP::showEvent(QShowEvent* event) {
    // The value at opening is recorded on every show, for reject to restore.
    shownValue_ = Trend.SampleDialogValue;
    sampler_->setText(QString::number(Trend.SampleDialogValue));
    QDialog::showEvent(event);
}

void TSMP::reject() {
    // The box goes back first: leaving it as the dialog closes takes its text.
    sampler_->setText(QString::number(shownValue_));
    QDialog::reject();
    // Assigned again after closing, because a focus-out during the close runs SAMPLERExit, which
    // would turn a shown 0 into 1.
    Trend.SampleDialogValue = shownValue_;
}

void TSMP::SAMPLEREnter() {
    bool ok = false;
    const uint value = sampler_->text().trimmed().toUInt(&ok);
    // Text that does not parse, such as "-5" or an empty box, gives 0; "25" gives 25. The box is
    // then rewritten in the parsed form.
    Trend.SampleDialogValue = ok && value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
    sampler_->setText(QString::number(Trend.SampleDialogValue));
}

void TSMP::SAMPLERExit() {
    SAMPLEREnter();
    // A rate of 1 out of 0 samples has no meaning, so leaving the box turns 0 into 1.
    if (Trend.SampleDialogValue == 0) {
        Trend.SampleDialogValue = 1;
        sampler_->setText(QStringLiteral("1"));
    }
}

bool TSMP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sampler_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Both the main Return key and the keypad Enter key are handled.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                SAMPLEREnter();
                // Consumed so the key goes no further to the dialog.
                return true;
            }
            if (NumberKeyRejected(key, false)) return true;
        } else if (event->type() == QEvent::FocusOut) {
            // The focus-out is not consumed and still reaches the box.
            SAMPLERExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Trigger function -------------------------------------------------------------------------

TTRG::TTRG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRG"));
    setWindowTitle(QStringLiteral("Trigger function"));
    auto* layout = new QGridLayout(this);
    channel_ = new QComboBox;
    channel_->addItems({QStringLiteral("Auto"), QStringLiteral("Sig 1"), QStringLiteral("Sig 2"), QStringLiteral("Sig 3"),
                        QStringLiteral("Sig 4"), QStringLiteral("Sig 5"), QStringLiteral("Sig 6")});
    edge_ = new QComboBox;
    edge_->addItems({QStringLiteral("Rise"), QStringLiteral("Fall")});
    level_ = new QLineEdit(QStringLiteral("0.00"));
    level_->setMaxLength(8);
    level_->installEventFilter(this);
    single_ = new QCheckBox;
    layout->addWidget(new QLabel(QStringLiteral("Trigger #")), 0, 0);
    layout->addWidget(channel_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Edge")), 1, 0);
    layout->addWidget(edge_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Level")), 2, 0);
    layout->addWidget(level_, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Single")), 3, 0);
    layout->addWidget(single_, 3, 1);
    auto* ok = new QPushButton(QStringLiteral("&Accept"));
    ok->setObjectName(QStringLiteral("OKBTN"));
    ok->setToolTip(QStringLiteral("Accept trigger setup, return to main menu"));
    layout->addWidget(ok, 4, 0, 1, 2);
    connect(channel_, &QComboBox::currentIndexChanged, this,
            [this](int i) { triggerChannel_ = static_cast<uint16_t>(std::max(0, i)); });
    // Index 1 is "Fall".
    connect(edge_, &QComboBox::currentIndexChanged, this, [this](int i) { triggerFalling_ = i == 1 ? 1 : 0; });
    connect(ok, &QPushButton::clicked, this, &TTRG::BitBtn1Click);
    ScaleFormToScreen(this, 96);
}

void TTRG::LevelExit() {
    triggerLevel_ = TriggerLevelOf(level_->text());
    // The parsed level is shown again with two decimals.
    level_->setText(QString::number(triggerLevel_, 'f', 2));
}

bool TTRG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == level_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                LevelExit();
                return true;
            }
            if (NumberKeyRejected(key, true)) return true;
        } else if (event->type() == QEvent::FocusOut) {
            LevelExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTRG::BitBtn1Click() {
    // The log uses the texts as shown: channel, edge and the level box.
    LogEvent(QLatin1String(msg::kOscTriggerLog) + channel_->currentText() + QStringLiteral(", ") + edge_->currentText() +
             QStringLiteral(", Level=") + level_->text());
    accept();
}

} // namespace voradi
