// Stored colours are 0x00BBGGRR; a value with the top bit set names a system colour.
#pragma once

#include <QColor>

#include "core/state.h"

namespace zarv {

// The colour a stored value stands for; system colours come from the application palette.
QColor toQColor(Colour stored);

}  // namespace zarv
