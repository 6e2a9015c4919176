// Checks of a reply in the receive store: the wait for it, then the tests in their order, the
// first failing one deciding the message. Also the texts that name a register.
#pragma once

#include <QString>

#include <cstdint>

namespace voradi {

enum class ReplyKind { Read, Write };

struct ReplyOutcome {
    bool Good = false;
    bool Exception = false; // an exception reply to a write (recognised only when asked for)
    uint8_t ExceptionCode = 0;
    QString Message;    // the failure's text (the exception text for an exception reply)
    uint16_t Value = 0; // read: the register value; write: the value the drive echoed
};

// Waits for the reply to the request just sent and tests it. station and wireRegister are
// those of the request; recogniseException turns a reply of exactly 5 bytes (13 with echo) to a
// write into an exception reply. Replies of other stations and late replies of this one are
// passed over; when nothing else came, the reply had the wrong station.
ReplyOutcome CheckReply(ReplyKind kind, uint8_t station, uint16_t wireRegister, bool recogniseException);

// Tests the reply frame at offset start of the receive store (no wait).
ReplyOutcome TestReplyFrame(ReplyKind kind, int start, uint8_t station, uint16_t wireRegister);

// "Bn-05 <name>\r" for the last parameter that owns the register, "??" when none does.
QString DescribeRegister(uint16_t registerNumber);

// The message of an exception reply to a write of the register.
QString ExceptionText(uint8_t code, uint16_t registerNumber);

} // namespace voradi
