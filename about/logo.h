// The program's logo: a small dial, the name and the year, drawn at any size.
#pragma once

#include <QImage>
#include <QSize>

namespace zarv {

// The logo filling `logicalSize`, crisp at `devicePixelRatio`; transparent around it.
// Upright, it reads from the bottom up (for a tall, narrow place).
QImage drawLogo(QSize logicalSize, qreal devicePixelRatio, bool upright = false);

}  // namespace zarv
