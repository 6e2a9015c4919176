// How the link opens the Communications Setup window when a request finds the port closed.
// The window installs the hook when it is created; until then a request on a closed port only
// shows the offline box and fails.
#pragma once

#include <functional>

namespace voradi {

// Installs the routine that shows the Communications Setup window modally (empty = none).
void SetCommSetupHook(std::function<void()> showCommSetup);
// Runs the installed routine; false when none is installed.
bool ShowCommSetupFromLink();

} // namespace voradi
