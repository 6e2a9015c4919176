// Two small pictures for the quick setup's application step: the torque a constant torque load
// and a variable torque load need over the speed.
#pragma once

#include <QWidget>

namespace voradi {

class TorqueCurves : public QWidget {
public:
    explicit TorqueCurves(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace voradi
