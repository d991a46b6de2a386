// Mouse actions of a control in the order a form reports them: a press (any button), a
// click (press and release over the control with the same button) and a double-click.
#pragma once

#include <QWidget>
#include <functional>

#include "core/mouse_button.h"

namespace zarv::forms {

MouseButton toMouseButton(Qt::MouseButton button);

struct MouseHandlers {
    std::function<void(MouseButton)> onPress;
    std::function<void(MouseButton)> onClick;
    // The second press of a double-click: reported as this alone, with no press and no
    // click of its own, unless doubleClickRepeats is set.
    std::function<void(MouseButton)> onDoubleClick;
    // Every move over the control, with the buttons held (the pointer is tracked).
    std::function<void(Qt::MouseButtons)> onMove;
    // For boxes that count clicks (an hour box): the second press of a double-click is
    // also a press and its release a click.
    bool doubleClickRepeats = false;
};

// Reports the mouse actions on `widget` to the handlers returned, which live as long as
// the widget; a second call returns the same handlers. Presses, releases and
// double-clicks go to the handlers only, not to the widget's own handling (a button
// does not toggle itself); moves go to both.
MouseHandlers& reportMouse(QWidget* widget);

// The same onto handlers kept elsewhere (a control that is its own MouseHandlers).
void reportMouseTo(QWidget* widget, MouseHandlers* handlers);

}  // namespace zarv::forms
