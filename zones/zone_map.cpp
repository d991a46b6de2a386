#include "zones/zone_map.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/twips.h"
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

void ZoneMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Image1: 400 x 181 pixels at one pixel per 15 twips.
    p.drawPixmap(QRect(0, 0, toPixels(6000), toPixels(2715)), picture_);
    // Shape2: a one-pixel black outline around the Hawaiian area.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, toPixels(930), toPixels(495) - 1, toPixels(465) - 1));
}

const MapHotspot* ZoneMap::hotspotUnder(const QPointF& position) const {
    const int x = static_cast<int>(std::floor(position.x())) * kTwipsPerPixel;
    const int y = static_cast<int>(std::floor(position.y())) * kTwipsPerPixel;
    return hotspotAt(x, y);
}

void ZoneMap::mousePressEvent(QMouseEvent* event) {
    clickPending_ = nullptr;
    // Land gives the zone of the place under the pointer; the rectangles are for the sea.
    const QPointF at = event->position();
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
    if (h->reactsTo == HotspotEvent::Click) {
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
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
