// The main window's network commands: the scan window and the node picker behind the shell's
// hooks, the network tree of the "Networking Menu" bar and its "Go!" button.
#pragma once

namespace voradi {

class TMainForm;

void InstallNetworkCommands(TMainForm& mainForm);

// Fills the main window's network tree from the last scan.
void RebuildNetworkTree(TMainForm& mainForm);

} // namespace voradi
