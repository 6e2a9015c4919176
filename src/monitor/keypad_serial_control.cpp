// The keypad's serial control: ON takes it at the selected station, OFF, closing and the end of
// the program give every station its own Sn-08 back.
#include "monitor/keypad.h"

#include "link/comm_messages.h"
#include "link/drive_services.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"
#include "monitor/keypad_messages.h"

namespace voradi {
namespace {

// After a STOP, the status is read every 100 ms until the drive reports stopped: at most this
// often (about half a minute on a line that answers at once).
constexpr int kStopWaitPolls = 300;

QString Address(uint8_t station) {
    return QString::number(station);
}

} // namespace

QList<int> Keypad::StationsUnderSerialControl() const {
    QList<int> stations;
    for (const auto& entry : SavedCommSelection)
        stations << entry.first;
    return stations;
}

// Serial control ON (on) or OFF. ON clears bits 0 and 1 of Sn-08 at the selected station and
// remembers the drive's value before it writes. OFF gives every remembered station its value
// back; when nothing is remembered it sets bits 0 and 1 at the selected station.
bool Keypad::SerialControl(bool on) {
    const uint8_t station = static_cast<uint8_t>(Comm.StationAddress);
    if (!on && !SavedCommSelection.empty()) {
        GiveBackAll(RunningRule::Refuse);
        if (SavedCommSelection.empty() && failureLogged_ == 0) display_.notice.clear();
        return true;
    }
    // The drive must stand still before PROGRAM mode. Nothing in a tick waits for the user (a
    // STOP pressed meanwhile goes on the next tick): a failed read goes to the notice line and
    // the log, a running drive gets a box that does not wait for its OK.
    uint16_t status = 0;
    if (!ReadRegisterQuiet(station, RegStatus, status)) {
        CommandFailed(on ? msg::LogSerialOnFailed : msg::LogSerialOffFailed, false);
        return false;
    }
    if (StatusRunning(status)) {
        Ui().Beep();
        ShowNotice(BoxKind::Warning, QString::fromLatin1(msg::kStopDriveFirst));
        return false;
    }
    uint16_t current = 0;
    bool done = SetDriveMode(1) && ReadRegisterQuiet(station, RegCommSelection, current);
    if (done) {
        // Remembered before the write: a write that reaches the drive but whose reply is lost
        // still leaves the value to give back.
        if (on && SavedCommSelection.count(station) == 0) SavedCommSelection[station] = current;
        const uint16_t value = on ? static_cast<uint16_t>(current & ~0x0003) : static_cast<uint16_t>(current | 0x0003);
        done = WriteRegisterQuiet(station, RegCommSelection, value);
    }
    if (!done) {
        CommandFailed(on ? msg::LogSerialOnFailed : msg::LogSerialOffFailed, false);
        return false;
    }
    if (on) {
        QueueStop(station);
        LogEvent(QLatin1String(msg::LogSerialOn) + Address(station));
    } else {
        LogEvent(QLatin1String(msg::LogSerialOff) + Address(station));
    }
    if (failureLogged_ == 0) display_.notice.clear();
    return true;
}

// Closing with STOPs that have not got through yet: each is sent once more now to its own
// station, and when that fails too the user is told (a box when someone may be asked, else the
// log line alone). Returns the stations it did not reach.
std::vector<uint8_t> Keypad::SendPendingStopsBeforeClose(bool mayAsk) {
    const std::vector<uint8_t> stations = stopStations_;
    stopStations_.clear();
    requests_.StopRequest = 0;
    std::vector<uint8_t> notSent;
    for (uint8_t station : stations) {
        if (Link.IsOnline == 0) {
            LogEvent(QLatin1String(msg::LogStopFailed) + Address(station));
        } else if (StopStation(station, false)) {
            continue;
        }
        notSent.push_back(station);
        if (mayAsk) ShowMessage(BoxKind::Warning, QString::fromLatin1(msg::StopNotSentOnClose).arg(station));
    }
    if (notSent.empty() && !stations.empty()) {
        failureLogged_ &= static_cast<uint8_t>(~kRetryStop);
        if (failureLogged_ == 0) display_.notice.clear();
    }
    return notSent;
}

bool Keypad::GiveBackAll(RunningRule rule) {
    const std::map<uint8_t, uint16_t> entries = SavedCommSelection;
    for (const auto& [station, value] : entries)
        if (GiveBack(station, value, rule) == Given::Cancelled) return false;
    Notify();
    return true;
}

Keypad::Given Keypad::GiveBack(uint8_t station, uint16_t value, RunningRule rule) {
    uint16_t current = 0;
    if (ReadRegisterQuiet(station, RegCommSelection, current) && current == value) {
        SavedCommSelection.erase(station); // the drive has its own setting: nothing to give back
        return Given::Back;
    }
    uint16_t status = 0;
    if (!ReadRegisterQuiet(station, RegStatus, status)) {
        GiveBackFailed(station, rule, {});
        return Given::Kept;
    }
    if (StatusRunning(status)) {
        switch (rule) {
        case RunningRule::Refuse: // OFF, inside a tick: the box does not wait for its OK
            Ui().Beep();
            ShowNotice(BoxKind::Warning, station == Comm.StationAddress
                                             ? QString::fromLatin1(msg::kStopDriveFirst)
                                             : QString::fromLatin1(msg::StopDriveFirstAt).arg(station));
            return Given::Kept;
        case RunningRule::Ask: {
            const Answer answer = ShowMessage(
                BoxKind::Warning, QString::fromLatin1(msg::CloseWhileRunning).arg(station), Buttons::YesNoCancel);
            if (answer == Answer::Cancel) return Given::Cancelled;
            if (answer != Answer::Yes) {
                LogEvent(QLatin1String(msg::LogSerialKept) + Address(station));
                return Given::Kept;
            }
            break;
        }
        case RunningRule::Stop:
            break;
        }
        if (!StopStation(station, true)) {
            GiveBackFailed(station, rule, QLatin1String(msg::DriveDidNotStop));
            return Given::Kept;
        }
    }
    const bool done = WriteRegisterQuiet(station, RegCommand, CommandProgramMode) &&
                      WriteRegisterQuiet(station, RegCommSelection, value) &&
                      ReadRegisterQuiet(station, RegCommSelection, current) && current == value;
    if (!done) {
        GiveBackFailed(station, rule, {});
        return Given::Kept;
    }
    SavedCommSelection.erase(station);
    LogEvent(QLatin1String(msg::LogSerialOff) + Address(station));
    return Given::Back;
}

// STOP at station (DRIVE mode, the run bit cleared); with untilStopped, then waits until the drive
// reports stopped.
bool Keypad::StopStation(uint8_t station, bool untilStopped) {
    uint16_t command = 0;
    const bool sent = WriteRegisterQuiet(station, RegCommand, CommandDriveMode) &&
                      ReadRegisterQuiet(station, RegCommand, command) &&
                      WriteRegisterQuiet(station, RegCommand, static_cast<uint16_t>(command & ~CommandRunBit));
    if (!sent) {
        LogEvent(QLatin1String(msg::LogStopFailed) + Address(station));
        return false;
    }
    LogEvent(QLatin1String(msg::LogStop) + Address(station));
    if (!untilStopped) return true;
    for (int i = 0; i < kStopWaitPolls && Link.IsOnline != 0; ++i) {
        uint16_t status = 0;
        if (ReadRegisterQuiet(station, RegStatus, status) && !StatusRunning(status)) return true;
        DelayTicks(4);
    }
    return false;
}

// OFF: logged and shown on the notice line. Closing: a box as well. The end with nobody to ask:
// logged.
void Keypad::GiveBackFailed(uint8_t station, RunningRule rule, const QString& why) {
    const QString text = QLatin1String(msg::LogSerialOffFailed) + Address(station) + why;
    LogEvent(text);
    if (rule == RunningRule::Stop) return;
    display_.notice = text;
    Notify();
    if (rule == RunningRule::Ask) ShowMessage(BoxKind::Warning, text);
}

void InstallKeypadLinkHooks(Keypad* keypad) {
    if (!keypad) {
        SetPortLostNote({});
        return;
    }
    SetPortLostNote([keypad] {
        QStringList stations;
        for (int station : keypad->StationsUnderSerialControl())
            stations << QString::number(station);
        if (stations.isEmpty()) return QString();
        return QString::fromLatin1(msg::LostWithSerialControl).arg(stations.join(QStringLiteral(", ")));
    });
}

} // namespace voradi
