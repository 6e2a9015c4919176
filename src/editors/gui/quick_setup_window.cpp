/*
 * Builds and runs the six-step quick setup dialog on a QTabWidget whose tab index equals each
 * WizardRow's page. BuildRows turns the WizardRows() of a page into title, field and unit widgets,
 * kept in rows_. BindWizardForm then gives each row its 1-based table row (tag) through BindField,
 * SetTitle and SetUnit. Set_Fields(0) loads fields from Model.ParameterTable; Set_Fields(1)
 * validates and then stores them. The GO buttons of step 6 pass a QuickSetupView to the transfer,
 * transmit and save routines. The global QuickSetup points at the live dialog.
 */
#include "editors/gui/quick_setup_window.h"

#include "editors/editor_messages.h"
#include "editors/editor_services.h"
#include "editors/field_logic.h"
#include "editors/gui/numeric_field_filter.h"
#include "editors/gui/torque_curves.h"
#include "editors/quick_setup_messages.h"
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"
#include "model/gui/window_fitting.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/gui/main_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace voradi {

// Set by the constructor and cleared by the destructor only if it still points at that dialog.
TQuickSetup* QuickSetup = nullptr;

namespace {

// The pixel density the layout was designed for, handed to ScaleFormToScreen.
constexpr int kDesignPpi = 96;
// Must equal the number of tabs BuildPages adds; NextPageClick uses it to find the last step.
constexpr int kPageCount = 6;

// Maps a 1-based table row to its entry: row 1 gives ParameterTable[0]; row 0, a negative row or
// one above ParameterCount gives nullptr.
ParameterEntry* EntryAt(int row) {
    if (row < 1 || row > Model.ParameterCount) return nullptr;
    return Model.ParameterTable[row - 1].get();
}

QLabel* Heading(const char* text) {
    auto* label = new QLabel(QLatin1String(text));
    QFont f = label->font();
    f.setBold(true);
    // A 9 pt font becomes 12.6 pt.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    label->setFont(f);
    return label;
}

QLabel* Text(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QLabel* NextStepLine() {
    return Text(QStringLiteral("Click on \"Next Step\" to proceed."));
}

// The object name lets the button be looked up by name; an "&" in the caption marks the keyboard
// mnemonic.
QPushButton* Button(const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(QLatin1String(caption));
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QLatin1String(hint));
    return b;
}

} // namespace

// The pages are built before scaling, so every widget exists when the form is scaled.
TQuickSetup::TQuickSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuickSetup"));
    setWindowTitle(QLatin1String(msg::kQuickSetupCaption));
    BuildPages();
    ScaleFormToScreen(this, kDesignPpi);
    QuickSetup = this;
}

TQuickSetup::~TQuickSetup() {
    // The filters call back into this window while the base class still sends focus events.
    for (QObject* filter : filters_)
        delete filter;
    if (QuickSetup == this) QuickSetup = nullptr;
}

void TQuickSetup::BuildPages() {
    auto* top = new QVBoxLayout(this);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("WizardPages"));
    top->addWidget(pages_, 1);

    // Step 1: application selection. The choice on the left; on the right the custom V/f pattern,
    // or while it is hidden the information on torque in its place.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Heading("Application Selection"));
        auto* columns = new QHBoxLayout;
        auto* choice = new QVBoxLayout;
        app1_ = new QRadioButton(QStringLiteral("Fan and Pump Applications"));
        app1_->setObjectName(QStringLiteral("APPSELECT1"));
        app2_ = new QRadioButton(QStringLiteral("Other Variable Torque Applications"));
        app2_->setObjectName(QStringLiteral("APPSELECT2"));
        app1_->setChecked(true);
        choice->addWidget(app1_);
        choice->addWidget(Text(QStringLiteral("Standard Fan and pump applications.")));
        choice->addWidget(app2_);
        choice->addWidget(Text(QStringLiteral("Define custom V/f curve")));
        choice->addStretch(1);
        columns->addLayout(choice);
        auto* detail = new QVBoxLayout;
        vfPanel_ = new QGroupBox(QStringLiteral("Custom V/f Pattern"));
        vfPanel_->setObjectName(QStringLiteral("VFPANEL"));
        vfPanel_->setLayout(new QVBoxLayout);
        vfPanel_->layout()->addWidget(BuildRows(0));
        detail->addWidget(vfPanel_, 0, Qt::AlignTop);
        // Hidden here because app1_ starts checked; FormShow and APPSELECT1Click keep the panel
        // and torqueInfo_ opposite to each other.
        vfPanel_->setVisible(false); // "Fan and Pump Applications" is the first choice
        torqueInfo_ = new QWidget;
        torqueInfo_->setObjectName(QStringLiteral("TorqueInformation"));
        auto* info = new QVBoxLayout(torqueInfo_);
        info->setContentsMargins(0, 0, 0, 0);
        QLabel* torqueText = Text(QStringLiteral(
            "Constant torque loads (conveyors, mixers, positive displacement pumps) need the same torque "
            "at every speed. Variable torque loads (centrifugal fans and pumps) need a torque that rises "
            "with the square of the speed, so a reduced V/f curve saves energy at low speed."));
        // Wrapped to a readable width, never to a narrow column many lines tall.
        torqueText->setMinimumWidth(torqueText->fontMetrics().averageCharWidth() * 48);
        info->addWidget(torqueText);
        info->addWidget(new TorqueCurves, 1);
        detail->addWidget(torqueInfo_, 1);
        columns->addLayout(detail, 1);
        v->addLayout(columns, 1); // the pictures take the page's spare height
        v->addWidget(NextStepLine());
        connect(app1_, &QRadioButton::clicked, this, &TQuickSetup::APPSELECT1Click);
        connect(app2_, &QRadioButton::clicked, this, &TQuickSetup::APPSELECT2Click);
        pages_->addTab(page, QStringLiteral("Step 1"));
    }
    // Step 2: control selection.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Heading("Control Selection"));
        // Builds one exclusive group of three radio buttons into the page. Button i is named
        // prefix plus two digits (RUNSTOP00 to RUNSTOP02, REFERENCE00 to REFERENCE02). Index i is
        // the enum value that Selection and SetSelection convert to and from.
        auto group = [this, v](const char* title, const char* prefix, const char* const captions[3],
                               QRadioButton*(&buttons)[3]) {
            auto* box = new QGroupBox(QLatin1String(title));
            auto* bl = new QVBoxLayout(box);
            auto* exclusive = new QButtonGroup(box);
            for (int i = 0; i < 3; ++i) {
                buttons[i] = new QRadioButton(QLatin1String(captions[i]));
                buttons[i]->setObjectName(QLatin1String(prefix) +
                                          QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')));
                exclusive->addButton(buttons[i]);
                bl->addWidget(buttons[i]);
            }
            // One button is always checked from the start.
            buttons[0]->setChecked(true);
            v->addWidget(box);
        };
        static constexpr const char* kRunStop[3] = {"Keypad Control", "User terminals", "Communication"};
        static constexpr const char* kReference[3] = {"Keypad", "Analog Input (0-10V/4-20mA)",
                                                      "Communication"};
        group("Run/Stop Command Selection", "RUNSTOP", kRunStop, runStop_);
        group("Frequency Command Selection", "REFERENCE", kReference, reference_);
        v->addWidget(NextStepLine());
        v->addStretch(1);
        pages_->addTab(page, QStringLiteral("Step 2"));
    }
    // Step 3: limits and ramps.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Heading("Frequency Limit, Acceleration and Deceleration Time"));
        v->addWidget(BuildRows(2));
        v->addWidget(Text(QStringLiteral(
            "The acceleration time is the time the output takes from 0 Hz to the maximum output frequency; "
            "the deceleration time the time from the maximum output frequency down to 0 Hz.\n"
            "Example: maximum output frequency 60 Hz, acceleration time 10 s: the drive reaches 30 Hz after "
            "5 s.\nExample: maximum output frequency 50 Hz, deceleration time 20 s: from 50 Hz the motor "
            "stops after 20 s, from 25 Hz after 10 s.")));
        v->addWidget(NextStepLine());
        v->addStretch(1);
        pages_->addTab(page, QStringLiteral("Step 3"));
    }
    // Step 4: digital inputs.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Heading("Digital Input Configuration"));
        v->addWidget(BuildRows(3));
        v->addWidget(NextStepLine());
        v->addStretch(1);
        pages_->addTab(page, QStringLiteral("Step 4"));
    }
    // Step 5: preset frequencies.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Heading("Preset Frequencies"));
        v->addWidget(Text(QStringLiteral(
            "Preset frequencies that are used depend on the control mode and digital input configuration.")));
        v->addWidget(BuildRows(4));
        v->addWidget(NextStepLine());
        v->addStretch(1);
        pages_->addTab(page, QStringLiteral("Step 5"));
    }
    // Step 6: confirmation.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Heading("Confirmation"));
        // Each action's text right-aligned beside the arrow that points at its GO button.
        auto* form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        struct Action {
            const char* text;
            const char* button;
            void (TQuickSetup::*run)();
        };
        // Each GO button runs the member function paired with its caption; the button name is its
        // object name.
        static constexpr Action kActions[3] = {
            {"Transfer  to active parameter list", "BitBtn28", &TQuickSetup::TransferClick},
            {"Transfer and write parameters to the drive", "BitBtn3", &TQuickSetup::TransmitParameters},
            {"Transfer and save parameters", "BitBtn4", &TQuickSetup::SaveParaClick},
        };
        for (int i = 0; i < 3; ++i) {
            auto* arrow = new QPushButton(QStringLiteral("\u2794"));
            arrow->setObjectName(QStringLiteral("Arrow%1").arg(i + 1));
            // Decoration only: an arrow pointing at its GO button, drawn without a button's frame.
            arrow->setEnabled(false);
            arrow->setFlat(true);
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setStyleSheet(QStringLiteral("QPushButton { color: red; font-weight: bold; font-size: 14pt;"
                                                " border: none; background: transparent; padding: 0px; }"));
            QFont arrowFont = arrow->font();
            arrowFont.setPointSize(14);
            arrowFont.setBold(true);
            // Width measured with the same 14 pt bold font the style sheet sets, plus 6 px, so the
            // arrow glyph fits without clipping.
            arrow->setFixedWidth(QFontMetrics(arrowFont).horizontalAdvance(arrow->text()) + 6);
            auto* go = new QPushButton(QStringLiteral("GO"));
            go->setObjectName(QLatin1String(kActions[i].button));
            connect(go, &QPushButton::clicked, this, kActions[i].run);
            auto* field = new QWidget;
            auto* pointer = new QHBoxLayout(field);
            pointer->setContentsMargins(0, 0, 0, 0);
            pointer->setSpacing(2);
            pointer->addWidget(arrow);
            pointer->addWidget(go);
            form->addRow(new QLabel(QLatin1String(kActions[i].text)), field);
        }
        auto* actions = new QHBoxLayout;
        actions->addLayout(form);
        actions->addStretch(1);
        v->addLayout(actions);
        v->addStretch(1);
        pages_->addTab(page, QStringLiteral("Step 6"));
    }

    buttonMenu_ = new QWidget;
    buttonMenu_->setObjectName(QStringLiteral("ButtonMenu"));
    auto* h = new QHBoxLayout(buttonMenu_);
    auto* close = Button("F3OK", "&Close", "Close window");
    back_ = Button("BackStepButton", "&Back", "Go one step back");
    next_ = Button("NextStepButton", "&Next", "Go to the next step");
    auto* print = Button("BitBtn1", "&Print Page", "Print page contents");
    auto* help = Button("Help", "&Help", "Get Help!");
    h->addWidget(help);
    h->addWidget(print);
    h->addStretch(1);
    h->addWidget(back_);
    h->addWidget(next_);
    h->addWidget(close);
    top->addWidget(buttonMenu_);
    connect(close, &QPushButton::clicked, this, &TQuickSetup::F3OKClick);
    connect(back_, &QPushButton::clicked, this, &TQuickSetup::BackStepButtonClick);
    connect(next_, &QPushButton::clicked, this, &TQuickSetup::NextPageClick);
    connect(print, &QPushButton::clicked, this, &TQuickSetup::SpeedButton36Click);
    connect(help, &QPushButton::clicked, this, &TQuickSetup::HelpClick);
}

// Lays out the rows whose page matches as a grid of right-aligned title, field and unit. A list
// row gets a combo box and any other row gets an edit box at most 100 px wide. Rows are appended
// to rows_ across all calls, so rows_ ends up holding every page's rows in WizardRows() order.
QWidget* TQuickSetup::BuildRows(int page) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    int line = 0;
    for (const WizardRow& row : WizardRows()) {
        if (row.page != page) continue;
        RowWidgets w;
        w.row = &row;
        w.title = new QLabel;
        w.title->setObjectName(QLatin1String(row.title));
        w.title->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // each title ends beside its field
        w.unit = new QLabel;
        w.unit->setObjectName(QLatin1String(row.unit));
        if (row.list) {
            w.combo = new QComboBox;
            w.combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            w.field = w.combo;
        } else {
            w.edit = new QLineEdit;
            w.edit->setMaximumWidth(100);
            w.field = w.edit;
        }
        w.field->setObjectName(QLatin1String(row.field));
        grid->addWidget(w.title, line, 0);
        grid->addWidget(w.field, line, 1);
        grid->addWidget(w.unit, line, 2);
        ++line;
        rows_.push_back(w);
    }
    // The empty fourth column takes spare width, so the three used columns stay at their natural
    // width on the left.
    grid->setColumnStretch(3, 1);
    // Filters after every row exists: they keep an index into rows_.
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        RowWidgets& w = rows_[i];
        if (w.row->page != page || !w.edit) continue;
        const bool filtered = w.row->keyFilter;
        filters_.push_back(new NumericFieldFilter(w.edit, filtered, [this, i, filtered] {
            if (filtered) CheckRange(i);
        }));
    }
    return box;
}

// Linear search by the address of the WizardRow, so the row must be one of the objects returned by
// WizardRows(); the first match wins.
TQuickSetup::RowWidgets* TQuickSetup::Find(const WizardRow& row) {
    for (RowWidgets& w : rows_)
        if (w.row == &row) return &w;
    return nullptr;
}

// The first row with this letter and number, or nullptr.
const TQuickSetup::RowWidgets* TQuickSetup::Find(char letter, int number) const {
    for (const RowWidgets& w : rows_)
        if (w.row->letter == letter && w.row->number == number) return &w;
    return nullptr;
}

QWidget* TQuickSetup::Field(char letter, int number) const {
    const RowWidgets* w = Find(letter, number);
    return w ? w->field : nullptr;
}

QLabel* TQuickSetup::TitleLabel(char letter, int number) const {
    const RowWidgets* w = Find(letter, number);
    return w ? w->title : nullptr;
}

QLabel* TQuickSetup::UnitLabel(char letter, int number) const {
    const RowWidgets* w = Find(letter, number);
    return w ? w->unit : nullptr;
}

// A row of a page not built yet has no widgets and is silently skipped.
void TQuickSetup::BindField(const WizardRow& row, int tableRow) {
    if (RowWidgets* w = Find(row)) w->tag = tableRow;
}

void TQuickSetup::SetTitle(const WizardRow& row, const QString& title) {
    if (RowWidgets* w = Find(row)) w->title->setText(title);
}

void TQuickSetup::SetUnit(const WizardRow& row, const QString& unit) {
    if (RowWidgets* w = Find(row)) w->unit->setText(unit);
}

ControlSelection TQuickSetup::Selection() const {
    ControlSelection s;
    // Index i of the checked button becomes the enum value; a group with no checked button leaves
    // the ControlSelection default.
    for (int i = 0; i < 3; ++i) {
        if (runStop_[i]->isChecked()) s.runStop = static_cast<RunStopSource>(i);
        if (reference_[i]->isChecked()) s.reference = static_cast<ReferenceSource>(i);
    }
    return s;
}

void TQuickSetup::SetSelection(const ControlSelection& s) {
    // The enum values are used as indexes, so they must lie in 0 to 2.
    runStop_[static_cast<int>(s.runStop)]->setChecked(true);
    reference_[static_cast<int>(s.reference)]->setChecked(true);
}

void TQuickSetup::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example a restore after minimising.
    // Only the program's own show reloads the fields and resizes.
    if (!event->spontaneous()) {
        FormShow();
        FitToPages();
    }
    QDialog::showEvent(event);
}

void TQuickSetup::FitToPages() {
    // Step 1 is as large with the information on torque as with the V/f pattern in its place, so
    // choosing the application does not resize the window.
    torqueInfo_->setMinimumSize(vfPanel_->sizeHint());
    // The pages' layouts take the new size first (each level's request reaches the next one up
    // only when it is handled), so the tabs' hint below is that of the pages as they now are.
    for (int level = 0; level < 8; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // As large as the largest page needs (with the texts loaded), centred where the dialog was
    // put.
    const QSize hint = sizeHint();
    // With height-for-width content such as the word-wrapped labels, the height those texts need
    // at the hinted width can exceed the plain hint, so the larger of the two is taken.
    const int height = hasHeightForWidth() ? std::max(hint.height(), heightForWidth(hint.width())) : hint.height();
    const QPoint centre = geometry().center();
    resize(hint.width(), height);
    // Shifts by the difference of the old and new centres, so the dialog grows or shrinks around
    // the same point.
    move(pos() + centre - geometry().center());
    FitWindowToScreen(this);
}

void TQuickSetup::FormShow() {
    vfPanel_->setVisible(app2_->isChecked());
    torqueInfo_->setVisible(!app2_->isChecked());
    pages_->setCurrentIndex(0);
    next_->setVisible(true);
    // Binding must come before Set_Fields(0), which needs each row's tag.
    BindWizardForm(*this);
    // The control sources start from the project, so finishing the wizard keeps them unless the
    // user changes them.
    SetSelection(ControlSelectionFromProject());
    // Fields load only when the application is running; otherwise they keep the texts they had.
    if (Link.ApplicationRunning != 0) Set_Fields(0);
}

void TQuickSetup::LoadField(RowWidgets& w) {
    // A tag of 0 or beyond the table ends the program with a message naming a combo or an edit
    // box.
    if (w.tag == 0) EndProgram(QLatin1String(w.combo ? msg::kComboTagZero : msg::kEditTagZero));
    ParameterEntry* entry = EntryAt(w.tag);
    if (!entry) EndProgram(QLatin1String(w.combo ? msg::kComboTagZero : msg::kEditTagZero));
    if (w.edit) {
        const NumericLoad load = LoadNumeric(*entry);
        w.edit->setText(load.text);
        // Shows the start of a text longer than the 100 px field.
        w.edit->setCursorPosition(0);
        w.edit->setEnabled(load.enabled);
        return;
    }
    if (entry->Kind != List)
        EndProgram(QLatin1String(msg::kNotListType) + QString::number(w.tag) +
                   QLatin1String(msg::kNotListTypeTag) + QString::number(w.tag));
    const ListLoad load = LoadList(*entry);
    w.combo->clear();
    w.combo->addItems(load.items);
    if (load.noItems)
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kNoItemInList) + QString::number(w.tag));
    else if (!load.warning.isEmpty())
        ShowMessage(BoxKind::Warning, load.warning);
    w.combo->setCurrentIndex(load.selected);
    w.combo->setEnabled(load.enabled);
    // The popup list shows between 1 and 8 items: 3 items show 3, 20 show 8, and 0 still gives 1.
    w.combo->setMaxVisibleItems(std::clamp(static_cast<int>(w.combo->count()), 1, 8));
}

// Checks every bound, active edit box that is enabled within this dialog. It stops at the first
// text FieldTextStorable refuses, warns with RangeMessage, shows that row's page and returns
// false. Returns true when all pass.
bool TQuickSetup::ValidateChangedValues() {
    for (RowWidgets& w : rows_) {
        if (!w.edit || w.tag == 0) continue;
        const ParameterEntry* entry = EntryAt(w.tag);
        // isEnabledTo(this) also counts disabled parents up to the dialog, so a field inside the
        // hidden or disabled V/f panel is not checked.
        if (!entry || !RowActive(*entry) || !w.edit->isEnabledTo(this)) continue; // a hidden row shows "-"
        // Unchanged, or a number within the limits; any other text is refused like a value out
        // of range.
        if (FieldTextStorable(*entry, w.edit->text())) continue;
        ShowMessage(BoxKind::Warning, RangeMessage(*entry));
        pages_->setCurrentIndex(w.row->page);
        // The page switch comes first, since focus can only go to a field on the shown page.
        if (w.edit->isEnabled()) w.edit->setFocus();
        return false;
    }
    return true;
}

// Only bound rows reach here through Set_Fields, so w.tag normally names a table row.
void TQuickSetup::StoreField(RowWidgets& w) {
    ParameterEntry* entry = EntryAt(w.tag);
    if (!entry) EndProgram(QLatin1String(w.combo ? msg::kComboTagZero : msg::kEditTagZero));
    if (w.edit)
        StoreNumeric(*entry, w.edit->text());
    else
        StoreList(*entry, w.combo->currentText());
}

bool TQuickSetup::Set_Fields(int mode) {
    // Any mode other than 0 stores; the only failure is a refused value, and then nothing is
    // stored.
    if (mode == 1 && !ValidateChangedValues()) return false;
    // Loaded and stored in the wizard's row order, whatever page a row stands on.
    for (const WizardRow& row : WizardRows()) {
        RowWidgets* w = Find(row);
        // Rows of pages that built no widgets have nothing to load or store.
        if (!w) continue;
        if (mode == 0)
            LoadField(*w);
        else
            StoreField(*w);
    }
    return true;
}

// Called by a filter when its edit box loses focus; replaces the text with the result of
// CheckRangeText for that entry. Unbound rows and disabled boxes are left alone.
void TQuickSetup::CheckRange(int index) {
    RowWidgets& w = rows_[index];
    const ParameterEntry* entry = EntryAt(w.tag);
    if (!entry || !w.edit->isEnabled()) return;
    w.edit->setText(CheckRangeText(*entry, w.edit->text()));
}

void TQuickSetup::NextPageClick() {
    const int current = pages_->currentIndex();
    // From index 4 the dialog moves to 5, the last step, and Next is hidden because 5 < 5 fails;
    // from 0 it moves to 1 and Next stays.
    if (current < kPageCount - 1) {
        pages_->setCurrentIndex(current + 1);
        next_->setVisible(current + 1 < kPageCount - 1);
    } else {
        next_->setVisible(false);
    }
}

void TQuickSetup::BackStepButtonClick() {
    const int current = pages_->currentIndex();
    if (current <= 0) return;
    // Any step before the last has a next step, so Next is shown again.
    next_->setVisible(true);
    pages_->setCurrentIndex(current - 1);
}

void TQuickSetup::F3OKClick() {
    reject();
}

void TQuickSetup::SpeedButton36Click() {
    if (!PrinterAvailable()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kPrinterUnavailable));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The button row is hidden only while the picture is grabbed, so the print shows the pages
    // alone.
    buttonMenu_->hide();
    const QPixmap image = grab();
    buttonMenu_->show();
    if (!PrintWindowPicture(printer, image))
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kPrinterUnavailable));
}

void TQuickSetup::HelpClick() {
    // GetHelp is a callable that may be empty; help is requested only when one is set.
    if (auto& help = EditorLink().GetHelp) help(QLatin1String(msg::kQuickSetupHelpTopic));
}

void TQuickSetup::APPSELECT1Click() {
    // Both radio buttons end here: the V/f panel shows only for the second application,
    // torqueInfo_ otherwise.
    vfPanel_->setVisible(app2_->isChecked());
    torqueInfo_->setVisible(!app2_->isChecked());
}

void TQuickSetup::APPSELECT2Click() {
    APPSELECT1Click();
}

QuickSetupView TQuickSetup::View() {
    QuickSetupView view;
    view.selection = Selection();
    // Both lambdas capture this, so the view is valid only while the dialog exists; close ends
    // exec() with Accepted.
    view.storeFields = [this] { return Set_Fields(1); };
    view.close = [this] { accept(); };
    return view;
}

void TQuickSetup::TransferClick() {
    QuickSetupTransfer(View());
}

void TQuickSetup::TransmitParameters() {
    QuickSetupTransmit(View());
}

void TQuickSetup::SaveParaClick() {
    QuickSetupSave(View());
}

void InstallQuickSetupCommand(TMainForm& mainForm) {
    mainForm.Implement(QStringLiteral("QuickClick"), [&mainForm] {
        QuickSetupCommand([&mainForm] {
            // A new dialog on the stack for each use; exec() blocks until it closes, and the
            // destructor runs when the lambda returns.
            TQuickSetup wizard(&mainForm);
            wizard.exec();
        });
    });
}

} // namespace voradi
