// The visual setup: a drawing of the drive's control terminals in which every terminal is a
// button whose hint says what it is programmed for, its terminal dialog, and menus and tool bars
// that repeat the main window's commands. The texts come from editors/visual_setup.h.
#pragma once

#include "editors/visual_setup.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace voradi {

class TMainForm;

// The terminal dialog: heading, what the terminal is programmed for, description, and "Change
// setting" for a programmable terminal.
class TDlg1 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg1(QWidget* parent = nullptr);
    // Fills the three lines and the button for a terminal and shows the dialog modally; true when
    // it was closed with "Change setting".
    bool ShowTerminal(const TerminalInfo& terminal);
    void OKCLOSE();
    void PRGBUTTONClick();
    bool TerminalChangeRequested() const { return changeRequested_; }

private:
    QLabel* terminal_;
    QLabel* programmedFor_;
    QLabel* description_;
    QPushButton* change_;
    bool changeRequested_ = false;
};

class TVisu : public QDialog {
    Q_OBJECT
public:
    explicit TVisu(QWidget* parent = nullptr);
    ~TVisu() override;

    TDlg1* Dialog() const { return dlg_; }
    QComboBox* NodeList() const { return node1_; }

    void FormShow();
    void SetTerminalHints();
    void RefreshVisualNodeList();
    void NODE1Change();
    // A terminal button (or the second button of the same terminal).
    void TerminalClick(const TerminalInfo& terminal);
    void KeywordClick(const char* keyword);
    // A menu item or tool button: the main window's handler, then hints and node list again.
    void Forward(const char* handler);
    void OLNClick();
    void ScanNetwClick();
    void ShowNwClick();
    void SearchClick();
    void CloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildBoard();
    void FillNodes(int station);
    void ShowOnline(bool online);

    TDlg1* dlg_ = nullptr;
    QComboBox* node1_ = nullptr;
    QToolButton* scanNetw_ = nullptr;
    QToolButton* showNw_ = nullptr;
    QToolButton* oln_ = nullptr;
    QWidget* board_ = nullptr;
};

// The window while it exists (created with the main window, lives for the run).
extern TVisu* Visu;
extern int32_t VisualNodeIndex;

// Creates the visual setup and its dialog and puts "Visual setup" on the main window.
void InstallVisualSetup(TMainForm& mainForm);

} // namespace voradi
