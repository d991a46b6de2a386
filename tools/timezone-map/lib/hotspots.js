// The map's clickable rectangles, read from the C++ table so that there is one copy of
// them, and what a press on each pixel of the picture gives.
'use strict';

const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const W = 400;  // picture size in pixels, 15 twips each
const H = 181;
const TWIPS = 15;

function readHotspots() {
  const src = fs.readFileSync(path.join(ROOT, 'zones', 'hotspots.cpp'), 'utf8');
  const re = /\{"(Image\d+)",\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?[\d.]+)f,\s*HotspotEvent::(\w+)\}/g;
  const rows = [];
  let m;
  while ((m = re.exec(src)) !== null) {
    rows.push({
      control: m[1], left: +m[2], top: +m[3], width: +m[4], height: +m[5],
      offset: parseFloat(m[6]), event: m[7],
    });
  }
  if (rows.length !== 78) throw new Error(`expected 78 hotspots in hotspots.cpp, found ${rows.length}`);
  return rows;
}

const hotspots = readHotspots();
const offsets = [...new Set(hotspots.map((h) => h.offset))].sort((a, b) => a - b);

// The topmost hotspot at a point in twips on the map (half-open rectangles), or -1.
function hotspotIndexAt(tx, ty) {
  return hotspots.findIndex(
    (h) => tx >= h.left && tx < h.left + h.width && ty >= h.top && ty < h.top + h.height);
}

// Index of the hotspot taking a press on each pixel, or -1. The window takes a press at
// pixel (x, y) at its top left corner in twips; two rectangles have an edge inside a
// pixel row (Image26's bottom at 500, Image27's top at 428), where this matters.
const owner = new Int16Array(W * H).fill(-1);
for (let y = 0; y < H; y++) {
  for (let x = 0; x < W; x++) owner[y * W + x] = hotspotIndexAt(x * TWIPS, y * TWIPS);
}

// The offset a press on pixel (x, y) gives, or null.
function offsetAtPixel(x, y) {
  if (x < 0 || y < 0 || x >= W || y >= H) return null;
  const k = owner[y * W + x];
  return k < 0 ? null : hotspots[k].offset;
}

module.exports = { ROOT, W, H, TWIPS, hotspots, offsets, owner, offsetAtPixel };
