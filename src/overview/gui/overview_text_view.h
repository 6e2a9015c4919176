// The overview's read-only text view: Courier New lines with per-line styles, a gutter with line
// numbers and fold markers, folding of a group heading's block, one highlighted line, and click
// and double-click signals with the line under the caret.
#pragma once

#include "overview/overview_screen.h"

#include <QPlainTextEdit>

#include <vector>

namespace voradi {

class OverviewTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit OverviewTextView(QWidget* parent = nullptr);

    void SetLines(const std::vector<ScreenLine>& lines);
    int LineCount() const;
    QString LineText(int line) const;
    int Style(int line) const;
    OutlineMark Outline(int line) const;
    // The caret's line; -1 when the view holds no text.
    int CaretLine() const;
    void SetCaretLine(int line);
    // One highlighted line (white on red); -1 removes the highlight.
    void HighlightLine(int line);
    int HighlightedLine() const { return highlighted_; }
    // Folds or unfolds the block of a heading line; IsFolded tells its state.
    void SetFolded(int headingLine, bool folded);
    bool IsFolded(int headingLine) const;
    void UnfoldAll();

    // The look of a style (foreground, background).
    static QColor StyleForeground(int style);
    static QColor StyleBackground(int style);

    int GutterWidth() const;

signals:
    void LineClicked(int line);
    void LineDoubleClicked(int line);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class OverviewGutter;
    void PaintGutter(QPaintEvent* event);
    void GutterClicked(int y);
    void ApplyStyle(int line, int style);
    void UpdateGutter(const QRect& rect, int dy);

    QWidget* gutter_ = nullptr;
    std::vector<int> styles_;
    std::vector<OutlineMark> outline_;
    std::vector<bool> folded_;
    int highlighted_ = -1;
};

} // namespace voradi
