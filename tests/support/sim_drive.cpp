/*
 * Simulates Modbus RTU drive stations behind a pseudo-terminal. The program opens slavePath_,
 * while a thread running Run reads the master end, frames requests by function, length and CRC,
 * and passes each to Serve. Serve records the request, takes a fault from the per-register or
 * general queue, and builds the reply with libmodbus against the station's register image.
 * BuildReply drains that reply from a pipe. Serve then alters, echoes, holds, delays or writes the
 * reply. Setters and getters from the test thread share station state under mutex_, and writes to
 * the line go through WriteLine under lineMutex_.
 */
#include "support/sim_drive.h"

#include "link/modbus_frame.h"
#include "link/register_map.h"

#include <modbus/modbus.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>
#include <utility>

namespace voradi::test {

// One simulated station: its libmodbus register image plus the exception, lateness, framing and
// hold settings that Serve applies to its requests and replies. The image is owned by the station
// and freed with it.
struct SimDrive::Station {
    modbus_mapping_t* image = nullptr;
    std::map<uint16_t, uint8_t> writeExceptions;
    std::set<std::pair<uint16_t, uint16_t>> unansweredWrites; // (register, value)
    // Counts writes to RegEnter; BuildReply increments it.
    int enterCount = 0;
    // The operation command (run, reverse) that the command register holds for reads: the mode
    // commands 0x0100 and 0x0200 switch the mode without changing it, a fault reset is a pulse.
    uint16_t operation = 0;
    int lateEvery = 0; // every n-th reply is late by lateEveryMs
    int lateEveryMs = 0;
    int replies = 0;
    int64_t busyUntilNs = 0; // a late reply of this station is due then: later ones wait for it
    bool onlyReadAndWrite = false; // frames the line as a libmodbus slave knowing only 03 and 06
    bool framingLost = false;      // it hears nothing of the next request
    int holdRegister = -1;   // replies to this register are held back (-1: none)
    std::vector<std::vector<uint8_t>> held; // replies held back, oldest first
    ~Station() { modbus_mapping_free(image); }
};

namespace {

// Each station's image has this many holding registers, so register addresses from 0 to 0x0FFF
// index tab_registers directly.
constexpr int kImageRegisters = 0x1000;

// The CRC goes low byte first, the order Modbus RTU sends it in.
void AppendCrc(std::vector<uint8_t>& frame) {
    const uint16_t crc = ModbusCRC16(frame.data(), frame.size());
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
}

// Recomputes the CRC after a fault has changed a field, so the frame still passes the CRC check
// and only that field is wrong. Frames under 3 bytes are left as they are.
void FixCrc(std::vector<uint8_t>& frame) {
    if (frame.size() < 3) return;
    frame.resize(frame.size() - 2);
    AppendCrc(frame);
}

bool CrcValid(const std::vector<uint8_t>& frame) {
    // A frame needs at least address, function and the two CRC bytes.
    if (frame.size() < 4) return false;
    const uint16_t crc = ModbusCRC16(frame.data(), frame.size() - 2);
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Sleeps to an absolute deadline on the monotonic clock, so starting again after EINTR does not
// lengthen the wait.
void SleepUntilNs(int64_t deadline) {
    timespec ts{};
    ts.tv_sec = deadline / 1000000000LL;
    ts.tv_nsec = deadline % 1000000000LL;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

void SleepMs(int ms) {
    SleepUntilNs(NowNs() + static_cast<int64_t>(ms) * 1000000LL);
}

// Length of the request that starts the buffer, 0 while unknown, -1 for a function the drive
// does not know.
int RequestLength(const std::vector<uint8_t>& buffer) {
    if (buffer.size() < 2) return 0;
    switch (buffer[1]) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x08:
        // Fixed-size requests: address, function, two 16-bit fields and two CRC bytes make 8.
        return 8;
    case 0x0F:
    case 0x10:
        // Write-multiple requests carry a byte count at index 6. The length is 7 header bytes,
        // then the count, then 2 CRC bytes; for example, a count of 4 gives 13.
        return buffer.size() < 7 ? 0 : 9 + buffer[6];
    default:
        return -1;
    }
}

// Bytes 4 and 5 of a read request are the register count, so only single-register reads and single
// writes qualify. Serve applies faults and holds only to these.
bool IsRegisterRequest(const std::vector<uint8_t>& request) {
    return (request[1] == FunctionReadRegister && request[4] == 0 && request[5] == 1) ||
           request[1] == FunctionWriteRegister;
}

} // namespace

// Opens a raw 19200-baud pty pair: the program uses the slave side, and Run uses the master side.
// The libmodbus context is never connected. Its socket is set to the reply pipe's write end, so
// each modbus_reply lands in the pipe for BuildReply to read back.
SimDrive::SimDrive() {
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B19200);
    cfsetospeed(&raw, B19200);
    char name[256] = {};
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) throw std::runtime_error("openpty failed");
    slavePath_ = name;
    // The master end is non-blocking, so Run's read never stalls. WriteLine polls for room when a
    // write returns EAGAIN.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (pipe(stopPipe_) != 0 || pipe(replyPipe_) != 0) throw std::runtime_error("pipe failed");
    // The read end is non-blocking, so BuildReply's drain loop stops once the pipe is empty
    // instead of waiting.
    fcntl(replyPipe_[0], F_SETFL, fcntl(replyPipe_[0], F_GETFL) | O_NONBLOCK);
    modbus_t* ctx = modbus_new_rtu("/dev/null", 19200, 'N', 8, 2);
    modbus_set_socket(ctx, replyPipe_[1]); // libmodbus writes its replies into the pipe
    // libmodbus waits one response timeout before it answers a function it does not know (0.5 s
    // unless set), so that a master gives up on the request first; this drive answers at once.
    modbus_set_response_timeout(ctx, 0, 1000);
    modbus_ = ctx;
    // The thread starts last, once every descriptor and the context it uses exist.
    thread_ = std::thread([this] { Run(); });
}

SimDrive::~SimDrive() {
    const char stop = 'x';
    // One byte on the stop pipe wakes Run's poll and ends the thread. The write's result is
    // deliberately ignored.
    if (write(stopPipe_[1], &stop, 1) < 0) {
    }
    if (thread_.joinable()) thread_.join();
    // The socket is reset to -1 before the context is freed; the pipe descriptors are closed by
    // the loop below.
    modbus_set_socket(static_cast<modbus_t*>(modbus_), -1);
    modbus_free(static_cast<modbus_t*>(modbus_));
    for (int fd : {master_, slave_, stopPipe_[0], stopPipe_[1], replyPipe_[0], replyPipe_[1]})
        if (fd >= 0) close(fd);
}

// The new station reports ready, local communication selection, fixed ratings and the given
// capacity code. An existing station of that number is replaced. The image is prepared before the
// lock is taken, which keeps the locked part short.
void SimDrive::AddStation(uint8_t station, uint16_t capacityCode) {
    auto s = std::make_unique<Station>();
    s->image = modbus_mapping_new(0, 0, kImageRegisters, 0);
    uint16_t* r = s->image->tab_registers;
    r[RegStatus] = StatusReadyBit;
    r[RegInverterCapacity] = capacityCode;
    r[RegCommSelection] = CommSelectionLocal;
    r[RegMaxOutputFrequency] = 600;
    r[RegMaxOutputVoltage] = 2300;
    r[RegMotorRatedCurrent] = 176;
    r[RegLinkTest] = 1;
    std::lock_guard lock(mutex_);
    stations_[station] = std::move(s);
}

void SimDrive::RemoveStation(uint8_t station) {
    std::lock_guard lock(mutex_);
    stations_.erase(station);
}

void SimDrive::SetRegister(uint8_t station, uint16_t reg, uint16_t value) {
    std::lock_guard lock(mutex_);
    // stations_.at throws std::out_of_range for a station number that was never added.
    stations_.at(station)->image->tab_registers[reg] = value;
}

uint16_t SimDrive::Register(uint8_t station, uint16_t reg) const {
    std::lock_guard lock(mutex_);
    return stations_.at(station)->image->tab_registers[reg];
}

uint16_t SimDrive::OperationCommand(uint8_t station) const {
    std::lock_guard lock(mutex_);
    return stations_.at(station)->operation;
}

int SimDrive::EnterCount(uint8_t station) const {
    std::lock_guard lock(mutex_);
    return stations_.at(station)->enterCount;
}

void SimDrive::SetEcho(bool on) {
    std::lock_guard lock(mutex_);
    echo_ = on;
}

void SimDrive::SetWireBaud(int baud, int bitsPerCharacter) {
    std::lock_guard lock(mutex_);
    wireBaud_ = baud;
    wireBits_ = bitsPerCharacter;
}

void SimDrive::SetWriteException(uint8_t station, uint16_t reg, uint8_t code) {
    std::lock_guard lock(mutex_);
    auto& exceptions = stations_.at(station)->writeExceptions;
    // Code 0 removes the exception, so the register is answered normally again.
    if (code == 0)
        exceptions.erase(reg);
    else
        exceptions[reg] = code;
}

void SimDrive::SetWriteUnanswered(uint8_t station, uint16_t reg, uint16_t value, bool on) {
    std::lock_guard lock(mutex_);
    auto& writes = stations_.at(station)->unansweredWrites;
    if (on)
        writes.insert({reg, value});
    else
        writes.erase({reg, value});
}

void SimDrive::SetReplyLateness(int ms) {
    std::lock_guard lock(mutex_);
    lateness_ = ms;
}

void SimDrive::SetRegisterLateness(uint16_t reg, int ms) {
    std::lock_guard lock(mutex_);
    if (ms < 0)
        registerLateness_.erase(reg);
    else
        registerLateness_[reg] = ms;
}

void SimDrive::SetStationLateness(uint8_t station, int ms) {
    std::lock_guard lock(mutex_);
    if (ms < 0)
        stationLateness_.erase(station);
    else
        stationLateness_[station] = ms;
}

void SimDrive::SetOccasionalLateness(uint8_t station, int n, int ms) {
    std::lock_guard lock(mutex_);
    Station& s = *stations_.at(station);
    s.lateEvery = n;
    s.lateEveryMs = ms;
    // The reply count restarts, so the n-th reply is counted from this call.
    s.replies = 0;
}

void SimDrive::SetOnlyReadAndWrite(uint8_t station, bool on) {
    std::lock_guard lock(mutex_);
    stations_.at(station)->onlyReadAndWrite = on;
}

int SimDrive::BytesUnread() const {
    int n = 0;
    // Counts the bytes the drive has written to the line that the program has not read yet. It is
    // measured on the slave side and gives 0 after CloseLine or if ioctl fails.
    if (slave_ < 0 || ioctl(slave_, FIONREAD, &n) != 0) return 0;
    return n;
}

std::set<uint8_t> SimDrive::ReceivedFunctions() const {
    std::lock_guard lock(mutex_);
    return functions_;
}

void SimDrive::HoldReplies(uint8_t station, uint16_t reg) {
    std::lock_guard lock(mutex_);
    stations_.at(station)->holdRegister = reg;
}

void SimDrive::ReleaseHeldReplies() {
    // The held replies are gathered under the lock and written after it is released, so WriteLine
    // never runs with mutex_ held. They go out station by station, in station-number order.
    std::vector<std::vector<uint8_t>> owed;
    {
        std::lock_guard lock(mutex_);
        for (auto& [number, s] : stations_) {
            owed.insert(owed.end(), s->held.begin(), s->held.end());
            s->held.clear();
            s->holdRegister = -1;
        }
    }
    for (const auto& reply : owed)
        WriteLine(reply);
    repliesWritten_ += static_cast<int>(owed.size());
}

int SimDrive::HeldReplies() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [number, s] : stations_)
        n += s->held.size();
    return static_cast<int>(n);
}

void SimDrive::CloseLine() {
    const char stop = 'x';
    if (write(stopPipe_[1], &stop, 1) < 0) {
    }
    // The reader thread is stopped first, so it no longer polls descriptors that are about to be
    // closed. After that, no further requests are served.
    if (thread_.joinable()) thread_.join();
    // Both ends that the drive holds: with them gone, the program's side hangs up.
    for (int* fd : {&master_, &slave_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

void SimDrive::InjectFaults(const std::vector<Fault>& faults) {
    std::lock_guard lock(mutex_);
    faults_.insert(faults_.end(), faults.begin(), faults.end());
}

void SimDrive::DropReplies(int count) {
    InjectFaults(std::vector<Fault>(static_cast<std::size_t>(count), Fault{}));
}

void SimDrive::InjectRegisterFaults(uint8_t station, uint16_t reg, const std::vector<Fault>& faults) {
    std::lock_guard lock(mutex_);
    // Per station and register: Serve takes from this queue before the general one.
    auto& list = registerFaults_[{station, reg}];
    list.insert(list.end(), faults.begin(), faults.end());
}

int SimDrive::PendingFaults() const {
    std::lock_guard lock(mutex_);
    std::size_t n = faults_.size();
    for (const auto& [key, list] : registerFaults_)
        n += list.size();
    return static_cast<int>(n);
}

std::vector<SimRequest> SimDrive::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int SimDrive::RequestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

// Polls every 2 ms for up to 10 s and returns the count it reached, which can be below count on
// timeout.
int SimDrive::WaitForRequests(int count) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (RequestCount() < count && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return RequestCount();
}

void SimDrive::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// A single-register read reply: station, function, byte count 2, value high then low, then CRC.
std::vector<uint8_t> SimDrive::ReadReplyFrame(uint8_t station, uint16_t value) {
    std::vector<uint8_t> frame = {station, FunctionReadRegister, 2, static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value & 0xFF)};
    AppendCrc(frame);
    return frame;
}

void SimDrive::WriteLine(const std::vector<uint8_t>& bytes) {
    // lineMutex_ keeps replies from the reader thread and ReleaseHeldReplies from interleaving on
    // the line. On EAGAIN, EINTR or a zero write, it waits up to 10 ms for room; any other error
    // drops the rest of the frame.
    std::lock_guard lock(lineMutex_);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            pollfd p{master_, POLLOUT, 0};
            poll(&p, 1, 10);
        }
    }
}

void SimDrive::Run() {
    std::vector<uint8_t> buffer;
    int64_t lastByte = 0;
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // The poll waits 200 ms when idle and 5 ms while a partial frame waits, so the 50 ms
        // silence rule below is checked promptly.
        int timeoutMs = buffer.empty() ? 200 : 5;
        if (!due_.empty())
            timeoutMs = std::clamp(static_cast<int>((due_.front().first - NowNs() + 999'999) / 1'000'000), 0, timeoutMs);
        const int ready = poll(fds, 2, timeoutMs);
        if (ready < 0 && errno != EINTR) return;
        // Any event on the stop pipe ends the thread, even with data still unread.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            uint8_t chunk[512];
            const ssize_t n = read(master_, chunk, sizeof chunk);
            if (n > 0) {
                buffer.insert(buffer.end(), chunk, chunk + n);
                lastByte = NowNs();
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Pauses so that a hung-up line does not make poll return at once in a busy loop.
            SleepMs(5); // nobody has the line open
        }
        WriteDueReplies();
        // A partial frame followed by a long silence is noise: drop it.
        if (!buffer.empty() && NowNs() - lastByte > 50'000'000LL) buffer.clear();
        for (;;) {
            const int length = RequestLength(buffer);
            if (length < 0) {
                // An unknown function code drops one byte, and framing is retried from the next
                // byte.
                buffer.erase(buffer.begin());
                continue;
            }
            if (length == 0 || static_cast<int>(buffer.size()) < length) break;
            std::vector<uint8_t> request(buffer.begin(), buffer.begin() + length);
            if (!CrcValid(request)) {
                // A bad CRC also drops only one byte, so a real frame starting inside the bad one
                // is still found.
                buffer.erase(buffer.begin()); // resynchronise
                continue;
            }
            buffer.erase(buffer.begin(), buffer.begin() + length);
            Serve(request);
        }
    }
}

// due_ is kept sorted by due time, so stopping at the first entry not yet due sends every reply
// that is due.
void SimDrive::WriteDueReplies() {
    // Replies due together go out in one piece, as a drive sends them back to back.
    std::vector<uint8_t> bytes;
    int replies = 0;
    while (!due_.empty() && due_.front().first <= NowNs()) {
        bytes.insert(bytes.end(), due_.front().second.begin(), due_.front().second.end());
        due_.erase(due_.begin());
        ++replies;
    }
    if (!bytes.empty()) WriteLine(bytes);
    // The counter grows by the number of replies, not by the number of writes.
    repliesWritten_ += replies;
}

// Builds the reply for one request. A configured write exception comes first; otherwise libmodbus
// answers from the image, and single writes to the command register also update the status bits.
// Either way, the reply libmodbus wrote is read back from the pipe, except for hand-built
// exception codes, which are returned directly.
std::vector<uint8_t> SimDrive::BuildReply(Station& station, const std::vector<uint8_t>& request) {
    auto* ctx = static_cast<modbus_t*>(modbus_);
    const uint8_t function = request[1];
    const uint16_t reg = static_cast<uint16_t>((request[2] << 8) | request[3]);
    uint8_t exception = 0;
    if (function == FunctionWriteRegister) {
        auto it = station.writeExceptions.find(reg);
        if (it != station.writeExceptions.end()) exception = it->second;
    }
    modbus_set_slave(ctx, request[0]);
    if (exception != 0) {
        // Codes below MODBUS_EXCEPTION_MAX go through libmodbus; higher codes are framed by hand.
        if (exception < MODBUS_EXCEPTION_MAX) {
            modbus_reply_exception(ctx, request.data(), static_cast<unsigned>(exception));
        } else { // codes of the drive's own that libmodbus does not send
            std::vector<uint8_t> reply = {request[0], static_cast<uint8_t>(function | 0x80), exception};
            AppendCrc(reply);
            return reply;
        }
    } else {
        uint16_t* image = station.image->tab_registers;
        const bool readsCommand = function == FunctionReadRegister && reg == RegCommand;
        const uint16_t written = image[RegCommand];
        // A read of the command register returns the stored operation command, not the last value
        // written. The written value is restored afterwards, so the image keeps it.
        if (readsCommand) image[RegCommand] = station.operation;
        modbus_reply(ctx, request.data(), static_cast<int>(request.size()), station.image);
        if (readsCommand) image[RegCommand] = written;
        if (function == FunctionWriteRegister) {
            uint16_t* r = station.image->tab_registers;
            // modbus_reply has already stored the written value in the image, so it is read back
            // from there.
            const uint16_t value = r[reg];
            if (reg == RegCommand) {
                if (value == CommandDriveMode)
                    r[RegStatus] |= StatusDriveModeBit;
                else if (value == CommandProgramMode)
                    r[RegStatus] &= static_cast<uint16_t>(~StatusDriveModeBit);
                else {
                    // The fault-reset bit is left out of the stored operation command, because a
                    // reset acts once and is not held. The status running and reverse bits are
                    // replaced by the command's run and reverse bits.
                    station.operation = static_cast<uint16_t>(value & ~CommandFaultReset);
                    r[RegStatus] =
                        static_cast<uint16_t>((r[RegStatus] & ~(StatusRunningBit | StatusReverseBit)) |
                                              (value & (CommandRunBit | CommandReverseBit)));
                    if (value & CommandFaultReset) {
                        r[RegStatus] &= static_cast<uint16_t>(~StatusFaultBit);
                        r[RegFaultCode] = 0;
                    }
                }
            } else if (reg == RegEnter) {
                ++station.enterCount;
            }
        }
    }
    std::vector<uint8_t> reply;
    uint8_t chunk[512];
    ssize_t n;
    // Reads until the non-blocking pipe returns -1 for empty, collecting the whole reply however
    // libmodbus wrote it.
    while ((n = read(replyPipe_[0], chunk, sizeof chunk)) > 0)
        reply.insert(reply.end(), chunk, chunk + n);
    return reply;
}

void SimDrive::Serve(const std::vector<uint8_t>& request) {
    const int64_t received = NowNs();
    std::vector<uint8_t> reply;
    // A param of -1 marks "no fault". The kind only matters when a fault was taken from a queue.
    Fault fault{FaultKind::Drop, -1}; // param -1: no fault
    bool echo = false;
    int wireBaud = 0;
    // These are copies taken under the lock below, so the slow work after it runs without mutex_.
    int wireBits = 11;
    int lateMs = 0;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({request[0], request[1], static_cast<uint16_t>((request[2] << 8) | request[3]),
                             static_cast<uint16_t>((request[4] << 8) | request[5])});
        functions_.insert(request[1]);
        auto it = stations_.find(request[0]);
        // A station that lost its framing hears nothing of this request; one that knows only 03
        // and 06 loses it over any other function.
        bool unheard = false;
        const bool known = request[1] == FunctionReadRegister || request[1] == FunctionWriteRegister;
        // Only stations limited to functions 03 and 06 lose framing. A request with any other
        // function puts every such station that was in step out of step, and the addressed one
        // ignores it. The next request restores framing but goes unheard by a station that was out
        // of step. Example: 08 to station 1, then 03 to station 1: both are unanswered, and a
        // third 03 is answered.
        for (auto& [number, station] : stations_) {
            if (!station->onlyReadAndWrite) continue;
            const bool lost = std::exchange(station->framingLost, false);
            if (number == request[0]) unheard = lost || !known;
            if (!lost && !known) station->framingLost = true;
        }
        // An unheard request builds no reply and takes no fault from the queues.
        if (unheard) it = stations_.end();
        // Requests that put the line back in step take no fault.
        const bool registerRequest =
            (request[1] == FunctionReadRegister && request[4] == 0 && request[5] == 1) ||
            request[1] == FunctionWriteRegister;
        if (it != stations_.end()) {
            const auto own = registerFaults_.find(
                {request[0], static_cast<uint16_t>((request[2] << 8) | request[3])});
            // Register faults are taken before general ones. Other requests leave both queues
            // untouched, so faults wait for the next request that qualifies.
            if (registerRequest && own != registerFaults_.end() && !own->second.empty()) {
                fault = own->second.front();
                own->second.erase(own->second.begin());
            } else if (registerRequest && !faults_.empty()) {
                fault = faults_.front();
                faults_.erase(faults_.begin());
            }
            // An Exception fault replaces the reply with an exception frame whose code is param,
            // and nothing is written to the image.
            if (fault.kind == FaultKind::Exception && fault.param >= 0) {
                reply = {request[0], static_cast<uint8_t>(request[1] | 0x80),
                         static_cast<uint8_t>(fault.param)};
                AppendCrc(reply);
            } else {
                reply = BuildReply(*it->second, request);
                // The write still reaches the image through BuildReply; only its reply is
                // withheld.
                if (request[1] == FunctionWriteRegister &&
                    it->second->unansweredWrites.count({static_cast<uint16_t>((request[2] << 8) | request[3]),
                                                        static_cast<uint16_t>((request[4] << 8) | request[5])}))
                    reply.clear();
            }
        }
        echo = echo_;
        const auto late = registerLateness_.find(static_cast<uint16_t>((request[2] << 8) | request[3]));
        const auto stationLate = stationLateness_.find(request[0]);
        // Lateness precedence: a register's setting wins over a station's, and that wins over the
        // general one.
        lateMs = late != registerLateness_.end()           ? late->second
                 : stationLate != stationLateness_.end() ? stationLate->second
                                                         : lateness_;
        const bool dropped = fault.param >= 0 && fault.kind == FaultKind::Drop;
        // Occasional lateness counts only replies that will be sent, so dropped or withheld
        // replies do not move the n-th reply.
        if (it != stations_.end() && !reply.empty() && !dropped) {
            Station& s = *it->second;
            ++s.replies;
            if (s.lateEvery > 0 && s.replies % s.lateEvery == 0) lateMs = std::max(lateMs, s.lateEveryMs);
        }
        wireBaud = wireBaud_;
        wireBits = wireBits_;
    }
    const bool faulted = fault.param >= 0;
    if (faulted && fault.kind == FaultKind::Drop) reply.clear();
    if (faulted && !reply.empty()) {
        switch (fault.kind) {
        case FaultKind::CorruptStation:
            reply[0] ^= 0x01;
            FixCrc(reply);
            break;
        case FaultKind::CorruptFunction:
            reply[1] ^= 0x01;
            FixCrc(reply);
            break;
        case FaultKind::CorruptCount:
            // The byte count claims 4 data bytes while the frame carries 2.
            reply[2] = 4;
            FixCrc(reply);
            break;
        case FaultKind::CorruptRegister:
            reply[3] ^= 0x01;
            FixCrc(reply);
            break;
        case FaultKind::AlterValue:
            // Only frames of at least 8 bytes have a value at bytes 4 and 5, for example a write
            // reply. A 7-byte single-register read reply is left unchanged.
            if (reply.size() >= 8) {
                reply[4] = static_cast<uint8_t>(fault.param >> 8);
                reply[5] = static_cast<uint8_t>(fault.param & 0xFF);
                FixCrc(reply);
            }
            break;
        case FaultKind::CorruptCrc:
            // No FixCrc here: the CRC itself is what this fault breaks.
            reply.back() ^= 0xFF;
            break;
        case FaultKind::Extra:
            for (int i = 0; i < fault.param; ++i)
                reply.push_back(static_cast<uint8_t>(0xA5 + i));
            break;
        case FaultKind::Truncate:
            // Truncate keeps the first param bytes; a param at or above the length leaves the
            // reply whole.
            reply.resize(std::min<std::size_t>(reply.size(), static_cast<std::size_t>(fault.param)));
            break;
        case FaultKind::Foreign: {
            // A read reply from station param is sent just before the real reply.
            std::vector<uint8_t> both = ReadReplyFrame(static_cast<uint8_t>(fault.param), 0xBEEF);
            both.insert(both.end(), reply.begin(), reply.end());
            reply = std::move(both);
            break;
        }
        default:
            break;
        }
    }
    const bool faultEcho = faulted && fault.kind == FaultKind::Echo;
    if (echo || faultEcho) {
        std::vector<uint8_t> withEcho = request;
        // An Echo fault with param 1 alters one byte of the echoed request before the reply
        // follows it.
        if (faultEcho && fault.param == 1) withEcho[4] ^= 0xFF;
        withEcho.insert(withEcho.end(), reply.begin(), reply.end());
        reply = std::move(withEcho);
    }
    // A held reply waits for the station's next request; what the station owes goes out first.
    std::vector<std::vector<uint8_t>> owed;
    {
        std::lock_guard lock(mutex_);
        if (auto it = stations_.find(request[0]); it != stations_.end()) {
            Station& s = *it->second;
            const uint16_t reg = static_cast<uint16_t>((request[2] << 8) | request[3]);
            // A held reply goes into the station's held list instead of being written. The
            // station's next request that is not held sends the whole list first and ends the
            // hold. An empty reply is not kept.
            if ((faulted && fault.kind == FaultKind::Held) ||
                (IsRegisterRequest(request) && reg == s.holdRegister)) {
                if (!reply.empty()) s.held.push_back(std::move(reply));
                return;
            }
            if (!s.held.empty()) { // the hold ends with what it held
                owed.swap(s.held);
                s.holdRegister = -1;
            }
        }
    }
    for (const auto& earlier : owed)
        WriteLine(earlier);
    repliesWritten_ += static_cast<int>(owed.size());
    if (reply.empty()) return;
    if (wireBaud > 0) {
        // Simulates wire time: the reply is not sent before the request and reply bytes would have
        // taken at wireBaud. For example, an 8-byte request and a 7-byte reply give 15 times
        // CharacterSeconds, counted from when the request was framed.
        const double seconds =
            static_cast<double>(request.size() + reply.size()) * CharacterSeconds(wireBaud, wireBits);
        SleepUntilNs(received + static_cast<int64_t>(seconds * 1e9));
    }
    // A late reply is sent when it is due, while the drive's other stations answer meanwhile; the
    // station itself answers in turn.
    if (faulted && fault.kind == FaultKind::Late) lateMs = std::max(lateMs, fault.param);
    int64_t dueNs = 0;
    {
        std::lock_guard lock(mutex_);
        auto it = stations_.find(request[0]);
        // Replies of one station stay in order. With a reply already due at T+50 ms and lateMs
        // 100, the next is due at max(received, T+50 ms) + 100 ms. A reply that is not late still
        // queues behind a busy station, adding no delay.
        if (it != stations_.end() && (lateMs > 0 || it->second->busyUntilNs > NowNs())) {
            dueNs = std::max(received, it->second->busyUntilNs) + static_cast<int64_t>(lateMs) * 1000000LL;
            it->second->busyUntilNs = dueNs;
        }
    }
    if (dueNs > 0) {
        // upper_bound puts a reply after others due at the same time, keeping their arrival order.
        const auto at = std::upper_bound(due_.begin(), due_.end(), dueNs,
                                         [](int64_t t, const auto& entry) { return t < entry.first; });
        due_.insert(at, {dueNs, std::move(reply)});
        // Sends the new entry at once if it is already due.
        WriteDueReplies();
        return;
    }
    if (faulted && fault.kind == FaultKind::Split && reply.size() > 1) {
        const std::size_t half = reply.size() / 2;
        WriteLine(std::vector<uint8_t>(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(half)));
        // Sends half the reply, pauses param milliseconds, then sends the rest, still counted as
        // one reply.
        SleepMs(fault.param);
        WriteLine(std::vector<uint8_t>(reply.begin() + static_cast<std::ptrdiff_t>(half), reply.end()));
        ++repliesWritten_;
        return;
    }
    WriteLine(reply);
    ++repliesWritten_;
}

} // namespace voradi::test
