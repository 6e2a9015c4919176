// A dialog-seam double for the Qt Test binaries: answers boxes from a script and records every
// box that was not expected, so the test can check Unexpected() is empty.
#pragma once

#include "model/user_interface.h"

#include <QPair>
#include <QStringList>

#include <deque>

namespace voradi::test {

class GuiTestUi final : public UserInterface {
public:
    GuiTestUi() { SetUserInterface(this); }
    ~GuiTestUi() override { SetUserInterface(nullptr); }

    void Expect(const QString& text, Answer answer) { script.push_back({text, answer}); }

    Answer Message(BoxKind, const QString& text, Buttons) override {
        shown << text;
        if (!script.empty() && script.front().first == text) {
            const Answer a = script.front().second;
            script.pop_front();
            return a;
        }
        unexpected << text;
        return Answer::Cancel;
    }
    void Beep() override { ++beeps; }
    [[noreturn]] void Fatal(const QString& text) override { throw FatalError(text.toStdString()); }
    CommErrorChoice CommError(const QString& message, bool) override {
        unexpected << message;
        return CommErrorChoice::Abort;
    }
    bool EditProjectInformation(bool) override { return false; }

    std::deque<QPair<QString, Answer>> script;
    QStringList shown;
    QStringList unexpected;
    int beeps = 0;
};

} // namespace voradi::test
