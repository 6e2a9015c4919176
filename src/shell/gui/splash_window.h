// The splash window shown while the windows of the run are created: borderless, 500 x 275,
// white, centred, one picture that fills it.
#pragma once

#include <QWidget>

namespace voradi {

class TLOADING : public QWidget {
    Q_OBJECT
public:
    explicit TLOADING(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace voradi
