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

class QtWindowStacking final : public WindowStacking {
public:
    void setTopmost(QWidget* window) override;
    void clearTopmost(QWidget* window) override;
};

}  // namespace zarv
