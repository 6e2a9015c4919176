// A simulated DO5146 network for tests, benchmarks and trying the program by hand.
//
// The drive side of a pseudo-terminal pair: the program opens SlavePath() with its own serial
// port as it opens a real adapter. A thread of its own reads requests from the line, routes
// each to the register image of its station (absent stations stay silent) and lets libmodbus
// build the reply. Faults are injected per request, in order; every request on the line is
// logged so tests can count tries.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace voradi::test {

enum class FaultKind {
    Drop,            // no reply
    Late,            // reply param ms after the request
    Split,           // reply in two pieces, param ms apart
    Extra,           // param extra bytes after the reply
    CorruptStation,  // wrong station byte (CRC kept valid)
    CorruptFunction, // wrong function byte (CRC kept valid)
    CorruptCount,    // read: wrong byte count (CRC kept valid)
    CorruptCrc,      // last CRC byte wrong
    CorruptRegister, // write: wrong register in the reply (CRC kept valid)
    AlterValue,      // write: the reply carries param as the value (CRC kept valid)
    Echo,            // the request precedes the reply; param 1 = with a wrong byte in the echo
    Exception,       // exception reply with code param
    Truncate,        // only the first param bytes of the reply
    Foreign,         // a read reply of station param comes just before the reply
    Held,            // the reply is held back until the station is next asked (see HoldReplies)
};

struct Fault {
    FaultKind kind = FaultKind::Drop;
    int param = 0;
};

struct SimRequest {
    uint8_t station = 0;
    uint8_t function = 0;
    uint16_t reg = 0;
    uint16_t value = 0; // write: the value; read: the quantity
};

class SimDrive {
public:
    SimDrive();
    ~SimDrive();
    SimDrive(const SimDrive&) = delete;
    SimDrive& operator=(const SimDrive&) = delete;

    // The tty the program opens.
    QString SlavePath() const { return QString::fromStdString(slavePath_); }

    // A station with its register image (status ready, PROGRAM mode; capacity code).
    void AddStation(uint8_t station, uint16_t capacityCode = 4);
    void RemoveStation(uint8_t station);

    void SetRegister(uint8_t station, uint16_t reg, uint16_t value);
    uint16_t Register(uint8_t station, uint16_t reg) const;
    int EnterCount(uint8_t station) const;
    // The operation command that reads of the command register return: the last value written
    // to it other than the mode commands, without the fault-reset bit.
    uint16_t OperationCommand(uint8_t station) const;

    // The adapter echoes every request before the reply (also for absent stations).
    void SetEcho(bool on);
    // Delays each reply by the wire time of request and reply at baud (0 = at once).
    void SetWireBaud(int baud, int bitsPerCharacter = 11);
    // Every write to reg of station answers with an exception code (0 = none).
    void SetWriteException(uint8_t station, uint16_t reg, uint8_t code);
    // Every write of value to reg of station is carried out but never answered, until switched
    // off (a drive whose replies to that command are lost on the way, however often it is sent).
    void SetWriteUnanswered(uint8_t station, uint16_t reg, uint16_t value, bool on);

    // A late drive: every reply comes ms after its request was read (0 = at once). A station
    // answers one request after the other, so requests sent to it meanwhile wait their turn;
    // the other stations answer meanwhile.
    void SetReplyLateness(int ms);
    // The lateness of replies to one register, in place of the general one (-1 removes it).
    void SetRegisterLateness(uint16_t reg, int ms);
    // The lateness of one station's replies, in place of the general one (-1 removes it).
    void SetStationLateness(uint8_t station, int ms);
    // A drive that is late now and then: every n-th reply of the station (counting every reply
    // it sends) comes at least ms after its request was read (n = 0: never).
    void SetOccasionalLateness(uint8_t station, int n, int ms);
    // Late replies whose moment the test decides, not a clock: the replies to register reg of
    // station (reads of that one register, writes) are held back. Once one is held, they go out,
    // in the order they were owed, just before the station answers its next request for anything
    // else (as a drive that answers in turn sends what it still owes), or at ReleaseHeldReplies;
    // the hold ends there. A reply with the fault Held is held the same way, until the station's
    // next request.
    void HoldReplies(uint8_t station, uint16_t reg);
    // Sends every held reply now, in order, and ends the holds (call it between requests).
    void ReleaseHeldReplies();
    // Replies held back and not sent yet.
    int HeldReplies() const;
    // The station frames the line as a libmodbus slave that knows only functions 03 and 06: a
    // request with any other function, to whichever station, goes unanswered, and the station
    // loses its framing over it (it hears nothing of the next request on the line).
    void SetOnlyReadAndWrite(uint8_t station, bool on);

    // The far end of the line goes away (as an unplugged adapter): the drive stops and its side
    // of the pseudo-terminal is closed. Nothing answers afterwards.
    void CloseLine();

    // Faults for the next register requests (reads of one register, writes), one per request in
    // order; the requests that put a line back in step (function 08, reads of several registers)
    // take none.
    void InjectFaults(const std::vector<Fault>& faults);
    void DropReplies(int count);
    // Faults for the next requests to register reg of station (reads of that one register,
    // writes), one per request in order, in place of the list above: a retry of another
    // register cannot shift them onto the wrong request.
    void InjectRegisterFaults(uint8_t station, uint16_t reg, const std::vector<Fault>& faults);
    // Faults of both kinds not used yet.
    int PendingFaults() const;

    // Puts bytes on the line now, unasked (noise, or a reply nobody waits for).
    void SendUnasked(const std::vector<uint8_t>& bytes) { WriteLine(bytes); }
    // A read reply of station with value, as the drive would send it.
    static std::vector<uint8_t> ReadReplyFrame(uint8_t station, uint16_t value);

    std::vector<SimRequest> Requests() const;
    int RequestCount() const;
    // Waits until the drive has read at least count requests since ClearRequests (a request to
    // an absent station may still be on its way to the drive's thread when the program has
    // given up on it), at most ten seconds; the count then.
    int WaitForRequests(int count) const;
    void ClearRequests();
    // The function code of every request the drive has read from the line since it started
    // (ClearRequests keeps them).
    std::set<uint8_t> ReceivedFunctions() const;
    // Replies (each with its echo, where there is one) written to the line since the start.
    int RepliesWritten() const { return repliesWritten_; }
    // Bytes on the line that the program has not read yet.
    int BytesUnread() const;

    // Seconds per character on the wire.
    static double CharacterSeconds(int baud, int bitsPerCharacter = 11) {
        return static_cast<double>(bitsPerCharacter) / baud;
    }

private:
    struct Station;
    void Run();
    void Serve(const std::vector<uint8_t>& request);
    std::vector<uint8_t> BuildReply(Station& station, const std::vector<uint8_t>& request);
    void WriteLine(const std::vector<uint8_t>& bytes);
    void WriteDueReplies();

    int master_ = -1;
    int slave_ = -1;
    int stopPipe_[2] = {-1, -1};
    int replyPipe_[2] = {-1, -1};
    std::string slavePath_;
    void* modbus_ = nullptr; // modbus_t of the reply builder

    mutable std::mutex mutex_;
    std::map<uint8_t, std::unique_ptr<Station>> stations_;
    std::vector<Fault> faults_;
    std::map<std::pair<uint8_t, uint16_t>, std::vector<Fault>> registerFaults_;
    std::vector<SimRequest> requests_;
    std::set<uint8_t> functions_;
    bool echo_ = false;
    int wireBaud_ = 0;
    int wireBits_ = 11;
    int lateness_ = 0;
    std::map<uint16_t, int> registerLateness_;
    std::map<uint8_t, int> stationLateness_;

    std::vector<std::pair<int64_t, std::vector<uint8_t>>> due_; // late replies by due time (drive thread)
    std::atomic<int> repliesWritten_{0};
    std::mutex lineMutex_; // one writer on the line at a time (the drive, or the test)
    std::thread thread_;
};

} // namespace voradi::test
