// The welcome screen and the small choice dialogs of the start-up and of a few commands:
//  - TWelc, the welcome screen with its six actions and, on the first start, its first-start
//    panel; its choice (WelcomeChoice) is acted on by the main window;
//  - TINITMODE, the default-class dialog ("Select Default Class" on the first start; its
//    "Initialize Drive" mode serves a drive initialisation that no command starts);
//  - TAutoUpdateSelection, the choice of automatic update notification (first start);
//  - TQSetupSelection, the choice between an offline and an online quick setup.
// The welcome screen and the default-class dialog live for the whole run;
// the other two are created for each use. CreateStartDialogs makes them and fills their hooks.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Welcome;
class InitMode;
class AutoUpdateSelection;
class QSetupSelection;
} // namespace Ui

namespace voradi {

class TINITMODE : public QDialog {
    Q_OBJECT
public:
    explicit TINITMODE(QWidget* parent = nullptr);
    ~TINITMODE() override;

    ::Ui::InitMode& Form() { return *ui_; }
    void AcceptClick();
    void F3OKClick();
    void CancelClick();
    void reject() override; // Escape: as Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<::Ui::InitMode> ui_;
};

class TWelc : public QDialog {
    Q_OBJECT
public:
    TWelc(TINITMODE& defaultClass, QWidget* parent = nullptr);
    ~TWelc() override;

    ::Ui::Welcome& Form() { return *ui_; }
    void Choose(int choice); // an action: WelcomeChoice := choice and close
    void CloseButtonClick();
    void BitBtn28Click(); // "Setup preferences"
    void BitBtn3Click();  // "Start using program"
    bool FirstStartPanelVisible() const;
    void done(int result) override; // every closing: "Show welcome screen" stored

public:
    void setVisible(bool visible) override;

private:
    std::unique_ptr<::Ui::Welcome> ui_;
    TINITMODE& defaultClass_;
};

class TAutoUpdateSelection : public QDialog {
    Q_OBJECT
public:
    explicit TAutoUpdateSelection(QWidget* parent = nullptr);
    ~TAutoUpdateSelection() override;

    ::Ui::AutoUpdateSelection& Form() { return *ui_; }
    void CloseBClick();
    void reject() override; // Escape: as Close

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<::Ui::AutoUpdateSelection> ui_;
};

class TQSetupSelection : public QDialog {
    Q_OBJECT
public:
    explicit TQSetupSelection(QWidget* parent = nullptr);
    ~TQSetupSelection() override;

    ::Ui::QSetupSelection& Form() { return *ui_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(int choice);
    std::unique_ptr<::Ui::QSetupSelection> ui_;
};

struct StartDialogs {
    TINITMODE* INITMODE = nullptr;
    TWelc* Welc = nullptr;
};

// Creates the windows that live for the run (owned by parent) and fills the shell's hooks:
// showWelcome, chooseAutoUpdates, chooseQuickSetup.
StartDialogs CreateStartDialogs(QWidget* parent);

// Empties those hooks again.
void RemoveStartDialogHooks();

} // namespace voradi
