// The register rule of the drive's parameters: the built-in parameter list gives every entry its
// register by it, and the link's register map (link/register_map.h) repeats it for its readers.
#pragma once

#include <cstdint>

namespace voradi {

// The register of parameter group-n: An-n 0x0400 + n - 1, Bn-n 0x0500 + n - 1,
// Cn-n 0x0200 + n - 1, Sn-n 0x0100 + n. Other groups have no parameter register (0).
constexpr uint16_t ParameterRegister(char group, int number) {
    switch (group) {
    case 'A':
        return static_cast<uint16_t>(0x0400 + number - 1);
    case 'B':
        return static_cast<uint16_t>(0x0500 + number - 1);
    case 'C':
        return static_cast<uint16_t>(0x0200 + number - 1);
    case 'S':
        return static_cast<uint16_t>(0x0100 + number);
    default:
        return 0;
    }
}

} // namespace voradi
