/*
 * Runs the main window's checks before a group editor opens. PrepareGroupEditorCommand refuses an
 * unknown letter, logs the command, and stops while communication is busy or when no node is
 * chosen in network mode. Only then does it reset the group's highlight to -1. The node choice
 * first offers a network scan, then stores the chosen node as the station address.
 */
#include "editors/group_launch.h"

#include "editors/editor_messages.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"

namespace voradi {

namespace {

// Only A, B, C and S have a highlight; any other letter returns false before anything is logged.
int* HighlightOf(char letter) {
    switch (letter) {
    case 'A':
        return &Link.GroupAnHighlight;
    case 'B':
        return &Link.GroupBnHighlight;
    case 'C':
        return &Link.GroupCnHighlight;
    case 'S':
        return &Link.GroupSnHighlight;
    default:
        return nullptr;
    }
}

// The node choice of the network mode, with the editors' own wording of the scan offer.
bool ChooseGroupNode() {
    if (Link.NetworkScanned == 0 &&
        ShowMessage(BoxKind::Information, QLatin1String(msg::kGroupNetworkNotScanned), Buttons::YesNo) ==
            Answer::Yes)
        ScanNetworkCommand();
    // The scanned flag is tested again after the offer, so a declined or failed scan ends the
    // choice; a missing hook or a negative node also means that no node was chosen.
    if (Link.NetworkScanned == 0 || !Hooks().selectNetworkNode) return false;
    const int node = Hooks().selectNetworkNode();
    if (node < 0) return false;
    Comm.StationAddress = static_cast<uint16_t>(node);
    return true;
}

} // namespace

bool PrepareGroupEditorCommand(char letter) {
    int* highlight = HighlightOf(letter);
    if (!highlight) return false;
    LogEvent(QStringLiteral("Parameter group %1n activated").arg(QChar::fromLatin1(letter)));
    if (IsCommBusy()) return false;
    // A nonzero ConnectionType counts as network mode and requires a node choice.
    if (Comm.ConnectionType != 0 && !ChooseGroupNode()) return false;
    *highlight = -1;
    return true;
}

} // namespace voradi
