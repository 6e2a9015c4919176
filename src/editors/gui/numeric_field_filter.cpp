/*
 * Filters typing and pasting into one QLineEdit through an event filter installed on it. Key
 * presses are checked with KeyAllowed and RoomForTyped before the edit box sees them. Keyboard and
 * context-menu paste go to PasteFiltered, which passes the clipboard text through FilterPaste.
 * Focus moving to another control runs the onLeave callback.
 */
#include "editors/gui/numeric_field_filter.h"

#include "editors/field_logic.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace voradi {

// Parented to the edit box, so the filter is deleted with it unless something deletes it sooner.
NumericFieldFilter::NumericFieldFilter(QLineEdit* edit, bool filterChars, std::function<void()> onLeave)
    : QObject(edit), edit_(edit), filterChars_(filterChars), onLeave_(std::move(onLeave)) {
    edit_->setAcceptDrops(false);
    edit_->installEventFilter(this);
}

void NumericFieldFilter::PasteFiltered() {
    if (edit_->isReadOnly() || !edit_->isEnabled()) return;
    const QString text =
        FilterPaste(QApplication::clipboard()->text(), static_cast<int>(edit_->text().size()),
                    static_cast<int>(edit_->selectedText().size()), filterChars_);
    // QLineEdit::insert replaces the selection, so an empty filtered text still clears a selected
    // range. With no selection and nothing left to insert, the text stays as it is.
    if (!text.isEmpty() || edit_->hasSelectedText()) edit_->insert(text);
}

bool NumericFieldFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            PasteFiltered();
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;
        const QChar c = text.at(0);
        // Control characters such as backspace (0x08), Enter (0x0d) and delete (0x7f) reach the
        // edit box unfiltered.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false; // backspace, control keys
        // Returning true swallows the key, so a refused character never reaches the text.
        if (filterChars_ && !KeyAllowed(c)) return true;
        if (!RoomForTyped(static_cast<int>(edit_->text().size()),
                          static_cast<int>(edit_->selectedText().size())))
            return true;
        return false;
    }
    case QEvent::FocusOut: {
        // Leaving the field for another control of the window; a message box or another window
        // taking the focus leaves the text as typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (onLeave_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) onLeave_();
        return false;
    }
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = edit_->createStandardContextMenu();
        for (QAction* a : menu->actions()) {
            if (a->objectName() != QLatin1String("edit-paste")) continue;
            // Drops every connection of the standard paste action, including its own paste, before
            // routing it to PasteFiltered.
            a->disconnect();
            connect(a, &QAction::triggered, this, &NumericFieldFilter::PasteFiltered);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A middle-button release is consumed so the edit box never receives it; other buttons
        // pass on.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

} // namespace voradi
