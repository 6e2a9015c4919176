/*
 * Offers fixed suggestions plus the last search text, and hands the typed text to AcceptSearch on
 * Search or Enter, or calls CloseSearch on Close, Escape or the title bar. Each showing resets
 * SearchAccepted and shows Folders.LastSearchText selected, so typing replaces it. The constructor
 * points Hooks().showSearchDialog at a modal exec of this dialog and the destructor clears it, so
 * the hook never outlives the dialog.
 */
#include "shell/gui/search_dialog.h"

#include "model/gui/form_scaling.h"
#include "model/state.h"
#include "shell/parameter_search.h"
#include "shell/shell_hooks.h"
#include "ui_search_it.h"

#include <QLineEdit>

namespace voradi {

TSearchIt::TSearchIt(QWidget* parent) : QDialog(parent), ui_(std::make_unique<::Ui::SearchIt>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    for (const char* suggestion : kSearchSuggestions)
        ui_->SearchBox->addItem(QLatin1String(suggestion));
    connect(ui_->PRGBUTTON, &QPushButton::clicked, this, &TSearchIt::PRGBUTTONClick);
    connect(ui_->F3OK, &QPushButton::clicked, this, &TSearchIt::F3OKClick);
    connect(ui_->SearchBox->lineEdit(), &QLineEdit::returnPressed, this, &TSearchIt::PRGBUTTONClick);
    Link.SearchAccepted = 0;
    Hooks().showSearchDialog = [this] { exec(); };
}

TSearchIt::~TSearchIt() {
    Hooks().showSearchDialog = nullptr;
}

QComboBox* TSearchIt::SearchBox() const {
    return ui_->SearchBox;
}

void TSearchIt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Link.SearchAccepted = 0;
    // Clearing the current index first keeps a suggestion from standing in the box before the last
    // search text is set.
    ui_->SearchBox->setCurrentIndex(-1);
    ui_->SearchBox->setEditText(Folders.LastSearchText);
    ui_->SearchBox->lineEdit()->selectAll();
    ui_->SearchBox->setFocus();
}

void TSearchIt::PRGBUTTONClick() {
    AcceptSearch(ui_->SearchBox->currentText());
    accept();
}

void TSearchIt::F3OKClick() {
    CloseSearch();
    // QDialog::reject is called directly because reject() is overridden to come here, and calling
    // it would recurse.
    QDialog::reject();
}

void TSearchIt::reject() {
    F3OKClick();
}

} // namespace voradi
