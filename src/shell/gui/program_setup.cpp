#include "shell/gui/program_setup.h"

#include "model/gui/form_scaling.h"
#include "model/gui/window_fitting.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "ui_program_setup.h"

#include <QCheckBox>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>

namespace voradi {

namespace {
constexpr int kFrameWidth = 12; // the window frame, both sides
} // namespace

TPSetup::TPSetup(QWidget* parent) : QDialog(parent), ui_(std::make_unique<::Ui::ProgramSetup>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    setObjectName(QStringLiteral("PSetup"));
    // Digits, "-" and "." pass; anything else typed is dropped.
    ui_->SCANNODE->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]{0,3}")), ui_->SCANNODE));
    connect(ui_->OKBTN, &QPushButton::clicked, this, &TPSetup::SpeedButton1Click);
    connect(ui_->CANCEL, &QPushButton::clicked, this, &TPSetup::SpeedButton2Click);
    connect(ui_->L1, &QCheckBox::toggled, ui_->L9, &QCheckBox::setEnabled);
    connect(ui_->L5, &QCheckBox::clicked, this, &TPSetup::L5Click);
    connect(ui_->SCANNODE, &QLineEdit::editingFinished, this, &TPSetup::SCANNODEExit);

    const SettingsStore store{QLatin1String(kKeySetup)};
    ReadProgramOptions(store);
    ui_->SCANNODE->setText(QString::number(Options.MaxScanNodes));
    Hooks().showProgramSetup = [this] { exec(); };
}

TPSetup::~TPSetup() {
    Hooks().showProgramSetup = nullptr;
}

QAbstractButton* TPSetup::Box(const char* value) const {
    return findChild<QAbstractButton*>(QLatin1String(value));
}

QString TPSetup::ScanNodeText() const {
    return ui_->SCANNODE->text();
}

QSize TPSetup::sizeHint() const {
    // The options scroll when the screen is smaller than the window; where it is not, the window
    // opens large enough to show them all.
    // Measured from the option groups themselves: the layouts inside the scroll area may not
    // have measured them since their texts were set.
    auto column = [](const QBoxLayout* layout) {
        QSize size;
        for (int i = 0; i < layout->count(); ++i) {
            const QWidget* group = layout->itemAt(i)->widget();
            if (!group || group->isHidden()) continue;
            const QSize hint = group->sizeHint();
            size = QSize(std::max(size.width(), hint.width()),
                         size.height() + hint.height() + layout->spacing());
        }
        return size;
    };
    const QSize left = column(ui_->leftColumn);
    const QSize right = column(ui_->rightColumn);
    const QSize options(left.width() + ui_->columns->spacing() + right.width(),
                        std::max(left.height(), right.height()));
    return QDialog::sizeHint() + (options - ui_->Scroll->sizeHint()).expandedTo(QSize(0, 0));
}

void TPSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!sized_) {
        sized_ = true;
        FitToScreen();
    }
    FormShow();
}

// The first time as large as the options need (the platform's first size is at most two thirds
// of the screen), then within the screen. On a screen narrower than the two columns with every
// text on one line, the long texts wrap; only when even wrapped they do not fit side by side does
// the right column go below the left.
void TPSetup::FitToScreen() {
    const QScreen* screen = OwnerScreen(this);
    const int room = screen ? screen->availableGeometry().width() - kFrameWidth : 0;
    // The window around the options: its margins, the buttons' row.
    const int chrome = QDialog::sizeHint().width() - ui_->Scroll->sizeHint().width();
    auto narrowest = [this] {
        auto column = [](const QBoxLayout* layout) {
            int width = 0;
            for (int i = 0; i < layout->count(); ++i)
                if (const QWidget* group = layout->itemAt(i)->widget(); group && !group->isHidden())
                    width = std::max(width, group->minimumSizeHint().width());
            return width;
        };
        return column(ui_->leftColumn) + ui_->columns->spacing() + column(ui_->rightColumn);
    };
    if (room > 0 && sizeHint().width() > room && chrome + narrowest() > room) StackColumns();
    int width = sizeHint().width();
    if (room > 0) width = std::min(width, room);
    resize(width, sizeHint().height());
    // As tall as the options need at that width (wrapped texts take more lines).
    layout()->activate();
    const QWidget* view = ui_->Scroll->viewport();
    const int missing = ui_->Contents->heightForWidth(view->width()) - view->height();
    if (missing > 0) resize(width, height() + missing);
    FitWindowToScreen(this);
}

// On a screen narrower than the two columns the right one goes below the left: the options then
// scroll only up and down, and no text is cut at the right edge.
void TPSetup::StackColumns() {
    QVBoxLayout* left = ui_->leftColumn;
    QVBoxLayout* right = ui_->rightColumn;
    int at = left->count();
    while (at > 0 && left->itemAt(at - 1)->spacerItem()) --at; // before the closing stretch
    while (QLayoutItem* item = right->takeAt(0)) {
        if (QWidget* group = item->widget()) left->insertWidget(at++, group);
        delete item;
    }
}

void TPSetup::FormShow() {
    finishedShowing_ = false;
    const SettingsStore store{QLatin1String(kKeySetup)};
    const ProgramSetupValues values = ProgramSetupValuesToShow(store);
    for (std::size_t i = 0; i < kProgramOptions.size(); ++i)
        if (QAbstractButton* box = Box(kProgramOptions[i].value)) box->setChecked(values.boxes[i]);
    ui_->L9->setEnabled(ui_->L1->isChecked());
    shownL1_ = ui_->L1->isChecked();
    ui_->L25->setChecked(!ui_->L24->isChecked());
    ui_->SCANNODE->setText(values.scanNodeText);
    QTimer::singleShot(0, this, [this] { finishedShowing_ = true; });
}

void TPSetup::L5Click(bool checked) {
    if (checked && ui_->L4->isChecked() && finishedShowing_)
        ShowMessage(BoxKind::Information, QLatin1String(msg::kUncheckWelcome));
}

void TPSetup::SCANNODEExit() {
    ui_->SCANNODE->setText(NormalizeScanNodeText(ui_->SCANNODE->text()));
}

void TPSetup::SpeedButton1Click() {
    SCANNODEExit();
    ProgramSetupValues values;
    for (std::size_t i = 0; i < kProgramOptions.size(); ++i)
        if (const QAbstractButton* box = Box(kProgramOptions[i].value)) values.boxes[i] = box->isChecked();
    values.scanNodeText = ui_->SCANNODE->text();
    SettingsStore store{QLatin1String(kKeySetup)};
    accept(); // the window closes before the drive setup selection may open
    AcceptProgramSetup(store, values, shownL1_);
}

void TPSetup::SpeedButton2Click() {
    reject();
}

} // namespace voradi
