#include "link/register_access.h"

#include "link/line_sync.h"
#include "link/link_messages.h"
#include "link/link_port.h"
#include "link/modbus_frame.h"
#include "link/reply_check.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"

#include <algorithm>

namespace voradi {
namespace {

// The failure policies of the primitives.
enum class Policy { Dialog, DialogSkip, Quiet, Fast, WriteDialog, WriteQuiet };

bool IsWrite(Policy p) {
    return p == Policy::WriteDialog || p == Policy::WriteQuiet;
}
bool IsSilent(Policy p) {
    return p == Policy::Quiet || p == Policy::Fast || p == Policy::WriteQuiet;
}

bool requestRunning = false;
int refused = 0;
int ignoredWrites = 0; // writes taken as done by Ignore (dialog or IgnoreCommErrors)

// The dialog's answer for a write; a write that counts as done without a good reply is noted.
int WriteFailure(const QString& message, int mode) {
    const int result = ShowCommError(message, mode);
    if (result == ResultGood) ++ignoredWrites;
    return result;
}

struct RequestGuard {
    RequestGuard() { requestRunning = true; }
    ~RequestGuard() {
        requestRunning = false;
        ReportPortLoss(); // a loss during the request is told once it has ended
    }
};

// Result of a try during which the port was lost: the request ends at once, without a dialog.
constexpr int ResultPortLost = 6;

// A good write reply carries the value the drive took; when it is not the value written, the
// write stands but the difference is recorded.
void NoteEchoedValue(uint8_t station, uint16_t registerNumber, uint16_t written, uint16_t echoed) {
    if (echoed == written) return;
    LogEvent(QString::fromLatin1(msg::WriteValueDiffers)
                 .arg(station)
                 .arg(QString::number(registerNumber, 16).toUpper().rightJustified(4, QLatin1Char('0')))
                 .arg(written)
                 .arg(echoed));
}

// Counts a failed try and applies the policy: a silent retry below the limit, then the dialog or
// a silent give-up. Returns a result code.
int FailedTry(Policy policy, const ReplyOutcome& reply) {
    if (reply.Exception) return WriteFailure(reply.Message, CommErrorIgnoreDone);
    ++Link.CommRetryCount;
    const int limit = policy == Policy::Fast ? 2 : 5;
    if (Link.CommRetryCount < limit) return ResultRetrySilently;
    switch (policy) {
    case Policy::Dialog:
        return ShowCommError(reply.Message, CommErrorNoIgnore);
    case Policy::DialogSkip:
        return ShowCommError(reply.Message, CommErrorIgnoreSkip);
    case Policy::WriteDialog:
        return WriteFailure(reply.Message, reply.Message == QLatin1String(msg::WriteShortReply)
                                               ? CommErrorIgnoreDone
                                               : CommErrorNoIgnore);
    default:
        return ResultRetry; // silent policies: give up
    }
}

// Checks the reply to the request just sent and applies the policy's failure counting; returns
// a result code.
int RunChecker(Policy policy, uint8_t station, uint16_t wireRegister, uint16_t written, uint16_t& value,
               int lossesBefore) {
    const ReplyKind kind = IsWrite(policy) ? ReplyKind::Write : ReplyKind::Read;
    const ReplyOutcome reply = CheckReply(kind, station, wireRegister, policy == Policy::WriteDialog);
    if (PortLossCount() != lossesBefore) return ResultPortLost;
    if (reply.Good) {
        if (IsWrite(policy))
            NoteEchoedValue(station, wireRegister, written, reply.Value);
        else
            value = reply.Value;
        return ResultGood;
    }
    return FailedTry(policy, reply);
}

// Empties the receive side before a send: the frames that came after the last reply taken,
// those still in the store and those the port has on hand, are counted first (each proves its
// request and those before it answered), then discarded. False when the port went away meanwhile.
bool PrepareSend(int lossesBefore) {
    if (PortLossCount() != lossesBefore) return false;
    NoteFramesBetweenRequests();
    if (SerialTransport* transport = AttachedTransport(); transport && Link.PortOpen == 1) {
        ClearReceiveBuffer();
        NoteStoreCleared(0);
        transport->ReadPending();
        OnDataArrived();
        NoteFramesBetweenRequests();
        transport->DiscardInput();
    }
    if (PortLossCount() != lossesBefore) return false;
    ClearReceiveBuffer();
    NoteStoreCleared(Link.EchoPresent == 1 ? EchoLength : 0);
    return true;
}

enum class MarkerResult { InStep, NoAnswer, Stopped };

// One try to put the line to station back in step: a marker, and the wait for its answer, which
// passes over everything that arrives before it. The receive side is prepared (PrepareSend).
MarkerResult SendMarker(uint8_t station, int lossesBefore) {
    const QByteArray marker = NextMarker(station);
    if (!SendFrame(marker)) return MarkerResult::Stopped;
    NoteRequestSent(marker);
    const int phases = ReplyPhases(station);
    ReplyFilter filter;
    filter.isLate = [station](int start, int length) { return IsLateFrame(station, true, start, length); };
    filter.discarded = [station](int start, int length) {
        NoteRefusedMarker(station, start);
        NoteLateFrame(start, length);
    };
    filter.phasesAfterDiscard = [station] { return ReplyPhases(station); };
    const int b = Link.EchoPresent == 1 ? EchoLength : 0;
    const WaitResult result = WaitForReply(b, ExceptionReplyLength, &filter, true, phases);
    if (PortLossCount() != lossesBefore) return MarkerResult::Stopped;
    const int length = FrameLengthAt(b);
    if (result == WaitResult::NoReply || length <= 0 || !FrameComplete(b, length) ||
        !AnswersRunningMarker(station, b, length))
        return MarkerResult::NoAnswer;
    NoteReplyTaken(station, b, length, true);
    return MarkerResult::InStep;
}

// The one retry engine of every primitive.
bool Transact(Policy policy, uint8_t station, uint16_t registerNumber, uint16_t written, uint16_t& value,
              uint8_t* skipped) {
    value = 0;
    if (skipped) *skipped = 0;
    if (requestRunning) {
        ++refused;
        return false;
    }
    RequestGuard guard;
    Link.CommRetryCount = 0;
    const uint16_t wireRegister = WireRegister(registerNumber);
    const QByteArray frame = IsWrite(policy) ? BuildWriteRequest(station, wireRegister, written)
                                             : BuildReadRequest(station, wireRegister);
    const int lossesBefore = PortLossCount();
    int markersAnswered = 0; // a marker's answer puts the line in step; this only guards the loop
    for (;;) {
        int result = ResultGood;
        uint16_t received = 0;
        // What arrived since the last wait is accounted for before the line is judged.
        if (!PrepareSend(lossesBefore)) return false;
        if (!InStepFor(frame)) {
            // A reply from this station may still answer an earlier request: put the line back
            // in step first. A marker that is not answered is a failed try of this request.
            switch (SendMarker(station, lossesBefore)) {
            case MarkerResult::Stopped:
                return false;
            case MarkerResult::InStep:
                if (++markersAnswered < 8) continue;
                [[fallthrough]]; // cannot happen: an answered marker leaves nothing open before it
            case MarkerResult::NoAnswer: {
                ReplyOutcome silent;
                silent.Message = QString::fromLatin1(IsWrite(policy) ? msg::WriteNoReply : msg::ReadNoReply);
                result = FailedTry(policy, silent);
                break;
            }
            }
        } else {
            if (!SendFrame(frame)) return false;
            NoteRequestSent(frame);
            result = RunChecker(policy, station, wireRegister, written, received, lossesBefore);
        }
        switch (result) {
        case ResultGood:
            if (IsWrite(policy))
                DelayTicks(0);
            else
                value = received;
            return true;
        case ResultRetrySilently:
            continue;
        case ResultRetry:
            if (IsSilent(policy)) return false;
            continue;
        case ResultSkip:
            if (skipped) *skipped = 1;
            return true;
        default: // ResultAbort, ResultPortLost
            return false;
        }
    }
}

} // namespace

int ShowCommError(const QString& text, int mode) {
    Link.ErrIgnore = 0;
    const bool ignoreAllowed = mode == CommErrorIgnoreDone || mode == CommErrorIgnoreSkip;
    QString logText = text;
    for (QChar& c : logText)
        if (c == QChar(8) || c == QChar(10) || c == QChar(13)) c = QLatin1Char(' ');
    LogEvent(QString::fromLatin1(msg::CommErrorLogPrefix) + logText);
    if (ignoreAllowed && Options.IgnoreCommErrors == 1)
        return mode == CommErrorIgnoreSkip ? ResultSkip : ResultGood;

    switch (Ui().CommError(text, ignoreAllowed)) {
    case CommErrorChoice::Retry:
        Link.ErrRetry = 1;
        break;
    case CommErrorChoice::Ignore:
        if (ignoreAllowed)
            Link.ErrIgnore = 1;
        else
            Link.ErrRetry = 0;
        break;
    case CommErrorChoice::Abort:
        Link.ErrRetry = 0;
        break;
    }
    if (Link.ErrIgnore == 1) return mode == CommErrorIgnoreSkip ? ResultSkip : ResultGood;
    return Link.ErrRetry == 1 ? ResultRetry : ResultAbort;
}

bool ReadRegister(uint8_t station, uint16_t registerNumber, uint16_t& value) {
    return Transact(Policy::Dialog, station, registerNumber, 0, value, nullptr);
}

bool ReadRegisterSkippable(uint8_t station, uint16_t registerNumber, uint16_t& value, uint8_t& skipped) {
    return Transact(Policy::DialogSkip, station, registerNumber, 0, value, &skipped);
}

bool ReadRegisterQuiet(uint8_t station, uint16_t registerNumber, uint16_t& value) {
    return Transact(Policy::Quiet, station, registerNumber, 0, value, nullptr);
}

bool ReadRegisterQuiet2(uint8_t station, uint16_t registerNumber, uint16_t& value) {
    return Transact(Policy::Quiet, station, registerNumber, 0, value, nullptr);
}

bool ReadRegisterFast(uint8_t station, uint16_t registerNumber, uint16_t& value) {
    return Transact(Policy::Fast, station, registerNumber, 0, value, nullptr);
}

bool WriteRegister(uint8_t station, uint16_t registerNumber, uint16_t value) {
    uint16_t unused = 0;
    return Transact(Policy::WriteDialog, station, registerNumber, value, unused, nullptr);
}

bool WriteRegisterQuiet(uint8_t station, uint16_t registerNumber, uint16_t value) {
    uint16_t unused = 0;
    return Transact(Policy::WriteQuiet, station, registerNumber, value, unused, nullptr);
}

RequestsAllowedInside::RequestsAllowedInside() : saved_(requestRunning) {
    requestRunning = false;
}
RequestsAllowedInside::~RequestsAllowedInside() {
    requestRunning = saved_;
}

int RefusedNestedRequests() {
    return refused;
}
int IgnoredWriteCount() {
    return ignoredWrites;
}
bool RequestInProgress() {
    return requestRunning;
}

} // namespace voradi
