// The visual setup without its windows: the texts of the terminal hints and of the terminal
// dialog, the table of the drive's terminals, and the node list of the window's network bar.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace voradi {

// "Name: value unit" for a numeric entry, "Name: option text" for a list entry whose value is the
// code of an option available in the control mode in force; empty otherwise. The entry is the
// last one of the table with these group letters and number that is present in the control mode.
QString ParameterHintText(char letter, char second, int number);

// The "Programmed for" text of a terminal: "Sn-15= value unit\r", "Sn-15= option text\r", or
// "Sn-15 N/A " when the entry is not present in the control mode or no option matches.
QString TerminalSettingText(char letter, char second, int number);

// One hint per terminal control, by the control's object name, from program memory.
struct TerminalHint {
    QString control;
    QString hint;
};
QList<TerminalHint> TerminalHints();

// The terminal dialog of a terminal button.
struct TerminalInfo {
    const char* handler;
    const char* buttons[2]; // object names of the buttons that open it (second may be null)
    const char* heading;
    const char* programmedFor; // fixed text, or null when `parameter` names the entry
    int parameter;             // Sn number whose setting the terminal shows, 0 for none
    const char* description;
    const char* keyword; // null: no "Change setting"
};
std::span<const TerminalInfo> Terminals();
// The row of a terminal button, nullptr when the name is no terminal button.
const TerminalInfo* TerminalOfButton(const QString& button);
// The "Programmed for" text of a row.
QString TerminalProgrammedFor(const TerminalInfo& terminal);

// The function buttons: object name, caption and the overview keyword they open.
struct KeywordButton {
    const char* handler;
    const char* button;
    const char* caption;
    const char* hint;
    const char* keyword;
};
std::span<const KeywordButton> KeywordButtons();

// The network bar's node list: "No Network", or "Node 02", "Node 05", ... for every station that
// answered the scan.
inline constexpr char kNoNetwork[] = "No Network";
QStringList VisualNodeEntries();
// The station an entry names (characters 6 and 7), 0 when it names none in 1..31.
int StationOfNodeEntry(const QString& entry);
// The position of the entry of a station in VisualNodeEntries(), -1 when it has none.
int NodeEntryOfStation(const QStringList& entries, int station);

} // namespace voradi
