#include "platform/widget_tree_watch.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace zarv {

WidgetTreeWatch::WidgetTreeWatch(QWidget* window, std::function<void()> changed)
    : changed_(std::move(changed)) {
    watch(window);
}

void WidgetTreeWatch::watch(QObject* object) {
    if (!object->isWidgetType()) return;
    object->installEventFilter(this);
    for (QObject* child : object->children()) watch(child);
}

bool WidgetTreeWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            watch(static_cast<QChildEvent*>(event)->child());
            changed_();
            break;
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
        case QEvent::ChildRemoved:
            changed_();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zarv
