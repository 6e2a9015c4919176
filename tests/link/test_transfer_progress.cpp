/*
 * Tests for the transfer progress window, which drive the transfer functions against a fake view
 * and check the flags in the global Link state. SetUp resets the global state and installs the
 * fake with SetTransferProgressView, and TearDown removes it again. The tests cover the title and
 * the percentage bar, the Abort button, closing the window, and losing the focus. The ScriptedUi
 * member answers each message box that a test expects and records the boxes shown and the beeps.
 */
#include "link/comm_messages.h"
#include "link/transfer_progress.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

using namespace voradi;

namespace {

// Records what the transfer shows.
struct FakeView final : TransferProgressView {
    void ShowInFront() override {
        visible = true;
        // Counts every raise, so a test can see that the window was brought to the front again
        // after a question.
        ++raised;
    }
    void HideWindow() override { visible = false; }
    void SetTitle(const QString& text) override { title = text; }
    void SetProgress(int p, const QString& value, const QString& entry) override {
        percent = p;
        valueText = value;
        name = entry;
        ++updates;
    }
    bool visible = false;
    int raised = 0;
    QString title;
    // -1 means no progress has been set yet.
    int percent = -1;
    QString valueText;
    QString name;
    // Counts calls to SetProgress, so a test can prove that SetBar without a total does not touch
    // the view.
    int updates = 0;
};

class TransferProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts each test from the default flags, with TransferAborted and TransferWindowHidden
        // at 0.
        SetGlobalDefaults();
        SetTransferProgressView(&view);
    }
    // The view is a fixture member, so it is unregistered before it is destroyed and no later call
    // can reach it.
    void TearDown() override { SetTransferProgressView(nullptr); }
    FakeView view;
    test::ScriptedUi ui;
};

} // namespace

TEST_F(TransferProgressTest, ShowSetsTitleAndBarAndHideMarksTheWindowHidden) {
    SetInfo(QStringLiteral("Receiving Parameters from the DO5146"));
    ShowTransferWindow();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(Link.TransferWindowHidden, 0);
    EXPECT_EQ(view.title, QStringLiteral("Receiving Parameters from the DO5146"));

    // Without a total the bar stays as it is.
    SetBar(1, QStringLiteral("60.0 Hz"), QStringLiteral("Frequency Reference 1"));
    EXPECT_EQ(view.updates, 0);

    // With a total of 8, SetBar(1) gives 1/8, which is 12.5 percent.
    SetStatusMinMax(0, 8);
    EXPECT_EQ(Link.TransferTotalSteps, 8);
    SetBar(1, QStringLiteral("60.0 Hz"), QStringLiteral("Frequency Reference 1"));
    EXPECT_EQ(view.percent, 12); // 12.5 rounds to even
    EXPECT_EQ(view.valueText, QStringLiteral("60.0 Hz"));
    EXPECT_EQ(view.name, QStringLiteral("Frequency Reference 1"));
    SetBar(3, {}, {});
    // 3 of 8 is 37.5, and the even neighbour is 38.
    EXPECT_EQ(view.percent, 38); // 37.5 rounds to even
    SetBar(8, {}, {});
    EXPECT_EQ(view.percent, 100);

    HideTransferWindow();
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(Link.TransferWindowHidden, 1);
}

TEST_F(TransferProgressTest, AbortButtonSetsTheFlagAndLeavesTheWindow) {
    ShowTransferWindow();
    TransferAbortClick();
    EXPECT_EQ(Link.TransferAborted, 1);
    EXPECT_TRUE(view.visible);
}

TEST_F(TransferProgressTest, ClosingTheWindowAbortsWithABox) {
    ShowTransferWindow();
    // Closing counts as an abort, and it shows a confirmation box with one beep.
    ui.Expect(QString::fromLatin1(msg::kDataTransferAborted), Answer::Ok);
    TransferWindowClosed();
    EXPECT_EQ(Link.TransferAborted, 1);
    EXPECT_EQ(ui.Beeps(), 1);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].kind, BoxKind::Confirmation);
}

TEST_F(TransferProgressTest, LosingTheFocusAsksAndNoContinuesWithTheWindowInFront) {
    ShowTransferWindow();
    const int raisedBefore = view.raised;
    ui.Expect(QString::fromLatin1(msg::kAbortDataTransfer), Answer::No);
    TransferWindowDeactivated();
    EXPECT_EQ(Link.TransferAborted, 0);
    EXPECT_TRUE(view.visible);
    // Answering No keeps the transfer running and raises the window again.
    EXPECT_GT(view.raised, raisedBefore);
    EXPECT_EQ(ui.Shown().at(0).buttons, Buttons::YesNo);
}

TEST_F(TransferProgressTest, YesAbortsAndHidesButDoesNotMarkTheWindowHidden) {
    ShowTransferWindow();
    ui.Expect(QString::fromLatin1(msg::kAbortDataTransfer), Answer::Yes);
    TransferWindowDeactivated();
    EXPECT_EQ(Link.TransferAborted, 1);
    EXPECT_FALSE(view.visible);
    // An abort hides the view but leaves the flag clear, which keeps it apart from a deliberate
    // HideTransferWindow.
    EXPECT_EQ(Link.TransferWindowHidden, 0);
    // Once aborted, losing the focus again asks nothing.
    TransferWindowDeactivated();
    EXPECT_EQ(ui.Shown().size(), 1u);
}

// A hidden window's loss of focus is no reason to ask about aborting.
TEST_F(TransferProgressTest, AfterHideLosingTheFocusAsksNothing) {
    ShowTransferWindow();
    HideTransferWindow();
    TransferWindowDeactivated();
    EXPECT_TRUE(ui.Shown().empty());
    EXPECT_EQ(Link.TransferAborted, 0);
}
