// A recording double of the overview window for the headless overview tests: keeps the lines,
// caption, header and highlight that the commands give it and counts how it was shown.
#pragma once

#include "overview/overview_commands.h"

#include <vector>

namespace voradi::test {

struct RecordingView final : OverviewView {
    QString caption;
    std::vector<ScreenLine> lines;
    QString hint;
    QString driveType, firmware;
    bool secondVisible = false;
    QString secondType, secondFirmware;
    int caret = -1;
    int highlighted = -1;
    int modal = 0, modeless = 0, resets = 0;

    void SetCaption(const QString& c) override { caption = c; }
    void SetLines(const std::vector<ScreenLine>& l) override {
        lines = l;
        highlighted = -1;
    }
    void SetHint(const QString& h) override { hint = h; }
    void SetHeader(const QString& t, const QString& f) override { driveType = t, firmware = f; }
    void SetSecondDrive(bool v, const QString& t, const QString& f) override {
        secondVisible = v, secondType = t, secondFirmware = f;
    }
    int LineCount() const override { return static_cast<int>(lines.size()); }
    QString LineText(int line) const override { return lines.at(static_cast<size_t>(line)).text; }
    void SetCaretLine(int line) override { caret = line; }
    void HighlightLine(int line) override { highlighted = line < LineCount() ? line : -1; }
    void ShowModal() override { ++modal; }
    void ShowModeless() override { ++modeless; }
    void ResetToDesign() override { ++resets; }

    int LineOf(const QString& prefix) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.startsWith(prefix)) return static_cast<int>(i);
        return -1;
    }
};

} // namespace voradi::test
