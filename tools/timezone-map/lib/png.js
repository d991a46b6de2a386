// A 4-bit indexed PNG writer, enough for the map picture.
'use strict';

const zlib = require('zlib');

function crc32(buf) {
  let c;
  const table = crc32.table || (crc32.table = Array.from({ length: 256 }, (_, n) => {
    c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  }));
  let crc = 0xffffffff;
  for (const b of buf) crc = table[(crc ^ b) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function pngChunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}

// 4-bit indexed PNG of a W x H array of palette indices.
function encodePng(img, W, H, palette) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(W, 0);
  ihdr.writeUInt32BE(H, 4);
  ihdr[8] = 4;  // bit depth
  ihdr[9] = 3;  // colour type: palette
  const rowBytes = Math.ceil(W / 2);
  const raw = Buffer.alloc(H * (rowBytes + 1));
  for (let y = 0; y < H; y++) {
    raw[y * (rowBytes + 1)] = 0;  // filter: none
    for (let x = 0; x < W; x++) {
      const v = img[y * W + x];
      raw[y * (rowBytes + 1) + 1 + (x >> 1)] |= x & 1 ? v : v << 4;
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', ihdr),
    pngChunk('PLTE', Buffer.from(palette.flat())),
    pngChunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

module.exports = { encodePng };
