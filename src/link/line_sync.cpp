#include "link/line_sync.h"

#include "link/link_messages.h"
#include "link/link_port.h"
#include "link/modbus_frame.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/ticks.h"

#include <algorithm>
#include <array>

namespace voradi {
namespace {

// Open requests kept in order per station; beyond this the oldest are kept without their order.
constexpr std::size_t OrderedLimit = 64;
// The longest lateness a late reply may show (a clock that jumped, a drive that slept).
constexpr int64_t MaxLatenessNs = 20'000'000'000LL;
// The most reply timeouts a late drive adds to a reply wait.
constexpr int64_t MaxPatiencePhases = 10;
// Register counts a marker read may ask for (the status register and those after it).
constexpr uint16_t MarkerCountFirst = 2;
constexpr uint16_t MarkerCountLast = 16;

std::array<StationLine, 248> lines;
uint32_t resyncCounter = 0;
uint16_t echoCounter = 0;

StationLine& Line(uint8_t station) {
    return lines[station < lines.size() ? station : 0];
}

uint16_t Word(int offset) {
    return static_cast<uint16_t>((RxByte(offset) << 8) | RxByte(offset + 1));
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
    case FunctionDiagnostics:
        return Word(start + 2) == 0 && Word(start + 4) == r.data;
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

// A reply that answers the request at index proves every request before it answered or lost.
void ForgetUpTo(StationLine& line, int index, bool inclusive) {
    if (index < 0) return;
    line.open.erase(line.open.begin(), line.open.begin() + index + (inclusive ? 1 : 0));
    line.older.clear();
}

template <typename Pred>
bool AnyOpen(const StationLine& line, Pred pred) {
    return std::any_of(line.open.begin(), line.open.end(), pred) ||
           std::any_of(line.older.begin(), line.older.end(), pred);
}

bool IsMarker(uint8_t function, uint16_t data) {
    return function == FunctionDiagnostics || (function == FunctionReadRegister && data != 1);
}

} // namespace

void ResetLineSync() {
    for (StationLine& line : lines)
        line = StationLine{};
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
    r.sentNs = MonotonicNs();
    if (r.marker == 0) {
        // A register request ends the markers' turn: an answer to one of them says nothing about
        // this request, so the next marker is a new one.
        line.resync = 0;
        line.markerTries = 0;
    }
    line.open.push_back(r);
    if (line.open.size() > OrderedLimit) {
        const OpenRequest oldest = line.open.front();
        line.open.pop_front();
        const bool known = std::any_of(line.older.begin(), line.older.end(), [&oldest](const OpenRequest& o) {
            return o.function == oldest.function && o.reg == oldest.reg && o.data == oldest.data &&
                   o.marker == oldest.marker;
        });
        if (!known) line.older.push_back(oldest);
    }
}

bool InStepFor(const QByteArray& request) {
    if (request.size() < 6) return false;
    const auto byte = [&request](int i) { return static_cast<uint8_t>(request[i]); };
    const uint8_t function = byte(1);
    const uint16_t reg = static_cast<uint16_t>((byte(2) << 8) | byte(3));
    const uint16_t data = static_cast<uint16_t>((byte(4) << 8) | byte(5));
    // Another read's reply looks like this read's (and another write's exception like this
    // write's); a marker's reply looks like neither.
    return !AnyOpen(Line(byte(0)), [&](const OpenRequest& r) {
        return r.marker == 0 && !IsMarker(r.function, r.data) && r.function == function &&
               (r.reg != reg || r.data != data);
    });
}

int ReplyPhases(uint8_t station) {
    const int64_t timeoutNs = int64_t{10} * std::max(1, LinkClock::Instance().WatchdogInterval()) * 1'000'000;
    const int64_t lateness = std::min(Line(station).latenessNs, MaxPatiencePhases * timeoutNs);
    return 1 + static_cast<int>((lateness + timeoutNs - 1) / timeoutNs);
}

void NoteFramesBetweenRequests() {
    int at = 0;
    for (;;) {
        const int length = FrameLengthAt(at);
        if (length <= 0 || !FrameComplete(at, length)) return;
        NoteLateFrame(at, length);
        at += length;
    }
}

QByteArray NextMarker(uint8_t station) {
    StationLine& line = Line(station);
    if (line.resync == 0) {
        line.resync = ++resyncCounter;
        if (line.resync == 0) line.resync = ++resyncCounter;
        line.markerTries = 0;
    }
    // The exception 0x88 does not say which function-08 request it answers: while one of another
    // resynchronisation is open, the read takes the first turn.
    const bool staleEcho = AnyOpen(line, [&line](const OpenRequest& r) {
        return r.function == FunctionDiagnostics && r.marker != line.resync;
    });
    uint16_t count = MarkerCountFirst;
    while (count <= MarkerCountLast && AnyOpen(line, [count](const OpenRequest& r) {
               return r.function == FunctionReadRegister && r.data == count;
           }))
        ++count;
    const bool readTurn = ((line.markerTries % 2) == 1) != staleEcho;
    ++line.markerTries;
    if (readTurn && count <= MarkerCountLast)
        return BuildReadRequest(station, WireRegister(RegStatus), count);
    do {
        ++echoCounter;
    } while (AnyOpen(line, [](const OpenRequest& r) {
        return r.function == FunctionDiagnostics && r.data == echoCounter;
    }));
    return BuildEchoRequest(station, echoCounter);
}

bool AnswersRunningMarker(uint8_t station, int start, int length) {
    (void)length;
    const StationLine& line = Line(station);
    if (line.resync == 0 || RxByte(start) != station) return false;
    bool any = false;
    for (const OpenRequest& r : line.open) {
        if (!MayAnswer(r, start)) continue;
        if (r.marker != line.resync) return false;
        any = true;
    }
    return any && !OlderMatch(line, start);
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
// previous reply, whichever was later. Forgets the requests before that one.
int64_t LatenessOf(StationLine& line, int start) {
    const int64_t arrival = Rx.LastArrivalNs;
    const int index = OldestMatch(line, start);
    int64_t lateness = 0;
    if (index >= 0) {
        const int64_t began = std::max(line.open[static_cast<std::size_t>(index)].sentNs, line.lastFrameNs);
        lateness = std::clamp<int64_t>(arrival - began, 0, MaxLatenessNs);
        ForgetUpTo(line, index, false);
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

void NoteReplyTaken(uint8_t station, int start, int length, bool marker) {
    (void)length;
    StationLine& line = Line(station);
    line.lastFrameNs = Rx.LastArrivalNs;
    int index = -1;
    for (std::size_t i = 0; i < line.open.size(); ++i) {
        const OpenRequest& r = line.open[i];
        if ((!marker || r.marker == line.resync) && MayAnswer(r, start)) {
            index = static_cast<int>(i);
            break;
        }
    }
    ForgetUpTo(line, index, true);
    if (!marker) return;
    line.resync = 0;
    line.markerTries = 0;
    ++line.resyncs;
    if (line.lateSinceInStep > 0) LogEvent(QString::fromLatin1(msg::LineResynchronised).arg(station));
    line.lateSinceInStep = 0;
}

} // namespace voradi
