/*
 * Waits for the reply to a Modbus request in the receive store (Rx) and judges it, or describes
 * the drive's exception reply. CheckReply gets the reply through WaitForReply, whose filter passes
 * over late frames and frames of other stations. It turns a missing or short reply into a failure
 * and hands a complete one to TestReplyFrame. TestReplyFrame checks station, function, byte count
 * or register, then CRC; the first test that fails sets the message. Only a good reply, or a
 * complete exception frame from the right station, is passed to NoteReplyTaken. DescribeRegister
 * and ExceptionText build the texts that name a register's parameter entry.
 */
#include "link/reply_check.h"

#include "link/line_sync.h"
#include "link/link_messages.h"
#include "link/link_port.h"
#include "link/modbus_frame.h"
#include "model/state.h"

#include <algorithm>

namespace voradi {
namespace {

QString Text(const char* text) {
    return QString::fromLatin1(text);
}

// Computes ModbusCRC16 over length bytes from start and compares it with the two bytes that
// follow, low byte first. For a read reply at b, the CRC covers b..b+4 and sits at b+5 and b+6.
bool CrcMatches(int start, int length) {
    const uint16_t crc = ModbusCRC16(Rx.ReceiveData.data() + start, static_cast<std::size_t>(length));
    return RxByte(start + length) == (crc & 0xFF) && RxByte(start + length + 1) == (crc >> 8);
}

ReplyOutcome Failure(const char* text) {
    ReplyOutcome out;
    out.Message = Text(text);
    return out;
}

} // namespace

QString DescribeRegister(uint16_t registerNumber) {
    const ParameterEntry* owner = nullptr;
    // Does not stop at the first match, so the last entry with this register wins. The loop is
    // bounded by both ParameterCount and kMaxParameters.
    for (int i = 0; i < Model.ParameterCount && i < kMaxParameters; ++i) {
        const auto& entry = Model.ParameterTable[static_cast<std::size_t>(i)];
        if (entry && entry->Register == registerNumber) owner = entry.get();
    }
    if (!owner) return Text(msg::UnknownRegister);
    // The number is padded to two digits, so Number 5 gives "05".
    return QString(QLatin1Char(owner->GroupLetter)) + QLatin1Char(owner->SubLetter) + QLatin1Char('-') +
           QStringLiteral("%1").arg(owner->Number, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') + owner->Name +
           QLatin1Char('\r');
}

QString ExceptionText(uint8_t code, uint16_t registerNumber) {
    const QString drive = Text(msg::DriveName);
    const QString end = Text(msg::ExceptionEnd);
    QString tail;
    switch (code) {
    case 1:
        tail = Text(msg::ExceptionFunction) + drive + end;
        break;
    case 2:
        tail = Text(msg::ExceptionRegister) + drive + end;
        break;
    case 3:
        tail = Text(msg::ExceptionLimit);
        break;
    case 7:
        tail = Text(msg::ExceptionWrite) + drive + end;
        break;
    case 0x71:
        tail = Text(msg::ExceptionCrc) + drive + end;
        break;
    case 0x72:
        tail = Text(msg::ExceptionParity) + drive + end;
        break;
    case 0x73:
        tail = Text(msg::ExceptionFraming) + drive + end;
        break;
    default:
        tail = Text(msg::ExceptionOther) + drive + end;
        break;
    }
    // Every exception text begins with the register's description. Code 3 is the one text without
    // the drive name and ending.
    return DescribeRegister(registerNumber) + tail;
}

ReplyOutcome CheckReply(ReplyKind kind, uint8_t station, uint16_t wireRegister, bool recogniseException) {
    const bool read = kind == ReplyKind::Read;
    // When the line echoes the request, the reply starts after EchoLength echoed bytes; b is that
    // offset and is used by every later byte index.
    const int b = Link.EchoPresent == 1 ? EchoLength : 0;
    const int expected = read ? ReadReplyLength : WriteReplyLength;

    // Replies of other stations, and late replies of this one, are passed over; when nothing
    // else came, the reply that did come had the wrong station.
    bool foreignSeen = false;
    ReplyFilter filter;
    filter.isLate = [station](int start, int length) { return IsLateFrame(station, false, start, length); };
    // A discarded frame whose first byte is another station sets foreignSeen. A later NoReply is
    // then reported as wrong station rather than no reply.
    filter.discarded = [station, &foreignSeen](int start, int length) {
        if (RxByte(start) != station) foreignSeen = true;
        NoteLateFrame(start, length);
    };
    filter.phasesAfterDiscard = [station] { return ReplyPhases(station); };
    switch (WaitForReply(b, expected, &filter, false, ReplyPhases(station))) {
    case WaitResult::NoReply:
        if (foreignSeen) return Failure(read ? msg::ReadWrongStation : msg::WriteWrongStation);
        return Failure(read ? msg::ReadNoReply : msg::WriteNoReply);
    case WaitResult::ShortReply:
        // An exception reply is recognised only for writes, when asked for, and when the bytes
        // after the echo number exactly expected - 3. The exception code is the third byte of the
        // frame.
        if (!read && recogniseException && Rx.ReceiveCount - b == expected - 3) {
            ReplyOutcome out;
            out.Exception = true;
            out.ExceptionCode = RxByte(b + 2);
            out.Message = ExceptionText(out.ExceptionCode, wireRegister);
            // The exception outcome is returned either way; only a complete frame from this
            // station is recorded as taken.
            if (RxByte(b) == station && FrameComplete(b, ExceptionReplyLength))
                NoteReplyTaken(station, b, ExceptionReplyLength, false);
            return out;
        }
        return Failure(read ? msg::ReadShortReply : msg::WriteShortReply);
    case WaitResult::Complete:
        break;
    }

    // The wait gave a full-length frame, but its contents are still untested; a failed test is
    // returned without noting the reply as taken.
    ReplyOutcome out = TestReplyFrame(kind, b, station, wireRegister);
    if (out.Good) NoteReplyTaken(station, b, expected, false);
    return out;
}

ReplyOutcome TestReplyFrame(ReplyKind kind, int b, uint8_t station, uint16_t wireRegister) {
    const bool read = kind == ReplyKind::Read;
    if (RxByte(b) != station) return Failure(read ? msg::ReadWrongStation : msg::WriteWrongStation);
    if (read) {
        if (RxByte(b + 1) != FunctionReadRegister) return Failure(msg::ReadWrongFunction);
        if (RxByte(b + 2) != 2) return Failure(msg::ReadWrongCount);
        if (!CrcMatches(b, 5)) return Failure(msg::ReadBadCrc);
    } else {
        if (RxByte(b + 1) != FunctionWriteRegister) return Failure(msg::WriteWrongFunction);
        if (RxByte(b + 2) != (wireRegister >> 8) || RxByte(b + 3) != (wireRegister & 0xFF))
            return Failure(msg::WriteWrongRegister);
        if (!CrcMatches(b, 6)) return Failure(msg::WriteBadCrc);
    }
    ReplyOutcome out;
    out.Good = true;
    // Big-endian value: read replies carry it at b+3..b+4 after the byte count, write replies at
    // b+4..b+5 after the register. Bytes 0x01 0x2C give 300.
    out.Value = static_cast<uint16_t>((RxByte(b + (read ? 3 : 4)) << 8) | RxByte(b + (read ? 4 : 5)));
    return out;
}

} // namespace voradi
