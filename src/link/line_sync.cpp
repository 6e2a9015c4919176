#include "link/line_sync.h"

#include "link/link_messages.h"
#include "link/link_port.h"
#include "link/modbus_frame.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/ticks.h"

#include <algorithm>
#include <array>
#include <climits>

namespace voradi {
namespace {

// Open requests kept in order per station (runs of the same request count once); beyond this
// the oldest are kept without their order, and a reply that one of those may have caused then
// proves nothing.
constexpr std::size_t OrderedLimit = 4096;
// The longest lateness a late reply may show (a clock that jumped, a drive that slept).
constexpr int64_t MaxLatenessNs = 20'000'000'000LL;
// The most reply timeouts a late drive adds to a reply wait.
constexpr int64_t MaxPatiencePhases = 10;

// The reads a marker may be, one per register count: the status register with the fault code,
// or the monitors from the output current on. The drive's map has no gap inside either block
// (0x0022 and 0x0025-0x0026 are not in it, and a drive may refuse a read that covers them);
// 0x0023-0x0024 would give the same reply as 0x0020-0x0021.
struct MarkerRead {
    uint16_t first;
    uint16_t count;
};
constexpr std::array<MarkerRead, 6> MarkerReads = {{{RegStatus, 2},
                                                    {RegMonOutputCurrent, 3},
                                                    {RegMonOutputCurrent, 4},
                                                    {RegMonOutputCurrent, 5},
                                                    {RegMonOutputCurrent, 6},
                                                    {RegMonOutputCurrent, 7}}};
static_assert(RegMonOutputCurrent + 7 - 1 == RegMonOutputTerminals);
static_assert(RegStatus + 1 == RegFaultCode);

std::array<StationLine, 248> lines;
uint32_t resyncCounter = 0;
uint32_t opening = 0; // openings of the port so far
int countedTo = 0;    // offset in the receive store up to which every frame is accounted for

StationLine& Line(uint8_t station) {
    return lines[station < lines.size() ? station : 0];
}

uint16_t Word(int offset) {
    return static_cast<uint16_t>((RxByte(offset) << 8) | RxByte(offset + 1));
}

bool IsMarker(uint8_t function, uint16_t data) {
    return function == FunctionReadRegister && data != 1;
}

// Whether the frame at start could be the reply to request r (the station already matches).
bool MayAnswer(const OpenRequest& r, int start) {
    const uint8_t function = RxByte(start + 1);
    if (function == (r.function | ExceptionFlag)) return true;
    if (function != r.function) return false;
    switch (r.function) {
    case FunctionReadRegister:
        return RxByte(start + 2) == 2 * r.data;
    case FunctionWriteRegister:
        return Word(start + 2) == r.reg;
    default:
        return false;
    }
}

// Index of the oldest ordered open request the frame may answer, -1 for none.
int OldestMatch(const StationLine& line, int start) {
    for (std::size_t i = 0; i < line.open.size(); ++i)
        if (MayAnswer(line.open[i], start)) return static_cast<int>(i);
    return -1;
}

bool OlderMatch(const StationLine& line, int start) {
    return std::any_of(line.older.begin(), line.older.end(),
                       [start](const OpenRequest& r) { return MayAnswer(r, start); });
}

bool SameRequest(const OpenRequest& a, const OpenRequest& b) {
    return a.function == b.function && a.reg == b.reg && a.data == b.data && a.marker == b.marker &&
           a.opening == b.opening;
}

// The ordered index of the oldest request the frame at start may answer, when that is known
// (-1: none, or one of the requests kept without their order may be it).
int ProvenIndex(const StationLine& line, int start) {
    return OlderMatch(line, start) ? -1 : OldestMatch(line, start);
}

// A reply that may answer the request at index proves it and every request before it answered
// or lost: the drive answers in turn, and it answered this one or a later one.
void ForgetThrough(StationLine& line, int index) {
    if (index < 0) return;
    line.open.erase(line.open.begin(), line.open.begin() + index);
    if (--line.open.front().repeats <= 0) line.open.pop_front();
    line.older.clear();
}

template <typename Pred>
bool AnyOpen(const StationLine& line, Pred pred) {
    return std::any_of(line.open.begin(), line.open.end(), pred) ||
           std::any_of(line.older.begin(), line.older.end(), pred);
}

template <typename Pred>
int CountOpen(const StationLine& line, Pred pred) {
    int n = 0;
    for (const OpenRequest& r : line.open)
        if (pred(r)) n += r.repeats;
    return n + static_cast<int>(std::count_if(line.older.begin(), line.older.end(), pred));
}

// A read whose reply, taken for a later read of its register, would be from before a write to
// that register that is still open after it.
bool ReadBeforeOpenWrite(const StationLine& line, uint16_t reg) {
    const auto readOf = [reg](const OpenRequest& r) {
        return r.function == FunctionReadRegister && r.marker == 0 && !IsMarker(r.function, r.data) &&
               r.reg == reg;
    };
    const auto writeTo = [reg](const OpenRequest& r) {
        return r.function == FunctionWriteRegister && r.reg == reg;
    };
    const bool olderRead = std::any_of(line.older.begin(), line.older.end(), readOf);
    if (olderRead && std::any_of(line.older.begin(), line.older.end(), writeTo)) return true; // order unknown
    bool readSeen = olderRead;
    for (const OpenRequest& r : line.open) {
        if (readOf(r))
            readSeen = true;
        else if (readSeen && writeTo(r))
            return true;
    }
    return false;
}

} // namespace

void ResetLineSync() {
    for (StationLine& line : lines)
        line = StationLine{};
    countedTo = Rx.ReceiveCount;
}

void NoteLineOpened() {
    ++opening;
    for (StationLine& line : lines) {
        line.lateReplies = 0;
        line.lateSinceInStep = 0;
        line.resyncs = 0;
        line.refusalLogged = false;
    }
}

const StationLine& LineOf(uint8_t station) {
    return Line(station);
}

void NoteRequestSent(const QByteArray& frame) {
    if (frame.size() < 6) return;
    const auto byte = [&frame](int i) { return static_cast<uint8_t>(frame[i]); };
    StationLine& line = Line(byte(0));
    OpenRequest r;
    r.function = byte(1);
    r.reg = static_cast<uint16_t>((byte(2) << 8) | byte(3));
    r.data = static_cast<uint16_t>((byte(4) << 8) | byte(5));
    r.marker = IsMarker(r.function, r.data) ? line.resync : 0;
    r.opening = opening;
    r.sentNs = MonotonicNs();
    if (r.marker == 0) line.resync = 0; // an answer to an earlier marker says nothing about this request
    if (!line.open.empty() && SameRequest(line.open.back(), r)) {
        ++line.open.back().repeats;
        return;
    }
    line.open.push_back(r);
    if (line.open.size() > OrderedLimit) {
        const OpenRequest oldest = line.open.front();
        line.open.pop_front();
        const bool known = std::any_of(line.older.begin(), line.older.end(),
                                       [&oldest](const OpenRequest& o) { return SameRequest(o, oldest); });
        if (!known) line.older.push_back(oldest);
    }
}

bool InStepFor(const QByteArray& request) {
    if (request.size() < 6) return false;
    const auto byte = [&request](int i) { return static_cast<uint8_t>(request[i]); };
    const uint8_t function = byte(1);
    const uint16_t reg = static_cast<uint16_t>((byte(2) << 8) | byte(3));
    const uint16_t data = static_cast<uint16_t>((byte(4) << 8) | byte(5));
    const StationLine& line = Line(byte(0));
    // Another read's reply looks like this read's (and another write's exception like this
    // write's); a marker's reply looks like neither. A try sent before the port was last opened
    // is never this request's.
    const bool another = AnyOpen(line, [&](const OpenRequest& r) {
        return r.marker == 0 && !IsMarker(r.function, r.data) && r.function == function &&
               (r.reg != reg || r.data != data || r.opening != opening);
    });
    if (another) return false;
    return function != FunctionReadRegister || !ReadBeforeOpenWrite(line, reg);
}

int ReplyPhases(uint8_t station) {
    const int64_t timeoutNs = int64_t{10} * std::max(1, LinkClock::Instance().WatchdogInterval()) * 1'000'000;
    const int64_t lateness = std::min(Line(station).latenessNs, MaxPatiencePhases * timeoutNs);
    return 1 + static_cast<int>((lateness + timeoutNs - 1) / timeoutNs);
}

void NoteStoreCleared(int start) {
    countedTo = start;
}

void NoteFramesBetweenRequests() {
    int at = std::max(0, countedTo);
    for (;;) {
        const int length = FrameLengthAt(at);
        if (length <= 0 || !FrameComplete(at, length)) break;
        NoteLateFrame(at, length);
        at += length;
    }
    countedTo = at;
}

QByteArray NextMarker(uint8_t station) {
    StationLine& line = Line(station);
    if (line.resync == 0) {
        line.resync = ++resyncCounter;
        if (line.resync == 0) line.resync = ++resyncCounter;
    }
    // A count that no open read has but the running resynchronisation's own markers (an answer to
    // any of them will do). When every count is taken, the one the fewest other reads hold: their
    // answers are passed over until the line is in step.
    const MarkerRead* chosen = &MarkerReads.front();
    int fewest = INT_MAX;
    for (const MarkerRead& m : MarkerReads) {
        const int others = CountOpen(line, [&line, &m](const OpenRequest& r) {
            return r.function == FunctionReadRegister && r.data == m.count && r.marker != line.resync;
        });
        if (others < fewest) {
            fewest = others;
            chosen = &m;
        }
        if (others == 0) break;
    }
    return BuildReadRequest(station, WireRegister(chosen->first), chosen->count);
}

bool AnswersRunningMarker(uint8_t station, int start, int length) {
    (void)length;
    const StationLine& line = Line(station);
    if (line.resync == 0 || RxByte(start) != station || RxByte(start + 1) != FunctionReadRegister)
        return false;
    // Only markers have replies of more than one register: whichever marker it answers, every
    // request before the oldest it may answer is answered or lost.
    return !OlderMatch(line, start) &&
           std::any_of(line.open.begin(), line.open.end(), [&line, start](const OpenRequest& r) {
               return r.marker == line.resync && MayAnswer(r, start);
           });
}

bool IsLateFrame(uint8_t asked, bool markerWait, int start, int length) {
    if (RxByte(start) != asked) return true;
    if (markerWait) return !AnswersRunningMarker(asked, start, length);
    const StationLine& line = Line(asked);
    if (line.open.empty()) return false;
    const OpenRequest& waiting = line.open.back(); // the request just sent
    if (MayAnswer(waiting, start)) return false;
    return OldestMatch(line, start) >= 0 || OlderMatch(line, start);
}

namespace {

// The lateness of the frame at start were it the reply to the oldest request it may answer: a
// drive answers in turn, so it began on it when the request came or when it had sent its
// previous reply, whichever was later. Forgets that request and those before it.
int64_t LatenessOf(StationLine& line, int start) {
    const int64_t arrival = Rx.LastArrivalNs;
    const int index = ProvenIndex(line, start);
    int64_t lateness = 0;
    if (index >= 0) {
        const int64_t began = std::max(line.open[static_cast<std::size_t>(index)].sentNs, line.lastFrameNs);
        lateness = std::clamp<int64_t>(arrival - began, 0, MaxLatenessNs);
        ForgetThrough(line, index);
    }
    line.lastFrameNs = arrival;
    return lateness;
}

} // namespace

void NoteLateFrame(int start, int length) {
    (void)length;
    StationLine& line = Line(RxByte(start));
    ++line.lateReplies;
    ++line.lateSinceInStep;
    line.latenessNs = std::max(line.latenessNs, LatenessOf(line, start));
}

void NoteRefusedMarker(uint8_t station, int start) {
    StationLine& line = Line(station);
    if (line.refusalLogged || line.resync == 0 || RxByte(start) != station ||
        RxByte(start + 1) != (FunctionReadRegister | ExceptionFlag))
        return;
    line.refusalLogged = true;
    LogEvent(QString::fromLatin1(msg::MarkerRefused).arg(station));
}

void NoteReplyTaken(uint8_t station, int start, int length, bool marker) {
    StationLine& line = Line(station);
    line.lastFrameNs = Rx.LastArrivalNs;
    ForgetThrough(line, ProvenIndex(line, start));
    countedTo = start + length;
    if (!marker) return;
    line.resync = 0;
    ++line.resyncs;
    if (line.lateSinceInStep > 0) LogEvent(QString::fromLatin1(msg::LineResynchronised).arg(station));
    line.lateSinceInStep = 0;
}

} // namespace voradi
