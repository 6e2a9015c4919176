/*
 * Implements the program's user interface calls with Qt widgets. These are modal message boxes
 * mapped from the program's button sets and answers, non-modal notices kept one per text, and a
 * fatal-error box before the process exits. It also opens the project, report and file dialogs.
 * Every box and dialog takes its parent from BoxParent, which prefers a visible transfer progress
 * window so that boxes stay above it.
 */
#include "shell/gui/gui_user_interface.h"

#include "link/gui/comm_error_dialog.h"
#include "link/gui/transfer_progress_window.h"
#include "model/state.h"

#include "shell/gui/user_information.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace voradi {
namespace {

using SB = QMessageBox::StandardButton;

// The Qt buttons of a set, with the one that Enter chooses and the one that Esc or closing the box
// chooses.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    SB defaultButton;
    SB escapeButton;
};

ButtonSet ButtonsOf(Buttons set) {
    switch (set) {
    case Buttons::Ok:
        return {SB::Ok, SB::Ok, SB::Ok};
    case Buttons::Yes:
        return {SB::Yes, SB::Yes, SB::Yes};
    case Buttons::YesNo:
        return {SB::Yes | SB::No, SB::Yes, SB::No};
    case Buttons::YesCancel:
        return {SB::Yes | SB::Cancel, SB::Yes, SB::Cancel};
    case Buttons::OkCancel:
        return {SB::Ok | SB::Cancel, SB::Ok, SB::Cancel};
    case Buttons::YesAbort:
        return {SB::Yes | SB::Abort, SB::Yes, SB::Abort};
    case Buttons::YesNoAbort:
        return {SB::Yes | SB::No | SB::Abort, SB::Yes, SB::Abort};
    case Buttons::OkAbort:
        return {SB::Ok | SB::Abort, SB::Ok, SB::Abort};
    case Buttons::YesNoCancel:
        return {SB::Yes | SB::No | SB::Cancel, SB::Yes, SB::Cancel};
    }
    // Reached only for a value outside the enumeration, which gets a plain Ok box.
    return {SB::Ok, SB::Ok, SB::Ok};
}

// Maps the button that exec returned to an answer. Any other value is treated as the escape
// button; for example, a YesNo box gives No. The recursion stops after one step because every
// escape button from ButtonsOf is one of the listed cases.
Answer AnswerOf(int button, SB escape) {
    switch (static_cast<SB>(button)) {
    case SB::Ok:
        return Answer::Ok;
    case SB::Cancel:
        return Answer::Cancel;
    case SB::Yes:
        return Answer::Yes;
    case SB::No:
        return Answer::No;
    case SB::Abort:
        return Answer::Abort;
    case SB::Retry:
        return Answer::Retry;
    case SB::Ignore:
        return Answer::Ignore;
    default:
        return AnswerOf(escape, SB::Ok);
    }
}

QString ApplicationTitle() {
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("VO Radi") : name;
}

} // namespace

QWidget* GuiUserInterface::BoxParent() const {
    // While a transfer shows its always-on-top progress window, a box belongs to it: otherwise
    // the progress window would cover the box.
    if (QWidget* transfer = VisibleTransferWindow()) return transfer;
    return QApplication::activeWindow();
}

namespace {

// The box of a message: icon and caption by its kind, the text with the program's line breaks.
QMessageBox* NewBox(BoxKind kind, const QString& text, QMessageBox::StandardButtons buttons, QWidget* parent) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = ApplicationTitle();
    switch (kind) {
    case BoxKind::Plain:
        break;
    case BoxKind::Information:
        icon = QMessageBox::Information;
        caption = QStringLiteral("Information");
        break;
    case BoxKind::Warning:
        icon = QMessageBox::Warning;
        caption = QStringLiteral("Warning");
        break;
    case BoxKind::Error:
        icon = QMessageBox::Critical;
        caption = QStringLiteral("Error");
        break;
    case BoxKind::Confirmation:
        icon = QMessageBox::Question;
        caption = QStringLiteral("Confirm");
        break;
    }
    QString shown = text; // the program's texts break lines with a carriage return
    // "\r\n" is replaced first, so the pair becomes one line break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* box = new QMessageBox(icon, caption, shown, buttons, parent);
    // Kept on top as well, so the transfer's always-on-top window does not cover it.
    if (VisibleTransferWindow()) box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

} // namespace

Answer GuiUserInterface::Message(BoxKind kind, const QString& text, Buttons buttons) {
    const ButtonSet set = ButtonsOf(buttons);
    // The QPointer turns null if the box is destroyed while exec runs, for example together with
    // its parent window; deleting a null pointer does nothing.
    QPointer<QMessageBox> box = NewBox(kind, text, set.buttons, BoxParent());
    box->setDefaultButton(set.defaultButton);
    box->setEscapeButton(set.escapeButton);
    const int button = box->exec();
    delete box; // unless its window took it along
    return AnswerOf(button, set.escapeButton);
}

void GuiUserInterface::Notice(BoxKind kind, const QString& text) {
    // A notice whose text is already open is raised instead of being shown a second time.
    if (QMessageBox* open = notices_[text]) {
        open->raise();
        return;
    }
    // A child of the window in front, so it can be answered beside a modal keypad as well.
    QWidget* parent = BoxParent();
    if (!parent) parent = QApplication::activeModalWidget();
    QMessageBox* box = NewBox(kind, text, QMessageBox::Ok, parent);
    // The box deletes itself when closed and is shown without blocking, so Notice returns at once
    // and gives no answer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    notices_[text] = box;
    box->show();
}

void GuiUserInterface::Beep() { QApplication::beep(); }

void GuiUserInterface::Fatal(const QString& text) {
    // The text goes to stderr first, so it is kept even when no GUI application exists to show the
    // box.
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, BoxParent());
        box.exec();
    }
    // _Exit ends the process at once with status 1, without running exit handlers or static
    // destructors.
    std::_Exit(1);
}

CommErrorChoice GuiUserInterface::CommError(const QString& message, bool allowIgnore) {
    return ShowCommErrorDialog(message, allowIgnore);
}

bool GuiUserInterface::EditProjectInformation(bool viewOnly) {
    // The mark is set in Info before the dialog is built, and the result is taken from
    // Info.UserInfoCancelled after the dialog closes.
    Info.UserInfoViewOnly = viewOnly ? 1 : 0;
    TUserInformation dialog(BoxParent());
    dialog.exec();
    return Info.UserInfoCancelled == 0;
}

bool GuiUserInterface::EditReportInformation(bool viewOnly) {
    Info.ReportInfoViewOnly = viewOnly ? 1 : 0;
    TUserInformation2 dialog(BoxParent());
    dialog.exec();
    return Info.ReportInfoCancelled == 0;
}

QString GuiUserInterface::ChooseOpenFile(const QString& title, const QString& filter,
                                         const QString& proposed) {
    return QFileDialog::getOpenFileName(BoxParent(), title, proposed, filter);
}

QString GuiUserInterface::ChooseSaveFile(const QString& title, const QString& filter,
                                         const QString& proposed) {
    // DontConfirmOverwrite is set because the callers ask about replacing a file themselves.
    return QFileDialog::getSaveFileName(BoxParent(), title, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace voradi
