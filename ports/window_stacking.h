// Keeping a window above all others without moving or resizing it.
#pragma once

class QWidget;

namespace zarv {

class WindowStacking {
public:
    virtual ~WindowStacking() = default;
    virtual void setTopmost(QWidget* window) = 0;
    virtual void clearTopmost(QWidget* window) = 0;
};

}  // namespace zarv
