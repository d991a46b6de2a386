// Puts a small, often changing picture straight onto its window: a few rectangles of
// pixels sent to the window system, without a repaint of the window by the toolkit.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/widget_tree_watch.h"

class QWidget;

namespace zarv {

class WindowBlitter : public QObject {
public:
    explicit WindowBlitter(QWidget* window);
    ~WindowBlitter() override;
    WindowBlitter(const WindowBlitter&) = delete;
    WindowBlitter& operator=(const WindowBlitter&) = delete;

    // Shows `rect` (logical pixels of `widget`) of `image`, which holds what `widget`
    // paints, drawn at the widget's device pixel ratio. Only the part no other widget
    // covers is sent; a part under a widget that does not fill its own background is
    // left to the widget's own repaint. Returns false when nothing could be sent this way
    // (not X11, a window of another pixel format, the window not made yet): the caller
    // repaints as usual.
    bool put(QWidget* widget, const QImage& image, const QRect& rect);
    // Sends what `put` queued.
    void flush();

    // The part of `rect` (logical pixels of `widget`, which must be inside the window)
    // that is not under another widget, in the window's logical pixels; `underSeeThrough`
    // gets the part under widgets that do not paint their whole rectangle.
    static QRegion uncovered(const QWidget* widget, const QRect& rect,
                             QRegion* underSeeThrough = nullptr);

private:
    // Where a widget lies in the window and which of it may be sent directly, worked out
    // once and kept until a widget of the window moves, resizes, shows, hides or restacks.
    struct Cover {
        QPoint origin;
        QRegion uncovered;
        QRegion underSeeThrough;
        // When nothing covers the widget in part: what of it shows, as one rectangle, so
        // that a tick needs no region arithmetic.
        std::optional<QRect> plain;
    };
    const Cover& coverOf(QWidget* widget);
    bool prepare();
    bool send(const QImage& image, const QRect& logical, QPoint origin, int scale);

    QWidget* window_;
    unsigned int nativeId_ = 0;  // the native window the checks below were made for
    unsigned int gc_ = 0;
    std::uint8_t depth_ = 0;
    bool usable_ = false;
    bool queued_ = false;  // something put and not yet sent
    std::uint32_t maxRequestBytes_ = 0;
    std::vector<std::uint32_t> rows_;
    std::unordered_map<const QWidget*, Cover> covers_;
    WidgetTreeWatch watch_;  // forgets the covers when a widget moves, shows, hides...
};

// Sends at once what the toolkit has queued for the window system through either of its
// two client libraries. A new window title goes through both; sent together, the window
// system's answers come back together and wake the program once, not twice.
void flushWindowSystem();

}  // namespace zarv
