// A dialog-seam double for the Qt Test binaries (the scripted double of scripted_ui.h reports
// through GoogleTest): answers boxes from a script and records every box that was not expected,
// so the test can check `unexpected` is empty. With answerEverything set it answers every box
// with that answer instead and records nothing as unexpected.
#pragma once

#include "model/user_interface.h"

#include <QPair>
#include <QStringList>

#include <deque>
#include <optional>

namespace voradi::test {

class GuiTestUi final : public UserInterface {
public:
    GuiTestUi() { SetUserInterface(this); }
    ~GuiTestUi() override { SetUserInterface(nullptr); }

    void Expect(const QString& text, Answer answer = Answer::Ok) { script.push_back({text, answer}); }

    Answer Message(BoxKind, const QString& text, Buttons) override {
        shown << text;
        if (answerEverything)
            return *answerEverything;
        if (!script.empty() && script.front().first == text) {
            const Answer a = script.front().second;
            script.pop_front();
            return a;
        }
        unexpected << text;
        return Answer::Cancel;
    }
    void Beep() override { ++beeps; }
    [[noreturn]] void Fatal(const QString& text) override {
        fatal = text;
        throw FatalError(text.toStdString());
    }
    CommErrorChoice CommError(const QString& message, bool) override {
        (answerEverything ? shown : unexpected) << message;
        return CommErrorChoice::Abort;
    }
    bool EditProjectInformation(bool) override { return false; }

    std::deque<QPair<QString, Answer>> script;
    std::optional<Answer> answerEverything;
    QStringList shown;
    QStringList unexpected;
    QString fatal;
    int beeps = 0;
};

} // namespace voradi::test
