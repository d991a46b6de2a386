#include "zones/zone_map.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/twips.h"
#include "forms/access.h"
#include "zones/hotspots.h"
#include "zones/map_places.h"

// The picture is compiled into a library; naming its resource here keeps the linker
// from dropping it.
static QPixmap loadMapPicture() {
    Q_INIT_RESOURCE(timezone_map);
    return QPixmap(QStringLiteral(":/zones/timezone_map.png"));
}

namespace zarv {

ZoneMap::ZoneMap(QWidget* viewport) : QWidget(viewport), picture_(loadMapPicture()) {
    setObjectName(QStringLiteral("Map"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    resize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    setLeftTwips(-30);

    // The zones as named, transparent children: they show where each zone lies and
    // leave the presses to the map, which picks the topmost zone under the pointer.
    for (const MapHotspot& h : kMapHotspots) {
        auto* zone = new QWidget(this);
        zone->setObjectName(QString::fromLatin1(h.control));
        zone->setAttribute(Qt::WA_TransparentForMouseEvents);
        zone->setGeometry(toPixels(h.left), toPixels(h.top), toPixels(h.width), toPixels(h.height));
    }
}

void ZoneMap::setLeftTwips(int left) {
    move(toPixels(left), toPixels(kTopTwips));
}

namespace {

QString offsetText(int minutes) {
    if (minutes == 0)
        return QStringLiteral("GMT");
    const int size = std::abs(minutes);
    return QStringLiteral("GMT %1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(size / 60)
        .arg(size % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString ZoneMap::zoneTextAt(QPoint at) const {
    const int x = at.x() * kTwipsPerPixel;
    const int y = at.y() * kTwipsPerPixel;
    if (const std::optional<MapPlace> place = mapPlaceAt(x, y))
        return QString::fromUtf8(place->caption) + QStringLiteral(", ") +
               offsetText(place->zone.standardMinutes);
    if (const MapHotspot* h = hotspotAt(x, y))
        return offsetText(static_cast<int>(std::lround(h->offsetHours * 60.0f)));
    return QCoreApplication::translate("zarv", "no time zone here");
}

void ZoneMap::setKeyCursor(QPoint at) {
    // Anywhere a click could land: the whole width of the map (it scrolls sideways), the
    // rows of it the viewport shows.
    const int top = std::max(0, -y());
    const int bottom =
        parentWidget() ? std::min(height(), parentWidget()->height() - y()) : height();
    at.setX(std::clamp(at.x(), 0, width() - 1));
    at.setY(std::clamp(at.y(), top, std::max(top, bottom - 1)));
    if (at == cursor_)
        return;
    cursor_ = at;
    update();
    if (onCursorMoved)
        onCursorMoved(at.x() * kTwipsPerPixel);
    // Screen readers read the zone under the cursor as the map's value, and first in its
    // description (changing it tells them so).
    const QString zone = zoneTextAt(at);
    forms::setAccessibleValue(this, zone);
    if (description_.isNull())
        description_ = accessibleDescription();
    setAccessibleDescription(zone + QStringLiteral(". ") + description_);
}

void ZoneMap::focusInEvent(QFocusEvent* event) {
    if (cursor_.x() < 0) {
        // The middle of the part of the map that is shown.
        const QWidget* viewport = parentWidget();
        const QRect shown =
            viewport ? QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size()) : rect();
        setKeyCursor(shown.intersected(rect()).center());
    }
    update();
    QWidget::focusInEvent(event);
}

void ZoneMap::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void ZoneMap::keyPressEvent(QKeyEvent* event) {
    // Five pixels a step crosses a zone in a few presses; Shift for the narrow ones.
    const int step = event->modifiers() & Qt::ShiftModifier ? 1 : 5;
    QPoint move;
    switch (event->key()) {
        case Qt::Key_Left:
            move = {-step, 0};
            break;
        case Qt::Key_Right:
            move = {step, 0};
            break;
        case Qt::Key_Up:
            move = {0, -step};
            break;
        case Qt::Key_Down:
            move = {0, step};
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (cursor_.x() >= 0) {
                chooseAt(QPointF(cursor_) + QPointF(0.5, 0.5), Qt::LeftButton, true);
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    if (move.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    setKeyCursor((cursor_.x() < 0 ? QPoint(0, 0) : cursor_) + move);
    event->accept();
}

void ZoneMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Image1: 400 x 181 pixels at one pixel per 15 twips.
    p.drawPixmap(QRect(0, 0, toPixels(6000), toPixels(2715)), picture_);
    // Shape2: a one-pixel black outline around the Hawaiian area.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, toPixels(930), toPixels(495) - 1, toPixels(465) - 1));
    if (hasFocus() && cursor_.x() >= 0) {
        // Cross hairs in white over black: seen on land, sea and the dark picture alike.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const auto& [colour, width] :
             {std::pair{QColor(Qt::black), 3}, std::pair{QColor(Qt::white), 1}}) {
            p.setPen(QPen(colour, width));
            p.drawLine(cursor_ + QPoint(-6, 0), cursor_ + QPoint(-2, 0));
            p.drawLine(cursor_ + QPoint(2, 0), cursor_ + QPoint(6, 0));
            p.drawLine(cursor_ + QPoint(0, -6), cursor_ + QPoint(0, -2));
            p.drawLine(cursor_ + QPoint(0, 2), cursor_ + QPoint(0, 6));
        }
        forms::drawFocusRing(p, this);
    }
}

const MapHotspot* ZoneMap::hotspotUnder(const QPointF& position) const {
    const int x = static_cast<int>(std::floor(position.x())) * kTwipsPerPixel;
    const int y = static_cast<int>(std::floor(position.y())) * kTwipsPerPixel;
    return hotspotAt(x, y);
}

void ZoneMap::mousePressEvent(QMouseEvent* event) {
    chooseAt(event->position(), event->button(), false);
}

void ZoneMap::chooseAt(const QPointF& at, Qt::MouseButton button, bool wholeClick) {
    clickPending_ = nullptr;
    // Land gives the zone of the place under the pointer; the rectangles are for the sea.
    const std::optional<MapPlace> place =
        mapPlaceAt(static_cast<int>(std::floor(at.x())) * kTwipsPerPixel,
                   static_cast<int>(std::floor(at.y())) * kTwipsPerPixel);
    if (place && onPlace) {
        onPlace(*place);
        return;
    }
    const MapHotspot* h = hotspotUnder(at);
    if (!h)
        return;  // bare picture: nothing happens
    if (h->reactsTo == HotspotEvent::Click && !wholeClick) {
        if (button == Qt::LeftButton || button == Qt::RightButton)
            clickPending_ = h;
        return;
    }
    if (onZone)
        onZone(h->offsetHours);
}

void ZoneMap::mouseReleaseEvent(QMouseEvent* event) {
    const MapHotspot* pending = clickPending_;
    clickPending_ = nullptr;
    if (pending && pending == hotspotUnder(event->position()) && onZone)
        onZone(pending->offsetHours);
}

}  // namespace zarv
