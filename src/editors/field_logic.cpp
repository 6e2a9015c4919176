/*
 * Holds the window-free rules of an editor field. Values are formatted by scale, typing and
 * pasting are filtered, and typed text is checked against the limits. Numeric and list fields are
 * loaded from and stored into the entry's ModeValues slot for the control mode in force. Every
 * load and store picks that slot through ModeSlot. A store sets the changed flags only when the
 * slot's value really differs.
 */
#include "editors/field_logic.h"

#include "editors/editor_messages.h"
#include "model/entry_rules.h"
#include "model/helpers.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>

namespace voradi {

namespace {

// A ControlModeIndex outside VF..FLPG reads and writes the VF slot instead of indexing past the
// per-mode arrays.
int ModeSlot() {
    const int m = Project.ControlModeIndex;
    return m >= VF && m <= FLPG ? m : VF;
}

// A firmware index below 0 or above 255 makes every entry inactive, before the set is tested.
bool FirmwareAllowed(const ParameterEntry& entry) {
    return Project.FirmwareIndex >= 0 && Project.FirmwareIndex <= 255 &&
           entry.FirmwareSet.test(static_cast<size_t>(Project.FirmwareIndex));
}

void MarkChanged() {
    Info.EditorValueChanged = 1;
    Info.ParametersModified = 1;
}

} // namespace

// Traced: scale 1 gives 0, 10 gives 1, 100 or 999 gives 2, 1000 gives 3, 1001 or 5000 gives 4.
int LoadDecimals(float scale) {
    if (scale <= 1) return 0;
    if (scale <= 10) return 1;
    if (scale < 1000) return 2;
    if (scale == 1000) return 3;
    return 4;
}

// Only the exact powers 10 to 10000 and scales strictly between 100 and 1000 get decimals. Scale
// 500 gives 2, but 50 and 5000 give 0, whereas LoadDecimals(5000) gives 4.
int RangeDecimals(float scale) {
    if (scale == 10000) return 4;
    if (scale == 1000) return 3;
    if (scale == 100) return 2;
    if (scale == 10) return 1;
    if (scale > 100 && scale < 1000) return 2;
    return 0;
}

// Fixed notation always writes the given decimals, e.g. 600 with 1 decimal gives "600.0".
QString FormatFieldNumber(float value, int decimals) {
    return QString::number(static_cast<double>(value), 'f', decimals);
}

std::optional<float> ParseFieldText(const QString& text) {
    const std::optional<double> value = ParseTypedNumber(text);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

bool KeyAllowed(QChar c) {
    return c == u'\b' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

// The selected characters are replaced by the typed one. With 6 characters and 1 selected, 6-1+1=6
// passes; with none selected, 7 is refused.
bool RoomForTyped(int textLength, int selectedLength) {
    return textLength - selectedLength + 1 <= kMaxTypedChars;
}

// room = 6 - (textLength - selectedLength), floored at 0. With 4 characters and 1 selected, room
// is 3, so pasting "12a34" with the filter inserts "123". Backspace is always dropped; without the
// filter only CR and LF are dropped.
QString FilterPaste(const QString& pasted, int textLength, int selectedLength, bool filterChars) {
    QString out;
    const int room = std::max(0, kMaxTypedChars - (textLength - selectedLength));
    for (QChar c : pasted) {
        if (out.size() >= room) break;
        if (c == u'\b') continue;
        if (filterChars && !KeyAllowed(c)) continue;
        if (!filterChars && (c == u'\r' || c == u'\n')) continue;
        out += c;
    }
    return out;
}

bool RowActive(const ParameterEntry& entry) {
    return entry.InMode[ModeSlot()] != 0 && FirmwareAllowed(entry);
}

bool RowUsable(const ParameterEntry& entry) {
    return entry.AccessLevel <= 0 || Options.AdvancedParameters != 0;
}

NumericLoad LoadNumeric(const ParameterEntry& entry) {
    NumericLoad load;
    // A hidden row shows "-" and is disabled like an inactive one; that "-" is not a number, so
    // StoreNumeric later stores nothing.
    if (!RowActive(entry) || entry.Hidden != 0) {
        load.text = QStringLiteral("-");
        load.enabled = false;
        return load;
    }
    load.text = FormatFieldNumber(entry.ModeValues[ModeSlot()], LoadDecimals(entry.Scale));
    load.enabled = RowUsable(entry);
    return load;
}

QString CheckRangeText(const ParameterEntry& entry, const QString& text) {
    const std::optional<float> typed = ParseFieldText(text);
    if (!typed) return text;
    float value = *typed;
    // Clamped to the nearer limit: with limits 0..6000 and Scale 10, "7000" becomes "6000.0".
    if (value > entry.MaxValue)
        value = entry.MaxValue;
    else if (value < entry.MinValue)
        value = entry.MinValue;
    return FormatFieldNumber(value, RangeDecimals(entry.Scale));
}

bool TextWithinLimits(const ParameterEntry& entry, const QString& text) {
    const std::optional<float> value = ParseFieldText(text);
    return value && WithinLimits(entry, *value);
}

bool FieldTextStorable(const ParameterEntry& entry, const QString& text) {
    const std::optional<float> value = ParseFieldText(text);
    if (!value) return false;
    // A value equal to the one already stored passes even outside the limits, so an out-of-range
    // value in memory does not block leaving the field.
    return *value == entry.ModeValues[ModeSlot()] || WithinLimits(entry, *value);
}

QString RangeMessage(const ParameterEntry& entry) {
    const int d = RangeDecimals(entry.Scale);
    QString text = QLatin1String(msg::kRangePrefix) + CodeText(entry) + u' ' + entry.Name +
                   QLatin1String(msg::kRangeMiddle) + FormatFieldNumber(entry.MinValue, d) +
                   QStringLiteral(" to ") + FormatFieldNumber(entry.MaxValue, d);
    if (!entry.Unit.isEmpty()) text += u' ' + entry.Unit;
    return text;
}

bool StoreNumeric(ParameterEntry& entry, const QString& text) {
    if (!RowActive(entry)) return false;
    const std::optional<float> typed = ParseFieldText(text);
    if (!typed) return false;
    const float value = *typed;
    float& slot = entry.ModeValues[ModeSlot()];
    if (value == slot) return false;
    slot = value;
    MarkChanged();
    return true;
}

int OptionCode(const QString& text) {
    // Needs two leading hex characters: "0A Forward" gives 10, while "A" or "zz" gives -1.
    if (text.size() < 2) return -1;
    bool ok = false;
    const int code = text.left(2).toInt(&ok, 16);
    return ok ? code : -1;
}

ListLoad LoadList(const ParameterEntry& entry) {
    ListLoad load;
    const int mode = ModeSlot();
    if (!RowActive(entry)) {
        load.items = {QStringLiteral("-")};
        return load;
    }
    // Option arrays are read from index 1, and OptionCount is clamped to 0..kMaxOptionItems so the
    // loop stays inside them.
    const int count = std::clamp(entry.OptionCount, 0, kMaxOptionItems);
    for (int k = 1; k <= count; ++k)
        if (entry.OptionModes[k][mode] != 0) load.items << entry.OptionText[k];
    if (load.items.isEmpty()) {
        load.noItems = true;
        load.items = {QStringLiteral("-")};
        return load;
    }
    // Compared as a double: a value far outside the option codes must not overflow an int.
    const double value = std::nearbyint(static_cast<double>(entry.ModeValues[mode]));
    bool known = false;
    for (int k = 1; k <= count; ++k)
        if (OptionCode(entry.OptionText[k]) == value) known = true;
    if (!known)
        load.warning = QLatin1String(msg::kListSettingDisabled) + QChar::fromLatin1(entry.GroupLetter) +
                       QChar::fromLatin1(entry.SubLetter) + u'-' + QString::number(entry.Number);
    // selected is an index into the offered items; the last match wins, and it stays 0 when the
    // value is not offered in this mode.
    load.selected = 0;
    for (int i = 0; i < load.items.size(); ++i)
        if (OptionCode(load.items[i]) == value) load.selected = i;
    load.enabled = RowUsable(entry);
    return load;
}

bool StoreList(ParameterEntry& entry, const QString& selectedText) {
    if (!RowActive(entry)) return false;
    // The item "-" or a text without a hex code gives -1, and nothing is stored.
    const int code = OptionCode(selectedText);
    if (code < 0) return false;
    float& slot = entry.ModeValues[ModeSlot()];
    if (static_cast<float>(code) == slot) return false;
    slot = static_cast<float>(code);
    MarkChanged();
    return true;
}

} // namespace voradi
