// Texts of the data model's messages. The consistency checks of the built-in tables end the
// program with these texts; they are kept exactly as the drive tools have always shown them.
#pragma once

namespace voradi::msg {

// Parameter builder (prefixed by the entry's name, followed by its position).
inline constexpr char kParameterOrder[] = "Parameter list should be an ascending order with stepsize of 1! ";
inline constexpr char kParameterMaximum[] = "Maximum number of parameters exceeded!";
inline constexpr char kParameterMinMax[] = ": PARAMETER LIST ERROR MIN>=MAX LIST NO. :";
inline constexpr char kParameterScaleZero[] = ": RANGE STEP LIST ERROR LIST NO. :";
inline constexpr char kParameterScaleNegative[] = ": RANGE STEP LIST ERROR LIST < 0 NO. :";
inline constexpr char kParameterDefaultPrefix[] = ": DEFAULT VALUE ";        // + mode word
inline constexpr char kParameterDefaultSuffix[] = " not in Range LIST NO :"; // + position
inline constexpr char kParameterEditType[] = ": EDIT TYPE is not 0/1 LIST NO :";

// Signal builder (followed by its position).
inline constexpr char kSignalOrder[] = "Oscilloscope list should be an ascending order with stepsize of 1!";
inline constexpr char kSignalMaximum[] = "Maximum number of oscilloscope U1/U2 parameters exceeded!";
inline constexpr char kSignalMinMax[] = "OSCILLOSCOPE LIST ERROR MIN>=MAX LIST NO. :";
inline constexpr char kSignalScaleZero[] = "OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :";
inline constexpr char kSignalDefaultPrefix[] = "OSCILLOSCOPE DEFAULT VALUE "; // + mode word
inline constexpr char kSignalDefaultSuffix[] = " not in Range LIST NO :";     // + position
inline constexpr char kSignalDisplayType[] = "OSCILLOSCOPE EDIT TYPE is not of 0..15 LIST NO :";

// Option item builder.
inline constexpr char kOptionNotList[] = "Error in list, Address:"; // + register in decimal
inline constexpr char kOptionTooMany[] = "Parameter String list to long, max.=60!";

// Option-list builder.
inline constexpr char kNoOptionList[] = "Edit Type <> 0 but no list found! Address :"; // + register

// Settings file (event log): a file far larger than any the program writes is put aside.
inline constexpr char kSettingsFileSetAside[] =
    "Settings file %1 is too large (%2 bytes) and was renamed to %3; default settings are used";
inline constexpr char kSettingsFileNotSetAside[] =
    "Settings file %1 is too large (%2 bytes) and could not be renamed; default settings are used "
    "and no settings are saved";

} // namespace voradi::msg
