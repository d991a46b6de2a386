// The sea colour as Qt takes it.
#pragma once

#include <QColor>

#include "core/state.h"

namespace zarv {

// A stored 0x00BBGGRR colour. Only the palette's swatches store one; a system colour (top
// bit set) cannot come from them, so it shows the design navy.
inline QColor seaQColor(Colour stored) {
    if (stored < 0)
        return QColor(0, 0, 128);
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

}  // namespace zarv
