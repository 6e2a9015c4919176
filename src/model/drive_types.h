// The catalogue of supported drive types: code, text, four-digit model number and the rating
// figures that depend on the code. DriveTypeText, DriveTypeToModel, ModelToDriveType and
// SetRatingDefaults (builtin_lists.h) read it; the drive setup selection lists it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace voradi {

struct DriveTypeSpec {
    int32_t Code;
    std::string_view Text;      // DriveTypeText
    std::string_view Model;     // DriveTypeToModel
    float RatedCurrent;         // A
    float MotorCurrentDefault;  // A
    float CarrierDefault;       // kHz, upper and lower carrier limit
    float BaseblockDefault;     // s
    float SpeedSearchVfDefault; // %
};

// In list order (DriveTypeList position 1 to 46). Some texts have "HP/" without a blank: the
// drive's own capacity texts are written that way.
inline constexpr std::array<DriveTypeSpec, 46> kDriveTypes{{
    {4, "220V: 5 HP / 3.7 kW", "2005", 16.0f, 13.5f, 10.0f, 0.5f, 100.0f},
    {5, "220V: 7.5 HP / 5 kW", "2007", 24.0f, 20.1f, 10.0f, 0.7f, 100.0f},
    {6, "220V: 10 HP/ 7.5 kW", "2010", 32.0f, 25.1f, 10.0f, 0.7f, 100.0f},
    {7, "220V: 15 HP / 11 kW", "2015", 48.0f, 36.7f, 10.0f, 0.7f, 100.0f},
    {8, "220V: 20 HP / 15 kW", "2020", 64.0f, 50.3f, 10.0f, 0.7f, 100.0f},
    {9, "220V: 25 HP / 18.5 kW", "2025", 72.0f, 62.0f, 6.0f, 1.0f, 100.0f},
    {10, "220V: 30 HP/ 22 kW", "2030", 88.0f, 73.0f, 6.0f, 1.0f, 100.0f},
    {11, "220V: 40 HP / 30 kW", "2040", 117.0f, 97.4f, 6.0f, 1.0f, 80.0f},
    {12, "220V: 50 HP / 37 kW", "2050", 144.0f, 118.0f, 6.0f, 1.0f, 80.0f},
    {13, "220V: 60 HP/ 45 kW", "2060", 167.0f, 141.0f, 3.0f, 1.0f, 80.0f},
    {14, "220V: 75 HP / 55 kW", "2075", 212.0f, 176.0f, 3.0f, 1.0f, 80.0f},
    {15, "220V: 100 HP/ 75 kW", "2100", 288.0f, 227.0f, 3.0f, 1.0f, 80.0f},
    {16, "220V: 125 HP / 90 kW", "2125", 327.0f, 284.0f, 3.0f, 1.0f, 80.0f},
    {36, "440V: 5 HP / 3.7 kW", "4005", 8.0f, 6.8f, 10.0f, 0.5f, 100.0f},
    {37, "440V: 7.5 HP / 5 kW", "4007", 12.0f, 10.1f, 10.0f, 0.7f, 100.0f},
    {38, "440V: 10 HP/ 7.5 kW", "4010", 16.0f, 12.6f, 10.0f, 0.7f, 100.0f},
    {39, "440V: 15 HP / 11 kW", "4015", 24.0f, 18.6f, 10.0f, 0.7f, 100.0f},
    {40, "440V: 20 HP / 15 kW", "4020", 32.0f, 24.8f, 6.0f, 1.0f, 100.0f},
    {41, "440V: 25 HP / 18.5 kW", "4025", 38.0f, 31.0f, 6.0f, 1.0f, 100.0f},
    {42, "440V: 30 HP/ 22 kW", "4030", 44.0f, 36.0f, 6.0f, 1.0f, 100.0f},
    {43, "440V: 40 HP / 30 kW", "4040", 59.0f, 49.0f, 6.0f, 1.0f, 100.0f},
    {44, "440V: 50 HP / 37 kW", "4050", 75.0f, 59.0f, 6.0f, 1.0f, 100.0f},
    {45, "440V: 60 HP/ 45 kW", "4060", 86.0f, 71.0f, 6.0f, 1.0f, 100.0f},
    {46, "440V: 75 HP / 55 kW", "4075", 111.0f, 88.0f, 6.0f, 1.0f, 80.0f},
    {47, "440V: 100 HP / 75 kW", "4100", 151.0f, 114.0f, 3.0f, 1.0f, 80.0f},
    {48, "440V: 125 HP/ 90 kW", "4125", 189.0f, 143.0f, 3.0f, 2.0f, 80.0f},
    {49, "440V: 150 HP / 110 kW", "4150", 231.0f, 175.0f, 3.0f, 2.0f, 80.0f},
    {50, "440V: 175 HP / 132 kW", "4175", 267.0f, 205.0f, 3.0f, 2.0f, 80.0f},
    {51, "440V: 215 HP/ 160 kW", "4215", 304.0f, 235.0f, 3.0f, 2.0f, 80.0f},
    {52, "440V: 250 HP / 185 kW", "4250", 340.0f, 305.0f, 3.0f, 2.0f, 80.0f},
    {53, "440V: 300 HP / 220 kW", "4300", 380.0f, 348.0f, 2.0f, 2.0f, 80.0f},
    {54, "440V: 350 HP/ 260 kW", "4350", 516.0f, 410.0f, 2.0f, 2.0f, 80.0f},
    {55, "440V: 400 HP / 300 kW", "4400", 585.0f, 465.0f, 2.0f, 2.0f, 80.0f},
    {56, "440V: 500 HP / 375 kW", "4500", 732.0f, 582.0f, 2.0f, 2.0f, 80.0f},
    {68, "575V: 5 HP / 3.7 kW", "5005", 6.1f, 5.1f, 10.0f, 0.5f, 100.0f},
    {69, "575V: 7.5 HP / 5 kW", "5007", 9.0f, 7.5f, 10.0f, 0.5f, 100.0f},
    {70, "575V: 10 HP/ 7.5 kW", "5010", 11.0f, 9.6f, 10.0f, 0.5f, 100.0f},
    {71, "575V: 15 HP / 11 kW", "5015", 17.0f, 14.4f, 10.0f, 0.5f, 100.0f},
    {72, "575V: 20 HP / 15 kW", "5020", 22.0f, 18.9f, 10.0f, 0.5f, 100.0f},
    {73, "575V: 25 HP / 18.5 kW", "5025", 27.0f, 23.1f, 10.0f, 0.5f, 100.0f},
    {74, "575V: 30 HP/ 22 kW", "5030", 32.0f, 27.6f, 10.0f, 1.0f, 80.0f},
    {75, "575V: 40 HP / 30 kW", "5040", 41.0f, 36.2f, 10.0f, 1.0f, 80.0f},
    {76, "575V: 50 HP / 37 kW", "5050", 52.0f, 44.9f, 10.0f, 1.0f, 80.0f},
    {77, "575V: 60 HP/ 45 kW", "5060", 62.0f, 55.3f, 10.0f, 1.0f, 80.0f},
    {78, "575V: 75 HP / 55 kW", "5075", 77.0f, 68.5f, 10.0f, 1.0f, 80.0f},
    {79, "575V: 100 HP / 75 kW", "5100", 99.0f, 95.0f, 4.0f, 1.0f, 80.0f},
}};

// The catalogue entry of a code, or nullptr for a code the program does not know.
constexpr const DriveTypeSpec* FindDriveType(int32_t code) {
    for (const DriveTypeSpec& spec : kDriveTypes)
        if (spec.Code == code) return &spec;
    return nullptr;
}

enum class VoltageClass { V220, V440, V575 };

// 4..16 is the 220 V class, 36..56 the 440 V class, 68..79 the 575 V class; other codes have none.
constexpr std::optional<VoltageClass> VoltageClassOf(int32_t code) {
    if (code >= 4 && code <= 16) return VoltageClass::V220;
    if (code >= 36 && code <= 56) return VoltageClass::V440;
    if (code >= 68 && code <= 79) return VoltageClass::V575;
    return std::nullopt;
}

} // namespace voradi
