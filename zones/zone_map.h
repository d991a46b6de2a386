// The time-zone map: one picture of the world with 78 zone rectangles laid over it.
// It is wider than its viewport and moves sideways with the scroll bar.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace zarv {

struct MapHotspot;
struct MapPlace;

class ZoneMap : public QWidget {
public:
    // Twips: 6255 x 2790, the picture 6000 x 2715 at its top left.
    static constexpr int kWidthTwips = 6255;
    static constexpr int kHeightTwips = 2790;
    static constexpr int kTopTwips = -30;

    explicit ZoneMap(QWidget* viewport);

    // A zone was pressed (or, for the one zone that waits for it, clicked), in hours:
    // the sea, where no land is under the pointer.
    std::function<void(float offsetHours)> onZone;
    // Land was pressed: the place under the pointer, with its tz zone.
    std::function<void(const MapPlace& place)> onPlace;

    // Moves the map's left edge within the viewport, in twips.
    void setLeftTwips(int left);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const MapHotspot* hotspotUnder(const QPointF& position) const;

    QPixmap picture_;
    const MapHotspot* clickPending_ = nullptr;
};

}  // namespace zarv
