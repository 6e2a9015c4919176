/*
 * Builds the parameter and signal tables one entry at a time. Each call counts Model.EntryCounter
 * up and uses the new count as the entry's position, so parameters and signals share one
 * numbering. It then checks the definition and calls EndProgram with the message of each failed
 * check. Mode 0 creates a fresh record and checks the build order with the file-local counters,
 * which ResetBuilderOrderCheck clears. Any other mode rewrites the record at the position, first
 * saving its old program value in TransferValue. AddOptionItem later adds list options to a
 * parameter that is already built.
 */
#include "model/entry_builders.h"

#include "model/model_messages.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <memory>

namespace voradi {

namespace {

// Order-check memory of the mode-0 builds of this run.
int g_lastParameterPosition = 0;
// Counts the mode-0 signal builds. Each new signal requires this count to equal Model.SignalCount,
// so a SignalCount changed anywhere else trips the order check.
int g_signalsAdded = 0;

// Indexed like ModeValues, so a failed value check can name its mode: index 2 gives "FL".
constexpr const char* kModeWords[4] = {"VF", "PG", "FL", "FLPG"};

// The position as the messages show it: decimal, at most three characters.
QString PositionText(int position) {
    // Keeps only the first three characters: position 1234 appears as "123".
    return QString::number(position).left(3);
}

// Checks shared by both builders: minimum below maximum, mode values within the limits.
// Returns the index of the first mode value outside the limits, or -1.
int FirstValueOutside(const EntryDefinition& d) {
    for (int m = 0; m < 4; ++m) {
        // Scans in VF, PG, FL, FLPG order and reports only the first offender. Both bounds are
        // inclusive, so a value equal to MinValue or MaxValue passes.
        if (d.ModeValues[m] < d.MinValue || d.ModeValues[m] > d.MaxValue) return m;
    }
    return -1;
}

// Stores fields 1..11 and 14..20 (everything a signal has) into e.
void StoreCommonFields(ParameterEntry& e, int position, const EntryDefinition& d) {
    e.EntryNumber = static_cast<uint16_t>(position);
    e.GroupLetter = d.GroupLetter;
    e.SubLetter = d.SubLetter;
    e.Number = d.Number;
    e.Register = d.Register;
    // Name and Unit are cut to the table's fixed lengths. Other fields are copied unchanged.
    e.Name = d.Name.left(kNameLength);
    e.Unit = d.Unit.left(kUnitLength);
    e.ModeValues = d.ModeValues;
    e.MinValue = d.MinValue;
    e.MaxValue = d.MaxValue;
    e.Scale = d.Scale;
    e.InMode = d.InMode;
    e.Kind = d.Kind;
    e.FlashFlag = d.FlashFlag;
    e.FirmwareSet = d.FirmwareSet;
}

int ModeIndex() {
    const int mode = Project.ControlModeIndex;
    // Any control mode outside 0..3 falls back to index 0 (VF), so ModeValues is never indexed out
    // of range.
    return (mode >= 0 && mode <= 3) ? mode : 0;
}

} // namespace

void ResetBuilderOrderCheck() {
    g_lastParameterPosition = 0;
    g_signalsAdded = 0;
}

void AddParameter(int mode, const EntryDefinition& d) {
    // The counter is 16-bit. Counting past 65535 wraps to position 0, which then falls into the
    // fallback slot below.
    Model.EntryCounter = static_cast<uint16_t>(Model.EntryCounter + 1);
    const int position = Model.EntryCounter;
    const QString n = PositionText(position);
    // A position outside 1..kMaxParameters aliases slot 0, so the reference is always bound. The
    // maximum checks below report that case.
    auto& slot = position >= 1 && position <= kMaxParameters ? Model.ParameterTable[position - 1]
                                                             : Model.ParameterTable[0];

    if (mode == 0) {
        // Mode-0 positions must follow each other without gaps. If the last one was 4, this one
        // must be 5; after ResetBuilderOrderCheck the first must be 1.
        if (position != g_lastParameterPosition + 1)
            EndProgram(QString::fromLatin1(msg::kParameterOrder) + n);
        g_lastParameterPosition = position;
        Model.ParameterCount += 1;
        if (Model.ParameterCount > kMaxParameters || position > kMaxParameters)
            EndProgram(QString::fromLatin1(msg::kParameterMaximum));
        // A mode-0 build always starts from a new, default record, dropping any record already in
        // the slot.
        slot = std::make_unique<ParameterEntry>();
    } else if (position > kMaxParameters) {
        EndProgram(QString::fromLatin1(msg::kParameterMaximum));
    }

    // Written as a negated less-than, so equal limits fail, and so does a NaN limit.
    if (!(d.MinValue < d.MaxValue)) EndProgram(d.Name + QLatin1String(msg::kParameterMinMax) + n);
    if (d.Scale == 0) EndProgram(d.Name + QLatin1String(msg::kParameterScaleZero) + n);
    if (d.Scale < 0) EndProgram(d.Name + QLatin1String(msg::kParameterScaleNegative) + n);
    if (const int m = FirstValueOutside(d); m >= 0)
        EndProgram(d.Name + QLatin1String(msg::kParameterDefaultPrefix) + QLatin1String(kModeWords[m]) +
                   QLatin1String(msg::kParameterDefaultSuffix) + n);
    // Only kinds up to ParameterReference are accepted.
    if (d.Kind > ParameterReference) EndProgram(d.Name + QLatin1String(msg::kParameterEditType) + n);

    // A rebuild of a position that was never built gets its record now.
    if (!slot) slot = std::make_unique<ParameterEntry>();
    ParameterEntry& e = *slot;
    // This must run before StoreCommonFields overwrites ModeValues. It keeps the old value of the
    // current control mode, e.g. the previous PG value when ControlModeIndex is 1.
    if (mode != 0) e.TransferValue = e.ModeValues[ModeIndex()];

    StoreCommonFields(e, position, d);
    e.RunWritable = d.RunWritable;
    e.KvaDependent = d.KvaDependent;
    e.SameClassKvaDependent = d.SameClassKvaDependent;
    e.Hidden = d.Hidden;
    e.AccessLevel = d.AccessLevel;
    e.ProgramModeOnly = d.ProgramModeOnly;
    // Taken from the newly stored ModeValues, so the default follows the control mode in force at
    // build time.
    e.DefaultValue = e.ModeValues[ModeIndex()];
}

void AddSignal(int mode, const EntryDefinition& d) {
    Model.EntryCounter = static_cast<uint16_t>(Model.EntryCounter + 1);
    const int position = Model.EntryCounter;
    const QString n = PositionText(position);
    auto& slot =
        position >= 1 && position <= kMaxSignals ? Model.SignalTable[position - 1] : Model.SignalTable[0];

    if (mode == 0) {
        // Signals have no position check. Instead, the number of mode-0 signal builds so far must
        // match SignalCount before it is counted up.
        if (g_signalsAdded != Model.SignalCount) EndProgram(QString::fromLatin1(msg::kSignalOrder));
        Model.SignalCount += 1;
        if (Model.SignalCount > kMaxSignals || position > kMaxSignals)
            EndProgram(QString::fromLatin1(msg::kSignalMaximum));
        ++g_signalsAdded;
        slot = std::make_unique<MonitorSignal>();
    } else if (position > kMaxSignals) {
        EndProgram(QString::fromLatin1(msg::kSignalMaximum));
    }

    if (!(d.MinValue < d.MaxValue)) EndProgram(QLatin1String(msg::kSignalMinMax) + n);
    if (d.Scale == 0) EndProgram(QLatin1String(msg::kSignalScaleZero) + n);
    if (const int m = FirstValueOutside(d); m >= 0)
        EndProgram(QLatin1String(msg::kSignalDefaultPrefix) + QLatin1String(kModeWords[m]) +
                   QLatin1String(msg::kSignalDefaultSuffix) + n);
    // Display types 36 and above are refused.
    if (d.Kind >= 36) EndProgram(QLatin1String(msg::kSignalDisplayType) + n);

    if (!slot) slot = std::make_unique<MonitorSignal>();
    StoreCommonFields(*slot, position, d);
}

void AddOptionItem(ParameterEntry& entry, const QString& text, std::array<uint8_t, 4> modes) {
    // Only List entries take option items. The message ends with the entry's register number.
    if (entry.Kind != List) EndProgram(QLatin1String(msg::kOptionNotList) + QString::number(entry.Register));
    entry.OptionCount += 1;
    // OptionCount is raised before storing, so items occupy indices 1..kMaxBuiltInOptionItems and
    // index 0 is never written here.
    if (entry.OptionCount >= kMaxBuiltInOptionItems + 1) EndProgram(QString::fromLatin1(msg::kOptionTooMany));
    entry.OptionText[entry.OptionCount] = text.left(kOptionTextLength);
    entry.OptionModes[entry.OptionCount] = modes;
}

} // namespace voradi
