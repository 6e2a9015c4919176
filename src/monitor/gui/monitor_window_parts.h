// Small pieces shared by the monitor panel's files.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

namespace voradi {

// A colour swatch button shows its colour.
inline void SetSwatch(QPushButton* b, QColor c) {
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

} // namespace voradi
