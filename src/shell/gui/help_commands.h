// The Help menu and the update notice of the main window: "Help Contents", "User manual (PDF)",
// "Visit us on the web", "Check for updates", "About", the search command, and the notice on
// the status row (STATUSPANEL4) that shows a running start-up check and blinks "Update Available".
#pragma once

#include "shell/update_check.h"

#include <QObject>
#include <QTimer>

namespace voradi {

class TMainForm;

class UpdateNotice : public QObject {
    Q_OBJECT
public:
    explicit UpdateNotice(TMainForm& form);

    // The start-up check (3 s after the start path): silent; the notice shows while it runs.
    void CheckUpdateStartTimerTimer();
    // "Check for updates": tells the user the result.
    void CheckforUpdatesClick();
    // A click on the notice: stops the blinking and runs "Check for updates".
    void STATUSPANEL4Click();
    void FlashTimerTimer();

    UpdateChecker& Checker() { return checker_; }
    QTimer FlashTimer;

private:
    void Finished(const UpdateResult& result);
    TMainForm& form_;
    UpdateChecker checker_;
};

// Enables the commands on the main window and fills the help, search and start-up check hooks;
// the help buttons of the communications setup and the drive setup selection (created before)
// open the help too. The notice belongs to the main window.
UpdateNotice* InstallHelpCommands(TMainForm& form);

void RemoveHelpCommandHooks();

} // namespace voradi
