/*
 * Tests the value rules that entries depend on. RegisterWord and ScaledCount turn a value and
 * scale into a register word or a count. WithinLimits compares rounded products. IsActiveEntry
 * combines the control mode, firmware index, access level and advanced option. CodeText formats
 * entry codes, and FileDecimals picks decimals from a scale.
 */
#include "model/entry_rules.h"
#include "model/state.h"

#include <gtest/gtest.h>

using namespace voradi;

namespace {

struct WordCase {
    float value;
    float scale;
    uint16_t word;
};

// The product value × scale is rounded half to even and stored as a 16-bit two's complement word.
// For example, 0.25 × 10 = 2.5 becomes 2, -1.5 becomes -2 (0xFFFE), and -100 × 10 = -1000 becomes
// 0xFC18.
TEST(ValueRule, RegisterWordRoundsHalvesToEvenAndWrapsNegatives) {
    const WordCase cases[] = {
        {0.0f, 1, 0},         {60.0f, 100, 6000},     {0.5f, 1, 0},          {1.5f, 1, 2},
        {2.5f, 1, 2},         {-0.5f, 1, 0},          {-1.5f, 1, 0xFFFE},    {0.25f, 10, 2},
        {0.35f, 10, 3},       {-1.0f, 1, 0xFFFF},     {-100.0f, 10, 0xFC18}, {655.35f, 100, 65535},
        {400.0f, 100, 40000}, {-32768.0f, 1, 0x8000}, {1.2f, 10, 12},        {3.3f, 1000, 3300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegisterWord(c.value, c.scale), c.word) << c.value << " x " << c.scale;
    }
}

// ScaledCount returns the rounded product as a 64-bit count, and a product beyond
// 9000000000000000000 is held at that figure.
TEST(ValueRule, ProductIsTakenInDoublePrecision) {
    // 0.05f is slightly above 0.05, so its product with 10 lies above one half and rounds up.
    EXPECT_EQ(ScaledCount(0.05f, 10), 1);
    EXPECT_EQ(ScaledCount(0.15f, 10), 2);                     // 0.15f is above 0.15 as well
    EXPECT_EQ(ScaledCount(1e30f, 10), 9000000000000000000LL); // saturates instead of overflowing
}

struct LimitCase {
    float value, min, max, scale;
    bool within;
};

// The value, min and max are each multiplied by the scale and rounded before comparing. For
// example, 0.05 × 10 rounds to 1 and 0.1 × 10 is 1, so 0.05 is within, while 10.6 × 1 rounds to 11
// and lies above 10.
TEST(LimitRule, TestsTheRoundedProducts) {
    const LimitCase cases[] = {
        {5.0f, 0.0f, 10.0f, 1, true},         {0.0f, 0.0f, 10.0f, 1, true},    // equal to the minimum
        {10.0f, 0.0f, 10.0f, 1, true},                                         // equal to the maximum
        {10.4f, 0.0f, 10.0f, 1, true},                                         // rounds to the maximum
        {10.6f, 0.0f, 10.0f, 1, false},       {-0.4f, 0.0f, 10.0f, 1, true},   // rounds to 0
        {-0.6f, 0.0f, 10.0f, 1, false},       {0.05f, 0.1f, 400.0f, 10, true}, // both products round to 1
        {0.04f, 0.1f, 400.0f, 10, false},                                      // 0.4 rounds to 0
        {0.14f, 0.1f, 400.0f, 10, true},      {400.04f, 0.1f, 400.0f, 10, true},
        {400.06f, 0.1f, 400.0f, 10, false},   {-5.0f, -10.0f, 10.0f, 100, true},
        {-10.01f, -10.0f, 10.0f, 100, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithinLimits(c.value, c.min, c.max, c.scale), c.within)
            << c.value << " in " << c.min << ".." << c.max << " scale " << c.scale;
    }
}

// The entry's limits 0.1..400 and scale 10 apply: 400.1 × 10 = 4001 exceeds 4000.
TEST(LimitRule, EntryOverloadUsesItsLimitsAndScale) {
    ParameterEntry e;
    e.MinValue = 0.1f;
    e.MaxValue = 400.0f;
    e.Scale = 10;
    EXPECT_TRUE(WithinLimits(e, 0.05f));
    EXPECT_FALSE(WithinLimits(e, 400.1f));
}

struct ActiveCase {
    int controlMode;
    int firmwareIndex;
    int accessLevel;
    uint8_t advanced;
    bool active;
};

// An entry is active only if InMode is set at the control mode, the firmware index is a set bit in
// 0..255, and the access level is 0, or 1 with AdvancedParameters on. Modes outside 0..3 and
// negative access levels are never active.
TEST(ActiveEntry, NeedsModeFirmwareAndAccess) {
    SetGlobalDefaults();
    ParameterEntry e;
    e.InMode = {1, 0, 1, 1};
    // Clears the set first, so only firmware 0, 3 and 255 count.
    e.FirmwareSet.reset();
    e.FirmwareSet.set(0).set(3).set(255);
    const ActiveCase cases[] = {
        {0, 0, 0, 0, true},   {1, 0, 0, 0, false},   // not present in PG
        {2, 3, 0, 0, true},   {0, 1, 0, 0, false},   // firmware 1 not in the set
        {0, 255, 0, 0, true}, {0, 256, 0, 0, false}, // beyond 255 never
        {0, -1, 0, 0, false}, {0, 0, 1, 0, false},   // advanced without permission
        {0, 0, 1, 1, true},   {0, 0, -1, 1, false},  // negative: never active
        {4, 0, 0, 0, false},  {-1, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        Project.ControlModeIndex = c.controlMode;
        Project.FirmwareIndex = c.firmwareIndex;
        e.AccessLevel = c.accessLevel;
        Options.AdvancedParameters = c.advanced;
        EXPECT_EQ(IsActiveEntry(e), c.active)
            << "mode " << c.controlMode << " firmware " << c.firmwareIndex << " access " << c.accessLevel
            << " advanced " << int(c.advanced);
    }
    // This test has no fixture, so it restores the globals it changed.
    SetGlobalDefaults();
}

// The code is the group letter, the sub letter, a dash and the number padded to two digits.
TEST(CodeText, TwoDigitNumbers) {
    EXPECT_EQ(CodeText('A', 'n', 5), QStringLiteral("An-05"));
    EXPECT_EQ(CodeText('S', 'n', 38), QStringLiteral("Sn-38"));
    EXPECT_EQ(CodeText('U', '1', 4), QStringLiteral("U1-04"));
    EXPECT_EQ(CodeText('C', 'n', 0), QStringLiteral("Cn-00"));
    ParameterEntry e;
    e.GroupLetter = 'B';
    e.SubLetter = 'n';
    e.Number = 12;
    EXPECT_EQ(CodeText(e), QStringLiteral("Bn-12"));
}

// Powers of ten from 1 to 10000 give 0..4 decimals. Any other scale, such as 5, 0.1 or -10, gives
// 2.
TEST(FileDecimals, ByScale) {
    EXPECT_EQ(FileDecimals(1), 0);
    EXPECT_EQ(FileDecimals(10), 1);
    EXPECT_EQ(FileDecimals(100), 2);
    EXPECT_EQ(FileDecimals(1000), 3);
    EXPECT_EQ(FileDecimals(10000), 4);
    EXPECT_EQ(FileDecimals(5), 2);
    EXPECT_EQ(FileDecimals(0.1f), 2);
    EXPECT_EQ(FileDecimals(-10), 2);
}

} // namespace
