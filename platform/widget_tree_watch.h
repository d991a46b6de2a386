// Tells when something that could change how a window looks, or where its widgets lie,
// happens to the window or any widget in it, so that what was worked out from them once
// can be kept until then.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace zarv {

// Watches every widget of the window, and every widget added later. `changed` runs on
// a palette, style or style sheet change, a widget added, removed, moved, resized,
// shown, hidden, raised or given a new parent.
class WidgetTreeWatch : public QObject {
public:
    WidgetTreeWatch(QWidget* window, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    std::function<void()> changed_;
};

}  // namespace zarv
