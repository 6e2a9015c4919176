// The main window's network bar: the network tree's items and what "Go!" does with the selected
// one.
#pragma once

#include <QString>

#include <functional>

namespace voradi {

enum class GoItem { None, Parameters, Monitors, TrendRecorder, OperatorKeypad, Diagnostics };

// The kind of a network tree item by its text (first 30 characters, any case); the root, a
// station node and the firmware line are None.
GoItem ParseGoItem(const QString& text);

// "Go!" on the selected item: StationAddress := the item's three leading digits, then
// ": Parameters" reads all parameters of that station (busy and online tested first; program
// memory changes only after a successful read) and the other items open their windows through
// runCommand (the main window's launchers). Nothing happens for any other item.
void GoNetworkCommand(const QString& selectedText, const std::function<void(const char*)>& runCommand);

} // namespace voradi
