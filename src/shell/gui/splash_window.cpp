/*
 * Draws the splash screen in code: a frameless splash widget of 500 x 275 at 96 DPI, scaled to the
 * screen and centred on the primary screen's available area. It is painted as a white face with a
 * blue gradient title band, a product line, a loading note and a grey border.
 */
#include "shell/gui/splash_window.h"

#include "model/gui/form_scaling.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace voradi {

TLOADING::TLOADING(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(500, 275);
    ScaleFormToScreen(this, 96);
    // Closing the window only hides it; deleting it is left to whoever holds it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TLOADING::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0, 70, 140));
    band.setColorAt(1, QColor(0, 140, 200));
    p.fillRect(QRect(0, 0, width(), 90), band);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(26);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 0, width(), 90), Qt::AlignCenter, QStringLiteral("VO Radi"));
    p.setPen(QColor(40, 40, 40));
    QFont sub = font();
    sub.setPointSize(13);
    p.setFont(sub);
    p.drawText(QRect(0, 110, width(), 40), Qt::AlignCenter, QStringLiteral("DO5146 Link Software"));
    sub.setPointSize(9);
    p.setFont(sub);
    p.drawText(QRect(0, 220, width(), 30), Qt::AlignCenter, QStringLiteral("Loading..."));
    p.setPen(QColor(180, 180, 180));
    // Shrinking the rectangle by one pixel keeps the right and bottom edges of the outline inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace voradi
