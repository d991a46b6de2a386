// Keeping a window above all others without moving or resizing it.
#pragma once

#include "ports/window_stacking.h"

class QWidget;

namespace zarv {

class QtWindowStacking final : public WindowStacking {
public:
    void setTopmost(QWidget* window) override;
    void clearTopmost(QWidget* window) override;
};

}  // namespace zarv
