// Stored colours are 0x00BBGGRR; a value with the top bit set names a system colour.
#pragma once

#include <QColor>

#include "core/state.h"

namespace zarv {

// The colour a stored value stands for; system colours come from the application palette.
QColor toQColor(Colour stored);

// The contrast ratio of two colours, 1 to 21 (as the accessibility guidelines measure it).
double contrastRatio(const QColor& a, const QColor& b);
// `text` itself where it stands out from `back` by 4.5:1, else `text` taken towards black
// (on a light background) or white (on a dark one) until it does: small print that is
// meant to be quiet, yet can be read.
QColor readableOn(const QColor& text, const QColor& back);

}  // namespace zarv
