// A check box whose text wraps onto further lines when its column is narrower than the text, so
// a window of long option texts can keep two columns on a small screen. text() stays the whole
// caption; a click anywhere on the box or its text toggles it, as on a plain check box.
#pragma once

#include <QCheckBox>

namespace voradi {

class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrapCheckBox(QWidget* parent = nullptr);
    explicit WrapCheckBox(const QString& text, QWidget* parent = nullptr);

    // The narrowest the text column gets before the box stops wrapping and asks for more room.
    static constexpr int kNarrowestText = 240;

    QSize sizeHint() const override;         // the text on one line
    QSize minimumSizeHint() const override;  // kNarrowestText wide (or less), one line high
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int IndicatorRoom() const; // the indicator and the gap before the text
    int TextHeight(int textWidth) const;
};

} // namespace voradi
