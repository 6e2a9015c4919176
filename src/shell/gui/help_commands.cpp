/*
 * Wires the Help menu onto the main window and runs the update notice on its status row.
 * InstallHelpCommands creates one UpdateNotice parented to the form, binds the menu handlers
 * through TMainForm::Implement, gives the communications setup and drive selection windows a help
 * route, and fills the showHelp and startupUpdateCheck hooks; RemoveHelpCommandHooks clears both
 * hooks. An update check has two entries that share the checker: the silent start-up check sets
 * Link.UpdateCheckInteractive to 0 and the menu command sets it to 1. Finished reads that flag to
 * decide between reporting to the user and changing the blinking status notice.
 */
#include "shell/gui/help_commands.h"

#include "link/gui/serial_setup.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/gui/about_box.h"
#include "shell/gui/drive_setup_window.h"
#include "shell/gui/help_window.h"
#include "shell/gui/main_form.h"
#include "shell/help_documents.h"
#include "shell/help_messages.h"
#include "shell/parameter_search.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

#include <QPointer>
#include <QToolButton>

namespace voradi {

// Parenting to the form deletes the notice with the main window. At 500 ms a tick, the blinking
// shows the text for half a second and blanks it for the next half.
UpdateNotice::UpdateNotice(TMainForm& form) : QObject(&form), form_(form), checker_(this) {
    FlashTimer.setInterval(500);
    connect(&FlashTimer, &QTimer::timeout, this, &UpdateNotice::FlashTimerTimer);
    connect(&checker_, &UpdateChecker::Finished, this, &UpdateNotice::Finished);
}

void UpdateNotice::CheckUpdateStartTimerTimer() {
    form_.CheckUpdateStartTimer.stop();
    // An interactive check already running keeps its flag at 1, so the notice is left untouched
    // and the result still goes to the user.
    if (checker_.Running()) return; // the user's own check is under way
    // Finished reads this flag: 0 keeps the result on the status notice and shows no box.
    Link.UpdateCheckInteractive = 0;
    QToolButton* notice = form_.STATUSPANEL4;
    notice->setStyleSheet(QString());
    notice->setText(QLatin1String(msg::kCheckingForUpdates));
    notice->setToolTip(QLatin1String(msg::kUpdateNoticeHint));
    notice->setVisible(true);
    checker_.Start(ReadUpdateAddress());
}

void UpdateNotice::CheckforUpdatesClick() {
    FlashTimer.stop();
    if (checker_.Running()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kUpdateRunning));
        return;
    }
    form_.CheckUpdateStartTimer.stop(); // this check replaces a start-up check still waiting
    // With the flag at 1, Finished hands the result to ReportUpdateResult and leaves the notice as
    // it stands.
    Link.UpdateCheckInteractive = 1;
    checker_.Start(ReadUpdateAddress());
}

void UpdateNotice::STATUSPANEL4Click() {
    QToolButton* notice = form_.STATUSPANEL4;
    notice->setVisible(true);
    FlashTimer.stop();
    // The blink may have left the text empty at the moment of the click; restoring it keeps the
    // button from showing blank while the new check runs.
    if (notice->text().isEmpty()) notice->setText(QLatin1String(msg::kUpdateAvailable));
    CheckforUpdatesClick();
}

void UpdateNotice::FlashTimerTimer() {
    QToolButton* notice = form_.STATUSPANEL4;
    // Each tick swaps between the text and an empty string, so stopping the timer can leave either
    // one showing.
    notice->setText(notice->text() == QLatin1String(msg::kUpdateAvailable)
                        ? QString()
                        : QLatin1String(msg::kUpdateAvailable));
}

void UpdateNotice::Finished(const UpdateResult& result) {
    if (Link.UpdateCheckInteractive == 1) {
        ReportUpdateResult(result);
        return;
    }
    QToolButton* notice = form_.STATUSPANEL4;
    // Any outcome other than Newer hides the notice, so "Checking for updates..." never stays on
    // screen after a silent check.
    if (result.outcome == UpdateOutcome::Newer) {
        notice->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        notice->setText(QLatin1String(msg::kUpdateAvailable));
        notice->setToolTip(QLatin1String(msg::kUpdateAvailableHint));
        notice->setVisible(true);
        FlashTimer.start();
    } else {
        notice->setVisible(false);
    }
}

UpdateNotice* InstallHelpCommands(TMainForm& form) {
    auto* notice = new UpdateNotice(form);
    form.Implement(QStringLiteral("Contents1Click"), [] { GetHelp(QStringLiteral("contents")); });
    form.Implement(QStringLiteral("MANUAL1"), OpenManual);
    form.Implement(QStringLiteral("btnHomePageClick"), [] { OpenWebLink(WebSiteAddress()); });
    // The box is modal and lives on the stack, so it is destroyed as soon as exec returns.
    form.Implement(QStringLiteral("About1Click"), [&form] {
        TAboutBox about(&form);
        about.exec();
    });
    // A raw pointer is enough: the notice is a child of the form, and the form's actions that hold
    // these lambdas are destroyed with it.
    form.Implement(QStringLiteral("CheckforUpdatesClick"), [notice] { notice->CheckforUpdatesClick(); });
    form.Implement(QStringLiteral("STATUSPANEL4Click"), [notice] { notice->STATUSPANEL4Click(); });
    form.Implement(QStringLiteral("searchClick"), SearchCommand);

    // The help buttons of the windows created before (communications setup, drive setup selection).
    for (TSerialsetup* setup : form.findChildren<TSerialsetup*>())
        QObject::connect(setup, &TSerialsetup::HelpRequested, &form,
                         [](const QString& topic) { GetHelp(topic); });
    // This replaces any showHelp the selection window already had, so every help button goes
    // through GetHelp.
    for (TCTRLMETH* selection : form.findChildren<TCTRLMETH*>())
        selection->showHelp = [](const QString& topic) { GetHelp(topic); };

    ShellHooks& h = Hooks();
    // The QPointer goes null once the main window is destroyed; ShowHelpWindow then falls back to
    // the active modal window or to a window with no parent.
    h.showHelp = [owner = QPointer<TMainForm>(&form)](const QString& topic) { ShowHelpWindow(owner, topic); };
    // The hook can outlive the notice, so the call is skipped once the notice has been deleted.
    h.startupUpdateCheck = [notice = QPointer<UpdateNotice>(notice)] {
        if (notice) notice->CheckUpdateStartTimerTimer();
    };
    return notice;
}

// This clears only the two hooks set above; the menu connections stay with their actions.
void RemoveHelpCommandHooks() {
    ShellHooks& h = Hooks();
    h.showHelp = nullptr;
    h.startupUpdateCheck = nullptr;
}

} // namespace voradi
