// The one seam between the program's logic and its dialogs.
//
// Every message box, modal question and modal dialog that logic code needs goes through the
// UserInterface installed with SetUserInterface(). The GUI installs an implementation built on
// QMessageBox and the real dialogs (shell/gui/gui_user_interface.h); tests install the scripted
// double of tests/support/scripted_ui.h, which answers from a script and fails the test on any
// box it was not told to expect.
//
// Add a method here only when a dialog is called from logic code; windows that only talk to
// other windows do not need the seam.
#pragma once

#include <QString>

#include <cstdlib>
#include <stdexcept>

namespace voradi {

enum class BoxKind { Plain, Information, Warning, Error, Confirmation };

// Fixed button sets of the message boxes.
enum class Buttons { Ok, Yes, YesNo, YesCancel, OkCancel, YesAbort, YesNoAbort, OkAbort, YesNoCancel };

enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// Answer of the communication error dialog.
enum class CommErrorChoice { Retry, Abort, Ignore };

// Thrown by test doubles in place of ending the process (see UserInterface::Fatal).
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A message box of the given kind and buttons; returns the button pressed. Closing the box
    // without a button counts as the set's cancelling answer (Cancel, No, Abort or Ok).
    virtual Answer Message(BoxKind kind, const QString& text, Buttons buttons) = 0;

    // A box that only informs (OK button), shown without waiting for it: the caller goes on at
    // once, and so do the timers of the windows behind it. One box per text at a time: while one
    // with the same text is open it is brought to the front instead. For code that must not stop
    // (a keypad tick that still has a STOP to send). Without a non-modal box: Message.
    virtual void Notice(BoxKind kind, const QString& text) { (void)Message(kind, text, Buttons::Ok); }

    // The system's warning sound.
    virtual void Beep() = 0;

    // Shows text in an error box with an OK button, then ends the program at once with a
    // non-zero exit code. Never returns (test doubles throw FatalError).
    [[noreturn]] virtual void Fatal(const QString& text) = 0;

    // The communication error dialog: shows the message, offers Retry and Abort, and Ignore
    // when allowIgnore is set.
    virtual CommErrorChoice CommError(const QString& message, bool allowIgnore) = 0;

    // The "Project Information" dialog, modal. viewOnly shows it without editing. Returns
    // false when the user cancelled.
    virtual bool EditProjectInformation(bool viewOnly) = 0;

    // The "Report Information" dialog, modal: extra lines for the bottom of a printed report,
    // kept in Info.ReportInfoText and offered again next time. viewOnly shows the text read-only.
    // Returns false when the user cancelled (the dialog also sets Info.ReportInfoCancelled).
    // Without a dialog: false.
    virtual bool EditReportInformation(bool viewOnly) {
        (void)viewOnly;
        return false;
    }

    // File dialogs. filter is in Qt's form ("DO5146 Program Files (*.NL5 *.nl5)"), proposed the
    // name the dialog starts with. The chosen file's full path, or empty when the user
    // cancelled. The save dialog does not ask about replacing a file: its callers do.
    virtual QString ChooseOpenFile(const QString& title, const QString& filter, const QString& proposed) {
        (void)title, (void)filter, (void)proposed;
        return {};
    }
    virtual QString ChooseSaveFile(const QString& title, const QString& filter, const QString& proposed) {
        (void)title, (void)filter, (void)proposed;
        return {};
    }
};

// The installed interface. Before anything is installed a fallback is used that logs the text
// to stderr, answers every box with its first button and aborts on Fatal.
UserInterface& Ui();

// Installs ui (not owned; nullptr restores the fallback).
void SetUserInterface(UserInterface* ui);

// Shorthands.
inline Answer ShowMessage(BoxKind kind, const QString& text, Buttons buttons = Buttons::Ok) {
    return Ui().Message(kind, text, buttons);
}
inline void ShowNotice(BoxKind kind, const QString& text) {
    Ui().Notice(kind, text);
}
[[noreturn]] inline void EndProgram(const QString& text) {
    Ui().Fatal(text);
    std::abort(); // Fatal never returns; this keeps the compiler sure of it
}

} // namespace voradi
