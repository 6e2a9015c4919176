// The four group editor windows and the protocol by which every caller opens them.
#pragma once

#include "editors/gui/group_editor.h"

#include <memory>

namespace voradi {

class TMainForm;

class TGroupAn : public GroupEditor {
    Q_OBJECT
public:
    explicit TGroupAn(QWidget* parent = nullptr);
    ~TGroupAn() override;
};

class TGroupBn : public GroupEditor {
    Q_OBJECT
public:
    explicit TGroupBn(QWidget* parent = nullptr);
    ~TGroupBn() override;
};

class TGroupCn : public GroupEditor {
    Q_OBJECT
public:
    explicit TGroupCn(QWidget* parent = nullptr);
    ~TGroupCn() override;
};

class TGroupSn : public GroupEditor {
    Q_OBJECT
public:
    explicit TGroupSn(QWidget* parent = nullptr);
    ~TGroupSn() override;
};

// The instances while they exist (created and freed by each caller).
extern TGroupAn* GroupAn;
extern TGroupBn* GroupBn;
extern TGroupCn* GroupCn;
extern TGroupSn* GroupSn;

// Creates the editor of a group letter ('A', 'B', 'C', 'S'); nullptr for any other letter.
std::unique_ptr<GroupEditor> CreateGroupEditor(char letter, QWidget* parent);

// The whole protocol: create, highlight (-1 for none), BindGroupForm(letter, 'n'), with
// clearChanged clear EditorValueChanged, with page >= 0 select that page, show modally, free.
// Returns EditorValueChanged (with clearChanged: whether this editor stored a value).
bool OpenGroupEditor(char letter, QWidget* parent, int highlight = -1, bool clearChanged = false,
                     int page = -1);

// The main window's group editor command (Ctrl+1 .. Ctrl+4): the launch checks of
// PrepareGroupEditorCommand, then the editor by the protocol. False when it did not open.
bool GroupEditorCommand(char letter, QWidget* parent);

// Puts the four group editor commands (Ctrl+1 .. Ctrl+4) on the main window.
void InstallGroupEditorCommands(TMainForm& mainForm);

} // namespace voradi
