// The main window's commands: menu, caption, shortcut, handler name, whether the frame itself
// implements it, and whether it starts a group in its menu. Menu order is the order of the table.
#pragma once

#include <array>

namespace voradi {

struct MainAction {
    const char* menu; // "File", "Drive", "Startup", "Help"; "" = tool bar or pop-up only
    const char* caption;
    const char* shortcut; // QKeySequence text, "" = none
    const char* handler;  // objectName of the QAction
    bool groupStart;      // a separator before it
    bool inFrame;         // implemented by the main window itself
    const char* submenu;  // "" or the submenu caption
};

// Menu titles with their mnemonics. Alt+D is the shortcut of "Diagnostics", so the Drive menu takes
// Alt+R ("D&rive", as in the visual setup): a key on a menu title and a command makes Qt fire neither.
struct MenuTitle {
    const char* menu;
    const char* title;
};
inline constexpr std::array<MenuTitle, 4> kMenuTitles = {{
    {"File", "&File"},
    {"Drive", "D&rive"},
    {"Startup", "&Startup"},
    {"Help", "&Help"},
}};

// Ctrl+V would belong to two commands ("Overview parameter settings program memory" and "Visual
// setup"); a shortcut on two actions makes Qt fire neither, so it stays with the first in menu
// order and "Visual setup" has none.
// clang-format off
inline constexpr std::array<MainAction, 42> kMainActions = {{
    {"File", "New", "Ctrl+N", "NewClick", false, false, ""},
    {"File", "Open... ", "F3", "LoadDrivefile1Click", true, false, ""},
    {"File", "Open backup", "", "LoadBackupfile1Click", false, false, ""},
    {"File", "Save", "F2", "SaveFileClick", true, false, ""},
    {"File", "Save as...", "", "SaveDriveFile1Click", false, false, ""},
    {"File", "&Project information", "F4", "UserInformation1Click", true, false, ""},
    {"File", "Program setup", "", "Programsetup1Click", true, true, ""},
    {"File", "Reopen file 1", "", "HIS1Click", true, false, ""},
    {"File", "Reopen file 2", "", "HIS2Click", false, false, ""},
    {"File", "Reopen file 3", "", "HIS3Click", false, false, ""},
    {"File", "Reopen file 4", "", "HIS4Click", false, false, ""},
    {"File", "Exit", "Alt+X", "ExitProgramClick", true, true, ""},
    {"Drive", "Go Online/Offline", "Ctrl+O", "OLNClick", false, true, ""},
    {"Drive", "Drive selection (voltage and size)", "Ctrl+D", "FlashIDSelection1Click", true, true, ""},
    {"Drive", "Serial setup", "Ctrl+S", "SerialSetup1Click", false, true, ""},
    {"Drive", "Read all parameters from drive", "Ctrl+R", "Readsettingsfromdrive1Click", true, false, ""},
    {"Drive", "Write all parameters to drive", "Ctrl+W", "Writesettingstodrive1Click", false, false, ""},
    {"Drive", "Restore program parameters to factory default", "", "RestoreDefaultClick", true, false, ""},
    {"Drive", "Group An: Frequency Command Parameters", "Ctrl+1", "GroupAnPClick", true, false, ""},
    {"Drive", "Group Bn: Basic Parameters", "Ctrl+2", "GroupBnPClick", false, false, ""},
    {"Drive", "Group Cn: Control Parameters", "Ctrl+3", "GroupCnPClick", false, false, ""},
    {"Drive", "Group Sn: System Parameters", "Ctrl+4", "GroupSnPClick", false, false, ""},
    {"Drive", "Overview parameter settings program memory", "Ctrl+V", "Memory1Click", true, false, ""},
    {"Drive", "Overview parameters in the drive", "Ctrl+Alt+V", "DriveSettings1Click", false, false, ""},
    {"Drive", "Modified parameter list", "Ctrl+P", "ModifiedParametersClick", false, false, ""},
    {"Drive", "Search for parameters", "F5", "searchClick", true, false, ""},
    {"Drive", "Compare drive settings to memory", "Ctrl+C", "Programsettingstodrive1Click", true, false, "Compare"},
    {"Drive", "Compare drive settings to file", "Ctrl+Alt+C", "CompareFiletodrive1Click", false, false, "Compare"},
    {"Drive", "Quick setup", "Ctrl+Q", "QuickClick", true, false, ""},
    {"Drive", "Visual setup", "", "Visualprogramming1Click", false, false, ""},
    {"Startup", "Keypad", "Alt+K", "KeypadClick", false, false, ""},
    {"Startup", "Monitor", "Alt+M", "MonitorPanelClick", false, false, ""},
    {"Startup", "Diagnostics", "Alt+D", "DiagnosticsClick", false, false, ""},
    {"Startup", "Trending", "Alt+T", "TrendRecorderClick", false, false, ""},
    {"Help", "Help Contents", "F1", "Contents1Click", false, false, ""},
    {"Help", "User manual (PDF)", "", "MANUAL1", false, false, ""},
    {"Help", "Visit us on the web", "", "btnHomePageClick", true, false, ""},
    {"Help", "Check for updates", "", "CheckforUpdatesClick", true, false, ""},
    {"Help", "About", "", "About1Click", true, false, ""},
    {"", "Go!", "", "GoNetworkClick", false, false, ""},
    {"", "Scan Network", "", "ScanNetworkClick", false, true, ""},
    {"", "Update Available", "", "STATUSPANEL4Click", false, false, ""},
}};
// clang-format on

} // namespace voradi
