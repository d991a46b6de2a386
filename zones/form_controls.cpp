#include "zones/form_controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/twips.h"

namespace zarv {

MouseButton toMouseButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        return MouseButton::Left;
    if (button == Qt::RightButton)
        return MouseButton::Right;
    return MouseButton::Middle;
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (onPress)
        onPress(toMouseButton(event->button()));
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && rect().contains(event->position().toPoint()) &&
                       (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    pressed_ = false;
    if (click && onClick)
        onClick();
    event->accept();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is still a press.
    if (onPress)
        onPress(toMouseButton(event->button()));
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
    pressed_ = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    event->accept();
}

void DstTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onClick)
        onClick();
}

QFont formFont(const QString& family, double points, bool bold, bool underline) {
    QFont font(family);
    // Nearest shapes on a Linux desktop for the designed Windows fonts.
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Sans Serif")});
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QPixmap questionMarkPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(255, 255, 160));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    QFont font = formFont(QStringLiteral("Arial"), size * 0.6, true);
    font.setPixelSize(std::max(8, size - 4));
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

QPixmap searchPicture(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::min(width, height) * 0.28;
    const QPointF centre(width * 0.42, height * 0.42);
    p.setPen(QPen(QColor(0, 0, 64), 2.5));
    p.setBrush(QColor(192, 192, 255));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(QColor(0, 0, 64), 4, Qt::SolidLine, Qt::RoundCap));
    const QPointF handle = centre + QPointF(r * 0.72, r * 0.72);
    p.drawLine(handle, handle + QPointF(r * 0.9, r * 0.9));
    return pixmap;
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

}  // namespace zarv
