// Pure tests of the wire format, the register map's decoders and the texts that name
// registers; no line needed.
#include "link/link_messages.h"
#include "link/modbus_frame.h"
#include "link/register_map.h"
#include "link/reply_check.h"
#include "model/state.h"

#include <gtest/gtest.h>

using namespace voradi;

namespace {
// Turns hex text into raw bytes, so an expected frame reads the way it would appear in a byte
// trace.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}
} // namespace

// A frame is the station, the function (03 to read, 06 to write), the register, then a count of
// 0001 or the value, then the CRC. For station 1 and register 0x0020, the CRC of 010300200001 is
// 0xC085 and it goes out as 85 C0.
TEST(ModbusFrame, ReadAndWriteRequestsCarryTheCrcLowByteFirst) {
    SetGlobalDefaults();
    EXPECT_EQ(BuildReadRequest(1, WireRegister(0x0020)), Hex("010300200001"
                                                             "85C0"));
    EXPECT_EQ(BuildWriteRequest(1, WireRegister(0x0001), 0x0200), Hex("010600010200"
                                                                      "D96A"));
    EXPECT_EQ(ModbusCRC16(Hex("010300200001")), 0xC085);
    // Negative values go out in two's complement.
    EXPECT_EQ(BuildWriteRequest(3, 0x0400, static_cast<uint16_t>(-2)).mid(4, 2), Hex("FFFE"));
}

// The A, B and C rows fit a group base plus the number minus one (0x0400, 0x0500, 0x0200). The S
// rows are pinned separately, and the letter U gives 0.
TEST(RegisterMap, ParameterRegistersFollowTheGroupRule) {
    EXPECT_EQ(ParameterRegister('A', 1), 0x0400);
    EXPECT_EQ(ParameterRegister('B', 14), 0x050D);
    EXPECT_EQ(ParameterRegister('C', 2), 0x0201);
    EXPECT_EQ(ParameterRegister('S', 23), 0x0117);
    EXPECT_EQ(ParameterRegister('S', 1), RegInverterCapacity);
    EXPECT_EQ(ParameterRegister('U', 1), 0);
}

TEST(RegisterMap, StatusBits) {
    // 0x0013 combines running 0x0001, reverse 0x0002 and drive mode 0x0010, while 0x0004 sets only
    // the ready bit.
    const uint16_t reverseDrive = 0x0013;
    EXPECT_TRUE(StatusRunning(reverseDrive));
    EXPECT_TRUE(StatusRunningReverse(reverseDrive));
    EXPECT_FALSE(StatusRunningForward(reverseDrive));
    EXPECT_TRUE(StatusDriveMode(reverseDrive));

    const uint16_t stoppedReadyProgram = 0x0004;
    EXPECT_FALSE(StatusRunning(stoppedReadyProgram));
    EXPECT_FALSE(StatusRunningReverse(stoppedReadyProgram));
    EXPECT_TRUE(StatusReady(stoppedReadyProgram));
    EXPECT_TRUE(StatusProgramMode(stoppedReadyProgram));
    EXPECT_FALSE(StatusFault(stoppedReadyProgram));

    EXPECT_TRUE(StatusRunningForward(0x0001));
    EXPECT_FALSE(StatusRunning(0x0002)); // reverse selected, not running
    EXPECT_TRUE(StatusFault(0x0008));

    // VF curve values 4 and 7 count as custom and 3 does not.
    EXPECT_TRUE(IsCustomVfCurve(4));
    EXPECT_TRUE(IsCustomVfCurve(7));
    EXPECT_FALSE(IsCustomVfCurve(3));
    EXPECT_TRUE(RunStopFromSerial(CommSelectionSerial) && ReferenceFromSerial(CommSelectionSerial));
    EXPECT_FALSE(RunStopFromSerial(CommSelectionLocal) || ReferenceFromSerial(CommSelectionLocal));
}

TEST(ReplyTexts, DescribeRegisterNamesTheLastOwner) {
    SetGlobalDefaults();
    EXPECT_EQ(DescribeRegister(0x0504), "??");
    for (int i = 0; i < 2; ++i) {
        auto entry = std::make_unique<ParameterEntry>();
        entry->GroupLetter = 'B';
        entry->SubLetter = 'n';
        entry->Number = 5;
        entry->Register = 0x0504;
        entry->Name = i == 0 ? QStringLiteral("First") : QStringLiteral("Accel Time 1");
        Model.ParameterTable[static_cast<std::size_t>(i)] = std::move(entry);
    }
    Model.ParameterCount = 2;
    EXPECT_EQ(DescribeRegister(0x0504), "Bn-05 Accel Time 1\r");
    // The defaults are restored so the two planted entries do not leak into later tests.
    SetGlobalDefaults();
}

TEST(ReplyTexts, ExceptionTexts) {
    SetGlobalDefaults();
    const struct {
        uint8_t code;
        const char* text;
    } cases[] = {
        {1, "?? Function Error reported by the DO5146 !"},
        {2, "?? Register No. Error Reported by the DO5146 !"},
        {3, "?? Write-in Upper/lower Limit Error"},
        {7, "?? Write-in Error reported by the DO5146 !"},
        {0x71, "?? CRC Error reported by the DO5146 !"},
        {0x72, "?? Parity Error reported by the DO5146 !"},
        {0x73, "?? Framing/Overrun Error reported by the DO5146 !"},
        {4, "?? Not enough data received from the DO5146 !"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionText(c.code, 0x0999), QString::fromLatin1(c.text)) << int(c.code);
}
