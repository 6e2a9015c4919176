#include "shell/first_start.h"

#include "model/data_model.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"

namespace voradi {

void StoreShowWelcome(bool show) {
    SettingsStore(QLatin1String(kKeySetup)).WriteBool(QStringLiteral("PRG/L4"), show);
}

void StartUsingProgram() {
    SettingsStore(QLatin1String(kKeySetup)).WriteBool(QLatin1String(kFirstStartValue), false);
    Link.DefaultClassMode = 1;
}

void AcceptDefaultClass(bool motor50Hz) {
    SettingsStore(QLatin1String(kKeySetup)).WriteBool(QStringLiteral("PRG/L24"), motor50Hz);
    const uint8_t value = motor50Hz ? 1 : 0;
    if (Options.Motor50Hz == value) return;
    Options.Motor50Hz = value;
    // The default values follow the class at once: the tables are rebuilt and program memory
    // takes the new defaults (this dialog belongs to the first start, before any project).
    RebuildDataModel(true);
    if (Hooks().updateStatusBar) Hooks().updateStatusBar();
}

int32_t InitVariantFor(uint16_t classMode, bool fiftyHzSelected, int option, bool motor50Hz) {
    if (classMode == 1) return fiftyHzSelected ? 0 : 1;
    if (motor50Hz) return option >= 1 && option <= 4 ? 8 + option : -1;
    return option >= 1 && option <= 2 ? 6 + option : -1;
}

} // namespace voradi
