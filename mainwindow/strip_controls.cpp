#include "mainwindow/strip_controls.h"

#include <QPainter>
#include <QPainterPath>

#include "forms/access.h"
#include "forms/fonts.h"

namespace zarv {

QPixmap arrowPicture(QSize size, qreal dpr, QColor colour, bool up) {
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath path;
    if (up) {
        path.moveTo(w / 2, 1);
        path.lineTo(w - 0.5, h - 1);
        path.lineTo(0.5, h - 1);
    } else {
        path.moveTo(0.5, 1);
        path.lineTo(w - 0.5, 1);
        path.lineTo(w / 2, h - 1);
    }
    path.closeSubpath();
    p.setPen(QPen(colour.darker(170), 0.8));
    p.setBrush(colour);
    p.drawPath(path);
    return pixmap;
}

StripButton::StripButton(QWidget* parent, QString glyph)
    : QPushButton(parent), glyph_(std::move(glyph)) {
    setFocusPolicy(Qt::TabFocus);
}

void StripButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().button());
    p.setPen(isDown() ? palette().dark().color() : palette().light().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(isDown() ? palette().light().color() : palette().shadow().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    forms::drawFocusRing(p, this);
    p.setPen(palette().buttonText().color());
    if (glyph_ != kDoubleArrow) {
        p.setFont(forms::formFont(forms::Face::MsSansSerif, 6, forms::kBold));
        p.drawText(rect(), Qt::AlignCenter, glyph_);
        return;
    }
    // A shaft with a head three pixels long and five high at each end.
    const int cy = height() / 2;
    const int left = 1, right = width() - 2;
    p.setBrush(p.pen().color());
    p.drawLine(left, cy, right, cy);
    p.drawPolygon(QPolygon({QPoint(left, cy), QPoint(left + 2, cy - 2), QPoint(left + 2, cy + 2)}));
    p.drawPolygon(
        QPolygon({QPoint(right, cy), QPoint(right - 2, cy - 2), QPoint(right - 2, cy + 2)}));
}

PinButton::PinButton(QWidget* parent) : QRadioButton(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void PinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(isChecked() ? QColor(220, 40, 40) : QColor(200, 200, 200));
    p.drawEllipse(r);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.2, r.width() * 0.3,
                         r.height() * 0.3));
    forms::drawFocusRing(p, this);
}

}  // namespace zarv
