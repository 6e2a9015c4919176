// Small painted controls of the keypad window: a round LED and a keypad key.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

namespace voradi {

// A round LED: lit in its colour, else dark; with offColor set it shows that colour while off
// (the red twin of the serial-control LEDs).
class LedWidget : public QWidget {
    Q_OBJECT
public:
    explicit LedWidget(QColor onColor, QWidget* parent = nullptr, QColor offColor = QColor());
    void SetLit(bool lit);
    bool IsLit() const { return lit_; }
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor on_;
    QColor off_;
    bool lit_ = false;
};

// The LED with its caption on its right, as one row.
QWidget* LedWithCaption(LedWidget* led, const QString& caption, QWidget* parent);

// A keypad key drawn in code: a rounded key with its caption, drawn 2 pixels right and down
// while pressed (by the mouse, or by the keypad while it sends the key's command).
class KeypadKeyButton : public QAbstractButton {
    Q_OBJECT
public:
    KeypadKeyButton(const QString& caption, QColor face, QWidget* parent = nullptr);
    void SetShownPressed(bool pressed);
    QSize sizeHint() const override { return {64, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
    bool shownPressed_ = false;
};

} // namespace voradi
