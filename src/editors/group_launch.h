// The main window's side of the group editor commands (Ctrl+1 .. Ctrl+4): the event-log line,
// the busy test, the node choice in network mode and the highlight reset. The window itself is
// opened by OpenGroupEditor (editors/gui/group_editors.h).
#pragma once

namespace voradi {

// Logs "Parameter group An activated" (Bn, Cn, Sn), then returns false while a drive operation
// runs or, in network mode, when no node was chosen; otherwise the group's highlight := -1 and
// true.
bool PrepareGroupEditorCommand(char letter);

} // namespace voradi
