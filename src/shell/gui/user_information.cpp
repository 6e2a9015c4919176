/*
 * Two modal dialogs that copy project and report information between Info and their widgets.
 * Project Information loads the names and lines on each showing and writes them back, cut to their
 * limits, only on OK or Close. Report Information copies its text back on every ending, Cancel
 * included. A view-only flag replaces Accept and Cancel with Close, and LimitPlainText caps both
 * text boxes.
 */
#include "shell/gui/user_information.h"

#include "model/gui/form_scaling.h"
#include "model/helpers.h"
#include "model/state.h"
#include "ui_user_information.h"
#include "ui_user_information2.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>

namespace voradi {
namespace {

constexpr int kNameLimit = 60;

// View-only shows only Close and makes it the default so Enter closes; otherwise Accept and Cancel
// show, with Accept as the default.
void ShowButtons(QPushButton* accept, QPushButton* cancel, QPushButton* close, bool viewOnly) {
    accept->setVisible(!viewOnly);
    cancel->setVisible(!viewOnly);
    close->setVisible(viewOnly);
    (viewOnly ? close : accept)->setDefault(true);
}

} // namespace

void LimitPlainText(QPlainTextEdit* edit, int limit) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        // Replacing the text below fires this handler again, and it stops here once the text fits.
        if (text.size() <= limit) return;
        // The cursor is capped at limit before the text is replaced and again at the new length
        // afterwards; for example, a paste that leaves the cursor at 1650 puts it at 1600 or at
        // the end of the cut text.
        const int position = std::min<int>(edit->textCursor().position(), limit);
        edit->setPlainText(StoreCut(text, limit));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(std::min<int>(position, static_cast<int>(edit->toPlainText().size())));
        edit->setTextCursor(cursor);
    });
}

// --- Project Information --------------------------------------------------------------------

TUserInformation::TUserInformation(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::UserInformation>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    LimitPlainText(ui_->USERBLOCK, kInformationTextLimit);
    connect(ui_->F3OK, &QPushButton::clicked, this, &TUserInformation::OKBTNClick);
    connect(ui_->CloseB, &QPushButton::clicked, this, &TUserInformation::OKBTNClick);
    connect(ui_->ESCCANCEL, &QPushButton::clicked, this, &TUserInformation::CANCELClick);
}

TUserInformation::~TUserInformation() = default;

void TUserInformation::showEvent(QShowEvent* event) {
    // Reset on each showing; only CANCELClick sets it to 1.
    Info.UserInfoCancelled = 0;
    LoadProjectInformation();
    // Any UserInfoViewOnly value other than 1 means edit mode.
    ShowButtons(ui_->F3OK, ui_->ESCCANCEL, ui_->CloseB, Info.UserInfoViewOnly == 1);
    setWindowTitle(QStringLiteral("Project Information"));
    // Stays editable even when view-only; only the buttons change.
    ui_->USERBLOCK->setReadOnly(false);
    QDialog::showEvent(event);
}

void TUserInformation::LoadProjectInformation() {
    int count = kInfoLines;
    while (count > 0 && Info.ProjectInfoLines[count - 1].isEmpty())
        --count; // trailing empty lines are not shown
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << Info.ProjectInfoLines[i];
    ui_->USERBLOCK->setPlainText(lines.join(u'\n'));
    ui_->ProjectName->setText(Info.ProjectName);
    ui_->username->setText(Info.UserName);
}

void TUserInformation::StoreProjectInformation() {
    // Every line is cleared first, so lines beyond the new text keep no old content.
    for (QString& line : Info.ProjectInfoLines)
        line.clear();
    const QStringList lines = ui_->USERBLOCK->toPlainText().split(u'\n');
    int count = 0;
    // Lines past kInfoLines are dropped.
    for (int i = 0; i < lines.size() && i < kInfoLines; ++i) {
        Info.ProjectInfoLines[i] = StoreCut(lines[i], kInfoLineLength);
        if (!Info.ProjectInfoLines[i].isEmpty()) count = i + 1;
    }
    // For example, "a\n\nb\n\n" splits into 5 strings; the last non-empty one is at index 2, which
    // gives 3.
    Info.InfoLineCount = count; // up to the last line that holds text
    Info.ProjectName = StoreCut(ui_->ProjectName->text(), kNameLimit);
    Info.UserName = StoreCut(ui_->username->text(), kNameLimit);
}

void TUserInformation::OKBTNClick() {
    StoreProjectInformation();
    accept();
}

void TUserInformation::CANCELClick() {
    // Nothing is stored; the caller reads this flag.
    Info.UserInfoCancelled = 1;
    QDialog::reject();
}

void TUserInformation::reject() {
    CANCELClick();
}

// --- Report Information ---------------------------------------------------------------------

TUserInformation2::TUserInformation2(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::UserInformation2>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    const int icon = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui_->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon, icon));
    LimitPlainText(ui_->USERBLOCK, kInformationTextLimit);
    connect(ui_->F3OK, &QPushButton::clicked, this, &TUserInformation2::OKBTNClick);
    connect(ui_->CloseB, &QPushButton::clicked, this, &TUserInformation2::OKBTNClick);
    connect(ui_->ESCCANCEL, &QPushButton::clicked, this, &TUserInformation2::CANCELClick);
}

TUserInformation2::~TUserInformation2() = default;

void TUserInformation2::showEvent(QShowEvent* event) {
    Info.ReportInfoCancelled = 0;
    // Shows the kept text, so even a cancelled edit is offered again.
    ui_->USERBLOCK->setPlainText(Info.ReportInfoText); // the text of the previous report
    const bool viewOnly = Info.ReportInfoViewOnly == 1;
    ShowButtons(ui_->F3OK, ui_->ESCCANCEL, ui_->CloseB, viewOnly);
    setWindowTitle(QStringLiteral("Report Information"));
    // Unlike Project Information, view-only here also makes the text read-only.
    ui_->USERBLOCK->setReadOnly(viewOnly);
    QDialog::showEvent(event);
}

void TUserInformation2::KeepText() {
    Info.ReportInfoText = ui_->USERBLOCK->toPlainText();
}

void TUserInformation2::OKBTNClick() {
    KeepText();
    accept();
}

void TUserInformation2::CANCELClick() {
    KeepText(); // the text stays for the next report; the caller leaves it out this time
    Info.ReportInfoCancelled = 1;
    QDialog::reject();
}

void TUserInformation2::reject() {
    CANCELClick();
}

} // namespace voradi
