// Test double of the dialog seam: answers boxes from a script and fails the test on any box it
// was not told to expect. Install it for the test's lifetime:
//
//   ScriptedUi ui;                      // installs itself, uninstalls on destruction
//   ui.Expect("DRIVE TYPE NOT SUPPORTED by PROGRAM!", Answer::Ok);
//   ui.ExpectCommError(CommErrorChoice::Retry);
//   ... run the code ...
//   ui.VerifyAllShown();                // or rely on the destructor's check
//
// Fatal() records the text and throws FatalError, so a test can assert on the text with
// EXPECT_THROW or ExpectFatal().
#pragma once

#include "model/user_interface.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace voradi::test {

struct ShownBox {
    BoxKind kind;
    QString text;
    Buttons buttons;
};

class ScriptedUi final : public UserInterface {
public:
    ScriptedUi();
    ~ScriptedUi() override;

    // Expects a message box whose text equals text (or, with a trailing "*", starts with the
    // text before it); answers it with answer.
    void Expect(const QString& text, Answer answer = Answer::Ok);
    // Expects the communication error dialog; message empty = any message.
    void ExpectCommError(CommErrorChoice choice, const QString& message = {});
    // Expects the project information dialog; returns accept.
    void ExpectProjectInformation(bool accept = true);
    // Expects the report information dialog; returns accept.
    void ExpectReportInformation(bool accept = true);
    // Expects an open or save file dialog and answers it with path (empty = Cancel).
    void ExpectOpenFile(const QString& path);
    void ExpectSaveFile(const QString& path);
    // Any message box is accepted and answered with answer (for code paths not under test).
    void AllowAnyMessage(Answer answer = Answer::Ok);
    // Any communication error dialog is accepted and answered with choice.
    void AllowAnyCommError(CommErrorChoice choice);

    // Runs hold with the text of each modal message box before it is answered, as if the user
    // kept the box open meanwhile (hold may run the event loop; boxes shown inside it are not
    // held again). Empty: answered at once.
    void WhileBoxOpen(std::function<void(const QString&)> hold) { whileOpen_ = std::move(hold); }

    // Fails the current test when expected boxes were not shown.
    void VerifyAllShown();

    // What was shown, in order.
    const std::vector<ShownBox>& Shown() const { return shown_; }
    QStringList ShownTexts() const;
    // The non-modal boxes among them (Notice), in order; they are matched against the script
    // like the others.
    QStringList Notices() const { return notices_; }
    QStringList CommErrors() const { return commErrors_; }
    // For each communication error dialog shown: whether its Ignore button was enabled.
    QList<bool> CommErrorIgnoreAllowed() const { return commErrorIgnoreAllowed_; }
    QString LastFatal() const { return lastFatal_; }
    int Beeps() const { return beeps_; }
    // The last file dialog shown: its title, filter and proposed name.
    struct FileDialog {
        QString title, filter, proposed;
    };
    const FileDialog& LastFileDialog() const { return lastFileDialog_; }

    Answer Message(BoxKind kind, const QString& text, Buttons buttons) override;
    void Notice(BoxKind kind, const QString& text) override;
    void Beep() override { ++beeps_; }
    [[noreturn]] void Fatal(const QString& text) override;
    CommErrorChoice CommError(const QString& message, bool allowIgnore) override;
    bool EditProjectInformation(bool viewOnly) override;
    bool EditReportInformation(bool viewOnly) override;
    QString ChooseOpenFile(const QString& title, const QString& filter, const QString& proposed) override;
    QString ChooseSaveFile(const QString& title, const QString& filter, const QString& proposed) override;

private:
    struct Step {
        enum Kind { Box, Comm, Info, Report, OpenFile, SaveFile } kind;
        QString text;
        Answer answer = Answer::Ok;
        CommErrorChoice choice = CommErrorChoice::Abort;
        bool accept = true;
        QString path = {};
    };
    Step Next(Step::Kind kind, const QString& what);

    std::deque<Step> script_;
    std::vector<ShownBox> shown_;
    QStringList commErrors_;
    QStringList notices_;
    std::function<void(const QString&)> whileOpen_;
    bool holding_ = false;
    QList<bool> commErrorIgnoreAllowed_;
    QString lastFatal_;
    int beeps_ = 0;
    FileDialog lastFileDialog_;
    bool allowAny_ = false;
    bool allowAnyComm_ = false;
    CommErrorChoice anyCommChoice_ = CommErrorChoice::Abort;
    Answer anyAnswer_ = Answer::Ok;
};

} // namespace voradi::test
