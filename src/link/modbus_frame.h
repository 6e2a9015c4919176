// Modbus RTU request frames: the two functions the program reads and writes registers with (the
// only functions it ever sends), and the CRC.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace voradi {

inline constexpr uint8_t FunctionReadRegister = 0x03;
inline constexpr uint8_t FunctionWriteRegister = 0x06;
inline constexpr uint8_t ExceptionFlag = 0x80;        // set in the function byte of an exception reply
inline constexpr int RequestFrameLength = 8;
inline constexpr int ReadReplyLength = 7;
inline constexpr int WriteReplyLength = 8;
inline constexpr int ExceptionReplyLength = 5;
inline constexpr int EchoLength = 8; // an echoing adapter returns the whole request first

// CRC-16/MODBUS (polynomial 0xA001 reflected, start 0xFFFF); sent low byte first.
uint16_t ModbusCRC16(const uint8_t* data, std::size_t length);
uint16_t ModbusCRC16(const QByteArray& bytes);

// Read one holding register (function 03): station, 03, register, 0x0001, CRC.
QByteArray BuildReadRequest(uint8_t station, uint16_t wireRegister);
// Read quantity holding registers (function 03) from wireRegister on (the line's markers).
QByteArray BuildReadRequest(uint8_t station, uint16_t wireRegister, uint16_t quantity);
// Write one register (function 06): station, 06, register, value, CRC.
QByteArray BuildWriteRequest(uint8_t station, uint16_t wireRegister, uint16_t value);

// The register number as it goes on the wire: register + RegisterBaseOffset, 16 bits.
uint16_t WireRegister(uint16_t registerNumber);

} // namespace voradi
