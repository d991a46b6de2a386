#include "forms/mouse.h"

#include <QEvent>
#include <QMouseEvent>
#include <memory>

namespace zarv::forms {
namespace {

class MouseReporter final : public QObject {
public:
    MouseReporter(QWidget* target, MouseHandlers* handlers)
        : QObject(target), target_(target), handlers_(handlers) {
        if (!handlers_) {
            owned_ = std::make_unique<MouseHandlers>();
            handlers_ = owned_.get();
        }
        setObjectName(QStringLiteral("zarv-mouse-reporter"));
        target->setMouseTracking(true);
        target->installEventFilter(this);
    }
    MouseHandlers& handlers() { return *handlers_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != target_)
            return false;
        MouseHandlers& h = *handlers_;
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
                pressed_ = b;
                if (h.onPress)
                    h.onPress(toMouseButton(b));
                return true;
            }
            case QEvent::MouseButtonDblClick: {
                const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
                pressed_ = Qt::NoButton;
                if (h.doubleClickRepeats) {
                    pressed_ = b;
                    if (h.onPress)
                        h.onPress(toMouseButton(b));
                }
                if (h.onDoubleClick)
                    h.onDoubleClick(toMouseButton(b));
                return true;
            }
            case QEvent::MouseButtonRelease: {
                const auto* me = static_cast<QMouseEvent*>(event);
                const bool click = pressed_ != Qt::NoButton && me->button() == pressed_ &&
                                   target_->rect().contains(me->position().toPoint());
                pressed_ = Qt::NoButton;
                if (click && h.onClick)
                    h.onClick(toMouseButton(me->button()));
                return true;
            }
            case QEvent::MouseMove:
                if (h.onMove)
                    h.onMove(static_cast<QMouseEvent*>(event)->buttons());
                return false;
            default:
                return false;
        }
    }

private:
    QWidget* target_;
    MouseHandlers* handlers_;
    std::unique_ptr<MouseHandlers> owned_;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

}  // namespace

MouseButton toMouseButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        return MouseButton::Left;
    if (button == Qt::RightButton)
        return MouseButton::Right;
    return MouseButton::Middle;
}

MouseHandlers& reportMouse(QWidget* widget) {
    for (QObject* child : widget->children())
        if (auto* reporter = dynamic_cast<MouseReporter*>(child))
            return reporter->handlers();
    return (new MouseReporter(widget, nullptr))->handlers();
}

void reportMouseTo(QWidget* widget, MouseHandlers* handlers) {
    new MouseReporter(widget, handlers);
}

}  // namespace zarv::forms
