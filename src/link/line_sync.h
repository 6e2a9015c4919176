// Which reply the link may trust. A read reply does not name its register, and a drive may
// answer a request after the link has given up waiting for it; so for every station the link
// keeps the requests whose replies are still unaccounted for (sent, but neither answered nor
// proven lost), oldest first. A drive answers its requests in the order they came, and a
// request it lost is never answered later; a reply therefore proves every request before the
// oldest open one it may answer answered or lost, that one included.
//
//  - Every RTU reply carries its station: a reply from another station is never taken.
//  - A reply from the asked station is trusted when nothing still open to that station could
//    have produced the same kind of reply, except earlier tries of the very same request sent
//    since the port was last opened, and only while no write to that register stands open
//    between them (a read reply from before the write would be the old value). Otherwise the
//    line to the station is out of step.
//  - Out of step, the link first sends a marker: a read of the status block (0x0020-0x0021,
//    or from 0x0027 up to 0x002D, registers the drive answers without a gap) with a register
//    count that no open read to that station has. Its reply carries two bytes per register, so
//    it cannot be mistaken for the reply of a one-register read or of a write. Everything that
//    arrives before the marker's reply is discarded; once it is in, nothing older can still
//    come. The link sends only functions 03 and 06, which every drive on the line can frame.
//  - Requests still open when the port is closed stay open after it is opened again (the drive
//    may still answer them), and none of them counts as an earlier try of a later request.
//
// A punctual drive never gets a marker: tries that are answered at once leave nothing open.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <vector>

namespace voradi {

// A request to a station whose reply is not accounted for.
struct OpenRequest {
    uint8_t function = 0;  // 0x03 or 0x06
    uint16_t reg = 0;      // the register as sent
    uint16_t data = 0;     // read: the register count; write: the value
    uint32_t marker = 0;   // the resynchronisation a marker belongs to (0: a register request)
    uint32_t opening = 0;  // the opening of the port it was sent in
    int repeats = 1;       // the same request sent this many times in a row
    int64_t sentNs = 0;    // when the first of them was sent
};

struct StationLine {
    std::deque<OpenRequest> open;      // oldest first
    std::vector<OpenRequest> older;    // open requests beyond the list's length, order unknown
    uint32_t resync = 0;               // the running resynchronisation (0: none)
    int lateReplies = 0;               // replies discarded as late, since the port opened
    int lateSinceInStep = 0;           // of these, since the line was last put back in step
    int resyncs = 0;                   // resynchronisations completed, since the port opened
    bool refusalLogged = false;        // a refused marker was logged, since the port opened
    int64_t lastFrameNs = 0;           // arrival of the last frame from the station
    int64_t latenessNs = 0;            // the longest lateness of a reply seen from the station
};

// Forgets every open request: a line on which nothing is on its way (a new simulated line).
void ResetLineSync();

// The port was opened: what is still open stays open, but belongs to an earlier opening. The
// counters of each line start again.
void NoteLineOpened();

// The line of a station (1..247; other numbers share one line).
const StationLine& LineOf(uint8_t station);

// A request frame was sent (the station and what it asks are read from the frame).
void NoteRequestSent(const QByteArray& frame);

// Whether a reply to request (a read or write frame) from its station can be trusted now.
bool InStepFor(const QByteArray& request);

// How many reply timeouts the first byte of a reply from station is waited for: one, and as many
// more as the longest lateness seen from the station spans (at most ten more). A drive that
// never answered late waits one reply timeout, as every try does.
int ReplyPhases(uint8_t station);

// The receive store was emptied; the next reply is expected at 0-based offset start.
void NoteStoreCleared(int start);
// Frames that arrived between two requests (a wait had ended, the next request is about to go):
// the complete ones in the receive store after the last reply taken are counted as late
// replies, each for its own station.
void NoteFramesBetweenRequests();

// The marker to send next to station (a read of the status block with a register count that no
// open read has). Starts a resynchronisation when none is running.
QByteArray NextMarker(uint8_t station);

// Judging a complete frame with a good CRC at offset start of the receive store, length bytes,
// from the station the frame names, while a request to asked waits for its reply:
//  - a frame from another station is never the reply (and is that station's late reply);
//  - while a register request waits: a frame that only an older open request of the asked
//    station could have produced is a late reply;
//  - while a marker waits: every frame but the answer of a marker of the running
//    resynchronisation.
bool IsLateFrame(uint8_t asked, bool markerWait, int start, int length);
// A frame judged late leaves the store: counted for its station (an exception proves its request
// and those before it answered, as a reply does).
void NoteLateFrame(int start, int length);
// A frame that came while a marker to station waited: an exception to a read says the drive may
// refuse the marker's read, which puts nothing back in step. Logged once per opening of the port.
void NoteRefusedMarker(uint8_t station, int start);
// The reply at start (length bytes, CRC good) answered the waiting request of station: the open
// requests it proves answered or lost are forgotten. For a marker's reply this ends the
// resynchronisation; a resynchronisation that discarded late replies is logged once.
void NoteReplyTaken(uint8_t station, int start, int length, bool marker);

// Whether the frame at start answers a marker of the station's running resynchronisation.
bool AnswersRunningMarker(uint8_t station, int start, int length);

} // namespace voradi
