/*
 * A read-only QPlainTextEdit in which each line is one text block, so a line index equals a block
 * number. Three parallel vectors hold each line's style, outline mark and fold state. SetLines
 * fills them together with the text, and the accessors check indexes against them. A child gutter
 * paints line numbers and fold boxes by calling back into the view. Folding hides the member
 * blocks under a heading. highlighted_ records the one line painted with lsBreakPoint so its own
 * style can be restored.
 */
#include "overview/gui/overview_text_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

namespace voradi {

// Sits in the view's left viewport margin and sends painting and clicks straight to the view's
// private methods, which is why it is a friend.
class OverviewGutter : public QWidget {
public:
    explicit OverviewGutter(OverviewTextView* view) : QWidget(view), view_(view) {}
    // Only the width counts here; resizeEvent sets the height to match the view.
    QSize sizeHint() const override { return {view_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { view_->PaintGutter(event); }
    void mousePressEvent(QMouseEvent* event) override {
        view_->GutterClicked(event->position().toPoint().y());
    }

private:
    OverviewTextView* view_;
};

namespace {

constexpr int kFoldBox = 9;

} // namespace

OverviewTextView::OverviewTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0, 0, 128)); // navy
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
    viewport()->setCursor(Qt::PointingHandCursor);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    gutter_ = new OverviewGutter(this);
    // The gutter grows when the line count gains a digit, so the margin is recomputed whenever the
    // block count changes.
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
    // Keeps the gutter in step with scrolling and with repaints of the text.
    connect(this, &QPlainTextEdit::updateRequest, this, &OverviewTextView::UpdateGutter);
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

QColor OverviewTextView::StyleForeground(int style) {
    switch (style) {
    case lsString:
        return QColor(128, 0, 0); // maroon
    case lsHtmlParams:
    case lsTitleLine:
        return QColor(0, 0, 255); // blue
    case lsBreakPoint:
        return Qt::white;
    case lsAdvancedPRM:
        return QColor(128, 128, 128); // grey
    default:
        return Qt::black;
    }
}

QColor OverviewTextView::StyleBackground(int style) {
    // Only the highlight has a background; an invalid QColor means none.
    return style == lsBreakPoint ? QColor(Qt::red) : QColor();
}

int OverviewTextView::GutterWidth() const {
    int digits = 1;
    // At least three digits are reserved. For example, 1234 lines need 4; if '9' is 8 px wide, the
    // gutter is 8 + 32 + 9 + 8 = 57 px.
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits) + kFoldBox + 8;
}

void OverviewTextView::SetLines(const std::vector<ScreenLine>& lines) {
    // All per-line state is reset, so a new listing starts unfolded and unhighlighted; an empty
    // list leaves LineCount at 0.
    highlighted_ = -1;
    styles_.clear();
    outline_.clear();
    folded_.clear();
    clear();
    if (lines.empty()) return;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const ScreenLine& line : lines) {
        texts << line.text;
        styles_.push_back(line.style);
        outline_.push_back(line.outline);
        folded_.push_back(false);
    }
    // Joining with '\n' makes each line one block; styles are applied afterwards because
    // setPlainText drops formats.
    setPlainText(texts.join(QLatin1Char('\n')));
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        ApplyStyle(i, styles_[static_cast<size_t>(i)]);
    moveCursor(QTextCursor::Start);
}

int OverviewTextView::LineCount() const {
    return static_cast<int>(styles_.size());
}

QString OverviewTextView::LineText(int line) const {
    if (line < 0 || line >= LineCount()) return {};
    return document()->findBlockByNumber(line).text();
}

int OverviewTextView::Style(int line) const {
    if (line < 0 || line >= LineCount()) return lsWhitespace;
    // The highlighted line reports lsBreakPoint instead of its own style; out-of-range lines
    // report lsWhitespace.
    return line == highlighted_ ? lsBreakPoint : styles_[static_cast<size_t>(line)];
}

OutlineMark OverviewTextView::Outline(int line) const {
    if (line < 0 || line >= LineCount()) return OutlineMark::None;
    return outline_[static_cast<size_t>(line)];
}

int OverviewTextView::CaretLine() const {
    // An empty document still has block 0, so no text returns -1 explicitly.
    return LineCount() == 0 ? -1 : textCursor().blockNumber();
}

void OverviewTextView::SetCaretLine(int line) {
    if (line < 0 || line >= LineCount()) return;
    QTextCursor cursor(document()->findBlockByNumber(line));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void OverviewTextView::ApplyStyle(int line, int style) {
    QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    QTextBlockFormat blockFormat;
    // The block and character formats are replaced, not merged, so a style without a background
    // also removes the red left by an earlier highlight.
    if (const QColor back = StyleBackground(style); back.isValid()) blockFormat.setBackground(back);
    cursor.setBlockFormat(blockFormat);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat charFormat;
    charFormat.setForeground(StyleForeground(style));
    if (const QColor back = StyleBackground(style); back.isValid()) charFormat.setBackground(back);
    cursor.setCharFormat(charFormat);
}

void OverviewTextView::HighlightLine(int line) {
    // The earlier line gets its own style back first; an out-of-range line only clears the
    // highlight.
    if (highlighted_ >= 0 && highlighted_ < LineCount())
        ApplyStyle(highlighted_, styles_[static_cast<size_t>(highlighted_)]);
    highlighted_ = -1;
    if (line < 0 || line >= LineCount()) return;
    highlighted_ = line;
    ApplyStyle(line, lsBreakPoint);
}

void OverviewTextView::SetFolded(int headingLine, bool folded) {
    // Lines that are not headings, including out-of-range ones, are ignored.
    if (Outline(headingLine) != OutlineMark::Heading) return;
    folded_[static_cast<size_t>(headingLine)] = folded;
    QTextBlock block = document()->findBlockByNumber(headingLine).next();
    const int start = block.position();
    int end = start;
    // Hides or shows the run of Member lines directly after the heading, stopping at the first
    // other mark or at the end; with no members, the dirty range is empty.
    for (int line = headingLine + 1; block.isValid() && Outline(line) == OutlineMark::Member; ++line) {
        block.setVisible(!folded);
        end = block.position() + block.length();
        block = block.next();
    }
    // Changing visibility alone does not relayout, so the range is marked dirty to recompute
    // heights and let hidden lines take no space.
    document()->markContentsDirty(start, end - start);
    viewport()->update();
    gutter_->update();
}

bool OverviewTextView::IsFolded(int headingLine) const {
    if (headingLine < 0 || headingLine >= LineCount()) return false;
    return folded_[static_cast<size_t>(headingLine)];
}

void OverviewTextView::UnfoldAll() {
    for (int line = 0; line < LineCount(); ++line)
        if (IsFolded(line)) SetFolded(line, false);
}

bool OverviewTextView::event(QEvent* event) {
    // Ctrl+C is the window's "Copy" (the whole text), not a copy of the selection.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void OverviewTextView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    gutter_->setGeometry(QRect(r.left(), r.top(), GutterWidth(), r.height()));
}

void OverviewTextView::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    // The base class moves the caret first, so the signal carries the clicked line.
    if (event->button() == Qt::LeftButton) emit LineClicked(CaretLine());
}

void OverviewTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A left double-click skips the base class, so no word is selected; only the caret moves to
    // the clicked point.
    if (event->button() != Qt::LeftButton) return QPlainTextEdit::mouseDoubleClickEvent(event);
    setTextCursor(cursorForPosition(event->position().toPoint()));
    emit LineDoubleClicked(CaretLine());
}

void OverviewTextView::UpdateGutter(const QRect& rect, int dy) {
    // Scrolling shifts the gutter by the same amount; other updates repaint only the changed
    // strip.
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void OverviewTextView::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), QColor(240, 240, 240));
    const int width = gutter_->width();
    QTextBlock block = firstVisibleBlock();
    // Walks blocks from the first visible one down to the bottom of the area to repaint, in
    // viewport coordinates; folded, hidden blocks are skipped without drawing.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top()) {
            const int line = block.blockNumber();
            painter.setPen(Qt::darkGray);
            painter.drawText(0, top, width - kFoldBox - 10, lineHeight, Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(line + 1));
            if (Outline(line) == OutlineMark::Heading) {
                const QRect box(width - kFoldBox - 5, top + (lineHeight - kFoldBox) / 2, kFoldBox - 1,
                                kFoldBox - 1);
                painter.setPen(Qt::black);
                painter.drawRect(box);
                // The box shows a minus sign, and a folded heading adds the vertical stroke to
                // make a plus.
                painter.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
                if (IsFolded(line))
                    painter.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
            }
        }
        block = block.next();
        top = bottom;
    }
    // The dotted margin line.
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawLine(width - 1, event->rect().top(), width - 1, event->rect().bottom());
}

void OverviewTextView::GutterClicked(int y) {
    // x is 0 because only the line matters; the gutter and the viewport share a top edge, so the
    // gutter's y maps straight onto the text.
    const QTextCursor cursor = cursorForPosition(QPoint(0, y));
    const int line = cursor.blockNumber();
    if (Outline(line) == OutlineMark::Heading) SetFolded(line, !IsFolded(line));
}

} // namespace voradi
