// Pictures of the internet windows, drawn by the program: the transfer indicator strip
// (four frames of a turning red-and-blue arrow, a smiling and a sad face) and the note's
// waste bin, plain and on fire.
#pragma once

#include <QPixmap>

namespace zarv {

constexpr int kIndicatorCellSize = 16;  // pixels
constexpr int kIndicatorCells = 6;

// The strip: six 16 x 16 cells in one row.
QPixmap indicatorStrip();
// One cell of the strip, 0..5.
QPixmap indicatorCell(int cell);

// The note's green waste bin, `size` pixels square; with flames when `burning`.
QPixmap wasteBin(int size, bool burning);

}  // namespace zarv
