/*
 * Implements the scripted dialog double. Each dialog call records what was shown, then asks Next
 * for the front step of a queue that the Expect methods fill, matching by kind and text. A call
 * that does not match falls back to the AllowAny answers, or else adds a GoogleTest failure and
 * returns a refusing answer. Construction installs the object as the user interface; destruction
 * checks that the queue is used up before uninstalling it.
 */
#include "support/scripted_ui.h"

#include "model/state.h"

#include <gtest/gtest.h>

namespace voradi::test {

ScriptedUi::ScriptedUi() { SetUserInterface(this); }

ScriptedUi::~ScriptedUi() {
    // Checked before uninstalling, so steps left in the script fail the test even when the test
    // never calls VerifyAllShown itself.
    VerifyAllShown();
    SetUserInterface(nullptr);
}

void ScriptedUi::Expect(const QString& text, Answer answer) {
    script_.push_back({Step::Box, text, answer});
}

void ScriptedUi::ExpectCommError(CommErrorChoice choice, const QString& message) {
    Step s{Step::Comm, message};
    s.choice = choice;
    script_.push_back(s);
}

void ScriptedUi::ExpectProjectInformation(bool accept) {
    Step s{Step::Info, {}};
    s.accept = accept;
    script_.push_back(s);
}

void ScriptedUi::ExpectReportInformation(bool accept) {
    Step s{Step::Report, {}};
    s.accept = accept;
    script_.push_back(s);
}

void ScriptedUi::ExpectOpenFile(const QString& path) {
    Step s{Step::OpenFile, {}};
    s.path = path;
    script_.push_back(s);
}

void ScriptedUi::ExpectSaveFile(const QString& path) {
    Step s{Step::SaveFile, {}};
    s.path = path;
    script_.push_back(s);
}

void ScriptedUi::AllowAnyMessage(Answer answer) {
    allowAny_ = true;
    anyAnswer_ = answer;
}

void ScriptedUi::AllowAnyCommError(CommErrorChoice choice) {
    allowAnyComm_ = true;
    anyCommChoice_ = choice;
}

void ScriptedUi::VerifyAllShown() {
    for (const Step& s : script_)
        ADD_FAILURE() << "expected dialog was not shown: " << qPrintable(s.text) << " (kind " << s.kind
                      << ")";
    // Cleared so that the destructor's own check does not report the same steps a second time.
    script_.clear();
}

QStringList ScriptedUi::ShownTexts() const {
    QStringList out;
    for (const ShownBox& b : shown_)
        out << b.text;
    return out;
}

// An empty pattern matches any text. A trailing "*" makes a prefix match: "DRIVE*" matches "DRIVE
// TYPE NOT SUPPORTED by PROGRAM!", and "*" alone matches any text.
static bool Matches(const QString& pattern, const QString& text) {
    if (pattern.isEmpty())
        return true;
    if (pattern.endsWith(QLatin1Char('*')))
        return text.startsWith(pattern.left(pattern.size() - 1));
    return pattern == text;
}

ScriptedUi::Step ScriptedUi::Next(Step::Kind kind, const QString& what) {
    // Only the front step is compared, so expectations must be met in the order they were given. A
    // call that does not match leaves the script as it is.
    if (!script_.empty() && script_.front().kind == kind && Matches(script_.front().text, what)) {
        Step s = script_.front();
        script_.pop_front();
        return s;
    }
    // The AllowAny fallbacks are tried only after the script, so a scripted step that matches
    // still wins over them.
    if (kind == Step::Box && allowAny_) {
        Step s{Step::Box, what};
        s.answer = anyAnswer_;
        return s;
    }
    if (kind == Step::Comm && allowAnyComm_) {
        Step s{Step::Comm, what};
        s.choice = anyCommChoice_;
        return s;
    }
    ADD_FAILURE() << "unexpected dialog: " << qPrintable(what)
                  << (script_.empty() ? QByteArray(" (nothing expected)")
                                      : " (expected: " + script_.front().text.toUtf8() + ")")
                             .constData();
    // The refusing answers (Cancel, Abort, not accepted, empty path) let the code under test carry
    // on after the failure is recorded.
    Step s{kind, what};
    s.answer = Answer::Cancel;
    s.choice = CommErrorChoice::Abort;
    s.accept = false;
    return s;
}

Answer ScriptedUi::Message(BoxKind kind, const QString& text, Buttons buttons) {
    // Recorded before matching, so even an unexpected box appears in Shown.
    shown_.push_back({kind, text, buttons});
    // holding_ stops a box shown while hold runs from starting hold again. The outer box is
    // answered only after hold returns.
    if (whileOpen_ && !holding_) {
        holding_ = true;
        whileOpen_(text);
        holding_ = false;
    }
    return Next(Step::Box, text).answer;
}

void ScriptedUi::Notice(BoxKind kind, const QString& text) {
    shown_.push_back({kind, text, Buttons::Ok});
    notices_ << text;
    // A notice returns nothing, but it still uses up a Box step, so notices take their place in
    // the script order.
    Next(Step::Box, text);
}

void ScriptedUi::Fatal(const QString& text) {
    lastFatal_ = text;
    throw FatalError(text.toStdString());
}

CommErrorChoice ScriptedUi::CommError(const QString& message, bool allowIgnore) {
    commErrors_ << message;
    commErrorIgnoreAllowed_ << allowIgnore;
    return Next(Step::Comm, message).choice;
}

bool ScriptedUi::EditProjectInformation(bool viewOnly) {
    // The texts in angle brackets only label failure messages. Info steps carry empty text, which
    // Matches takes as any.
    const bool accept = Next(Step::Info, viewOnly ? QStringLiteral("<project information, view only>")
                                                  : QStringLiteral("<project information>"))
                            .accept;
    // Mirrors the dialog's outcome into Info from model/state.h: 1 when refused, 0 when accepted.
    Info.UserInfoCancelled = accept ? 0 : 1;
    return accept;
}

bool ScriptedUi::EditReportInformation(bool viewOnly) {
    const bool accept = Next(Step::Report, viewOnly ? QStringLiteral("<report information, view only>")
                                                    : QStringLiteral("<report information>"))
                            .accept;
    Info.ReportInfoCancelled = accept ? 0 : 1;
    return accept;
}

QString ScriptedUi::ChooseOpenFile(const QString& title, const QString& filter, const QString& proposed) {
    lastFileDialog_ = {title, filter, proposed};
    // The scripted path is returned as it is, so an empty path answers the dialog as a Cancel.
    return Next(Step::OpenFile, QStringLiteral("<open file: ") + title + u'>').path;
}

QString ScriptedUi::ChooseSaveFile(const QString& title, const QString& filter, const QString& proposed) {
    lastFileDialog_ = {title, filter, proposed};
    return Next(Step::SaveFile, QStringLiteral("<save file: ") + title + u'>').path;
}

} // namespace voradi::test
