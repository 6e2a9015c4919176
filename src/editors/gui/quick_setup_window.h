// The quick setup wizard window: six steps on one modal window, created, shown and freed by the
// main window's "Quick setup" command. The logic it follows is in editors/quick_setup.h.
#pragma once

#include "editors/quick_setup.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace voradi {

class TMainForm;

class TQuickSetup : public QDialog, public WizardFormTarget {
    Q_OBJECT
public:
    explicit TQuickSetup(QWidget* parent = nullptr);
    ~TQuickSetup() override;

    QTabWidget* WizardPages() const { return pages_; }
    // The value field of a parameter the wizard carries (nullptr otherwise).
    QWidget* Field(char letter, int number) const;
    QLabel* TitleLabel(char letter, int number) const;
    QLabel* UnitLabel(char letter, int number) const;
    // The choice of the two control-source groups of step 2.
    ControlSelection Selection() const;
    void SetSelection(const ControlSelection& selection);

    // WizardFormTarget
    void BindField(const WizardRow& row, int tableRow) override;
    void SetTitle(const WizardRow& row, const QString& title) override;
    void SetUnit(const WizardRow& row, const QString& unit) override;

    void FormShow();
    // Loads (0) or stores (1) every field. A store first checks every changed value against its
    // limits and stores nothing when one is outside them (its page is shown, its field focused).
    bool Set_Fields(int mode);
    void CheckRange(int index);

    void NextPageClick();
    void BackStepButtonClick();
    void F3OKClick();
    void SpeedButton36Click(); // print the page
    void HelpClick();
    void APPSELECT1Click();
    void APPSELECT2Click();
    void TransferClick();
    void TransmitParameters();
    void SaveParaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitToPages(); // the window as large as its largest page, on the screen
    struct RowWidgets {
        const WizardRow* row = nullptr;
        QWidget* field = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* combo = nullptr;
        QLabel* title = nullptr;
        QLabel* unit = nullptr;
        int tag = 0; // 1-based table row, 0 until bound
    };
    void BuildPages();
    QWidget* BuildRows(int page);
    RowWidgets* Find(const WizardRow& row);
    const RowWidgets* Find(char letter, int number) const;
    void LoadField(RowWidgets& w);
    bool ValidateChangedValues();
    void StoreField(RowWidgets& w);
    QuickSetupView View();

    std::vector<RowWidgets> rows_;
    std::vector<QObject*> filters_;
    QTabWidget* pages_ = nullptr;
    QWidget* buttonMenu_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    QGroupBox* vfPanel_ = nullptr;
    QWidget* torqueInfo_ = nullptr; // the torque texts and pictures, shown while VFPANEL is hidden
    QRadioButton* app1_ = nullptr;
    QRadioButton* app2_ = nullptr;
    QRadioButton* runStop_[3] = {};
    QRadioButton* reference_[3] = {};
};

// The wizard while it is shown (created and freed by each use).
extern TQuickSetup* QuickSetup;

// Puts "Quick setup" (Ctrl+Q) on the main window.
void InstallQuickSetupCommand(TMainForm& mainForm);

} // namespace voradi
