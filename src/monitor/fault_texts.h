// The drive's fault codes (register 0x0021, one bit per fault) and their texts, shared by the
// status window and the keypad. Several bits at once, or an unknown bit, give "---" / "Error".
#pragma once

#include <cstdint>
#include <string_view>

namespace voradi {

struct FaultText {
    uint16_t code;
    const char* shortText;
    const char* longText;
};

inline constexpr FaultText kFaultTexts[] = {
    {0, "---", "None"},
    {1, "OC/GF", "Over Current / Ground Fault"},
    {2, "OV", "Over Voltage Fault"},
    {4, "OL", "Over Load 1 or 2"},
    {8, "OH", "Over Heat Fault"},
    {128, "EF", "External Fault 3/5/6/7/8"},
    {256, "CPF", "Control Circuit CPF02,03,04,05 Fault"},
    {512, "OL3", "Motor Overload 3"},
    {4096, "UV", "Under Voltage 1,2,3 Fault"},
};

inline constexpr FaultText kUnknownFault = {0xFFFF, "---", "Error"};

// The texts of a fault code: FaultShortText and FaultLongText.
constexpr FaultText FaultCodeToText(uint16_t code) {
    for (const FaultText& entry : kFaultTexts)
        if (entry.code == code) return entry;
    return {code, kUnknownFault.shortText, kUnknownFault.longText};
}

static_assert(std::string_view(FaultCodeToText(0).longText) == "None");
static_assert(std::string_view(FaultCodeToText(4096).shortText) == "UV");
static_assert(std::string_view(FaultCodeToText(3).longText) == "Error");

} // namespace voradi
