// Binding of a group editor's rows to the parameter table and the code text of a parameter. The
// placeholder limits that flash files put into entries are resolved by model/placeholder_limits.h.
#pragma once

#include "model/placeholder_limits.h"

#include <QString>

namespace voradi {

// What the binder needs of an open group editor window. Each call returns false when the window
// does not carry a component for that parameter number.
class GroupFormTarget {
public:
    virtual ~GroupFormTarget() = default;
    virtual bool BindField(int number, int row) = 0;
    virtual bool BindTransmitButton(int number, int row) = 0;
    virtual bool SetTitle(int number, const QString& title) = 0;
    virtual bool SetUnit(int number, const QString& unit) = 0;
};

// The open window of a group ('A', 'B', 'C', 'S'); a window registers itself while it exists.
void RegisterGroupWindow(char letter, GroupFormTarget* window);
void UnregisterGroupWindow(char letter, GroupFormTarget* window);
GroupFormTarget* GroupWindow(char letter);

// Binds every entry of the group (letter, second letter) to the rows of the group's open window,
// then resolves the placeholders of the whole table. A number that the window does not carry is
// an internal inconsistency: its message goes to Ui().Fatal.
void BindGroupForm(char letter, char second);

// The four row binders (kind is passed along and not used).
void BindGroupField(char letter, char second, int number, int row, int kind);
void BindGroupTRButton(char letter, char second, int number, int row, int kind);
void SetGroupFieldTitle(char letter, char second, int number, int row, int kind);
void SetGroupFieldUnit(char letter, char second, int number, int row, int kind);

// The code under which the entry in 1-based row `row` is shown ("An-05 ", "123 ", or empty for an
// entry that exists in no control mode); also kept in ParameterCodeText.
extern QString ParameterCodeText;
QString MakeParameterCodeText(int row);

} // namespace voradi
