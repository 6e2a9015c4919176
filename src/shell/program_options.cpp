/*
 * Maps each boolean program option to its settings value "PRG/Lnn" and its field in Options
 * through one table. The table drives reading, writing and the setup dialog's boxes by index. The
 * maximum scan node count is kept in 1..31 on every read. Start-up settings of the main window and
 * the setup dialog's accept are also handled here.
 */
#include "shell/program_options.h"

#include "model/event_log.h"
#include "model/settings_store.h"
#include "model/user_interface.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

#include <QCoreApplication>

namespace voradi {

// clang-format off
const std::array<ProgramOptionSpec, kProgramOptionCount> kProgramOptions = {{
    {"L1", &ProgramOptions::StandardSoftware, false, "Standard software", false},
    {"L2", &ProgramOptions::ConfirmDriveChange, false, "Parameter change confirmation. (DRIVE)", false},
    {"L3", &ProgramOptions::AutoScanAfterOnline, false, "Automatically scan for drive type after going online.", false},
    {"L4", &ProgramOptions::ShowWelcome, true, "Show welcome message during startup.", false},
    {"L5", &ProgramOptions::StartupQuestions, false, "Startup questions (e.g drive connected ? etc..).", false},
    {"L6", &ProgramOptions::VisualSetupFirst, false, "Open Visual setup screen first after startup.", false},
    {"L7", &ProgramOptions::OverviewAfterRead, true, "Open parameter overview window after reading parameters from the drive.", false},
    {"L8", &ProgramOptions::ProjectInfoAfterLoad, true, "Open user information screen after a file has been loaded.", false},
    {"L9", &ProgramOptions::TransparentSoftware, true, "Transparent Software ++", true},
    {"L10", &ProgramOptions::ShowListMenu, false, "Show List menu.", true},
    {"L11", &ProgramOptions::EventLogVisible, false, "Show Event Log", false},
    {"L12", &ProgramOptions::ShowScanInfo, true, "Show information dialog window after automatic drive scan.", false},
    {"L13", &ProgramOptions::OverviewAfterLoad, true, "Open parameter overview after a file has been loaded.", false},
    {"L14", &ProgramOptions::SerialHeartbeat, true, "Serial heartbeat", true},
    {"L15", &ProgramOptions::AdvancedParameters, false, "Edit/View advanced parameters", true},
    {"L16", &ProgramOptions::ConfirmRun, false, "RUN command confirmation", false},
    {"L17", &ProgramOptions::ConfirmStop, false, "STOP command confirmation", false},
    {"L18", &ProgramOptions::ConfirmReset, false, "RESET command confirmation", false},
    {"L19", &ProgramOptions::ConfirmReference, false, "Reference change confirmation", false},
    {"L20", &ProgramOptions::ConfirmProgramChange, false, "Parameter change confirmation. (PROGRAM)", false},
    {"L21", &ProgramOptions::ConfirmKeypadClose, true, "Show confirmation for closing the digital operator when serial control is active", false},
    {"L22", &ProgramOptions::IgnoreCommErrors, false, "Ignore parameter communication errors.", false},
    {"L23", &ProgramOptions::ConfirmDirection, false, "Direction (FWD/REV) command confirmation", false},
    {"L24", &ProgramOptions::Motor50Hz, false, "220V/440V (50Hz Motor)", false},
    {"L26", &ProgramOptions::OfferBackupAfterStart, true, "Program ask to make backup after startup", false},
    {"L27", &ProgramOptions::CheckLimitsOnRead, false, "Check parameter limits during read operation", false},
    {"L28", &ProgramOptions::KeypadWarning, true, "Show warning when activating the digital operator", false},
    {"L50", &ProgramOptions::UpdateCheckEnabled, true, "Check for updates", false},
}};
// clang-format on

const ProgramOptionSpec* FindProgramOption(const char* value) {
    // Linear search by value name; an unknown name gives nullptr. "L25" is not in the table, so it
    // gives nullptr too.
    for (const ProgramOptionSpec& spec : kProgramOptions)
        if (qstrcmp(spec.value, value) == 0) return &spec;
    return nullptr;
}

// "L26" gives "PRG/L26".
QString OptionKey(const ProgramOptionSpec& spec) {
    return QStringLiteral("PRG/") + QLatin1String(spec.value);
}

void ReadProgramOptions(const SettingsStore& store) {
    for (const ProgramOptionSpec& spec : kProgramOptions)
        Options.*spec.member = store.ReadBool(OptionKey(spec), spec.fallback) ? 1 : 0;
    Options.MaxScanNodes = ReadMaxScanNodes(store);
}

void WriteProgramOptions(SettingsStore& store) {
    // Any nonzero field is written as true.
    for (const ProgramOptionSpec& spec : kProgramOptions)
        store.WriteBool(OptionKey(spec), Options.*spec.member != 0);
}

// 0 or a negative gives 1, 40 gives 31, and 17 stays 17.
int ClampScanNodes(int nodes) {
    if (nodes >= 32) return 31;
    if (nodes <= 0) return 1;
    return nodes;
}

int ReadMaxScanNodes(const SettingsStore& store) {
    return ClampScanNodes(store.ReadInt(QLatin1String(kScanNodesValue), kDefaultScanNodes));
}

// Text that is not a decimal number comes back unchanged. Out-of-range numbers are clamped as text
// ("0" gives "1", "45" gives "31"), and an in-range one keeps its spelling, so "07" stays "07".
QString NormalizeScanNodeText(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("1");
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok) return text;
    if (n <= 0) return QStringLiteral("1");
    if (n >= 32) return QStringLiteral("31");
    return text;
}

void ReadMainWindowSettings(SettingsStore& store) {
    // A missing first-start value reads as true, so a fresh settings store starts on the
    // first-start path.
    Link.FirstStart = store.ReadBool(QLatin1String(kFirstStartValue), true) ? 1 : 0;
    // LastSearchText belongs to the search dialog; the main window keeps it for it.
    Folders.LastSearchText = store.ReadString(QLatin1String(kSearchTextValue));
    store.WriteString(QLatin1String(kInstallPathValue), Folders.ProgramFolder);
    store.WriteString(QLatin1String(kVersionValue), QLatin1String(kProgramVersion));
    // Recent files come from FHIS/H1 to FHIS/H4 into slots 0 to 3.
    for (int i = 0; i < 4; ++i)
        Folders.RecentFiles[i] = store.ReadString(QStringLiteral("FHIS/H%1").arg(i + 1));
    Options.StandardSoftware = store.ReadBool(QStringLiteral("PRG/L1"), false);
    Options.TransparentSoftware = store.ReadBool(QStringLiteral("PRG/L9"), false);
    Folders.ManualFileName = store.ReadString(QLatin1String(kManualValue), QStringLiteral("5146VER.PDF"));
    Folders.WiringFileName = store.ReadString(QLatin1String(kWiringValue), QStringLiteral("5146DAW.PDF"));
    Options.ShowListMenu = store.ReadBool(QStringLiteral("PRG/L10"), true);
    Options.EventLogVisible = store.ReadBool(QStringLiteral("PRG/L11"), false);
    // Firmware index and flash number are 1 only when both L1 and L9 are on: L1 on with L9 off
    // gives 0.
    const bool transparent = Options.StandardSoftware && Options.TransparentSoftware;
    Project.FirmwareIndex = transparent ? 1 : 0;
    Project.FlashNumber = transparent ? 1 : 0;
}

// The boxes are index-aligned with kProgramOptions. L1 and L9 show the values in memory, while the
// others show what is stored; MaxScanNodes is also refreshed from the store.
ProgramSetupValues ProgramSetupValuesToShow(const SettingsStore& store) {
    ProgramSetupValues values;
    for (std::size_t i = 0; i < kProgramOptions.size(); ++i) {
        const ProgramOptionSpec& spec = kProgramOptions[i];
        if (spec.member == &ProgramOptions::StandardSoftware)
            values.boxes[i] = Options.StandardSoftware != 0;
        else if (spec.member == &ProgramOptions::TransparentSoftware)
            values.boxes[i] = Options.TransparentSoftware != 0;
        else
            values.boxes[i] = store.ReadBool(OptionKey(spec), spec.fallback);
    }
    Options.MaxScanNodes = ReadMaxScanNodes(store);
    values.scanNodeText = QString::number(Options.MaxScanNodes);
    return values;
}

void AcceptProgramSetup(SettingsStore& store, const ProgramSetupValues& values,
                        bool standardSoftwareWhenShown) {
    // Every box is written. The node count is written only when the trimmed text is a decimal
    // number, unclamped, since every read clamps it.
    for (std::size_t i = 0; i < kProgramOptions.size(); ++i)
        store.WriteBool(OptionKey(kProgramOptions[i]), values.boxes[i]);
    bool isNumber = false;
    const int nodes = values.scanNodeText.trimmed().toInt(&isNumber, 10);
    if (isNumber) store.WriteInt(QLatin1String(kScanNodesValue), nodes);
    // Re-reading the options would also reload MaxScanNodes, so the value in memory is kept. The
    // new count takes effect at the next ReadMaxScanNodes.
    const int32_t scanNodes = Options.MaxScanNodes;
    ReadProgramOptions(store);
    Options.MaxScanNodes = scanNodes;
    LogEvent(QLatin1String(msg::kSetupActivated));
    // The firmware selection is offered only when L1 now differs from its state when the dialog
    // was shown and the user answers Yes.
    if ((Options.StandardSoftware != 0) != standardSoftwareWhenShown &&
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kStandardSoftwareChanged), Buttons::YesNo) ==
            Answer::Yes &&
        Hooks().runCommand)
        Hooks().runCommand("FlashIDSelection1Click");
}

// The field in memory and the stored L11 are changed together so the next start matches.
void SetEventLogVisible(SettingsStore& store, bool visible) {
    Options.EventLogVisible = visible ? 1 : 0;
    store.WriteBool(QStringLiteral("PRG/L11"), visible);
}

void ToggleShowListMenu(SettingsStore& store) {
    Options.ShowListMenu = Options.ShowListMenu ? 0 : 1;
    store.WriteBool(QStringLiteral("PRG/L10"), Options.ShowListMenu != 0);
}

} // namespace voradi
