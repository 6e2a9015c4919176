// The drive's registers: every register the program reads or writes, with the meaning of the
// bits the program relies on. Shared by the link, the drive services, the windows and the
// simulated drive of the tests.
#pragma once

#include "model/parameter_registers.h"

#include <cstdint>

namespace voradi {

// --- command, status and monitor registers of the serial interface --------------------------
inline constexpr uint16_t RegCommand = 0x0001;   // 0x0100 DRIVE mode, 0x0200 PROGRAM mode; keypad bits
inline constexpr uint16_t RegReference = 0x0002; // frequency reference, Hz x 100
inline constexpr uint16_t RegStatus = 0x0020;
inline constexpr uint16_t RegFaultCode = 0x0021;
inline constexpr uint16_t RegMonFrequencyReference = 0x0023; // 0.01 Hz
inline constexpr uint16_t RegMonOutputFrequency = 0x0024;    // 0.01 Hz
inline constexpr uint16_t RegMonOutputCurrent = 0x0027;      // 0.1 A
inline constexpr uint16_t RegMonOutputVoltage = 0x0028;      // 1 V
inline constexpr uint16_t RegMonAnalogVin = 0x0029;          // raw / 10.24 = %, raw / 102.4 = V
inline constexpr uint16_t RegMonAnalogAux = 0x002A;
inline constexpr uint16_t RegMonInputTerminals = 0x002B; // S1..S8 as bits 0..7
inline constexpr uint16_t RegMonStatusSpare = 0x002C;
inline constexpr uint16_t RegMonOutputTerminals = 0x002D; // bit 0 R2A-R2C, bit 1 DO1, bit 2 R1A
inline constexpr uint16_t RegMonDcBusVoltage = 0x0031;    // 1 V
inline constexpr uint16_t RegEnter = 0x0900;              // write 0: the drive takes over the values

// --- parameter registers used outside the parameter transfer ---------------------------------
inline constexpr uint16_t RegInverterCapacity = 0x0101;    // Sn-01, capacity code
inline constexpr uint16_t RegVfCurve = 0x0102;             // Sn-02
inline constexpr uint16_t RegInitialize = 0x0103;          // Sn-03
inline constexpr uint16_t RegCommSelection = 0x0108;       // Sn-08
inline constexpr uint16_t RegAuxInputSelection = 0x0113;   // Sn-19
inline constexpr uint16_t RegLinkTest = 0x0121;            // Sn-33, read only to test the link
inline constexpr uint16_t RegMaxOutputFrequency = 0x0201;  // Cn-02, 0.1 Hz
inline constexpr uint16_t RegMaxOutputVoltage = 0x0202;    // Cn-03, 0.1 V
inline constexpr uint16_t RegMotorRatedCurrent = 0x0208;   // Cn-09, 0.1 A
inline constexpr uint16_t RegPidProportionalGain = 0x050D; // Bn-14
inline constexpr uint16_t RegPidIntegralTime = 0x050E;     // Bn-15
inline constexpr uint16_t RegPidDifferentialTime = 0x050F; // Bn-16

// --- values of the command register -----------------------------------------------------------
inline constexpr uint16_t CommandDriveMode = 0x0100;
inline constexpr uint16_t CommandProgramMode = 0x0200;
inline constexpr uint16_t CommandRunBit = 0x0001;     // RUN writes 1; STOP clears bit 0
inline constexpr uint16_t CommandReverseBit = 0x0002; // set = REVERSE, clear = FORWARD
inline constexpr uint16_t CommandFaultReset = 0x0008;

// Communication status selection (Sn-08): 12 takes serial control, 3 gives it back.
inline constexpr uint16_t CommSelectionSerial = 12;
inline constexpr uint16_t CommSelectionLocal = 3;
constexpr bool RunStopFromSerial(uint16_t selection) {
    return (selection & 0x0002) == 0;
}
constexpr bool ReferenceFromSerial(uint16_t selection) {
    return (selection & 0x0001) == 0;
}

// V/f curve selection (Sn-02): 0..3 fixed curves, 4 and above the custom pattern.
constexpr bool IsCustomVfCurve(uint16_t value) {
    return value >= 4;
}

// --- status register bits ----------------------------------------------------------------------
inline constexpr uint16_t StatusRunningBit = 0x0001;
inline constexpr uint16_t StatusReverseBit = 0x0002;
inline constexpr uint16_t StatusReadyBit = 0x0004;
inline constexpr uint16_t StatusFaultBit = 0x0008;
inline constexpr uint16_t StatusDriveModeBit = 0x0010;

constexpr bool StatusRunning(uint16_t status) {
    return (status & StatusRunningBit) != 0;
}
constexpr bool StatusRunningReverse(uint16_t status) {
    return (status & (StatusRunningBit | StatusReverseBit)) == (StatusRunningBit | StatusReverseBit);
}
constexpr bool StatusRunningForward(uint16_t status) {
    return (status & (StatusRunningBit | StatusReverseBit)) == StatusRunningBit;
}
constexpr bool StatusReady(uint16_t status) {
    return (status & StatusReadyBit) != 0;
}
constexpr bool StatusFault(uint16_t status) {
    return (status & StatusFaultBit) != 0;
}
constexpr bool StatusDriveMode(uint16_t status) {
    return (status & StatusDriveModeBit) != 0;
}
constexpr bool StatusProgramMode(uint16_t status) {
    return !StatusDriveMode(status);
}

// --- fault code register: one bit per fault (0 = no fault) -----------------------------------
inline constexpr uint16_t FaultCodeBits[] = {1, 2, 4, 8, 128, 256, 512, 4096};

} // namespace voradi
