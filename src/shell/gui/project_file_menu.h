// Connects the project file commands (New, Open, Open backup, Save, Save as, the four recent
// files, Compare drive settings to file, factory defaults, Project information) to the main
// window's menus, and installs the hooks through which the start-up and close sequences reach
// them.
#pragma once

namespace voradi {

class TMainForm;

void InstallProjectFileCommands(TMainForm& form);

// Removes the hooks again (before the main window goes).
void RemoveProjectFileCommands();

} // namespace voradi
