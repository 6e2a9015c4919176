// Conversion of parameter values between the display units of a ParameterEntry and the 16-bit
// register words on the wire.
//
// A value goes to the drive as value x Scale rounded to the nearest integer (halves to even), as
// a 16-bit word with negatives in two's complement. A word read back is signed only when the
// entry can hold negative values (MinValue < 0); a list value must be the code of one of the
// entry's options that is available in the control mode.
#pragma once

#include "model/parameter_entry.h"

#include <QString>

#include <cstdint>

namespace voradi {

// The value as text with the decimals the scale gives: 4 for 10000, 3 for 1000, 2 for 100, 1 for
// 10, none for any other scale; at most 10 characters. C-locale digits.
QString FormatScaledValue(float scale, float value);

// The register word of ModeValues[mode] (Numeric, List and ParameterReference entries); 0 for
// any other kind or a mode outside 0..3.
uint16_t ParameterValueToRegister(const ParameterEntry& entry, int mode);

// What became of a register word read from the drive.
enum class ReceivedValue {
    Taken,            // TransferValue holds the drive's value
    KeptProgramValue, // out of range or no available option: TransferValue := ModeValues[mode]
    TableError,       // scale 0: Link.TransferAborted := 1
    NotConverted,     // a kind the transfer does not convert: TransferValue unchanged
};

// Sets the entry's TransferValue from the register word raw read for it, with the warnings for a
// value outside the limits (only when CheckLimitsOnRead is set), a list code that is disabled in
// the mode or unknown, and a table entry without a scale.
ReceivedValue RegisterToParameterValue(ParameterEntry& entry, uint16_t raw, int mode);

// The numeric value of a register word for the entry: signed when raw >= 0x8000 and the entry's
// minimum is negative, else unsigned; divided by the scale (scale must not be 0).
float RegisterWordToValue(const ParameterEntry& entry, uint16_t raw);

// The code of an option item: the hexadecimal number in its first two characters; -1 when they
// are not hexadecimal digits.
int OptionItemCode(const QString& optionText);

} // namespace voradi
