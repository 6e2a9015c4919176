/*
 * Parses and limits a frequency reference, turns it into a register word with a firmware-dependent
 * factor, maps between knob positions and reference values, scales raw monitor readings through
 * their signal table entry, and builds the keypad's monitor lists. The functions share no state of
 * their own. ScaleKeypadValue writes each result into its entry's ModeValues.
 * FillKeypadMonitorLists rebuilds Model.KeypadSignalList with 1-based table positions, the same
 * numbering ScaleKeypadValue takes.
 */
#include "monitor/keypad_values.h"

#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/keypad_messages.h"

#include <cmath>

namespace voradi {

std::optional<double> ParseReferenceText(const QString& text) {
    int digits = 0;
    int points = 0;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok); // QString::toDouble is C-locale
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

double LimitReference(double value, double maxFrequency) {
    return value > maxFrequency ? maxFrequency : value;
}

double RoundHalfEven(double value) {
    return std::nearbyint(value); // the default rounding mode: to nearest, halves to even
}

std::optional<uint16_t> ReferenceRegisterValue(double value) {
    double factor = 100.0;
    // Built-in firmware always uses 100; only other firmware can switch to SerialReferenceStep.
    const bool builtIn = Project.FirmwareIndex >= 0 && Project.FirmwareIndex <= 255 &&
                         Project.FirmwareIndex <= Model.BuiltInFirmwareCount;
    if (!builtIn && SerialCtl.SerialReferenceLimitsGiven != 0) factor = SerialCtl.SerialReferenceStep;
    // Products such as 45.5 x 100 are not exact in binary: round the product to 1e-6 first, so a
    // displayed half really rounds as a half.
    const double product = std::round(value * factor * 1e6) / 1e6;
    // Example: 0.125 x 100 = 12.5 exactly, and nearbyint gives 12 (the even neighbour), not 13.
    const double word = RoundHalfEven(product);
    // Example: 655.36 x 100 = 65536 is one past the word's range, so nothing is returned rather
    // than a wrapped 0.
    if (!std::isfinite(word) || word < 0 || word > 65535) return std::nullopt;
    return static_cast<uint16_t>(word);
}

QString FixedText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

QString ReferenceTextForKnob(int position, double maxFrequency) {
    // Example: position 50 with maxFrequency 60 gives 30, shown as "30.00"; positions above 100
    // are cut to 60.
    double value = position / 100.0 * maxFrequency;
    value = LimitReference(value, maxFrequency);
    // Negative positions would give negative references, so they become 0.
    if (value < 0) value = 0;
    return FixedText(value, 2);
}

std::optional<int> KnobPositionForReference(double value, double maxFrequency) {
    // Written as !(maxFrequency > 0) so that a NaN maximum is also refused.
    if (!(maxFrequency > 0)) return std::nullopt;
    // Example: 30 with maxFrequency 60 gives 50; lround sends exact halves away from zero.
    const double position = value / maxFrequency * 100.0;
    if (position <= 0) return 0;
    if (position >= 100) return 100;
    return static_cast<int>(std::lround(position));
}

namespace {

int DecimalsOfScale(double scale, bool currentUnsigned) {
    // Example: scale 1000 is not above 1000, so it gets 3 decimals. Only an unsigned current (kind
    // 7) above 10000 drops to 2.
    if (scale > 10000) return currentUnsigned ? 2 : 4;
    if (scale > 1000) return 4;
    if (scale > 100) return 3;
    if (scale > 10) return 2;
    if (scale > 1) return 1;
    return 0;
}

} // namespace

KeypadValue ScaleKeypadValue(int position, uint16_t raw) {
    // A position outside 1..SignalCount leaves entry null and takes the same EndProgram path as a
    // zero scale.
    MonitorSignal* entry = (position >= 1 && position <= Model.SignalCount)
                               ? Model.SignalTable[static_cast<std::size_t>(position - 1)].get()
                               : nullptr;
    if (!entry || entry->Scale == 0)
        EndProgram(QLatin1String(msg::TableEntryError) + QString::number(position).left(5));
    const double scale = entry->Scale;
    // A word is read as negative only when its top bit is set and the entry allows negative
    // values. Example: 0xFFFE becomes -2.
    const bool isSigned = raw >= 0x8000 && entry->MinValue < 0;
    const double reading = isSigned ? static_cast<double>(raw) - 65536.0 : static_cast<double>(raw);
    double value = 0;
    switch (entry->Kind) {
    case 7:
        if (isSigned)
            value = reading / scale;
        else
            value = DriveRating.RatedCurrent > 0 ? raw / (8192.0 / DriveRating.RatedCurrent) : 0.0;
        break;
    case 4:
        // Kind 4 ignores the table scale: it shows the magnitude divided by a fixed 100.
        value = isSigned ? std::fabs(reading) / 100.0 : raw / 100.0;
        break;
    default: // 0, 3, 6, 8
        value = reading / scale;
        break;
    }
    KeypadValue result;
    result.value = value;
    result.decimals = DecimalsOfScale(scale, entry->Kind == 7 && !isSigned);
    result.text = FixedText(value, result.decimals).trimmed().left(20);
    const int mode = Project.ControlModeIndex;
    if (mode >= 0 && mode < 4) entry->ModeValues[static_cast<std::size_t>(mode)] = static_cast<float>(value);
    return result;
}

QStringList FillKeypadMonitorLists(char group, const QString& secondLetters) {
    // The count starts at zero on every call, so the list is rebuilt rather than appended to.
    Model.KeypadSignalCount = 0;
    QStringList items;
    const int mode = Project.ControlModeIndex;
    const int firmware = Project.FirmwareIndex;
    for (int i = 0; i < Model.SignalCount; ++i) {
        const MonitorSignal* e = Model.SignalTable[static_cast<std::size_t>(i)].get();
        if (!e || e->GroupLetter != group) continue;
        if (!secondLetters.contains(QChar::fromLatin1(e->SubLetter))) continue;
        switch (e->Kind) {
        case 0:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
            break;
        default:
            continue;
        }
        if (mode < 0 || mode > 3 || e->InMode[static_cast<std::size_t>(mode)] == 0) continue;
        if (firmware < 0 || firmware > 255 || !e->FirmwareSet.test(static_cast<std::size_t>(firmware))) continue;
        // Once KeypadSignalList is full, further matching signals are left out without a message.
        if (Model.KeypadSignalCount >= static_cast<int32_t>(Model.KeypadSignalList.size())) break;
        Model.KeypadSignalList[static_cast<std::size_t>(Model.KeypadSignalCount++)] =
            static_cast<uint16_t>(i + 1);
        // Example: group 'U', number 5 gives "U05 " + name; number 0 shows the name alone.
        if (e->Number == 0)
            items << e->Name;
        else
            items << QChar::fromLatin1(e->GroupLetter) + QStringLiteral("%1").arg(e->Number, 2, 10, QLatin1Char('0')) +
                         QLatin1Char(' ') + e->Name;
    }
    if (items.isEmpty()) {
        Ui().Beep();
        ShowMessage(BoxKind::Warning, QLatin1String(msg::NoMonitorSignalsFill));
    }
    return items;
}

int MonitorUpIndex(int index, int count) {
    // Indices cycle through 1..count-1. Example: with count 5, Up from 4 goes to 1, and Down from
    // 1 goes to 4.
    return index >= count - 1 ? 1 : index + 1;
}

int MonitorDownIndex(int index, int count) {
    return index < 2 ? count - 1 : index - 1;
}

} // namespace voradi
