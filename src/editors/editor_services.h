// What the group editors call outside their own windows: the drive check and the transfers, the
// transfer window, the drive's V/f curve, the communications setup, the main window's network
// bar and help. Each service is a hook so that the editors can be tested with fakes; the program
// connects the real services (ConnectEditorServices). An empty hook does nothing and answers
// false.
#pragma once

#include <QString>

#include <functional>

namespace voradi {

struct EditorServices {
    // May the program write to the drive (compare = 1 also asks about the control mode)?
    std::function<bool(int compare)> CheckDriveMatchesProject;
    // Sends the active entries of one group (letter, second letter) in the given control mode.
    std::function<bool(char letter, char second, int mode, bool skipKva, bool skipSameClass)>
        TransmitParameterGroups;
    // Sends the entry in 1-based row `row`.
    std::function<bool(int row, int mode)> TransmitSingleParameter;
    std::function<void()> HideTransferWindow;
    // Clears the transfer's abort request before a transmit.
    std::function<void()> ClearTransferAborted;
    // True when the drive reports the custom V/f pattern (a failed read counts as false).
    std::function<bool()> IsCustomVFPattern;
    // Shows the communications setup window modally.
    std::function<void()> ShowCommSetup;
    // Shows or hides the main window's "Networking Menu" tool bar.
    std::function<void(bool)> ShowNetworkingBar;
    // Opens a help topic.
    std::function<void(const QString&)> GetHelp;
};

EditorServices& EditorLink();

// Installs the program's real services: the drive check and the transfers of the drive link, and
// the main window's communications setup, network bar and help (looked up at each call).
void ConnectEditorServices();

} // namespace voradi
