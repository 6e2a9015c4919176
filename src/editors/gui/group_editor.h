// The group editor engine: one modal window per parameter group (TGroupAn, TGroupBn, TGroupCn,
// TGroupSn), built from that group's layout and row table. It shows the program-memory value of
// every row, keeps typed values within their limits, and stores (Ok), discards (Cancel), sends
// the group (Transmit Group) or one row (the row's transmit button).
//
// Protocol of every caller (OpenGroupEditor does exactly this): create the window, set the
// group's highlight number (or leave -1), BindGroupForm(letter, 'n'), optionally clear
// EditorValueChanged and choose a page, show modally, free. EditorValueChanged then tells
// whether a value was stored.
#pragma once

#include "editors/group_binding.h"
#include "editors/group_rows.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace voradi {

class GroupEditor : public QDialog, public GroupFormTarget {
    Q_OBJECT
public:
    ~GroupEditor() override;

    char Letter() const { return form_.letter; }
    const GroupForm& Form() const { return form_; }
    QTabWidget* ParameterTabs() const { return tabs_; }
    // The group's highlight number (GroupAnHighlight ... GroupSnHighlight).
    int& Highlight();

    // GroupFormTarget
    bool BindField(int number, int row) override;
    bool BindTransmitButton(int number, int row) override;
    bool SetTitle(int number, const QString& title) override;
    bool SetUnit(int number, const QString& unit) override;

    // Loads (mode 0) or stores (mode 1) every field. A store first checks every changed numeric
    // value against its limits; a value outside them is reported, its page shown and its field
    // focused, and nothing is stored (false).
    bool set_fields(int mode);
    void INITIALIZE_EDIT(int index, int mode);
    void INITIALIZE_COMBO(int index, int mode);
    // Clamps and reformats a numeric field (when it is left).
    void CheckRange(int index);
    // The Cn editor's lock of Cn-02..Cn-08 (nothing in the other editors).
    void ApplyVfPatternLock();

    void F3OKClick();
    void ESCCANCELClick();
    void TRANSMITClick();
    void SingleTransmitClick(int index);
    void HELPClick();
    void PrintButtonClick();

    // The value field, title and transmit button of a parameter number (nullptr when the window
    // does not carry it).
    QWidget* Field(int number) const;
    QLabel* TitleLabel(int number) const;
    QPushButton* TransmitButton(int number) const;

protected:
    // For the four window classes: letter picks the row table; the subclass runs its layout's
    // setupUi and then Initialize().
    GroupEditor(char letter, QWidget* parent);
    void Initialize();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct RowWidgets {
        const GroupRow* row = nullptr;
        QWidget* field = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* combo = nullptr;
        QLabel* title = nullptr;
        QLabel* unit = nullptr;
        QPushButton* transmit = nullptr;
        int tag = 0;         // 1-based table row of the field, 0 until bound
        int transmitTag = 0; // 1-based table row of the transmit button
    };
    RowWidgets* Find(int number);
    const RowWidgets* Find(int number) const;
    bool ValidateChangedValues();
    void FitPageList(QListWidget* list);
    void AlignColumns();
    void SetTitleColor(int number, const QColor& color);
    void EnableBottomButtons(bool on);

    const GroupForm& form_;
    std::vector<RowWidgets> rows_;
    std::vector<QObject*> filters_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* transmit_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
    int markedNumber_ = -1;
};

} // namespace voradi
