// The keypad's commands on the wire: the one request a tick sends (STOP, RUN, RESET, FWD/REV, the
// reference, serial control), and how a command that did not get through stays pending.
#include "monitor/keypad.h"

#include "link/drive_services.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/keypad_messages.h"
#include "monitor/keypad_values.h"

#include <algorithm>

namespace voradi {
namespace {

uint8_t StationByte() {
    return static_cast<uint8_t>(Comm.StationAddress);
}

} // namespace

void Keypad::CommandFailed(const char* logText, bool firstFailureOnly) {
    const QString text = QLatin1String(logText) + Station();
    if (!firstFailureOnly || display_.notice != text) LogEvent(text);
    display_.notice = text;
}

// A STOP, RUN or RESET that did not get through at station: sent again on a later tick (a RUN
// only while no STOP has been asked for meanwhile), shown, and logged on its first failure only.
void Keypad::CommandPending(KeypadKey key, uint8_t& request, uint8_t retry, uint8_t station) {
    const char* logText = key == KeypadKey::Stop  ? msg::LogStopFailed
                          : key == KeypadKey::Run ? msg::LogRunFailed
                                                  : msg::LogResetFailed;
    if (key == KeypadKey::Run && requests_.StopRequest != 0) {
        failureLogged_ &= static_cast<uint8_t>(~retry);
        return;
    }
    request = 1;
    const bool logged = (failureLogged_ & retry) != 0;
    failureLogged_ |= retry;
    const QString text = QLatin1String(logText) + QString::number(station);
    if (!logged) LogEvent(text);
    display_.notice = text;
}

// A STOP for station: tried on the coming ticks until it gets through, after the STOPs asked for
// before it at other stations.
void Keypad::QueueStop(uint8_t station) {
    if (std::find(stopStations_.begin(), stopStations_.end(), station) == stopStations_.end())
        stopStations_.push_back(station);
    requests_.StopRequest = 1;
}

// A command other than STOP is asked for at the selected station: what is still pending for
// another station is dropped first.
void Keypad::BindCommandsToSelectedStation() {
    if (commandStation_ != StationByte()) DropCommandsOfOtherStation();
    commandStation_ = StationByte();
}

// The selected station is no longer the one the pending commands other than STOP were asked for:
// they are dropped, logged and shown, never sent to the station selected now.
void Keypad::DropCommandsOfOtherStation() {
    if (commandStation_ == StationByte()) return;
    QStringList dropped;
    auto drop = [&dropped](uint8_t& request, const char* name) {
        if (request) dropped << QLatin1String(name);
        request = 0;
    };
    drop(requests_.RunRequest, msg::DroppedRun);
    drop(requests_.ResetRequest, msg::DroppedReset);
    drop(requests_.DirectionRequest, msg::DroppedDirection);
    drop(requests_.ReferenceRequest, msg::DroppedReference);
    drop(requests_.SerialOnRequest, msg::DroppedSerialOn);
    drop(requests_.SerialOffRequest, msg::DroppedSerialOff);
    failureLogged_ &= static_cast<uint8_t>(~(kRetryRun | kRetryReset));
    const uint8_t station = commandStation_;
    commandStation_ = StationByte();
    if (dropped.isEmpty()) return;
    const QString text = QString::fromLatin1(msg::LogDroppedOnNodeChange)
                             .arg(dropped.join(QLatin1String(", ")))
                             .arg(station);
    LogEvent(text);
    display_.notice = text;
    Notify();
}

// A key was pressed: a RUN or RESET still being sent again gives way to it (a pending STOP never
// does: it goes first anyway).
void Keypad::CancelRetriesOtherThan(uint8_t keep) {
    bool cancelled = false;
    if ((failureLogged_ & kRetryRun) && keep != kRetryRun) {
        requests_.RunRequest = 0;
        failureLogged_ &= static_cast<uint8_t>(~kRetryRun);
        cancelled = true;
    }
    if ((failureLogged_ & kRetryReset) && keep != kRetryReset) {
        requests_.ResetRequest = 0;
        failureLogged_ &= static_cast<uint8_t>(~kRetryReset);
        cancelled = true;
    }
    if (cancelled && failureLogged_ == 0) display_.notice.clear();
    if (cancelled) Notify();
}

void Keypad::QueueKey(uint8_t& request, uint8_t retryBit) {
    CancelRetriesOtherThan(retryBit);
    BindCommandsToSelectedStation();
    request = 1;
}

// A STOP pressed at a station that is no longer the selected one: this tick is its own (the
// selected station's status and display wait for the next one). A STOP that fails goes behind
// the others, so one silent drive does not hold back the STOP of another.
bool Keypad::SendStopOfOtherStation() {
    if (stopStations_.empty() || stopStations_.front() == StationByte()) return false;
    ExecuteRequest();
    return true;
}

bool Keypad::ExecuteRequest() {
    if (!stopStations_.empty()) {
        const uint8_t station = stopStations_.front();
        stopStations_.erase(stopStations_.begin());
        requests_.StopRequest = 0;
        uint8_t again = 0;
        const bool goOn = KeyCommand(KeypadKey::Stop, again, kRetryStop, station);
        if (again) stopStations_.push_back(station);
        requests_.StopRequest = stopStations_.empty() ? 0 : 1;
        return goOn;
    }
    // The other commands go only to the station they were asked for.
    DropCommandsOfOtherStation();
    const uint8_t station = StationByte();
    if (requests_.RunRequest) {
        requests_.RunRequest = 0;
        return KeyCommand(KeypadKey::Run, requests_.RunRequest, kRetryRun, station);
    }
    if (requests_.ResetRequest) {
        requests_.ResetRequest = 0;
        return KeyCommand(KeypadKey::Reset, requests_.ResetRequest, kRetryReset, station);
    }
    if (requests_.DirectionRequest) {
        requests_.DirectionRequest = 0;
        return KeyCommand(KeypadKey::Direction, requests_.DirectionRequest, 0, station);
    }
    if (requests_.ReferenceRequest) {
        requests_.ReferenceRequest = 0;
        ReferenceWrite();
        return true;
    }
    if (requests_.SerialOnRequest) {
        requests_.SerialOnRequest = 0;
        return SerialControl(true);
    }
    if (requests_.SerialOffRequest) {
        requests_.SerialOffRequest = 0;
        return SerialControl(false);
    }
    return true;
}

// STOP, RUN, RESET and FWD/REV at station. retry: the command is queued again when it fails on
// the link (0 = not: FWD/REV toggles, and a toggle sent twice could end in the wrong direction).
bool Keypad::KeyCommand(KeypadKey key, uint8_t& request, uint8_t retry, uint8_t station) {
    SetPressed(key);
    if (!WriteRegisterQuiet(station, RegCommand, CommandDriveMode)) { // DRIVE mode
        // The drive's answer may be what is missing, or the drive refuses DRIVE mode: the user
        // is told how to get there (once per pending command), and the command stays pending.
        // The box does not wait for OK: the tick ends now and the next one sends the command
        // again while the box is still open.
        const bool firstFailure = retry == 0 || (failureLogged_ & retry) == 0;
        if (retry) CommandPending(key, request, retry, station);
        if (firstFailure) ShowNotice(BoxKind::Plain, QLatin1String(msg::DriveModeNeeded));
        SetPressed(KeypadKey::None);
        return false;
    }
    const uint16_t reg = SerialCtl.KeypadCommandRegister;
    uint16_t command = 0;
    bool done = false;
    const char* logText = nullptr;
    switch (key) {
    case KeypadKey::Stop:
        done = ReadRegisterQuiet(station, reg, command) &&
               WriteRegisterQuiet(station, reg, static_cast<uint16_t>(command & ~CommandRunBit));
        if (done) RunLedBlink = 1;
        logText = done ? msg::LogStop : msg::LogStopFailed;
        break;
    case KeypadKey::Run:
        // The read value is not used: RUN writes exactly 1 (forward, every other bit cleared).
        done = ReadRegisterQuiet(station, reg, command) && WriteRegisterQuiet(station, reg, CommandRunBit);
        if (done) RunLedBlink = 0;
        logText = done ? msg::LogRun : msg::LogRunFailed;
        break;
    case KeypadKey::Reset:
        done = WriteRegisterQuiet(station, reg, CommandFaultReset);
        if (done) RunLedBlink = 1;
        logText = done ? msg::LogReset : msg::LogResetFailed;
        break;
    case KeypadKey::Direction: {
        done = ReadRegisterQuiet(station, reg, command);
        const bool wasReverse = (command & CommandReverseBit) != 0;
        done = done && WriteRegisterQuiet(station, reg, static_cast<uint16_t>(command ^ CommandReverseBit));
        logText = done ? (wasReverse ? msg::LogForward : msg::LogReverse) : msg::LogDirectionFailed;
        break;
    }
    case KeypadKey::None:
        break;
    }
    if (done) {
        LogEvent(QLatin1String(logText) + QString::number(station));
        if (retry) failureLogged_ &= static_cast<uint8_t>(~retry);
        if (failureLogged_ == 0) display_.notice.clear();
    } else if (retry) {
        CommandPending(key, request, retry, station);
    } else {
        CommandFailed(logText, false);
    }
    SetPressed(KeypadKey::None);
    return true;
}

bool Keypad::ReferenceWrite() {
    const std::optional<double> parsed = ParseReferenceText(queuedReference_);
    if (!parsed) return true; // cannot happen: only checked texts are queued
    const double value = LimitReference(*parsed, KeypadMaxFrequency);
    referenceText_ = FixedText(value, 2);
    lastValidReference_ = referenceText_;
    Notify();
    const double sent = ParseReferenceText(referenceText_).value_or(0);
    const std::optional<uint16_t> word = ReferenceRegisterValue(sent);
    const bool done =
        word && WriteRegisterQuiet(StationByte(), SerialCtl.KeypadReferenceRegister, *word);
    if (done) {
        LogEvent(QLatin1String(msg::LogReferencePrefix) + referenceText_ + QLatin1Char(' ') +
                 SerialCtl.ReferenceUnit + QLatin1String(msg::LogAddress) + Station());
        display_.notice.clear();
    } else {
        CommandFailed(msg::LogReferenceFailed, false);
    }
    return done;
}

} // namespace voradi
