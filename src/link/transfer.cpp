/*
 * Moves parameter values between the table and the drive, one register per entry, with progress
 * shown and events logged. Transmits open a TransmitScope, confirm the change, read the run state
 * and switch to program mode. They then build TransferList, write each entry through WriteEntry
 * and finish with ENTER. Receives build TransferList the same way, read each register into
 * TransferValue and mark what was taken in received. ApplyReceivedValues copies only the marked
 * values into ModeValues. File-level state (received, skippedReads, refusedWrites, transmitCount)
 * links these calls; Link.TransferAborted is checked before each entry.
 */
#include "link/transfer.h"

#include "link/drive_services.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "link/transfer_messages.h"
#include "link/transfer_progress.h"
#include "link/value_conversion.h"
#include "model/entry_rules.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"

#include <array>

namespace voradi {
namespace {

// Indexed by 1-based table position, hence kMaxParameters + 1 slots with slot 0 unused. Each
// receive clears it; ApplyReceivedValues and EntryReceived read it.
std::array<uint8_t, kMaxParameters + 1> received{}; // by entry number
QStringList skippedReads;
QStringList refusedWrites;
// Nesting of the transmits: refused writes and a transmit that stopped part-way are reported
// when the outermost one ends.
int transmitDepth = 0;
// Only the outermost TransmitScope resets this, so nested transmits add their counts into one
// record that ReportStoppedTransmit reads at the end.
struct TransmitCount {
    int planned = 0;      // entries in the lists of the transmit
    int written = 0;      // of them written (or taken as done by Ignore)
    bool aborted = false; // stopped before the last entry (Abort, a refused write, a lost port)
    bool enterFailed = false;
    uint8_t running = 0; // the drive's state as the last list was built
    bool custom = false;
};
TransmitCount transmitCount;

uint8_t Station() {
    return static_cast<uint8_t>(Comm.StationAddress);
}

// Returns null for positions outside 1..ParameterCount or beyond kMaxParameters, and for an empty
// table slot.
ParameterEntry* EntryAt(int position) {
    if (position < 1 || position > Model.ParameterCount || position > kMaxParameters) return nullptr;
    return Model.ParameterTable[static_cast<size_t>(position - 1)].get();
}

QString CodeAndName(const ParameterEntry& e) {
    return CodeText(e) + QLatin1Char(' ') + e.Name;
}

// True only when the box returns the answer given as yes; any other answer counts as no.
bool Ask(BoxKind kind, const char* text, Buttons buttons, Answer yes = Answer::Yes) {
    return ShowMessage(kind, QLatin1String(text), buttons) == yes;
}

void Warn(const char* text) {
    Ui().Beep();
    ShowMessage(BoxKind::Warning, QLatin1String(text), Buttons::Ok);
}

bool InSet(const QString& set, char c) {
    return set.contains(QLatin1Char(c));
}

// Custom V/f pattern entries Cn-02..Cn-08.
bool IsVfPatternEntry(const ParameterEntry& e) {
    return e.GroupLetter == 'C' && e.Number >= 2 && e.Number <= 8;
}

// A write with the refusal bookkeeping: false after Abort.
bool WriteEntry(const ParameterEntry& e, int mode) {
    // A write refused but taken as done by Ignore shows up only as a change of IgnoredWriteCount
    // across the call; that entry joins refusedWrites. A false return from WriteRegister means the
    // user aborted.
    const int ignoredBefore = IgnoredWriteCount();
    if (!WriteRegister(Station(), e.Register, ParameterValueToRegister(e, mode))) return false;
    if (IgnoredWriteCount() != ignoredBefore) refusedWrites << CodeAndName(e);
    return true;
}

// The progress step of a written entry.
void ShowWriteStep(int k, const ParameterEntry& e, int mode) {
    // Shows the program value that was sent, not a value read back from the drive.
    SetBar(k, FormatScaledValue(e.Scale, e.ModeValues[static_cast<size_t>(mode)]) + QLatin1Char(' ') + e.Unit,
           e.Name);
}

// ENTER after the values: one delay tick before, ten after.
bool SendEnter() {
    DelayTicks(1);
    // Sent outside WriteEntry, so a refused ENTER is never listed in refusedWrites; callers record
    // its failure as enterFailed.
    const bool ok = WriteRegisterQuiet(Station(), RegEnter, 0);
    return ok;
}

QString NotAcceptedSuffix(int before) {
    // Counts only refusals added since before. If 3 were listed before and 5 now, the suffix is "
    // - 2 not confirmed".
    const int count = static_cast<int>(refusedWrites.size()) - before;
    return count > 0 ? QStringLiteral(" - %1 not confirmed").arg(count) : QString();
}

// Opens a transmit: the outermost one starts a new refusal list.
// Tells how far a transmit that stopped part-way got: the drive holds a mix of old and new values.
void ReportStoppedTransmit() {
    const TransmitCount& c = transmitCount;
    // A transmit that never got as far as a non-empty list reports nothing here.
    if (c.planned == 0) return;
    // An abort takes precedence over an unconfirmed ENTER, because written values after an abort
    // are incomplete anyway.
    if (c.aborted) {
        Ui().Beep();
        if (c.written == 0) {
            LogEvent(QString::fromLatin1(msg::kLogTransmitAbortedNothing).arg(c.planned));
            ShowMessage(BoxKind::Warning, QString::fromLatin1(msg::kTransmitAbortedNothing).arg(c.planned),
                        Buttons::Ok);
        } else {
            LogEvent(QString::fromLatin1(msg::kLogTransmitAborted).arg(c.written).arg(c.planned));
            ShowMessage(BoxKind::Warning,
                        QString::fromLatin1(msg::kTransmitAborted).arg(c.written).arg(c.planned),
                        Buttons::Ok);
        }
    } else if (c.enterFailed) {
        Ui().Beep();
        LogEvent(QString::fromLatin1(msg::kLogEnterNotConfirmed).arg(c.written));
        ShowMessage(BoxKind::Warning, QString::fromLatin1(msg::kEnterNotConfirmed).arg(c.written),
                    Buttons::Ok);
    }
}

struct TransmitScope {
    TransmitScope() {
        // Post-increment: only the scope that raises the depth from 0 to 1 clears the refusal list
        // and the counts.
        if (transmitDepth++ == 0) {
            refusedWrites.clear();
            transmitCount = TransmitCount{};
        }
    }
    ~TransmitScope() {
        // Checked before the decrement, so the stop report comes once, from the outermost scope,
        // and before the refusal report.
        if (transmitDepth == 1) ReportStoppedTransmit();
        // Refused writes are shown once at the outermost end, joined with ", " in the log and one
        // per line in the box.
        if (--transmitDepth == 0 && !refusedWrites.isEmpty()) {
            LogEvent(QString::fromLatin1(msg::kLogWritesRefused)
                         .arg(refusedWrites.size())
                         .arg(refusedWrites.join(QLatin1String(", "))));
            Ui().Beep();
            ShowMessage(BoxKind::Warning,
                        QString::fromLatin1(msg::kWritesRefused)
                            .arg(refusedWrites.size())
                            .arg(refusedWrites.join(QLatin1Char('\r'))),
                        Buttons::Ok);
        }
    }
};

// Fills TransferList with the entries a transmit writes, in table order; returns their number.
int BuildTransmitList(const QString& groups, const QString& subLetters, int mode, bool skipKvaDependent,
                      bool skipSameClassKvaDependent, uint8_t running, bool custom) {
    int n = 0;
    // Stops at kMaxParameters entries. An entry must pass every filter below; the first failing
    // one drops it.
    for (int i = 1; i <= Model.ParameterCount && n < kMaxParameters; ++i) {
        const ParameterEntry* e = EntryAt(i);
        if (!e || !InSet(groups, e->GroupLetter) || !InSet(subLetters, e->SubLetter)) continue;
        if (!IsActiveInMode(*e, mode)) continue;
        // While the drive runs, only entries marked RunWritable are sent.
        if (running == 1 && e->RunWritable != 1) continue;
        if (e->KvaDependent != 0 && skipKvaDependent) continue;
        if (e->SameClassKvaDependent != 0 && skipSameClassKvaDependent) continue;
        // With the drive stopped, the Cn-02..Cn-08 pattern entries are sent only when a custom V/f
        // pattern is set. While running, only the RunWritable test applies to them.
        if (running == 0 && IsVfPatternEntry(*e) && !custom) continue;
        Model.TransferList[static_cast<size_t>(n++)] = static_cast<uint16_t>(i);
    }
    return n;
}

bool CheckProgramModeSwitch() {
    // A failed switch to mode 1 shows the program-mode warning, and the caller stops before
    // anything is written.
    if (SetDriveMode(1)) return true;
    ShowMessage(BoxKind::Warning, QLatin1String(msg::kNoProgramMode), Buttons::Ok);
    return false;
}

} // namespace

bool IsActiveInMode(const ParameterEntry& e, int mode) {
    // The 0..3 check keeps the InMode and ModeValues index in range. The 0..255 check does the
    // same for the FirmwareSet bit.
    if (mode < 0 || mode > 3 || e.InMode[static_cast<size_t>(mode)] != 1) return false;
    const int firmware = Project.FirmwareIndex;
    if (firmware < 0 || firmware > 255 || !e.FirmwareSet.test(static_cast<size_t>(firmware))) return false;
    if (e.Hidden != 0) return false;
    // Entries above access level 0 count only when advanced parameters are allowed.
    return e.AccessLevel == 0 || Options.AdvancedParameters != 0;
}

bool TransmitParameterGroups(const QString& groups, const QString& subLetters, int mode,
                             bool skipKvaDependent, bool skipSameClassKvaDependent) {
    TransmitScope scope;
    // Cancel returns before anything is planned, so ReportStoppedTransmit stays silent.
    if (Options.ConfirmDriveChange == 1 &&
        !Ask(BoxKind::Warning, msg::kChangeDriveValues, Buttons::YesCancel))
        return false;
    uint8_t running = 0;
    if (!ReadDriveRunning(running)) return false;
    if (!CheckProgramModeSwitch()) return false;
    const bool custom = IsCustomVFPattern();
    const int n = BuildTransmitList(groups, subLetters, mode, skipKvaDependent, skipSameClassKvaDependent,
                                    running, custom);
    // Kept so that TransmitAllParameters can rebuild the group C list with the same filters after
    // a stop.
    transmitCount.running = running;
    transmitCount.custom = custom;
    // An empty list is not a failure: nothing is written and no ENTER is sent.
    if (n == 0) {
        if (Link.ShowNoParameterMessages == 1)
            Warn(running == 1 ? msg::kNoRunParameters : msg::kNoActiveParameters);
        return true;
    }

    // Added, not assigned, because TransmitAllParameters runs two lists inside one scope.
    transmitCount.planned += n;
    SetBar(0, QString(), QString());
    ShowTransferWindow();
    SetStatusMinMax(0, n);
    SetInfo(QLatin1String(msg::kTitleTransmitting));
    const int refusedBefore = static_cast<int>(refusedWrites.size());
    for (int k = 1; k <= n; ++k) {
        // Abort in the progress window sets this flag and takes effect before the next write;
        // entries already written stay in the drive.
        if (Link.TransferAborted == 1) {
            transmitCount.aborted = true;
            HideTransferWindow();
            return false;
        }
        const ParameterEntry* e = EntryAt(Model.TransferList[static_cast<size_t>(k - 1)]);
        // False means the write was aborted. Setting TransferAborted makes any later transfer in
        // the same run stop at its first check.
        if (!WriteEntry(*e, mode)) {
            transmitCount.aborted = true;
            Link.TransferAborted = 1;
            HideTransferWindow();
            return false;
        }
        ++transmitCount.written;
        ShowWriteStep(k, *e, mode);
    }
    const bool result = SendEnter();
    if (!result) transmitCount.enterFailed = true;
    // The success line is logged only when ENTER was confirmed; a failure is reported by the scope
    // instead.
    if (result) LogEvent(QLatin1String(msg::kLogTransmitted) + NotAcceptedSuffix(refusedBefore));
    DelayTicks(10);
    HideTransferWindow();
    return result;
}

bool TransmitSingleParameter(int entryNumber, int mode) {
    TransmitScope scope;
    if (Options.ConfirmDriveChange == 1 && !Ask(BoxKind::Warning, msg::kChangeDriveValue, Buttons::YesCancel))
        return false;
    uint8_t running = 0;
    if (!ReadDriveRunning(running)) return false;
    if (!CheckProgramModeSwitch()) return false;
    const ParameterEntry* e = EntryAt(entryNumber);
    // An invalid position gives a null e, which is treated like an inactive entry.
    const bool transfer = e && IsActiveInMode(*e, mode) && (running == 0 || e->RunWritable == 1);
    if (!transfer) {
        if (Link.ShowNoParameterMessages == 1)
            Warn(running == 1 ? msg::kParameterRunning : msg::kParameterNotActive);
        return true;
    }
    transmitCount.planned += 1;
    SetBar(0, QString(), QString());
    ShowTransferWindow();
    SetStatusMinMax(0, 1);
    SetInfo(QLatin1String(msg::kTitleTransmittingOne));
    // Marks the transmit as stopped with nothing more written and returns false, for every failure
    // after the progress window opened.
    auto stop = [] {
        transmitCount.aborted = true;
        Link.TransferAborted = 1;
        HideTransferWindow();
        return false;
    };
    if (Link.TransferAborted == 1) {
        transmitCount.aborted = true;
        HideTransferWindow();
        return false;
    }
    if (e->ProgramModeOnly != 0) {
        // Program-mode-only entries need a fresh read of the drive's mode. A failed read and a
        // drive outside program mode both stop the transmit.
        if (!ReadProgramMode()) {
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kScanError), Buttons::Ok);
            return stop();
        }
        if (Link.ProgramModeActive != 1) {
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kParameterNeedsProgramMode), Buttons::Ok);
            return stop();
        }
    }
    const int refusedBefore = static_cast<int>(refusedWrites.size());
    if (!WriteEntry(*e, mode)) return stop();
    ++transmitCount.written;
    ShowWriteStep(1, *e, mode);
    // Logged before ENTER, so the line appears even when ENTER then fails.
    LogEvent(QLatin1String(msg::kLogTransmittedSingle) + CodeAndName(*e) + NotAcceptedSuffix(refusedBefore));
    const bool result = SendEnter();
    if (!result) transmitCount.enterFailed = true;
    DelayTicks(10);
    HideTransferWindow();
    return result;
}

bool ReceiveParameterGroups(const QString& groups, const QString& subLetters, int mode) {
    // Cleared on every receive, so the flags and the skipped list describe only the latest one.
    received.fill(0);
    skippedReads.clear();
    int n = 0;
    for (int i = 1; i <= Model.ParameterCount && n < kMaxParameters; ++i) {
        const ParameterEntry* e = EntryAt(i);
        if (!e || !InSet(groups, e->GroupLetter) || !InSet(subLetters, e->SubLetter)) continue;
        if (!IsActiveInMode(*e, mode)) continue;
        Model.TransferList[static_cast<size_t>(n++)] = static_cast<uint16_t>(i);
    }
    if (n == 0) {
        if (Link.ShowNoParameterMessages == 1) Warn(msg::kNoActiveParameters);
        return true;
    }
    SetBar(0, QString(), QString());
    ShowTransferWindow();
    SetStatusMinMax(0, n);
    SetInfo(QLatin1String(msg::kTitleReceiving));
    for (int k = 1; k <= n; ++k) {
        if (Link.TransferAborted == 1) {
            HideTransferWindow();
            return false;
        }
        const int position = Model.TransferList[static_cast<size_t>(k - 1)];
        ParameterEntry& e = *EntryAt(position);
        uint16_t raw = 0;
        uint8_t skipped = 0;
        // False means the user aborted; skipped set to 1 means Ignore passed over this register.
        if (!ReadRegisterSkippable(Station(), e.Register, raw, skipped)) {
            Link.TransferAborted = 1;
            HideTransferWindow();
            return false;
        }
        if (skipped == 1) {
            LogEvent(QLatin1String(msg::kLogReceiveError) + CodeAndName(e) + QLatin1Char('\t') +
                     QLatin1String(msg::kLogIgnored));
            // Not read: the entry keeps its program value, never an older transfer value.
            if (mode >= 0 && mode <= 3) e.TransferValue = e.ModeValues[static_cast<size_t>(mode)];
            skippedReads << CodeAndName(e);
            continue;
        }
        // Only Taken marks the entry as received. KeptProgramValue lists it as skipped; any other
        // result does neither.
        switch (RegisterToParameterValue(e, raw, mode)) {
        case ReceivedValue::Taken:
            received[static_cast<size_t>(position)] = 1;
            break;
        case ReceivedValue::KeptProgramValue:
            skippedReads << CodeAndName(e);
            break;
        default:
            break;
        }
        // The progress line shows TransferValue, whatever the conversion decided for it.
        SetBar(k, FormatScaledValue(e.Scale, e.TransferValue) + QLatin1Char(' ') + e.Unit, e.Name);
    }
    DelayTicks(1);
    HideTransferWindow();
    return true;
}

bool TransmitAllParameters(int mode, int kind) {
    TransmitScope scope;
    // The busy flag and the no-parameter messages are switched for the whole run. Clearing
    // TransferAborted keeps an earlier abort from stopping this one at once.
    Link.CommBusy = 1;
    Link.ShowNoParameterMessages = 0;
    Link.TransferAborted = 0;
    // Wrapped in a lambda so that every early return still goes through the restoring lines below.
    const bool result = [&] {
        uint8_t running = 0;
        if (!ReadDriveRunning(running)) return false;
        if (!CheckProgramModeSwitch()) return false;
        if (!ReadProgramMode()) {
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kScanError), Buttons::Ok);
            return false;
        }
        if (Link.ProgramModeActive != 1) {
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kFunctionNeedsProgramMode), Buttons::Ok);
            return false;
        }
        if (running == 1 && !Ask(BoxKind::Confirmation, msg::kMotorRunning, Buttons::YesNo)) return false;
        // Kind 4 skips KvaDependent entries and kind 5 SameClassKvaDependent entries; any other
        // kind skips neither.
        const bool skip4 = kind == 4;
        const bool skip5 = kind == 5;
        if (!TransmitParameterGroups(QStringLiteral("ABS"), QStringLiteral("Nn"), mode, skip4, skip5)) {
            // Stopped part-way: group C was to follow.
            if (transmitCount.aborted || transmitCount.enterFailed) {
                // The list is built only to count the group C entries that were never reached. If
                // 10 of 40 ABS entries were written and C has 15, the report reads "10 of 55". A
                // failed ENTER becomes an abort when C entries remain.
                const int rest = BuildTransmitList(QStringLiteral("C"), QStringLiteral("Nn"), mode, skip4,
                                                   skip5, transmitCount.running, transmitCount.custom);
                transmitCount.planned += rest;
                if (rest > 0) transmitCount.aborted = true;
            }
            return false;
        }
        return TransmitParameterGroups(QStringLiteral("C"), QStringLiteral("Nn"), mode, skip4, skip5);
    }();
    HideTransferWindow();
    Link.ShowNoParameterMessages = 1;
    Link.CommBusy = 0;
    return result;
}

bool ReceiveAllParameters(int mode) {
    Link.CommBusy = 1;
    Link.ShowNoParameterMessages = 0;
    Link.TransferAborted = 0;
    // Receives use sub-letter "n" only, where the transmits use "Nn".
    const bool result = ReceiveParameterGroups(QStringLiteral("ABCS"), QStringLiteral("n"), mode);
    Link.CommBusy = 0;
    Link.ShowNoParameterMessages = 1;
    return result;
}

void ApplyReceivedValues() {
    const int mode = Project.ControlModeIndex;
    // Without a valid control mode, nothing is copied.
    if (mode < 0 || mode > 3) return;
    for (int i = 1; i <= Model.ParameterCount; ++i) {
        ParameterEntry* e = EntryAt(i);
        // The null test comes first, so positions beyond kMaxParameters never index received.
        if (!e || e->InMode[static_cast<size_t>(mode)] != 1 || received[static_cast<size_t>(i)] != 1)
            continue;
        e->ModeValues[static_cast<size_t>(mode)] = e->TransferValue;
    }
}

bool EntryReceived(int entryNumber) {
    // Positions outside 1..kMaxParameters count as not received.
    return entryNumber >= 1 && entryNumber <= kMaxParameters &&
           received[static_cast<size_t>(entryNumber)] == 1;
}

QStringList SkippedReads() {
    return skippedReads;
}
QStringList RefusedWrites() {
    return refusedWrites;
}

} // namespace voradi
