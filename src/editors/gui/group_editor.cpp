/*
 * Provides the shared engine behind the four group editor dialogs. Initialize binds each row of
 * the group's form table to the widgets the layout created, found by object name, and wires the
 * buttons and field filters. The binding calls then attach each row to a 1-based parameter table
 * row. showEvent loads every field from program memory, aligns the columns and marks the
 * highlighted title. set_fields(1) validates and stores all fields, and Ok and both transmit paths
 * depend on it. The transmit buttons build an EditorTransmitView from this window's methods and
 * hand control to TransmitGroup or TransmitSingle.
 */
#include "editors/gui/group_editor.h"

#include "editors/editor_messages.h"
#include "editors/editor_services.h"
#include "editors/field_logic.h"
#include "editors/group_transmit.h"
#include "editors/gui/numeric_field_filter.h"
#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/gui/printers.h"
#include "model/gui/window_fitting.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace voradi {

namespace {

// Discards the backspace key of a list box.
class BackspaceBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes only backspace key presses; every other event reaches the list box
    // unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace;
    }
};

// Converts a 1-based row to the table slot; out-of-range rows and empty slots both give nullptr.
ParameterEntry* EntryAt(int row) {
    if (row < 1 || row > Model.ParameterCount) return nullptr;
    return Model.ParameterTable[row - 1].get();
}

// The pixel density the layouts are drawn for, passed to ScaleFormToScreen so sizes scale to the
// actual screen.
constexpr int kDesignPpi = 96;

} // namespace

// The form is dereferenced and kept by reference, so GroupFormOf must return a form for this
// letter that outlives the window.
GroupEditor::GroupEditor(char letter, QWidget* parent) : QDialog(parent), form_(*GroupFormOf(letter)) {}

void GroupEditor::Initialize() {
    ScaleFormToScreen(this, kDesignPpi);
    InstallFatalExceptionHandler(QLatin1String(kProgramAborted));
    // Reset during construction; OpenGroupEditor sets the highlight afterwards, before the window
    // is shown.
    Highlight() = -1;
    tabs_ = findChild<QTabWidget*>(QStringLiteral("ParameterTabs"));
    // An editor with several pages lists them beside the pages instead of in a row of tabs.
    if (auto* pageList = findChild<QListWidget*>(QStringLiteral("PageList"))) {
        tabs_->tabBar()->hide();
        FitPageList(pageList);
        // The two connections keep the list and the tabs selecting the same page, whichever one
        // the user changes.
        connect(pageList, &QListWidget::currentRowChanged, tabs_, &QTabWidget::setCurrentIndex);
        connect(tabs_, &QTabWidget::currentChanged, pageList, qOverload<int>(&QListWidget::setCurrentRow));
    }
    transmit_ = findChild<QPushButton*>(QStringLiteral("Transmit"));
    cancel_ = findChild<QPushButton*>(QStringLiteral("ESCCANCEL"));
    ok_ = findChild<QPushButton*>(QStringLiteral("F3OK"));
    connect(transmit_, &QPushButton::clicked, this, &GroupEditor::TRANSMITClick);
    connect(cancel_, &QPushButton::clicked, this, &GroupEditor::ESCCANCELClick);
    connect(ok_, &QPushButton::clicked, this, &GroupEditor::F3OKClick);
    // Print and help buttons are matched by name prefix, so a layout may carry any number of them.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->objectName().startsWith(QLatin1String("Print_Button")))
            connect(b, &QPushButton::clicked, this, &GroupEditor::PrintButtonClick);
        else if (b->objectName().startsWith(QLatin1String("Help_Button")))
            connect(b, &QPushButton::clicked, this, &GroupEditor::HELPClick);
    }

    rows_.reserve(form_.rows.size());
    // Widgets the layout lacks stay null; qobject_cast leaves at most one of edit and combo set,
    // according to the field's type.
    for (const GroupRow& row : form_.rows) {
        RowWidgets w;
        w.row = &row;
        w.field = findChild<QWidget*>(QLatin1String(row.field));
        w.edit = qobject_cast<QLineEdit*>(w.field);
        w.combo = qobject_cast<QComboBox*>(w.field);
        w.title = findChild<QLabel*>(QLatin1String(row.title));
        w.unit = findChild<QLabel*>(QLatin1String(row.unit));
        w.transmit = findChild<QPushButton*>(QLatin1String(row.transmit));
        rows_.push_back(w);
    }
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        RowWidgets& w = rows_[i];
        if (w.edit) {
            // The lambdas capture the row index rather than a pointer into rows_, and the filters
            // are kept in filters_ so the destructor can delete them early.
            filters_.push_back(new NumericFieldFilter(w.edit, w.row->checkOnLeave, [this, i] {
                if (rows_[i].row->checkOnLeave) CheckRange(i);
            }));
        }
        // The blocker is parented to the combo box, so it is deleted together with it.
        if (w.combo && w.row->blockBackspace) w.combo->installEventFilter(new BackspaceBlocker(w.combo));
        if (w.transmit)
            connect(w.transmit, &QPushButton::clicked, this, [this, i] { SingleTransmitClick(i); });
    }
    // Registered last, after every row and connection is in place.
    RegisterGroupWindow(form_.letter, this);
}

GroupEditor::~GroupEditor() {
    // The filters call back into this window; the base class still sends focus events while it
    // hides, after this window's members are gone.
    for (QObject* filter : filters_)
        delete filter;
    // The window stays registered until its destruction begins.
    UnregisterGroupWindow(form_.letter, this);
}

int& GroupEditor::Highlight() {
    switch (form_.letter) {
    case 'A':
        return Link.GroupAnHighlight;
    case 'B':
        return Link.GroupBnHighlight;
    case 'C':
        return Link.GroupCnHighlight;
    default:
        // 'S' and any unknown letter share the Sn highlight.
        return Link.GroupSnHighlight;
    }
}

GroupEditor::RowWidgets* GroupEditor::Find(int number) {
    // A linear scan that returns the first row carrying that parameter number.
    for (RowWidgets& w : rows_)
        if (w.row->number == number) return &w;
    return nullptr;
}

const GroupEditor::RowWidgets* GroupEditor::Find(int number) const {
    for (const RowWidgets& w : rows_)
        if (w.row->number == number) return &w;
    return nullptr;
}

QWidget* GroupEditor::Field(int number) const {
    const RowWidgets* w = Find(number);
    return w ? w->field : nullptr;
}

QLabel* GroupEditor::TitleLabel(int number) const {
    const RowWidgets* w = Find(number);
    return w ? w->title : nullptr;
}

QPushButton* GroupEditor::TransmitButton(int number) const {
    const RowWidgets* w = Find(number);
    return w ? w->transmit : nullptr;
}

bool GroupEditor::BindField(int number, int row) {
    RowWidgets* w = Find(number);
    // False when the number is not in this form or the layout has no such widget; only the tag is
    // recorded here.
    if (!w || !w->field) return false;
    w->tag = row;
    return true;
}

bool GroupEditor::BindTransmitButton(int number, int row) {
    RowWidgets* w = Find(number);
    if (!w || !w->transmit) return false;
    w->transmitTag = row;
    return true;
}

bool GroupEditor::SetTitle(int number, const QString& title) {
    RowWidgets* w = Find(number);
    if (!w || !w->title) return false;
    w->title->setText(title);
    return true;
}

bool GroupEditor::SetUnit(int number, const QString& unit) {
    RowWidgets* w = Find(number);
    if (!w || !w->unit) return false;
    w->unit->setText(unit);
    return true;
}

void GroupEditor::INITIALIZE_EDIT(int index, int mode) {
    RowWidgets& w = rows_[index];
    // A field that was never bound, or whose row has no entry, ends the program rather than being
    // skipped.
    if (w.tag == 0) EndProgram(QLatin1String(msg::kEditTagZero));
    ParameterEntry* entry = EntryAt(w.tag);
    if (!entry) EndProgram(QLatin1String(msg::kEditTagZero));
    // Mode 0 loads the value; any other mode refreshes the enabled state and then stores the text.
    if (mode == 0) {
        const NumericLoad load = LoadNumeric(*entry);
        w.edit->setText(load.text);
        w.edit->setCursorPosition(0);
        w.edit->setEnabled(load.enabled);
        w.edit->repaint();
        return;
    }
    w.edit->setEnabled(RowUsable(*entry));
    StoreNumeric(*entry, w.edit->text());
}

void GroupEditor::INITIALIZE_COMBO(int index, int mode) {
    RowWidgets& w = rows_[index];
    if (w.tag == 0) EndProgram(QLatin1String(msg::kComboTagZero));
    ParameterEntry* entry = EntryAt(w.tag);
    if (!entry) EndProgram(QLatin1String(msg::kComboTagZero));
    // Only list-type entries may feed a combo box; any other kind ends the program.
    if (entry->Kind != List)
        EndProgram(QLatin1String(msg::kNotListType) + QString::number(w.tag) +
                   QLatin1String(msg::kNotListTypeTag) + QString::number(w.tag));
    if (mode == 0) {
        const ListLoad load = LoadList(*entry);
        w.combo->clear();
        w.combo->addItems(load.items);
        if (load.noItems) {
            // No choice is available in this control mode: the row is shown disabled.
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kNoItemInList) + QString::number(w.tag));
        } else if (!load.warning.isEmpty()) {
            ShowMessage(BoxKind::Warning, load.warning);
        }
        // A load with no items still sets the index and enabled state that LoadList returned.
        w.combo->setCurrentIndex(load.selected);
        w.combo->setEnabled(load.enabled);
    } else {
        w.combo->setEnabled(RowUsable(*entry));
        StoreList(*entry, w.combo->currentText());
    }
    // The popup shows between 1 and 8 rows: 3 items show 3, 12 items show 8, and an empty box
    // still asks for 1.
    w.combo->setMaxVisibleItems(std::clamp(static_cast<int>(w.combo->count()), 1, 8));
}

bool GroupEditor::ValidateChangedValues() {
    for (RowWidgets& w : rows_) {
        // Combo boxes and unbound fields are never checked here.
        if (!w.edit || w.tag == 0) continue;
        const ParameterEntry* entry = EntryAt(w.tag);
        if (!entry || !RowActive(*entry) || !w.edit->isEnabledTo(this)) continue; // a hidden row shows "-"
        // Unchanged, or a number within the limits; any other text is refused like a value out
        // of range.
        if (FieldTextStorable(*entry, w.edit->text())) continue;
        ShowMessage(BoxKind::Warning, RangeMessage(*entry));
        // Stops at the first refused field in row order and brings its page forward.
        if (tabs_) tabs_->setCurrentIndex(w.row->page);
        if (w.edit->isEnabled()) w.edit->setFocus();
        return false;
    }
    return true;
}

bool GroupEditor::set_fields(int mode) {
    // Validation runs first so that a bad value stores nothing, rather than leaving the fields
    // stored only partly.
    if (mode == 1 && !ValidateChangedValues()) return false;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        // Every row that is not a combo box is handled as a line edit.
        if (rows_[i].combo)
            INITIALIZE_COMBO(i, mode);
        else
            INITIALIZE_EDIT(i, mode);
    }
    return true;
}

void GroupEditor::CheckRange(int index) {
    RowWidgets& w = rows_[index];
    const ParameterEntry* entry = EntryAt(w.tag);
    // Disabled fields keep their text, because they are not stored.
    if (!entry || !w.edit->isEnabled()) return;
    w.edit->setText(CheckRangeText(*entry, w.edit->text()));
    w.edit->repaint();
}

void GroupEditor::ApplyVfPatternLock() {
    if (form_.letter != 'C') return;
    const bool locked = VfPatternLocked();
    // Locked means all seven fields Cn-02..Cn-08 are disabled and the two notes are shown;
    // unlocked reverses both.
    for (int n = 2; n <= 8; ++n)
        if (QWidget* f = Field(n)) f->setEnabled(!locked);
    for (const char* name : {"Note01", "Note02"})
        if (QLabel* note = findChild<QLabel*>(QLatin1String(name))) note->setVisible(locked);
}

void GroupEditor::showEvent(QShowEvent* event) {
    setWindowTitle(QLatin1String(form_.caption));
    // Transmit is enabled only while online; other state may re-enable it later through
    // EnableBottomButtons.
    transmit_->setEnabled(Link.IsOnline != 0);
    raise();
    activateWindow();
    // Fields are loaded only while the application is running; otherwise they keep their current
    // contents.
    if (Link.ApplicationRunning != 0) set_fields(0);
    AlignColumns();
    ApplyVfPatternLock();
    markedNumber_ = -1;
    // The highlight is marked only if this form carries that number, and markedNumber_ remembers
    // it so done() can reset the colour.
    if (Find(Highlight())) {
        markedNumber_ = Highlight();
        SetTitleColor(markedNumber_, QColor(255, 0, 0));
    }
    // As tall as the longest page needs: a group with short pages shows no empty half. (Not when
    // the window comes back from being minimised: then it keeps the size the user gave it.)
    if (!event->spontaneous()) resize(width(), sizeHint().height());
    QDialog::showEvent(event);
    // The columns may have made the window larger than the screen's free area.
    FitWindowToScreen(this);
}

void GroupEditor::FitPageList(QListWidget* list) {
    // All pages in view at once, like tabs in several rows: cells of one size, each wide enough
    // for every title on at most two lines, at most five to a row.
    constexpr int kPerRow = 5;
    constexpr int kPadding = 12;
    const QFontMetrics metrics(list->font());
    auto lines = [&](int width, const QString& text) {
        return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height() /
               metrics.lineSpacing();
    };
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
    // The search starts at half the widest title, with 60 as a floor, and grows 4 pixels at a time
    // until every title wraps into two lines or fewer. With a widest title of 200, it starts at
    // 100.
    int text = std::max(60, (widest + 1) / 2);
    for (bool fits = false; !fits && text < widest; text += 4) {
        fits = true;
        for (int i = 0; i < list->count() && fits; ++i)
            fits = lines(text, list->item(i)->text()) <= 2;
        if (fits) break;
    }
    // The search can step past the widest title, so it is capped; no cell is wider than one line
    // of the longest title.
    text = std::min(text, widest);
    const QSize cell(text + kPadding, 2 * metrics.lineSpacing() + 8);
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setTextAlignment(Qt::AlignCenter);
        list->item(i)->setSizeHint(cell);
    }
    list->setWrapping(true);
    list->setGridSize(cell);
    // With 7 pages: perRow = 5 and rows = (7 + 4) / 5 = 2; a single page gives one cell in one
    // row.
    const int perRow = std::min(kPerRow, static_cast<int>(list->count()));
    const int rows = (static_cast<int>(list->count()) + perRow - 1) / perRow;
    const int frame = 2 * list->frameWidth();
    // Half a cell of spare width is added to the row of cells.
    list->setFixedSize(perRow * cell.width() + frame + cell.width() / 2, rows * cell.height() + frame + 2);
}

void GroupEditor::AlignColumns() {
    // Every page has one grid of rows: transmit button, title, value field and unit (a list box
    // reaches over the unit column). The value and unit columns of all pages get the widths of
    // their widest cells, and all list boxes the width of the longest option text, so nothing is
    // cut; the title column is as wide as the page's own longest title, so every field stands
    // right beside its title.
    int editWidth = 0;
    int unitWidth = 0;
    int listWidth = 0;
    for (const RowWidgets& w : rows_) {
        if (w.combo) {
            // The minimum is cleared so that sizeHint is measured from the contents and not from
            // the previous showing.
            w.combo->setMinimumWidth(0);
            listWidth = std::max(listWidth, w.combo->sizeHint().width());
        } else if (w.field) {
            // Line edits contribute their minimum width, not their size hint.
            editWidth = std::max(editWidth, w.field->minimumWidth());
            if (w.unit) unitWidth = std::max(unitWidth, w.unit->sizeHint().width());
        }
    }
    for (const RowWidgets& w : rows_)
        if (w.combo) w.combo->setMinimumWidth(listWidth);
    // Column 2 is the value column and column 3 the unit column, on every grid in the window.
    for (QGridLayout* grid : findChildren<QGridLayout*>()) {
        grid->setColumnMinimumWidth(2, editWidth);
        grid->setColumnMinimumWidth(3, unitWidth);
    }
}

void GroupEditor::done(int result) {
    // Undoes the red mark set in showEvent, so the next showing starts unmarked.
    if (markedNumber_ >= 0) SetTitleColor(markedNumber_, QColor(0, 0, 0));
    markedNumber_ = -1;
    QDialog::done(result);
}

void GroupEditor::SetTitleColor(int number, const QColor& color) {
    if (QLabel* title = TitleLabel(number)) {
        QPalette p = title->palette();
        p.setColor(QPalette::WindowText, color);
        title->setPalette(p);
    }
}

void GroupEditor::EnableBottomButtons(bool on) {
    transmit_->setEnabled(on);
    cancel_->setEnabled(on);
    ok_->setEnabled(on);
}

void GroupEditor::F3OKClick() {
    if (Options.ConfirmProgramChange != 0 &&
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kConfirmProgramChange), Buttons::YesCancel) !=
            Answer::Yes)
        return;
    // A refused value keeps the window open with the offending field focused.
    if (!set_fields(1)) return;
    accept();
}

void GroupEditor::ESCCANCELClick() {
    reject();
}

void GroupEditor::TRANSMITClick() {
    EditorTransmitView view;
    // The group transmit leaves EnableClickedButton empty; Call skips it.
    view.StoreFields = [this] { return set_fields(1); };
    view.EnableButtons = [this](bool on) { EnableBottomButtons(on); };
    view.ApplyVfPatternLock = [this] { ApplyVfPatternLock(); };
    TransmitGroup(form_.letter, view);
}

void GroupEditor::SingleTransmitClick(int index) {
    QPushButton* clicked = rows_[index].transmit;
    EditorTransmitView view;
    view.StoreFields = [this] { return set_fields(1); };
    view.EnableButtons = [this](bool on) { EnableBottomButtons(on); };
    // The clicked button is captured by pointer, so it can be re-enabled after the send.
    view.EnableClickedButton = [clicked](bool on) { clicked->setEnabled(on); };
    view.ApplyVfPatternLock = [this] { ApplyVfPatternLock(); };
    // An unbound button's tag of 0 makes TransmitSingle return at once.
    TransmitSingle(rows_[index].transmitTag, view);
}

void GroupEditor::HELPClick() {
    if (auto& help = EditorLink().GetHelp) help(QLatin1String(msg::kHelpTopic));
}

void GroupEditor::PrintButtonClick() {
    if (!PrinterAvailable()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kPrinterUnavailable));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The window's current on-screen picture is what gets printed.
    const QPixmap image = grab();
    if (!PrintWindowPicture(printer, image))
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kPrinterUnavailable));
}

} // namespace voradi
