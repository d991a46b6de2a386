// The time-zone map: one picture of the world with 78 zone rectangles laid over it.
// It is wider than its viewport and moves sideways with the scroll bar. From the keyboard
// a cursor crosses it (arrows; Shift for single pixels) and Return or Space chooses the
// zone under it as a click there would; screen readers hear the zone under the cursor.
#pragma once

#include <QPixmap>
#include <QPoint>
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

    // The keyboard cursor left the part of the map that is shown: the map's owner scrolls
    // it into view. Its x in twips on the map.
    std::function<void(int xTwips)> onCursorMoved;

    // Moves the map's left edge within the viewport, in twips.
    void setLeftTwips(int left);

    // The keyboard cursor, in pixels on the map; placed on the shown part when the map
    // first takes the focus.
    QPoint keyCursor() const { return cursor_; }
    void setKeyCursor(QPoint at);
    // What lies under `at` (pixels on the map) as a screen reader says it: the place and
    // its difference from GMT, a zone's difference, or that nothing is there.
    QString zoneTextAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const MapHotspot* hotspotUnder(const QPointF& position) const;
    // A press at `at` (pixels on the map); `wholeClick`: a press and a release there.
    void chooseAt(const QPointF& at, Qt::MouseButton button, bool wholeClick);

    QPixmap picture_;
    const MapHotspot* clickPending_ = nullptr;
    QPoint cursor_{-1, -1};  // none yet
    QString description_;    // the map's own, before the zone under the cursor
};

}  // namespace zarv
