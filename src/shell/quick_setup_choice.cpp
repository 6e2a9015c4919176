/*
 * Asks through a hook which offline quick setup the user wants and follows the answer. Choice 1
 * confirms, then opens the drive setup selection. Choice 2 offers going online and otherwise,
 * after a second question, the same selection. False means cancelled or declined; any choice above
 * 2 returns true at once.
 */
#include "shell/quick_setup_choice.h"

#include "model/state.h"
#include "model/user_interface.h"
#include "shell/help_messages.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

namespace voradi {
namespace {

// The drive setup selection for an offline quick setup; false when it was cancelled.
bool SelectModel() {
    // Cleared first, so only a cancellation during this selection makes it 1.
    Project.DriveSetupCancelled = 0;
    if (Hooks().showDriveSelection) Hooks().showDriveSelection();
    if (Hooks().updateStatusBar) Hooks().updateStatusBar();
    return Project.DriveSetupCancelled != 1;
}

bool AskYesNo(const char* text) {
    return ShowMessage(BoxKind::Confirmation, QLatin1String(text), Buttons::YesNo) == Answer::Yes;
}

} // namespace

bool OfflineQuickSetupSelection() {
    // Without the hook the choice is 0 and the function returns false; the choice stays in Link
    // for later readers.
    Link.QuickSetupChoice = Hooks().chooseQuickSetup ? Hooks().chooseQuickSetup() : 0;
    switch (Link.QuickSetupChoice) {
    case 0:
        return false;
    case 1:
        if (ShowMessage(BoxKind::Information, QLatin1String(msg::kSelectQuickSetupModel), Buttons::OkAbort) !=
            Answer::Ok)
            return false;
        return SelectModel();
    case 2:
        if (AskYesNo(msg::kGoOnline)) {
            OnlineOfflineCommand();
            // True only when the command actually brought the link online.
            return Link.IsOnline == 1;
        }
        if (!AskYesNo(msg::kQuickSetupFileOffline)) return false;
        return SelectModel();
    default:
        return true;
    }
}

} // namespace voradi
