/*
 * Turns the text of the selected network tree item into one of five item kinds and acts on it for
 * one station. The text's first three characters give the station (1 to 31) and the kind text
 * gives the action. Parameters are read here directly; every other kind runs a launcher by handler
 * name through the caller's runCommand.
 */
#include "shell/network_bar.h"

#include "model/state.h"
#include "shell/drive_commands.h"

namespace voradi {

GoItem ParseGoItem(const QString& text) {
    // Only the first 30 characters are searched, so a kind text further on in a long item does not
    // count; the first kind in the table that matches wins.
    const QString t = text.left(30);
    struct Kind {
        const char* text;
        GoItem item;
    };
    static constexpr Kind kKinds[] = {
        {": Parameters", GoItem::Parameters},        {": Monitors", GoItem::Monitors},
        {": Trend Recorder", GoItem::TrendRecorder}, {": Operator Keypad", GoItem::OperatorKeypad},
        {": Diagnostics", GoItem::Diagnostics},
    };
    for (const Kind& k : kKinds)
        if (t.contains(QLatin1String(k.text), Qt::CaseInsensitive)) return k.item;
    return GoItem::None;
}

void GoNetworkCommand(const QString& selectedText, const std::function<void(const char*)>& runCommand) {
    const GoItem item = ParseGoItem(selectedText);
    if (item == GoItem::None) return;
    bool ok = false;
    // The first three characters must parse as a whole number: "005: Monitors" gives station 5,
    // while a root or firmware line fails and does nothing.
    const int station = selectedText.left(3).toInt(&ok);
    if (!ok || station < 1 || station > 31) return;
    // StationAddress is set before dispatch so the window or the read that follows addresses this
    // station.
    Comm.StationAddress = static_cast<uint16_t>(station);
    // A null runCommand makes the window items silent; the parameter read does not use it.
    auto run = [&runCommand](const char* handler) {
        if (runCommand) runCommand(handler);
    };
    switch (item) {
    case GoItem::Parameters:
        // Read all for this station: the drive's identity is adopted only when it differs and
        // program memory changes only after a read that succeeded.
        ReadAllParametersFromDrive(false);
        break;
    case GoItem::Monitors:
        run("MonitorPanelClick");
        break;
    case GoItem::TrendRecorder:
        run("TrendRecorderClick");
        break;
    case GoItem::OperatorKeypad:
        run("KeypadClick");
        break;
    case GoItem::Diagnostics:
        run("DiagnosticsClick");
        break;
    case GoItem::None:
        break;
    }
}

} // namespace voradi
