// How the link opens the Communications Setup window when a request finds the port closed, and how
// the main window's commands open it. The window installs the hooks when it is created; until
// then a request on a closed port only shows the offline box and fails.
#pragma once

#include <functional>

namespace voradi {

// Installs the routine that shows the Communications Setup window modally (empty = none).
void SetCommSetupHook(std::function<void()> showCommSetup);
// Runs the installed routine; false when none is installed.
bool ShowCommSetupFromLink();

// The window's plain modal show, for the main window's commands (no request is running then).
// Installed and removed with the window; ShowCommSetupWindow is false when none is installed.
void SetCommSetupWindowHook(std::function<void()> showWindow);
bool ShowCommSetupWindow();
bool CommSetupWindowExists();

} // namespace voradi
