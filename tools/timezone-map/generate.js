#!/usr/bin/env node
// Draws zones/timezone_map.png, the time-zone map of the clock-settings window, and the
// colour legend that tests/zones checks the picture against.
//
//   cd tools/timezone-map && npm ci && node generate.js
//
// The output is deterministic: same inputs (the hotspot table in zones/hotspots.cpp and the
// locked packages), same pixels. It is not part of the build; the PNG is committed.
//
// The clickable zones are rectangles from a hand-drawn map that no regular projection
// matches, so the rectangles decide the colours: coastlines come from Natural Earth, drawn
// in the projection (equirectangular, Mercator or Miller; longitude and latitude ranges
// searched) that puts most hotspots over land of their real zone; then every land pixel
// takes the colour of the zone that a press there gives (the nearest hotspot's where none
// covers it), and a hotspot over open sea gets its zone's label there. The script fails if
// some hotspot does not show its own zone's colour inside its rectangle.
//
// Picture: 400 x 181 pixels, 4-bit indexed PNG in the 16 classic VGA colours, shown at
// 15 twips per pixel at 0, 0 on Map, so pixel = twips / 15.
'use strict';

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');
const d3 = require('d3-geo');
const tzlookup = require('@photostructure/tz-lookup');
const png = require('../png');
const { landGrid } = require('../land-grid');

const ROOT = path.resolve(__dirname, '..', '..');
const OUT_PNG = path.join(ROOT, 'zones', 'timezone_map.png');
const OUT_LEGEND = path.join(ROOT, 'tests', 'zones', 'timezone_map_legend.inc');
const W = 400;
const H = 181;
const TWIPS = 15;

// ---------------------------------------------------------------------------------------
// The hotspot table, read from the C++ source so that there is one copy of it.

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

// Index of the topmost hotspot taking a press at the pixel's centre, or -1.
const owner = new Int16Array(W * H).fill(-1);
for (let y = 0; y < H; y++) {
  for (let x = 0; x < W; x++) {
    const tx = x * TWIPS + 7;
    const ty = y * TWIPS + 7;
    owner[y * W + x] = hotspots.findIndex(
      (h) => tx >= h.left && tx < h.left + h.width && ty >= h.top && ty < h.top + h.height);
  }
}

// ---------------------------------------------------------------------------------------
// Natural Earth land on a 0.1-degree longitude/latitude grid.

const GRID = 10;  // cells per degree
const GW = 360 * GRID;
const GH = 180 * GRID;
const landTopo = require('world-atlas/land-50m.json');
const landGeo = topojson.feature(landTopo, landTopo.objects.land);
const polygons = landGeo.features.flatMap((f) =>
  f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates);
const land = landGrid(landGeo, GRID);

function isLand(lon, lat) {
  const c = Math.min(GW - 1, Math.floor(wrapLon(lon) * GRID));
  const r = Math.floor((90 - lat) * GRID);
  if (r < 0 || r >= GH) return false;
  return land[r * GW + c] === 1;
}

// ---------------------------------------------------------------------------------------
// The real standard offset of a land point (time-zone boundaries), for fitting only.

const zoneOffsetCache = new Map();
function standardOffsetOfZone(zone) {
  if (zoneOffsetCache.has(zone)) return zoneOffsetCache.get(zone);
  const hoursAt = (date) => {
    const name = new Intl.DateTimeFormat('en', { timeZone: zone, timeZoneName: 'longOffset' })
      .formatToParts(date).find((p) => p.type === 'timeZoneName').value;
    const m = /GMT([+-])(\d\d):(\d\d)/.exec(name);
    return m ? (m[1] === '-' ? -1 : 1) * (+m[2] + +m[3] / 60) : 0;
  };
  const off = Math.min(hoursAt(new Date(Date.UTC(2023, 0, 15))), hoursAt(new Date(Date.UTC(2023, 6, 15))));
  zoneOffsetCache.set(zone, off);
  return off;
}

const ZCELL = 4;  // real-zone cells per degree
const ZW = 360 * ZCELL;
const ZH = 180 * ZCELL;
const realZoneGrid = new Float32Array(ZW * ZH).fill(NaN);  // filled as asked
function realOffsetAtCell(r, c) {
  const key = r * ZW + c;
  let off = realZoneGrid[key];
  if (Number.isNaN(off)) {
    const clat = Math.max(-89.9, Math.min(89.9, 90 - (r + 0.5) / ZCELL));
    const clon = (c + 0.5) / ZCELL - 180;
    off = standardOffsetOfZone(tzlookup(clat, clon));
    realZoneGrid[key] = off;
  }
  return off;
}
const wrapLon = (lon) => (((lon + 180) % 360) + 360) % 360;  // 0..360 from 180 W
function realOffset(lon, lat) {
  const c = Math.min(ZW - 1, Math.floor(wrapLon(lon) * ZCELL));
  const r = Math.min(ZH - 1, Math.max(0, Math.floor((90 - lat) * ZCELL)));
  return realOffsetAtCell(r, c);
}

// ---------------------------------------------------------------------------------------
// Projections: longitude linear in x; latitude through the projection's y function,
// linear between the latitudes at the top and bottom edges.

const deg = Math.PI / 180;
const millerRaw = {
  forward: (phi) => 1.25 * Math.log(Math.tan(Math.PI / 4 + 0.4 * phi)),
  inverse: (y) => 2.5 * Math.atan(Math.exp(0.8 * y)) - 0.625 * Math.PI,
};
const projections = {
  equirectangular: {
    forward: (phi) => d3.geoEquirectangularRaw(0, phi)[1],
    inverse: (y) => d3.geoEquirectangularRaw.invert(0, y)[1],
  },
  mercator: {
    forward: (phi) => d3.geoMercatorRaw(0, phi)[1],
    inverse: (y) => d3.geoMercatorRaw.invert(0, y)[1],
  },
  miller: millerRaw,
};

// Sample positions inside each pixel (fractions), for the land decision.
const SUB = [1 / 6, 3 / 6, 5 / 6];

function pixelGeometry(p) {
  const proj = projections[p.projection];
  const yTop = proj.forward(p.latTop * deg);
  const yBottom = proj.forward(p.latBottom * deg);
  const lonAt = (x) => p.lonLeft + (x / W) * (p.lonRight - p.lonLeft);
  const latAt = (y) => proj.inverse(yTop + (y / H) * (yBottom - yTop)) / deg;
  return { lonAt, latAt };
}

// How well a projection fits the hotspots: per hotspot, the owned pixels over land whose
// real zone has the hotspot's offset. step > 1 samples every step-th pixel for speed.
function fitScore(p, step) {
  const { lonAt, latAt } = pixelGeometry(p);
  const landCol = new Int32Array(W);
  const zoneCol = new Int32Array(W);
  for (let x = 0; x < W; x++) {
    const l = wrapLon(lonAt(x + 0.5));
    landCol[x] = Math.min(GW - 1, Math.floor(l * GRID));
    zoneCol[x] = Math.min(ZW - 1, Math.floor(l * ZCELL));
  }
  const perHotspot = new Int32Array(hotspots.length);
  for (let y = 0; y < H; y += step) {
    const lat = latAt(y + 0.5);
    const landRow = Math.floor((90 - lat) * GRID);
    if (landRow < 0 || landRow >= GH) continue;
    const zoneRow = Math.min(ZH - 1, Math.floor((90 - lat) * ZCELL));
    for (let x = 0; x < W; x += step) {
      const o = owner[y * W + x];
      if (o < 0 || land[landRow * GW + landCol[x]] !== 1) continue;
      if (realOffsetAtCell(zoneRow, zoneCol[x]) === hotspots[o].offset) perHotspot[o]++;
    }
  }
  let hits = 0;
  let pixels = 0;
  for (const n of perHotspot) {
    if (n > 0) hits++;
    pixels += n;
  }
  return { hits, pixels, value: hits * 100000 + pixels };
}

// Pixel position of a point (longitude, latitude in degrees) under the projection p.
function projectPoint(p, lon, lat) {
  const proj = projections[p.projection];
  const yTop = proj.forward(p.latTop * deg);
  const yBottom = proj.forward(p.latBottom * deg);
  let l = lon;
  while (l < p.lonLeft) l += 360;
  while (l >= p.lonLeft + 360) l -= 360;
  return [((l - p.lonLeft) / (p.lonRight - p.lonLeft)) * W,
    ((proj.forward(lat * deg) - yTop) / (yBottom - yTop)) * H];
}

// The search space, and places that must land where the window expects them: the map runs
// from Alaska and the Aleutians to New Zealand without wrapping, the window frames the
// Hawaiian islands with a rectangle (Shape2, pixels 0..33 x 62..93), and New Zealand is
// the map's +12 at its east end.
const RANGES = { lonLeft: [-185, -168], lonRight: [176, 200], latTop: [60, 85], latBottom: [-60, -40] };
const ANCHORS = [
  { name: 'Kauai', lon: -159.6, lat: 22.1, box: [2, 64, 31, 91] },
  { name: 'Hawaii', lon: -155.5, lat: 19.6, box: [2, 64, 31, 91] },
  { name: 'Unalaska, Aleutians', lon: -166.5, lat: 53.9, box: [3, 0, 40, 180] },
  // New Zealand under its +12 hotspot (Image66, pixels 390..407 x 140..181).
  { name: 'North Island, New Zealand', lon: 175.5, lat: -39.0, box: [390, 140, 399, 178] },
  { name: 'South Island, New Zealand', lon: 170.5, lat: -44.0, box: [386, 140, 399, 178] },
];
function acceptable(p) {
  return ANCHORS.every(({ lon, lat, box }) => {
    const [x, y] = projectPoint(p, lon, lat);
    return x >= box[0] && y >= box[1] && x <= box[2] && y <= box[3];
  });
}

function searchProjection(name) {
  const keys = Object.keys(RANGES);
  const axis = (k, centre, span, step) => {
    const [lo, hi] = RANGES[k];
    const from = centre === undefined ? lo : Math.max(lo, centre - span);
    const to = centre === undefined ? hi : Math.min(hi, centre + span);
    const out = [];
    for (let a = from; a <= to + 1e-9; a += step) out.push(Math.round(a * 100) / 100);
    return out;
  };
  let best = null;
  // A coarse grid over the whole space, then finer grids around the best point.
  for (const [span, step, sample] of [[undefined, 5, 2], [5, 1, 2], [1, 0.25, 1]]) {
    const centre = best ? best.p : {};
    const [A, B, C, D] = keys.map((k) => axis(k, centre[k], span, step));
    best = null;
    for (const a of A) for (const b of B) for (const c of C) for (const d of D) {
      const p = { projection: name, lonLeft: a, lonRight: b, latTop: c, latBottom: d };
      if (!acceptable(p)) continue;
      const s = fitScore(p, sample);
      if (!best || s.value > best.score.value) best = { p, score: s };
    }
    if (!best) throw new Error(`no ${name} projection puts the anchors in place`);
  }
  return best;
}

// ---------------------------------------------------------------------------------------
// Drawing.

const PALETTE = [  // the 16 classic VGA / Windows colours, in their usual order
  [0, 0, 0], [128, 0, 0], [0, 128, 0], [128, 128, 0], [0, 0, 128], [128, 0, 128], [0, 128, 128],
  [192, 192, 192], [128, 128, 128], [255, 0, 0], [0, 255, 0], [255, 255, 0], [0, 0, 255],
  [255, 0, 255], [0, 255, 255], [255, 255, 255],
];
const BLACK = 0;
const WHITE = 15;
// Zone colours: every colour but black (the sea) and navy (too dark to show a coast on
// black), in an order that puts strong and pale colours side by side.
const ZONE_COLOURS = [9, 11, 2, 14, 13, 10, 6, 7, 1, 12, 3, 15, 5, 8];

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

function render(p) {
  const { lonAt, latAt } = pixelGeometry(p);
  const toPixel = (lon, lat) => projectPoint(p, lon, lat);

  // Land: a pixel is land when most of its nine sample points are.
  const isLandPixel = new Uint8Array(W * H);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      let n = 0;
      for (const sy of SUB) for (const sx of SUB) if (isLand(lonAt(x + sx), latAt(y + sy))) n++;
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
      const [px, py] = toPixel(lon, lat);
      cx += px;
      cy += py;
      minX = Math.min(minX, px); maxX = Math.max(maxX, px);
      minY = Math.min(minY, py); maxY = Math.max(maxY, py);
    }
    if (maxX - minX > 3 || maxY - minY > 3) continue;  // big enough to draw itself
    const x = Math.floor(cx / ring.length);
    const y = Math.floor(cy / ring.length);
    if (x < 0 || x >= W || y < 0 || y >= H) continue;
    isLandPixel[y * W + x] = 1;
  }

  // Zone of every pixel that a press can reach, and of every land pixel (nearest hotspot).
  const zone = new Float64Array(W * H).fill(NaN);
  for (let i = 0; i < W * H; i++) if (owner[i] >= 0) zone[i] = hotspots[owner[i]].offset;
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      if (!isLandPixel[i] || owner[i] >= 0) continue;
      const tx = x * TWIPS + 7;
      const ty = y * TWIPS + 7;
      let best = -1;
      let bestD = Infinity;
      hotspots.forEach((h, k) => {
        const dx = Math.max(h.left - tx, 0, tx - (h.left + h.width - 1));
        const dy = Math.max(h.top - ty, 0, ty - (h.top + h.height - 1));
        const d = dx * dx + dy * dy;
        if (d < bestD) { bestD = d; best = k; }
      });
      zone[i] = hotspots[best].offset;
    }
  }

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
      if (a.offset !== b.offset && a.left <= b.left + b.width && b.left <= a.left + a.width &&
          a.top <= b.top + b.height && b.top <= a.top + a.height) touching.get(a.offset).add(b.offset);
    }
  }
  const colourOf = new Map();
  offsets.forEach((o, k) => {
    const taken = new Set();
    for (const n of touching.get(o)) if (colourOf.has(n)) taken.add(colourOf.get(n));
    for (const n of offsets) if (colourOf.has(n) && Math.abs(n - o) < 2) taken.add(colourOf.get(n));
    // Start the search where the previous zone's colour left off, so colours cycle.
    for (let j = 0; j < ZONE_COLOURS.length; j++) {
      const c = ZONE_COLOURS[(k + j) % ZONE_COLOURS.length];
      if (!taken.has(c)) { colourOf.set(o, c); return; }
    }
    throw new Error(`no colour left for offset ${o}`);
  });

  const img = new Uint8Array(W * H).fill(BLACK);
  for (let i = 0; i < W * H; i++) if (isLandPixel[i]) img[i] = colourOf.get(zone[i]);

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
    if (x < 0 || y < 0 || x + w > W || y + h > H) return false;
    for (let yy = y; yy < y + h; yy++) {
      for (let xx = x; xx < x + w; xx++) {
        const i = yy * W + xx;
        if (zone[i] !== o || (onLand && !isLandPixel[i])) return false;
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
    if (!isLandPixel[i] || seen[i]) continue;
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

  // Every zone carries its label at least once: one that found no room on its land gets it
  // in the rectangle of its hotspot with the most land, over the sea if need be.
  for (const o of offsets) {
    if (labels.some((l) => l.offset === o)) continue;
    const candidates = hotspots.map((h, k) => ({ h, k })).filter(({ h }) => h.offset === o);
    const landIn = (k) => {
      let n = 0;
      for (let i = 0; i < W * H; i++) if (owner[i] === k && isLandPixel[i]) n++;
      return n;
    };
    candidates.sort((a, b) => landIn(b.k) - landIn(a.k) || a.k - b.k);
    for (const { k } of candidates) {
      const mine = new Set();
      for (let i = 0; i < W * H; i++) if (owner[i] === k) mine.add(i);
      if (placeLabel(o, mine, variantsFor(o), false)) break;
    }
  }

  // Hotspots over open sea or a few islands: a label in their rectangle, or at least a
  // patch of their colour where no label fits.
  const ownColourCount = (k) => {
    const c = colourOf.get(hotspots[k].offset);
    let n = 0;
    for (let i = 0; i < W * H; i++) if (owner[i] === k && img[i] === c && !textMask[i]) n++;
    return n;
  };
  const MIN_SHOWN = 6;
  hotspots.forEach((h, k) => {
    if (ownColourCount(k) >= 25) return;
    const mine = new Set();
    for (let i = 0; i < W * H; i++) if (owner[i] === k) mine.add(i);
    const [cx, cy] = centreOf(mine);
    if (labelNear(h.offset, cx, cy, 15) && ownColourCount(k) >= MIN_SHOWN) return;
    if (placeLabel(h.offset, mine, variantsFor(h.offset), false)) return;
    if (ownColourCount(k) >= MIN_SHOWN) return;
    const byDistance = [...mine].sort((a, b) =>
      Math.hypot(a % W - cx, Math.floor(a / W) - cy) - Math.hypot(b % W - cx, Math.floor(b / W) - cy) || a - b);
    for (const i of byDistance.slice(0, MIN_SHOWN * 2)) if (!textMask[i]) img[i] = colourOf.get(h.offset);
    labels.push({ offset: h.offset, text: '(patch)', hotspot: h.control, x: cx, y: cy, w: 0, h: 0 });
  });

  return { img, isLandPixel, zone, colourOf, labels, textMask, ownColourCount };
}

// ---------------------------------------------------------------------------------------
// Checks and output.

function check(r) {
  const problems = [];
  hotspots.forEach((h, k) => {
    const n = r.ownColourCount(k);
    if (n < 1) problems.push(`${h.control} (${labelFor(h.offset)}) shows no ${labelFor(h.offset)} colour`);
  });
  // Neighbouring zones differ in colour wherever two coloured pixels meet.
  for (let y = 0; y < H; y++) {
    for (let x = 0; x + 1 < W; x++) {
      for (const [dx, dy] of [[1, 0], [0, 1]]) {
        if (y + dy >= H) continue;
        const i = y * W + x;
        const j = (y + dy) * W + x + dx;
        if (r.img[i] === BLACK || r.img[j] === BLACK || r.textMask[i] || r.textMask[j]) continue;
        if (r.zone[i] !== r.zone[j] && r.img[i] === r.img[j]) {
          problems.push(`zones ${r.zone[i]} and ${r.zone[j]} meet in one colour at ${x}, ${y}`);
        }
      }
    }
  }
  return problems;
}

// 4-bit indexed PNG with the 16-colour palette.
function encodePng(img) {
  const rowBytes = Math.ceil(W / 2);
  const raw = Buffer.alloc(H * (rowBytes + 1));
  for (let y = 0; y < H; y++) {
    raw[y * (rowBytes + 1)] = 0;  // filter: none
    for (let x = 0; x < W; x++) {
      const v = img[y * W + x];
      raw[y * (rowBytes + 1) + 1 + (x >> 1)] |= x & 1 ? v : v << 4;
    }
  }
  return png.encode({ width: W, height: H, bitDepth: 4, colourType: 3, raw, palette: PALETTE });
}

function writeLegend(colourOf) {
  const lines = [
    '// Written by tools/timezone-map/generate.js with zones/timezone_map.png: the colour that',
    '// the picture gives each offset, as {offset in hours, red, green, blue}.',
  ];
  for (const o of offsets) {
    const [r, g, b] = PALETTE[colourOf.get(o)];
    lines.push(`{${o.toFixed(1)}f, ${r}, ${g}, ${b}},`);
  }
  fs.writeFileSync(OUT_LEGEND, lines.join('\n') + '\n');
}

function countOverLand(r, p) {
  const { lonAt, latAt } = pixelGeometry(p);
  let overLand = 0;
  let ownRealZone = 0;
  let centreOwn = 0;
  hotspots.forEach((h, k) => {
    let anyLand = false;
    let ownLand = false;
    for (let i = 0; i < W * H; i++) {
      if (owner[i] !== k || !r.isLandPixel[i]) continue;
      anyLand = true;
      const lon = lonAt(i % W + 0.5);
      const lat = latAt(Math.floor(i / W) + 0.5);
      if (isLand(lon, lat) && realOffset(lon, lat) === h.offset) ownLand = true;
    }
    if (anyLand) overLand++;
    if (ownLand) ownRealZone++;
    // The stricter measure: the rectangle's centre on land of the hotspot's real zone.
    const lon = lonAt((h.left + h.width / 2) / TWIPS);
    const lat = latAt((h.top + h.height / 2) / TWIPS);
    if (isLand(lon, lat) && realOffset(lon, lat) === h.offset) centreOwn++;
  });
  return { overLand, ownRealZone, centreOwn };
}

function main() {
  const results = Object.keys(projections).map(searchProjection);
  for (const r of results) {
    const p = r.p;
    console.log(`${p.projection.padEnd(16)} lon ${p.lonLeft}..${p.lonRight}, lat ${p.latTop}..${p.latBottom}: ` +
      `${r.score.hits} of 78 hotspots over land of their real zone (${r.score.pixels} pixels)`);
  }
  const best = results.reduce((a, b) => (b.score.value > a.score.value ? b : a));
  console.log(`chosen: ${best.p.projection}`);
  const r = render(best.p);
  const counts = countOverLand(r, best.p);
  console.log(`${counts.overLand} of 78 hotspots take a press over drawn land, ` +
    `${counts.ownRealZone} over land whose real zone is theirs, ` +
    `${counts.centreOwn} with their centre on such land`);
  console.log(`labels: ${r.labels.map((l) => l.text + (l.hotspot ? ' ' + l.hotspot : '')).join(', ')}`);
  const problems = check(r);
  if (problems.length) {
    for (const m of problems) console.error(`FAIL: ${m}`);
    process.exit(1);
  }
  fs.writeFileSync(OUT_PNG, encodePng(r.img));
  writeLegend(r.colourOf);
  console.log(`wrote ${path.relative(ROOT, OUT_PNG)} and ${path.relative(ROOT, OUT_LEGEND)}`);
}

main();
