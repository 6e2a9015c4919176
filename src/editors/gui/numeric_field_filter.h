// The key filter of an editor's edit box: with filterChars only the digits, "-", "." and
// backspace are typed; at most kMaxTypedChars characters are typed or pasted (text the program
// sets is never cut). Paste by keyboard, context menu and middle click goes through the same
// filter, drops are refused. Leaving the field calls onLeave.
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace voradi {

class NumericFieldFilter : public QObject {
    Q_OBJECT
public:
    NumericFieldFilter(QLineEdit* edit, bool filterChars, std::function<void()> onLeave);

    // Inserts clipboard text at the cursor as the filter allows.
    void PasteFiltered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    bool filterChars_;
    std::function<void()> onLeave_;
};

} // namespace voradi
