// Hooks through which the data model reaches windows that the core library cannot see.
//
// The main window installs its hooks when it is created and removes them when it goes; while a
// hook is empty (at program initialisation, in tests) calling it does nothing.
#pragma once

#include <QString>

#include <functional>

namespace voradi {

// Sets the main window's caption.
extern std::function<void(const QString&)> MainCaptionHook;

// Calls MainCaptionHook when one is installed, and remembers caption.
void SetMainCaption(const QString& caption);

// The caption last given to SetMainCaption (empty before the first), so that a command that
// puts the project back as it was can put the caption back too.
QString MainCaption();

} // namespace voradi
