/*
 * Defines the four concrete group editor windows and the calls that open them. Each constructor
 * passes its letter to GroupEditor, builds its layout, runs Initialize, and publishes itself in a
 * global pointer that its destructor clears. CreateGroupEditor maps a letter to a window class.
 * OpenGroupEditor then runs the caller protocol from creation to freeing.
 * InstallGroupEditorCommands attaches one main-window handler per letter, and each handler calls
 * GroupEditorCommand.
 */
#include "editors/gui/group_editors.h"

#include "editors/group_launch.h"
#include "model/state.h"
#include "shell/gui/main_form.h"

#include "ui_group_an.h"
#include "ui_group_bn.h"
#include "ui_group_cn.h"
#include "ui_group_sn.h"

#include <QTabWidget>

namespace voradi {

TGroupAn* GroupAn = nullptr;
TGroupBn* GroupBn = nullptr;
TGroupCn* GroupCn = nullptr;
TGroupSn* GroupSn = nullptr;

namespace {

// setupUi creates the widgets as children of the window, so the temporary layout object can go out
// of scope.
template <typename Layout> void SetUp(QDialog* window) {
    Layout layout;
    layout.setupUi(window);
}

} // namespace

TGroupAn::TGroupAn(QWidget* parent) : GroupEditor('A', parent) {
    // The layout must exist before Initialize, because Initialize finds every widget by object
    // name.
    SetUp<Ui::TGroupAn>(this);
    Initialize();
    GroupAn = this;
}
TGroupAn::~TGroupAn() {
    // The global is cleared only while it still points to this instance.
    if (GroupAn == this) GroupAn = nullptr;
}

TGroupBn::TGroupBn(QWidget* parent) : GroupEditor('B', parent) {
    SetUp<Ui::TGroupBn>(this);
    Initialize();
    GroupBn = this;
}
TGroupBn::~TGroupBn() {
    if (GroupBn == this) GroupBn = nullptr;
}

TGroupCn::TGroupCn(QWidget* parent) : GroupEditor('C', parent) {
    SetUp<Ui::TGroupCn>(this);
    Initialize();
    GroupCn = this;
}
TGroupCn::~TGroupCn() {
    if (GroupCn == this) GroupCn = nullptr;
}

TGroupSn::TGroupSn(QWidget* parent) : GroupEditor('S', parent) {
    SetUp<Ui::TGroupSn>(this);
    Initialize();
    GroupSn = this;
}
TGroupSn::~TGroupSn() {
    if (GroupSn == this) GroupSn = nullptr;
}

std::unique_ptr<GroupEditor> CreateGroupEditor(char letter, QWidget* parent) {
    switch (letter) {
    case 'A':
        return std::make_unique<TGroupAn>(parent);
    case 'B':
        return std::make_unique<TGroupBn>(parent);
    case 'C':
        return std::make_unique<TGroupCn>(parent);
    case 'S':
        return std::make_unique<TGroupSn>(parent);
    default:
        return nullptr;
    }
}

bool OpenGroupEditor(char letter, QWidget* parent, int highlight, bool clearChanged, int page) {
    std::unique_ptr<GroupEditor> editor = CreateGroupEditor(letter, parent);
    if (!editor) return false;
    editor->Highlight() = highlight;
    // The binding runs after creation, so the rows' field and button tags are set before exec
    // shows the window.
    BindGroupForm(letter, 'n');
    if (clearChanged) Info.EditorValueChanged = 0;
    // Out-of-range and negative pages leave the current page unchanged.
    if (page >= 0 && page < editor->ParameterTabs()->count()) editor->ParameterTabs()->setCurrentIndex(page);
    editor->exec();
    // The window is freed before the flag is read, so its destructor has already run.
    editor.reset();
    return Info.EditorValueChanged != 0;
}

bool GroupEditorCommand(char letter, QWidget* parent) {
    if (!PrepareGroupEditorCommand(letter)) return false;
    OpenGroupEditor(letter, parent, -1);
    return true;
}

void InstallGroupEditorCommands(TMainForm& mainForm) {
    for (char letter : {'A', 'B', 'C', 'S'}) {
        // For 'A' the handler name is "Group" followed by "A", then "nPClick".
        const QString handler = QStringLiteral("Group%1nPClick").arg(QChar::fromLatin1(letter));
        // The lambda holds mainForm by reference, so the main form must outlive the handler; the
        // status bar updates only when the editor opened.
        mainForm.Implement(handler, [&mainForm, letter] {
            if (GroupEditorCommand(letter, &mainForm)) mainForm.UpdateStatusBar();
        });
    }
}

} // namespace voradi
