// The windows the program creates at start-up, in their order: the main window's commands are
// implemented by the windows of every area, and the few windows that live for the whole run are
// owned here. The program and the window tests create the same set through this one function.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace voradi {

class TMainForm;
class TPSetup;
class TSearchIt;

struct ProgramWindows {
    std::unique_ptr<TMainForm> mainForm;
    std::unique_ptr<TPSetup> programSetup;
    std::unique_ptr<TSearchIt> searchDialog;

    ProgramWindows();
    ~ProgramWindows(); // removes the hooks the windows installed
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
};

// Creates the main window and installs the windows of every area on it.
std::unique_ptr<ProgramWindows> CreateProgramWindows();

} // namespace voradi
