/*
 * Converts between an entry's float values and 16-bit register words, and decides what a word read
 * from the drive becomes. Sending takes ModeValues[mode] through RegisterWord. Receiving goes
 * through RegisterToParameterValue, which writes only the entry's TransferValue, may set
 * Link.TransferAborted and reports each rejected word in a message box. The mode picks one of four
 * value slots.
 */
#include "link/value_conversion.h"

#include "link/transfer_messages.h"
#include "model/entry_rules.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <algorithm>

namespace voradi {
namespace {

// Exact float comparison: only the four listed scales give decimals, so a scale such as 0.1 or 5
// shows none.
int ScaleDecimals(float scale) {
    if (scale == 10000.0f) return 4;
    if (scale == 1000.0f) return 3;
    if (scale == 100.0f) return 2;
    if (scale == 10.0f) return 1;
    return 0;
}

bool ValidMode(int mode) {
    return mode >= 0 && mode <= 3;
}

// Outside 0..3 this returns the entry's TransferValue itself, so falling back to it leaves
// TransferValue unchanged.
float ProgramValue(const ParameterEntry& entry, int mode) {
    return ValidMode(mode) ? entry.ModeValues[static_cast<size_t>(mode)] : entry.TransferValue;
}

void Warn(const QString& text) {
    Ui().Beep();
    ShowMessage(BoxKind::Warning, text, Buttons::Ok);
}

QString CodeAndName(const ParameterEntry& entry) {
    return CodeText(entry) + QLatin1Char(' ') + entry.Name;
}

} // namespace

QString FormatScaledValue(float scale, float value) {
    // left(10) cuts the text, not the value: 123456.789 at scale 10000 formats as 123456.7890 and
    // is cut to 123456.789.
    return QString::number(static_cast<double>(value), 'f', ScaleDecimals(scale)).left(10);
}

uint16_t ParameterValueToRegister(const ParameterEntry& entry, int mode) {
    if (!ValidMode(mode)) return 0;
    switch (entry.Kind) {
    case Numeric:
    case List:
    case ParameterReference:
        return RegisterWord(entry.ModeValues[static_cast<size_t>(mode)], entry.Scale);
    default:
        return 0;
    }
}

float RegisterWordToValue(const ParameterEntry& entry, uint16_t raw) {
    // Example: raw 0xFFF6 with MinValue -10 and Scale 10 gives -10 and so -1.0; with MinValue 0 it
    // stays 65526 and gives 6552.6.
    const int32_t number =
        (raw >= 0x8000 && entry.MinValue < 0) ? static_cast<int32_t>(raw) - 65536 : static_cast<int32_t>(raw);
    return static_cast<float>(static_cast<double>(number) / static_cast<double>(entry.Scale));
}

int OptionItemCode(const QString& optionText) {
    bool ok = false;
    const int code = optionText.left(2).toInt(&ok, 16);
    // A one-character text fails the size test even when its digit parses. Because -1 can never
    // equal a uint16_t word, a failed parse never matches a received code.
    return ok && optionText.size() >= 2 ? code : -1;
}

ReceivedValue RegisterToParameterValue(ParameterEntry& entry, uint16_t raw, int mode) {
    switch (entry.Kind) {
    case Numeric:
    case ParameterReference: {
        if (entry.Scale == 0.0f) {
            Link.TransferAborted = 1;
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kTableEntryError) + CodeAndName(entry),
                        Buttons::Ok);
            return ReceivedValue::TableError;
        }
        if (entry.Kind == ParameterReference) {
            // References are always read unsigned and are never checked against the limits.
            entry.TransferValue =
                static_cast<float>(static_cast<double>(raw) / static_cast<double>(entry.Scale));
            return ReceivedValue::Taken;
        }
        entry.TransferValue = RegisterWordToValue(entry, raw);
        if (Options.CheckLimitsOnRead == 1) {
            // The limits are compared with the undivided integer word, signed by the same rule as
            // RegisterWordToValue.
            const int64_t number =
                (raw >= 0x8000 && entry.MinValue < 0) ? int64_t{raw} - 65536 : int64_t{raw};
            if (number < ScaledCount(entry.MinValue, entry.Scale) ||
                number > ScaledCount(entry.MaxValue, entry.Scale)) {
                entry.TransferValue = ProgramValue(entry, mode);
                Warn(QLatin1String(msg::kOutOfRange) + CodeText(entry) + QLatin1String("  ") + entry.Name +
                     QLatin1Char('\r') + QLatin1String(msg::kParameterSkipped));
                return ReceivedValue::KeptProgramValue;
            }
        }
        return ReceivedValue::Taken;
    }
    case List: {
        bool availableMatch = false;
        const int count = std::min(entry.OptionCount, kMaxOptionItems);
        // Items are read at indices 1..count. The loop does not stop at the first match, so every
        // item with this code is looked at and each one disabled in the mode warns.
        for (int k = 1; k <= count; ++k) {
            if (OptionItemCode(entry.OptionText[static_cast<size_t>(k)]) != raw) continue;
            entry.TransferValue = static_cast<float>(raw);
            if (ValidMode(mode) && entry.OptionModes[static_cast<size_t>(k)][static_cast<size_t>(mode)] == 1)
                availableMatch = true;
            else
                Warn(QLatin1String(msg::kSettingDisabled) + CodeAndName(entry));
        }
        if (availableMatch) return ReceivedValue::Taken;
        entry.TransferValue = ProgramValue(entry, mode);
        Warn(QLatin1String(msg::kUnknownSetting) + CodeAndName(entry) + QLatin1Char('\r') +
             QLatin1String(msg::kParameterSkipped));
        return ReceivedValue::KeptProgramValue;
    }
    default:
        return ReceivedValue::NotConverted;
    }
}

} // namespace voradi
