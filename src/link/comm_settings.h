// The communication settings: the twelve values under kKeyCommSettings/SETUP and the device path
// of the port, loaded into and saved from the shared state (Comm).
#pragma once

namespace voradi {

// Reads the settings into Comm. A missing value or one that is not a whole number gives the
// value's fallback; a value outside its range leaves Comm's member unchanged, except the two
// delays: a response delay outside 5..2000 becomes 10 (and 25 is written back), a transmission
// delay outside 0..100 becomes 0 (and 0 is written back). Returns true.
bool Load_baud();

// Writes the settings from Comm (the delays first put back into their ranges). Returns true.
bool Save_baud();

// Range rules shared by the loader and the setup window.
inline bool ResponseDelayValid(int ms) {
    return ms >= 5 && ms <= 2000;
}
inline bool TransmissionDelayValid(int ms) {
    return ms >= 0 && ms <= 100;
}
inline bool StationAddressValid(int station) {
    return station >= 1 && station <= 31;
}

} // namespace voradi
