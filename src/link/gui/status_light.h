// A small round status light (the receive and transmit lights of the communications setup).
#pragma once

#include <QColor>
#include <QWidget>

namespace voradi {

class StatusLight : public QWidget {
    Q_OBJECT
public:
    explicit StatusLight(QWidget* parent = nullptr);

    bool IsOn() const { return on_; }
    void SetOn(bool on);
    // On for a short moment (activity).
    void Flash();
    void SetColor(const QColor& color);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_ = false;
    QColor color_{0, 200, 0};
};

} // namespace voradi
