// Drawing the map picture: land through the fitted sheet, coloured by the offset that a
// press there gives (its real zone's, else the rectangle's), dark grey where a press gives
// nothing, black sea, marks for the small islands, and a label of its offset for every zone.
'use strict';

const { W, H, hotspots, owner } = require('./hotspots');
const { polygons, isLand } = require('./land');
const { inverseSamples } = require('./sheet');

const PALETTE = [  // the 16 classic VGA / Windows colours, in their usual order
  [0, 0, 0], [128, 0, 0], [0, 128, 0], [128, 128, 0], [0, 0, 128], [128, 0, 128], [0, 128, 128],
  [192, 192, 192], [128, 128, 128], [255, 0, 0], [0, 255, 0], [255, 255, 0], [0, 0, 255],
  [255, 0, 255], [0, 255, 255], [255, 255, 255],
];
const BLACK = 0;
const WHITE = 15;
// Land where a press does nothing: dark grey, a colour no zone uses.
const NOT_CLICKABLE = 8;
// Zone colours: every colour but black (the sea), navy (too dark to show a coast on
// black) and dark grey, in an order that puts strong and pale colours side by side.
const ZONE_COLOURS = [9, 11, 2, 14, 13, 10, 6, 7, 1, 12, 3, 15, 5];
// Zones of a few pixels (Nepal, Kiritimati, the Chatham Islands) get the bright colours
// first, so that they stand out on the black sea.
const BRIGHT = [11, 14, 13, 10, 15, 9];
const SMALL_ZONE = 60;

function luminance(i) {
  const [r, g, b] = PALETTE[i];
  return 0.299 * r + 0.587 * g + 0.114 * b;
}
const textColourOn = (i) => (luminance(i) >= 110 ? BLACK : WHITE);

// 3x5 pixel font (M is 5 wide, the colon and the space narrower).
const GLYPHS = {
  '0': ['111', '101', '101', '101', '111'], '1': ['010', '110', '010', '010', '111'],
  '2': ['111', '001', '111', '100', '111'], '3': ['111', '001', '011', '001', '111'],
  '4': ['101', '101', '111', '001', '001'], '5': ['111', '100', '111', '001', '111'],
  '6': ['111', '100', '111', '101', '111'], '7': ['111', '001', '001', '010', '010'],
  '8': ['111', '101', '111', '101', '111'], '9': ['111', '101', '111', '001', '111'],
  '+': ['000', '010', '111', '010', '000'], '-': ['000', '000', '111', '000', '000'],
  ':': ['0', '1', '0', '1', '0'], ' ': ['0', '0', '0', '0', '0'],
  'G': ['111', '100', '101', '101', '111'], 'T': ['111', '010', '010', '010', '010'],
  'M': ['10001', '11011', '10101', '10001', '10001'],
};
function textWidth(s) {
  return [...s].reduce((w, ch) => w + GLYPHS[ch][0].length, 0) + s.length - 1;
}
function drawText(img, s, x, y, colour) {
  for (const ch of s) {
    const g = GLYPHS[ch];
    for (let r = 0; r < 5; r++) {
      for (let c = 0; c < g[r].length; c++) {
        if (g[r][c] === '1') img[(y + r) * W + x + c] = colour;
      }
    }
    x += g[0].length + 1;
  }
}

function labelFor(offset) {
  if (offset === 0) return 'GMT 0:00';
  const sign = offset < 0 ? '-' : '+';
  const a = Math.abs(offset);
  const h = Math.trunc(a);
  const m = Math.round((a - h) * 60);
  return `${sign}${h}:${String(m).padStart(2, '0')}`;
}


// The window draws a black outline over the picture around the Hawaiian area (0, 930 twips,
// 495 x 465): pixels 0 to 32 by 62 to 92. No label may cross it, or it cuts the text.
const onOutline = (x, y) =>
  ((x === 0 || x === 32) && y >= 62 && y <= 92) || ((y === 62 || y === 92) && x >= 0 && x <= 32);

// The window shows the picture from its third row (Map's top is at -30 twips): a label
// above would lose its top.
const FIRST_SHOWN_ROW = 2;

// Antarctica is left off: the bottom rows belong to the southern oceans' zones.
const SOUTHMOST = -60;
const drawn = (lat) => lat > SOUTHMOST;

// places: where towns stand; a town's pixel is always land, so that coastal towns that
// fall on a pixel of sea are still drawn where a press finds them.
function landPixels(mesh, places) {
  // Land: a pixel is land when at least four of its nine sample points are.
  const SS = 3;
  const inv = inverseSamples(mesh, SS);
  const isLandPixel = new Uint8Array(W * H);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      let n = 0;
      for (let sy = 0; sy < SS; sy++) {
        for (let sx = 0; sx < SS; sx++) {
          const k = (y * SS + sy) * inv.SW + x * SS + sx;
          const lat = inv.lat[k];
          if (!Number.isNaN(lat) && drawn(lat) && isLand(lat, inv.lon[k])) n++;
        }
      }
      if (n >= 4) isLandPixel[y * W + x] = 1;
    }
  }
  // Islands too small for a pixel of their own still get one, so that the Pacific zones
  // show the islands they stand for.
  for (const poly of polygons) {
    const ring = poly[0];
    let cx = 0;
    let cy = 0;
    let minX = Infinity;
    let maxX = -Infinity;
    let minY = Infinity;
    let maxY = -Infinity;
    for (const [lon, lat] of ring) {
      const [px, py] = mesh.map(lat, lon);
      cx += px;
      cy += py;
      minX = Math.min(minX, px); maxX = Math.max(maxX, px);
      minY = Math.min(minY, py); maxY = Math.max(maxY, py);
    }
    if (maxX - minX > 3 || maxY - minY > 3) continue;  // big enough to draw itself
    const x = Math.floor(cx / ring.length);
    const y = Math.floor(cy / ring.length);
    if (x < 0 || x >= W || y < 0 || y >= H || !drawn(ring[0][1])) continue;
    isLandPixel[y * W + x] = 1;
  }

  for (const p of places) {
    const [x, y] = mesh.map(p.lat, p.lon).map(Math.floor);
    if (x >= 0 && x < W && y >= 0 && y < H && drawn(p.lat)) isLandPixel[y * W + x] = 1;
  }

  return isLandPixel;
}

// pressOffset: the offset in hours a press on each pixel gives by the place under it (the
// true zones of the land and the islands' targets), NaN where the rectangles decide.
function render(mesh, places, pressOffset) {
  const inv = inverseSamples(mesh, 3);
  const isLandPixel = landPixels(mesh, places);
  // The zone a press gives on every pixel, NaN where it gives none: the place under the
  // pointer first, the rectangles elsewhere, as the window decides.
  const zone = new Float64Array(W * H).fill(NaN);
  for (let i = 0; i < W * H; i++) {
    if (pressOffset && !Number.isNaN(pressOffset[i])) zone[i] = pressOffset[i];
    else if (owner[i] >= 0) zone[i] = hotspots[owner[i]].offset;
  }
  const offsets = [...new Set(zone.filter((o) => !Number.isNaN(o)))].sort((a, b) => a - b);

  // Colours per offset: neighbours (zones meeting anywhere, land or not) differ, and so
  // do offsets less than two hours apart.
  const touching = new Map(offsets.map((o) => [o, new Set()]));
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const a = zone[y * W + x];
      if (Number.isNaN(a)) continue;
      for (const [dx, dy] of [[1, 0], [0, 1], [1, 1], [1, -1]]) {
        if (x + dx >= W || y + dy < 0 || y + dy >= H) continue;
        const b = zone[(y + dy) * W + x + dx];
        if (!Number.isNaN(b) && b !== a) { touching.get(a).add(b); touching.get(b).add(a); }
      }
    }
  }
  // Rectangles that overlap or touch are neighbours too.
  for (const a of hotspots) {
    for (const b of hotspots) {
      if (!touching.has(a.offset) || !touching.has(b.offset)) continue;  // covered by other land
      if (a.offset !== b.offset && a.left <= b.left + b.width && b.left <= a.left + a.width &&
          a.top <= b.top + b.height && b.top <= a.top + a.height) touching.get(a.offset).add(b.offset);
    }
  }
  const colourOf = new Map();
  const size = new Map(offsets.map((o) => [o, 0]));
  for (let i = 0; i < W * H; i++) if (!Number.isNaN(zone[i])) size.set(zone[i], size.get(zone[i]) + 1);
  const small = offsets.filter((o) => size.get(o) < SMALL_ZONE);
  // A small zone's colour differs from every zone within three hours, lest it be read as
  // a neighbour's (Nepal's as Iran's +3:30); others' from those within two hours.
  const choose = (o, k, palette) => {
    const apart = small.includes(o) ? 3 : 2;
    const taken = new Set();
    for (const n of touching.get(o)) if (colourOf.has(n)) taken.add(colourOf.get(n));
    for (const n of offsets) {
      if (colourOf.has(n) && Math.abs(n - o) < Math.max(apart, small.includes(n) ? 3 : 2)) taken.add(colourOf.get(n));
    }
    // Start the search where the previous zone's colour left off, so colours cycle.
    for (let j = 0; j < palette.length; j++) {
      const c = palette[(k + j) % palette.length];
      if (!taken.has(c)) { colourOf.set(o, c); return; }
    }
  };
  small.forEach((o, k) => choose(o, k, BRIGHT));
  small.forEach((o, k) => { if (!colourOf.has(o)) choose(o, k, ZONE_COLOURS); });
  offsets.forEach((o, k) => {
    if (!colourOf.has(o)) choose(o, k, ZONE_COLOURS);
    if (!colourOf.has(o)) throw new Error(`no colour left for offset ${o}`);
  });

  const img = new Uint8Array(W * H).fill(BLACK);
  for (let i = 0; i < W * H; i++) {
    if (isLandPixel[i]) img[i] = Number.isNaN(zone[i]) ? NOT_CLICKABLE : colourOf.get(zone[i]);
  }
  // Islands too small to draw (Lord Howe) or past the picture's edge (Chatham, Tonga,
  // Samoa) have a click target on the sea: a mark of their zone's colour shows where.
  const islandMark = new Uint8Array(W * H);
  for (let i = 0; i < W * H; i++) {
    if (!isLandPixel[i] && pressOffset && !Number.isNaN(pressOffset[i])) {
      img[i] = colourOf.get(zone[i]);
      islandMark[i] = 1;
    }
  }

  // Labels: a tag of the zone's colour with the offset in contrasting text, lying wholly
  // where a press gives that zone. A zone area's label lies on its land; a hotspot over
  // open sea or small islands gets its label beside them in its own rectangle.
  const textMask = new Uint8Array(W * H);
  const tagMask = new Uint8Array(W * H);
  const labels = [];
  const centreOf = (pixels) => {
    let cx = 0;
    let cy = 0;
    for (const i of pixels) { cx += i % W; cy += Math.floor(i / W); }
    return [cx / pixels.size, cy / pixels.size];
  };
  // Tag (x, y, w, h) is clear of other tags by one pixel and lies in offset o's pixels
  // (onLand: on its land only).
  function fits(x, y, w, h, o, onLand) {
    if (x < 0 || y < FIRST_SHOWN_ROW || x + w > W || y + h > H) return false;
    for (let yy = y; yy < y + h; yy++) {
      for (let xx = x; xx < x + w; xx++) {
        const i = yy * W + xx;
        if (zone[i] !== o || (onLand && !isLandPixel[i]) || islandMark[i] || onOutline(xx, yy)) return false;
      }
    }
    for (let yy = Math.max(0, y - 1); yy < Math.min(H, y + h + 1); yy++) {
      for (let xx = Math.max(0, x - 1); xx < Math.min(W, x + w + 1); xx++) {
        if (tagMask[yy * W + xx]) return false;
      }
    }
    return true;
  }
  function drawLabel(o, lines, x, y, w, h) {
    const c = colourOf.get(o);
    for (let yy = y; yy < y + h; yy++) for (let xx = x; xx < x + w; xx++) {
      img[yy * W + xx] = c;
      tagMask[yy * W + xx] = 1;
    }
    const before = img.slice();
    lines.forEach((line, k) => {
      drawText(img, line, x + 1 + Math.floor((w - 2 - textWidth(line)) / 2), y + 1 + 6 * k, textColourOn(c));
    });
    for (let i = 0; i < W * H; i++) if (img[i] !== before[i]) textMask[i] = 1;
    labels.push({ offset: o, text: lines.join(' / '), x, y, w, h });
  }
  // Places the first variant that fits, at the position nearest the centre of `want`
  // (a Set of pixel indices) or of its land. Over sea it must lie mostly on `want` and hide as little land
  // as it can.
  function placeLabel(o, want, variants, onLand) {
    // Aim at the land the label names, if there is any.
    const wantLand = new Set([...want].filter((i) => isLandPixel[i]));
    const [cx, cy] = centreOf(wantLand.size ? wantLand : want);
    let x0 = W;
    let y0 = H;
    let x1 = 0;
    let y1 = 0;
    for (const i of want) {
      x0 = Math.min(x0, i % W); x1 = Math.max(x1, i % W);
      y0 = Math.min(y0, Math.floor(i / W)); y1 = Math.max(y1, Math.floor(i / W));
    }
    // On land the first variant that fits wins; over sea a shorter one may win by lying
    // nearer (10 pixels per step down the list).
    let best = null;
    variants.forEach((lines, v) => {
      if (best && onLand) return;
      const w = Math.max(...lines.map(textWidth)) + 2;
      const h = 6 * lines.length + 1;
      for (let y = y0 - h + 1; y <= y1; y++) {
        for (let x = x0 - w + 1; x <= x1; x++) {
          if (!fits(x, y, w, h, o, onLand)) continue;
          let covered = 0;
          let hidden = 0;
          for (let yy = y; yy < y + h; yy++) for (let xx = x; xx < x + w; xx++) {
            const i = yy * W + xx;
            if (want.has(i)) covered++;
            if (isLandPixel[i]) hidden++;
          }
          if (!onLand && covered * 2 < w * h) continue;
          const dist = Math.hypot(x + w / 2 - cx, y + h / 2 - cy);
          const score = (onLand ? covered : -hidden * 4 - v * 10) - dist;
          if (!best || score > best.score) best = { lines, x, y, w, h, score };
        }
      }
    });
    if (best) {
      drawLabel(o, best.lines, best.x, best.y, best.w, best.h);
      return true;
    }
    return false;
  }
  function variantsFor(o) {
    const full = labelFor(o);
    if (o === 0) return [[full], ['GMT', '0:00']];
    const [hours, minutes] = full.split(':');
    return minutes === '00' ? [[full], [hours]] : [[full], [hours, ':' + minutes]];
  }

  // Zone areas: connected land of one zone, largest first; an area near a label of its zone
  // needs no other.
  const seen = new Uint8Array(W * H);
  const areas = [];
  for (let i = 0; i < W * H; i++) {
    if (!isLandPixel[i] || seen[i] || Number.isNaN(zone[i])) continue;
    const o = zone[i];
    const set = new Set([i]);
    const stack = [i];
    seen[i] = 1;
    while (stack.length) {
      const j = stack.pop();
      const x = j % W;
      const y = Math.floor(j / W);
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const X = x + dx;
        const Y = y + dy;
        if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
        const k = Y * W + X;
        if (!seen[k] && isLandPixel[k] && zone[k] === o) { seen[k] = 1; set.add(k); stack.push(k); }
      }
    }
    areas.push({ offset: o, pixels: set, first: i });
  }
  areas.sort((a, b) => b.pixels.size - a.pixels.size || a.first - b.first);
  const labelNear = (o, x, y, reach) => labels.some((l) =>
    l.offset === o && Math.abs(l.x + l.w / 2 - x) < reach && Math.abs(l.y + l.h / 2 - y) < reach);
  for (const a of areas) {
    if (a.pixels.size < 40) continue;
    const [cx, cy] = centreOf(a.pixels);
    if (labelNear(a.offset, cx, cy, 30)) continue;
    placeLabel(a.offset, a.pixels, variantsFor(a.offset), true);
  }

  // Every zone carries its label at least once: first anywhere on its land, then in the
  // rectangle of its hotspot with the most land, over the sea if need be.
  for (const o of offsets) {
    if (labels.some((l) => l.offset === o)) continue;
    const land = new Set();
    for (let i = 0; i < W * H; i++) if (isLandPixel[i] && zone[i] === o) land.add(i);
    if (land.size && placeLabel(o, land, variantsFor(o), true)) continue;
    const candidates = hotspots.map((h, k) => ({ h, k })).filter(({ h }) => h.offset === o);
    const landIn = (k) => {
      let n = 0;
      for (let i = 0; i < W * H; i++) if (owner[i] === k && isLandPixel[i]) n++;
      return n;
    };
    candidates.sort((a, b) => landIn(b.k) - landIn(a.k) || a.k - b.k);
    for (const { k } of candidates) {
      const mine = new Set();
      for (let i = 0; i < W * H; i++) if (owner[i] === k && zone[i] === o) mine.add(i);
      if (mine.size && placeLabel(o, mine, variantsFor(o), false)) break;
    }
  }

  // Zones too small for a label on their land (Nepal, Kiritimati, the Chatham Islands): a
  // label on the sea beside them, clear of the coasts. The click table takes its tag as
  // that zone's own pixels (zone-pixels.js), so a press on it gives the offset it names.
  // A zone of land takes a label near it only, lest it seem to name the land beside it
  // (Nepal's would stand in the Arabian Sea); a mark on the open sea may take one further.
  const CALLOUT_REACH = 12;
  const MARK_REACH = 20;
  for (const o of offsets) {
    if (labels.some((l) => l.offset === o)) continue;
    const own = [];
    for (let i = 0; i < W * H; i++) if (zone[i] === o && (isLandPixel[i] || islandMark[i])) own.push(i);
    if (!own.length) continue;
    const reach = own.some((i) => isLandPixel[i]) ? CALLOUT_REACH : MARK_REACH;
    let x0 = W;
    let y0 = H;
    let x1 = 0;
    let y1 = 0;
    for (const i of own) {
      x0 = Math.min(x0, i % W); x1 = Math.max(x1, i % W);
      y0 = Math.min(y0, Math.floor(i / W)); y1 = Math.max(y1, Math.floor(i / W));
    }
    let best = null;
    variantsFor(o).forEach((lines, v) => {
      const w = Math.max(...lines.map(textWidth)) + 2;
      const h = 6 * lines.length + 1;
      for (let y = Math.max(FIRST_SHOWN_ROW, y0 - reach - h); y <= Math.min(H - h, y1 + reach); y++) {
        for (let x = Math.max(0, x0 - reach - w); x <= Math.min(W - w, x1 + reach); x++) {
          let free = true;
          for (let yy = Math.max(0, y - 1); free && yy < Math.min(H, y + h + 1); yy++) {
            for (let xx = Math.max(0, x - 1); xx < Math.min(W, x + w + 1); xx++) {
              const i = yy * W + xx;
              if (isLandPixel[i] || islandMark[i] || tagMask[i] || onOutline(xx, yy)) { free = false; break; }
            }
          }
          if (!free) continue;
          // Distance from the tag to the zone's nearest pixel.
          let dist = Infinity;
          let anchor = -1;
          for (const i of own) {
            const px = i % W;
            const py = Math.floor(i / W);
            const dx = Math.max(x - px, 0, px - (x + w - 1));
            const dy = Math.max(y - py, 0, py - (y + h - 1));
            const d = Math.hypot(dx, dy);
            if (d < dist) { dist = d; anchor = i; }
          }
          if (dist > reach) continue;
          const score = dist + 3 * v;
          if (!best || score < best.score) best = { lines, x, y, w, h, score, anchor };
        }
      }
    });
    if (!best) continue;
    drawLabel(o, best.lines, best.x, best.y, best.w, best.h);
    labels[labels.length - 1].anchor = best.anchor;
    for (let yy = best.y; yy < best.y + best.h; yy++) for (let xx = best.x; xx < best.x + best.w; xx++) zone[yy * W + xx] = o;
  }

  // Hotspots over open sea or a few islands: a label in their rectangle, or at least a
  // patch of their colour where no label fits.
  const ownColourCount = (k) => {
    const c = colourOf.get(hotspots[k].offset);
    let n = 0;
    for (let i = 0; i < W * H; i++) if (owner[i] === k && zone[i] === hotspots[k].offset && img[i] === c && !textMask[i]) n++;
    return n;
  };
  const MIN_SHOWN = 6;
  hotspots.forEach((h, k) => {
    if (ownColourCount(k) >= 25) return;
    // Only where the rectangle takes the press: land there gives its place's own zone.
    const mine = new Set();
    for (let i = 0; i < W * H; i++) if (owner[i] === k && zone[i] === h.offset) mine.add(i);
    if (!mine.size) return;
    const [cx, cy] = centreOf(mine);
    if (labelNear(h.offset, cx, cy, 15) && ownColourCount(k) >= MIN_SHOWN) return;
    if (placeLabel(h.offset, mine, variantsFor(h.offset), false)) return;
    if (ownColourCount(k) >= MIN_SHOWN) return;
    const byDistance = [...mine].sort((a, b) =>
      Math.hypot(a % W - cx, Math.floor(a / W) - cy) - Math.hypot(b % W - cx, Math.floor(b / W) - cy) || a - b);
    for (const i of byDistance.slice(0, MIN_SHOWN * 2)) if (!textMask[i]) img[i] = colourOf.get(h.offset);
    labels.push({ offset: h.offset, text: '(patch)', hotspot: h.control, x: cx, y: cy, w: 0, h: 0 });
  });

  return { img, isLandPixel, zone, offsets, colourOf, labels, textMask, ownColourCount, overlaps: inv.overlaps };
}

module.exports = { landPixels, render, PALETTE, BLACK, NOT_CLICKABLE, labelFor };
