// The keypad's value rules, free of any window or link: the frequency reference (entry, limit,
// register word, knob position), the conversion of a monitor reading for the keypad's displays,
// the keypad's monitor lists and the main monitor's Up and Down keys.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace voradi {

// --- frequency reference -------------------------------------------------------------------------

// The number in a reference text: digits with at most one ".", at least one digit ("12", "12.",
// ".5"). Anything else ("", ".", "1.2.3", "-1", "1e3") gives nothing.
std::optional<double> ParseReferenceText(const QString& text);

// value limited to maxFrequency (a value above it becomes maxFrequency).
double LimitReference(double value, double maxFrequency);

// Rounds to the nearest integer, halves to even.
double RoundHalfEven(double value);

// The register word of a reference value: value x 100 for the built-in firmware (FirmwareIndex
// at most 255 and in 0..BuiltInFirmwareCount), else value x SerialReferenceStep when the flash
// file gives its reference limits, else value x 100; rounded halves to even. Nothing when the
// product does not fit a 16-bit word (never wrapped).
std::optional<uint16_t> ReferenceRegisterValue(double value);

// The reference text for a knob position 0..100: position / 100 x maxFrequency, limited to
// maxFrequency, with 2 decimals.
QString ReferenceTextForKnob(int position, double maxFrequency);

// The knob position 0..100 for a reference value; nothing while maxFrequency is not known (0).
std::optional<int> KnobPositionForReference(double value, double maxFrequency);

// Text with fixed decimals, C-locale digits.
QString FixedText(double value, int decimals);

// --- monitor values ------------------------------------------------------------------------------

struct KeypadValue {
    QString text;     // at most 20 characters
    double value = 0; // the scaled value
    int decimals = 0;
};

// The keypad's conversion of the raw reading of the signal at 1-based SignalTable position.
// Stores the value in the entry's ModeValues[ControlModeIndex]. An entry with scale 0 ends the
// program ("Parameter table entry error !, NO. " + position).
KeypadValue ScaleKeypadValue(int position, uint16_t raw);

// Fills Model.KeypadSignalList with the signals of group letter `group` whose second letter is in
// `secondLetters` (display types 0, 3, 4, 6, 7, 8, present in the control mode, allowed by the
// firmware) and returns their list texts. None qualifies: a beep, the warning "No Monitor signals
// Available !" and an empty list.
QStringList FillKeypadMonitorLists(char group, const QString& secondLetters);

// The main monitor list's Up and Down keys: the next selected index of a list of count items
// (index 0 is never reached by the keys).
int MonitorUpIndex(int index, int count);
int MonitorDownIndex(int index, int count);

} // namespace voradi
