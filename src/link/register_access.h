// The register primitives: every register the program reads or writes goes through one of
// these. Each sends one request for one holding register, checks the reply and applies its
// failure policy: silent retries (five sends in all, two for ReadRegisterFast), then the
// communication error dialog (Retry, Abort, Ignore where allowed) or a silent give-up.
//
// A closed port ends a request at once with false (the offline box is shown, see SendFrame).
// Only one request runs at a time: a request started while another waits for its reply (from a
// timer or button handler that runs inside the wait) is refused with false and sends nothing.
#pragma once

#include <QString>

#include <cstdint>

namespace voradi {

// Reads whose failure the user must see: dialog with Retry/Abort. false and 0 after Abort.
bool ReadRegister(uint8_t station, uint16_t registerNumber, uint16_t& value);
// The parameter read: dialog with Retry/Abort/Ignore, or only a log line when IgnoreCommErrors
// is set. Ignore returns true with value 0 and skipped 1.
bool ReadRegisterSkippable(uint8_t station, uint16_t registerNumber, uint16_t& value, uint8_t& skipped);
// Polling and probing: five tries, then false and 0, silently.
bool ReadRegisterQuiet(uint8_t station, uint16_t registerNumber, uint16_t& value);
bool ReadRegisterQuiet2(uint8_t station, uint16_t registerNumber, uint16_t& value);
// The network probe: two tries, then false and 0, silently.
bool ReadRegisterFast(uint8_t station, uint16_t registerNumber, uint16_t& value);
// Parameter values: dialog on failure (Ignore for a short reply or an exception reply, which
// goes to the dialog at once). true when written or ignored; false after Abort.
bool WriteRegister(uint8_t station, uint16_t registerNumber, uint16_t value);
// Commands, ENTER, keypad and PID values: five tries, then false, silently.
bool WriteRegisterQuiet(uint8_t station, uint16_t registerNumber, uint16_t value);

// Dialog modes and result codes of the failure policy.
inline constexpr int CommErrorNoIgnore = 0;   // Retry/Abort
inline constexpr int CommErrorIgnoreDone = 1; // Ignore counts the operation as done
inline constexpr int CommErrorIgnoreSkip = 5; // Ignore skips the operation
inline constexpr int ResultGood = 0;
inline constexpr int ResultRetry = 1; // dialog: Retry; silent policies: give up
inline constexpr int ResultAbort = 3;
inline constexpr int ResultRetrySilently = 4;
inline constexpr int ResultSkip = 5;

// Logs "Communication Error: " + text (line breaks as blanks) and asks the user, unless Ignore
// is allowed and IgnoreCommErrors is set. Returns 0 (ignored as done), 1 (Retry), 3 (Abort)
// or 5 (skipped).
int ShowCommError(const QString& text, int mode);

// While it lives, requests run although a request is in progress. For a window that a request
// opens before it has sent anything (the communications setup that SendFrame shows when the port
// is closed): that request ends with false once the window closes and never reads the reply
// store, so the window's own link test and station search may use the line meanwhile.
class RequestsAllowedInside {
public:
    RequestsAllowedInside();
    ~RequestsAllowedInside();
    RequestsAllowedInside(const RequestsAllowedInside&) = delete;
    RequestsAllowedInside& operator=(const RequestsAllowedInside&) = delete;

private:
    bool saved_;
};

// Requests refused because another request was in progress (since the program started).
int RefusedNestedRequests();
// Writes that returned true without a good reply, because Ignore (the dialog's button or
// IgnoreCommErrors) took a failed or refused write as done (since the program started).
int IgnoredWriteCount();
// True while a register primitive runs.
bool RequestInProgress();

} // namespace voradi
