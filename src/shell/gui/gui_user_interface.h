// The dialog seam of the running program: message boxes on QMessageBox.
//
// Box kinds map to icons and captions: Plain (no icon, the application's title), Information,
// Warning, Error ("Error", critical icon) and Confirmation ("Confirm", question icon). Closing a
// box without a button gives the set's cancelling answer (Cancel, No, Abort, or Ok for a box
// with an OK button only).
#pragma once

#include "model/user_interface.h"

#include <QPointer>

#include <map>

class QMessageBox;
class QWidget;

namespace voradi {

class GuiUserInterface : public UserInterface {
public:
    Answer Message(BoxKind kind, const QString& text, Buttons buttons) override;
    // A non-modal box with OK that closes itself; a second notice of the same text while the
    // first is open brings that one to the front.
    void Notice(BoxKind kind, const QString& text) override;
    void Beep() override;
    // Error box with an OK button, then the process ends at once with exit code 1.
    [[noreturn]] void Fatal(const QString& text) override;

    // The communication error dialog (link/gui/comm_error_dialog.h).
    CommErrorChoice CommError(const QString& message, bool allowIgnore) override;

    // The "Project Information" and "Report Information" dialogs (shell/gui/user_information.h).
    bool EditProjectInformation(bool viewOnly) override;
    bool EditReportInformation(bool viewOnly) override;

    // QFileDialog; the save dialog leaves the replace question to its callers.
    QString ChooseOpenFile(const QString& title, const QString& filter, const QString& proposed) override;
    QString ChooseSaveFile(const QString& title, const QString& filter, const QString& proposed) override;

protected:
    // The window the boxes belong to: the active window, or none.
    virtual QWidget* BoxParent() const;

private:
    std::map<QString, QPointer<QMessageBox>> notices_; // the open notices by text
};

} // namespace voradi
