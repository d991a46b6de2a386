// The colour a window shows at one of its own points, without painting the window
// again for every look.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRgb>
#include <optional>

#include "platform/widget_tree_watch.h"

class QWidget;

namespace zarv {

// The pixel is rendered once and kept until something that could change it happens to
// the window or any widget in it: a palette, style or style sheet change, a widget
// added, moved, resized, shown, hidden or raised, the window shown again.
class CornerProbe : public QObject {
public:
    explicit CornerProbe(QWidget* window, QPoint at = {0, 0});

    QRgb colour();  // 0xRRGGBB
    bool isWhite() { return colour() == 0xFFFFFFu; }
    void invalidate() { colour_.reset(); }
    int renders() const { return renders_; }

private:
    QWidget* window_;
    QPoint at_;
    std::optional<QRgb> colour_;
    int renders_ = 0;
    WidgetTreeWatch watch_;
};

}  // namespace zarv
