// Which reply the link may trust. A read reply does not name its register, and a drive may
// answer a request after the link has given up waiting for it; so for every station the link
// keeps the requests whose replies are still unaccounted for (sent, but neither answered nor
// proven lost), oldest first. A drive answers its requests in the order they came, and a
// request it lost is never answered later.
//
//  - Every RTU reply carries its station: a reply from another station is never taken.
//  - A reply from the asked station is trusted when nothing still open to that station could
//    have produced the same kind of reply, except earlier tries of the very same request (whose
//    reply is as good as this try's). Otherwise the line to the station is out of step.
//  - Out of step, the link first sends a marker, a request whose reply cannot be mistaken for
//    any open request's: function 08 "return query data" with a fresh value (the drive echoes
//    it, or answers with the exception 0x88, which no read or write produces), or, for a drive
//    that ignores function 08, a read of a register count that no open read has. Everything that
//    arrives before the marker's reply is discarded; once it is in, nothing older can still come.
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
    uint8_t function = 0;  // 0x03, 0x06 or 0x08
    uint16_t reg = 0;      // the register as sent (0 for function 08)
    uint16_t data = 0;     // read: the register count; write: the value; 08: the echoed data
    uint32_t marker = 0;   // the resynchronisation a marker belongs to (0: a register request)
    int64_t sentNs = 0;
};

struct StationLine {
    std::deque<OpenRequest> open;      // oldest first
    std::vector<OpenRequest> older;    // open requests beyond the list's length, order unknown
    uint32_t resync = 0;               // the running resynchronisation (0: none)
    int markerTries = 0;               // markers sent in the running resynchronisation
    int lateReplies = 0;               // replies discarded as late, since the port opened
    int lateSinceInStep = 0;           // of these, since the line was last put back in step
    int resyncs = 0;                   // resynchronisations completed, since the port opened
    int64_t lastFrameNs = 0;           // arrival of the last frame from the station
    int64_t latenessNs = 0;            // the longest lateness of a reply seen from the station
};

// Forgets every open request (a port that was just opened has nothing on its way).
void ResetLineSync();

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

// Frames that arrived between two requests (a wait had ended, the next request is about to go):
// the complete ones from offset 0 of the receive store are counted as late replies.
void NoteFramesBetweenRequests();

// The marker to send next to station (a fresh one each time; function 08 and the read of an
// unused register count take turns). Starts a resynchronisation when none is running.
QByteArray NextMarker(uint8_t station);

// Judging a complete frame with a good CRC at offset start of the receive store, length bytes,
// from the station the frame names, while a request to asked waits for its reply:
//  - a frame from another station is never the reply (and is that station's late reply);
//  - while a register request waits: a frame that only an older open request of the asked
//    station could have produced is a late reply;
//  - while a marker waits: every frame but the answer of a marker of the running
//    resynchronisation.
bool IsLateFrame(uint8_t asked, bool markerWait, int start, int length);
// A frame judged late leaves the store: counted for its station.
void NoteLateFrame(int start, int length);
// The reply at start (length bytes, CRC good) answered the waiting request of station: the open
// requests it proves answered or lost are forgotten. For a marker's reply this ends the
// resynchronisation; a resynchronisation that discarded late replies is logged once.
void NoteReplyTaken(uint8_t station, int start, int length, bool marker);

// Whether the frame at start answers a marker of the station's running resynchronisation.
bool AnswersRunningMarker(uint8_t station, int start, int length);

} // namespace voradi
