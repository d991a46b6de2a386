// A 4-bit indexed PNG writer, enough for the map picture.
'use strict';

const png = require('../../png');

// 4-bit indexed PNG of a W x H array of palette indices.
function encodePng(img, W, H, palette) {
  const rowBytes = Math.ceil(W / 2);
  const raw = Buffer.alloc(H * (rowBytes + 1));
  for (let y = 0; y < H; y++) {
    raw[y * (rowBytes + 1)] = 0;  // filter: none
    for (let x = 0; x < W; x++) {
      const v = img[y * W + x];
      raw[y * (rowBytes + 1) + 1 + (x >> 1)] |= x & 1 ? v : v << 4;
    }
  }
  return png.encode({ width: W, height: H, bitDepth: 4, colourType: 3, raw, palette });
}

module.exports = { encodePng };
