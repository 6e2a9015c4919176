/*
 * Requests are six body bytes (station, function, then register and value or quantity, high byte
 * first) with the CRC appended low byte first by WithCrc, giving 8 bytes. The CRC uses a table
 * built at compile time, so each byte costs one lookup.
 */
#include "link/modbus_frame.h"

#include "model/state.h"

#include <array>

namespace voradi {
namespace {

// Each entry is its index shifted through eight reflected steps with 0xA001, the effect one byte
// has on the register.
constexpr std::array<uint16_t, 256> MakeCrcTable() {
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        table[static_cast<std::size_t>(i)] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

QByteArray WithCrc(QByteArray frame) {
    const uint16_t crc = ModbusCRC16(frame);
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

} // namespace

uint16_t ModbusCRC16(const uint8_t* data, std::size_t length) {
    uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ data[i]) & 0xFF]);
    return crc;
}

uint16_t ModbusCRC16(const QByteArray& bytes) {
    return ModbusCRC16(reinterpret_cast<const uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size()));
}

uint16_t WireRegister(uint16_t registerNumber) {
    // The sum is cut to 16 bits, so it wraps past 0xFFFF.
    return static_cast<uint16_t>(registerNumber + Comm.RegisterBaseOffset);
}

QByteArray BuildReadRequest(uint8_t station, uint16_t wireRegister) {
    return BuildReadRequest(station, wireRegister, 1);
}

QByteArray BuildReadRequest(uint8_t station, uint16_t wireRegister, uint16_t quantity) {
    // Register 0x0102 goes out as 0x01 then 0x02.
    const char body[] = {static_cast<char>(station),           static_cast<char>(FunctionReadRegister),
                         static_cast<char>(wireRegister >> 8), static_cast<char>(wireRegister & 0xFF),
                         static_cast<char>(quantity >> 8),     static_cast<char>(quantity & 0xFF)};
    return WithCrc(QByteArray(body, sizeof body));
}

QByteArray BuildWriteRequest(uint8_t station, uint16_t wireRegister, uint16_t value) {
    const char body[] = {static_cast<char>(station),           static_cast<char>(FunctionWriteRegister),
                         static_cast<char>(wireRegister >> 8), static_cast<char>(wireRegister & 0xFF),
                         static_cast<char>(value >> 8),        static_cast<char>(value & 0xFF)};
    return WithCrc(QByteArray(body, sizeof body));
}

} // namespace voradi
