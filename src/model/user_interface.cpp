/*
 * Ui() hands out the pointer stored by SetUserInterface, or a file-scope fallback when none is
 * set; the stored interface is not owned, so it must outlive its installation.
 */
#include "model/user_interface.h"

#include <cstdio>
#include <cstdlib>

namespace voradi {
namespace {

// Used until the program or a test installs its own interface.
class FallbackUserInterface final : public UserInterface {
public:
    // Sets that contain Ok answer Ok, every other set answers Yes.
    Answer Message(BoxKind, const QString& text, Buttons buttons) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel:
        case Buttons::OkAbort:
            return Answer::Ok;
        default:
            return Answer::Yes;
        }
    }
    void Beep() override {}
    // std::_Exit ends the process without running destructors or atexit handlers.
    [[noreturn]] void Fatal(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::_Exit(1);
    }
    CommErrorChoice CommError(const QString& message, bool) override {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return CommErrorChoice::Abort;
    }
    // Reports acceptance, as if the user confirmed the dialog.
    bool EditProjectInformation(bool) override { return true; }
};

FallbackUserInterface fallback;
UserInterface* installed = nullptr;

} // namespace

UserInterface& Ui() { return installed ? *installed : fallback; }

void SetUserInterface(UserInterface* ui) { installed = ui; }

} // namespace voradi
