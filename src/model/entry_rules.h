// Rules every window and file applies to a parameter entry: how a display value becomes a
// register count, whether it lies within the entry's limits, whether the entry is active in the
// project, how its code is written and how many decimals a file gives its value.
#pragma once

#include "model/parameter_entry.h"

#include <QString>

#include <cstdint>

namespace voradi {

// value x scale, computed in double precision and rounded to the nearest integer with halves
// to even. Products beyond the 64-bit range saturate.
int64_t ScaledCount(float value, float scale);

// The register word of a value: ScaledCount as a 16-bit word, negatives in two's complement.
uint16_t RegisterWord(float value, float scale);

// True when the rounded products min x scale, value x scale and max x scale ascend (equal
// neighbours allowed).
bool WithinLimits(float value, float minValue, float maxValue, float scale);
bool WithinLimits(const ParameterEntry& entry, float value);

// An entry is active in the project when it exists in the control mode in force, the firmware
// index (at most 255) is in its FirmwareSet, and its AccessLevel is 0, or above 0 while
// advanced parameters are allowed.
bool IsActiveEntry(const ParameterEntry& entry);

// "An-05", "Sn-38", "U1-04": group letter, sub letter, "-", number with at least two digits.
QString CodeText(const ParameterEntry& entry);
QString CodeText(char groupLetter, char subLetter, int number);

// Decimals of a value in project files: 0..4 for a scale of exactly 1, 10, 100, 1000, 10000;
// 2 for any other scale.
int FileDecimals(float scale);

} // namespace voradi
