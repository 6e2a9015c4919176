// The logic of one editor field, without any window: how a value is shown, how typed and pasted
// text is filtered, how the text is checked against the limits when the field is left or stored,
// and how a list field's items and selection follow from its entry.
#pragma once

#include "model/parameter_entry.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace voradi {

// The edit boxes take at most this many typed characters. The limit is enforced on typing and
// pasting only; a value the program puts into the field is never cut.
inline constexpr int kMaxTypedChars = 6;

// Decimals shown when a field is loaded, from the entry's Scale.
int LoadDecimals(float scale);
// Decimals after the range check, from the entry's Scale.
int RangeDecimals(float scale);

// value in fixed notation with the given decimals, C locale.
QString FormatFieldNumber(float value, int decimals);

// The number in a field's text, rounded to single precision; nothing when the text is not wholly
// a number (model/helpers.h: ParseTypedNumber; "12.3.4", "-", "" and "12,5" are none).
std::optional<float> ParseFieldText(const QString& text);

// The key filter: backspace, '-', '.' and the digits pass.
bool KeyAllowed(QChar c);

// Whether typing one character into text (with selectedLength characters selected, which the
// character replaces) keeps the field within kMaxTypedChars.
bool RoomForTyped(int textLength, int selectedLength);

// What a paste inserts: with filterChars only the characters of the key filter, then cut so that
// the field stays within kMaxTypedChars.
QString FilterPaste(const QString& pasted, int textLength, int selectedLength, bool filterChars);

// Active row: the entry exists in the control mode in force and the project's firmware is in its
// FirmwareSet. Usable: not advanced, or advanced parameters allowed.
bool RowActive(const ParameterEntry& entry);
bool RowUsable(const ParameterEntry& entry);

// Load of a numeric field.
struct NumericLoad {
    QString text;
    bool enabled = false;
};
NumericLoad LoadNumeric(const ParameterEntry& entry);

// The text a numeric field shows after it was left: its value clamped to the limits, written
// with RangeDecimals. A text that is not a number stays as it is (the store refuses it).
QString CheckRangeText(const ParameterEntry& entry, const QString& text);

// True when the field's text is a number within the entry's limits (the rounded-product rule).
bool TextWithinLimits(const ParameterEntry& entry, const QString& text);

// Whether a field's text may be stored: a number equal to the value in program memory (nothing
// changes), or a number within the limits. A text that is not wholly a number never is; the
// caller shows RangeMessage and the field's page.
bool FieldTextStorable(const ParameterEntry& entry, const QString& text);

// "Parameter Bn-01 Acceleration Time 1 out of range!\rAllowed range: 0.0 to 6000.0 sec."
QString RangeMessage(const ParameterEntry& entry);

// Store of a numeric field into the program memory of an active row; true when the value changed
// (EditorValueChanged and ParametersModified are then set). A text that is not a number (a hidden
// row's "-") stores nothing.
bool StoreNumeric(ParameterEntry& entry, const QString& text);

// The hexadecimal code in the first two characters of an option text, -1 when there is none.
int OptionCode(const QString& text);

// Load of a list field.
struct ListLoad {
    QStringList items; // texts offered ("-" alone for an inactive row)
    int selected = 0;  // index in items
    bool enabled = false;
    bool noItems = false; // active row, but no option available in the control mode
    QString warning;      // "PARAMETER SETTING DISABLED : Sn-2" when no option matches
};
ListLoad LoadList(const ParameterEntry& entry);

// Store of a list field: the code of the selected item text into program memory of an active
// row; true when it changed (flags set as for StoreNumeric).
bool StoreList(ParameterEntry& entry, const QString& selectedText);

} // namespace voradi
