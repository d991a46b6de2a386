#!/usr/bin/env node
// Draws the two pictures of the daylight map window and checks them:
//
//   daylight/world_map.png  195 x 87, land one opaque colour (129, 90, 90), sea transparent
//   daylight/night.png      432 x 155, black night on transparent, repeating every 216
//                           pixels, mirrored about row 77
//   tools/daylight-map/terminator-error.txt   how near the real night the two come
//
//   cd tools/daylight-map && npm ci && node generate.js [--preview DIR]
//
// The window slides the night picture over the map by two tables in daylight/sunlight.cpp
// (read from there, so there is one copy): left by the UTC hour, top by the local month.
// Those tables fix the geometry:
//
// - Horizontally they move the night about 9 pixels an hour, one 216-pixel period a day,
//   so 216 pixels are 360 degrees of longitude and the 195-pixel map shows 325 of them.
//   The 35 degrees left out are in the Pacific (the map runs from WEST_EDGE eastward:
//   New Zealand in, Hawaii and western Alaska out).
// - At the same scale vertically (square pixels, plate carree) the 87 rows are 145
//   degrees of latitude, 72.5 north to 72.5 south: every inhabited coast but the far
//   Arctic, and Antarctica left out.
// - Vertically the night is pulled up by 0 pixels in December and 68 in June, 31 at the
//   equinoxes. A band mirrored about row 77 serves December and June alike only if the
//   map is symmetric about the equator, so it is.
//
// The night picture is the real night at the June solstice, with civil twilight: black
// where the sun is more than 6 degrees below the horizon, scattered black pixels (an
// ordered dither, denser towards the night) where it is between 6 degrees below and the
// visible horizon (-0.833 degrees: refraction and the sun's radius). The rows below row
// 77 are that night at latitudes running south, the rows above mirror them (the December
// night). Which latitudes the rows stand for is fitted: drawn for the June map alone the
// band would be exact in June and December but, pulled up a third of the way in March
// and September, would squeeze the equinox night at the equator to six hours; the fit
// (latitude at row 77 and degrees a row) gives the smallest mean error over all twelve
// months instead. The horizontal phase is chosen so that the drawn midnight is as near
// the real one as the hour table allows over its 24 hours in all 12 months (the worst
// offset smallest).
//
// The script then reports how far the drawn day/night line lies from the true one for
// every hour of the hour table in every month of the month table (at half past the hour
// on the 15th), as a distance in degrees of longitude at the equator (111 km each), and
// fails if either picture breaks its rules or the error grows past a bound.
//
// The output is deterministic; it is not part of the build, the PNGs are committed.
'use strict';

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');
const png = require('../png');
const { landGrid } = require('../land-grid');

const ROOT = path.resolve(__dirname, '..', '..');
const OUT_MAP = path.join(ROOT, 'daylight', 'world_map.png');
const OUT_NIGHT = path.join(ROOT, 'daylight', 'night.png');
const OUT_REPORT = path.join(__dirname, 'terminator-error.txt');
const TABLES = path.join(ROOT, 'daylight', 'sunlight.cpp');

const TWIPS = 15;
const MAP_W = 195;
const MAP_H = 87;
const NIGHT_W = 432;
const NIGHT_H = 155;
const PERIOD = 216;                 // pixels per 360 degrees of longitude
const PX_PER_DEG = PERIOD / 360;    // 0.6
const MIRROR_ROW = 77;
const WEST_EDGE = -147;             // longitude of the map's left edge, degrees
const SPAN = (MAP_H / PX_PER_DEG) / 2;  // 72.5: latitude of the top edge, degrees
const LAND = [129, 90, 90];
const HORIZON = -0.833;             // sun altitude at sunrise and sunset, degrees
const CIVIL = -6;                   // end of civil twilight, degrees
const YEAR = 2025;                  // any year: the sun repeats to a small fraction of a degree

const rad = (d) => (d * Math.PI) / 180;
const deg = (r) => (r * 180) / Math.PI;
const wrap180 = (d) => ((((d + 180) % 360) + 360) % 360) - 180;
const mod = (a, n) => ((a % n) + n) % n;

// ---------------------------------------------------------------------------------------
// The window's tables, read from the C++ source.

function readTable(src, name, count) {
  const m = new RegExp(`${name}\\s*=\\s*\\{([^}]*)\\}`).exec(src);
  if (!m) throw new Error(`${name} not found in ${TABLES}`);
  const values = m[1].split(',').map((s) => s.trim()).filter((s) => s !== '').map(Number);
  if (values.length !== count || values.some((v) => !Number.isInteger(v))) {
    throw new Error(`${name} should hold ${count} whole numbers`);
  }
  return values;
}

const tableSrc = fs.readFileSync(TABLES, 'utf8').replace(/\/\/[^\n]*/g, '');
const TOP_BY_MONTH = readTable(tableSrc, 'kTopByMonth', 12);
const LEFT_BY_HOUR = readTable(tableSrc, 'kLeftByHour', 24);
// As the window places them: twips rounded to whole pixels, half away from zero.
const toPixels = (twips) => Math.sign(twips) * Math.round(Math.abs(twips) / TWIPS);
const SHIFT_DOWN = TOP_BY_MONTH.map(toPixels);   // night picture top on the map, pixels
const SHIFT_LEFT = LEFT_BY_HOUR.map(toPixels);   // night picture left on the map, pixels
const JUNE = SHIFT_DOWN[5];
const DECEMBER = SHIFT_DOWN[11];
if (NIGHT_H + JUNE !== MAP_H || DECEMBER !== 0) {
  throw new Error('the month table no longer puts the picture edges on the map edges at the solstices');
}

// ---------------------------------------------------------------------------------------
// The sun (NOAA's low-precision formulas, good to a small fraction of a degree).

function sunAt(ms) {
  const jd = ms / 86400000 + 2440587.5;
  const T = (jd - 2451545) / 36525;
  const L0 = mod(280.46646 + T * (36000.76983 + T * 0.0003032), 360);
  const M = 357.52911 + T * (35999.05029 - 0.0001537 * T);
  const e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
  const C = Math.sin(rad(M)) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
            Math.sin(rad(2 * M)) * (0.019993 - 0.000101 * T) + Math.sin(rad(3 * M)) * 0.000289;
  const omega = 125.04 - 1934.136 * T;
  const lambda = L0 + C - 0.00569 - 0.00478 * Math.sin(rad(omega));
  const eps0 = 23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60) / 60;
  const eps = eps0 + 0.00256 * Math.cos(rad(omega));
  const decl = deg(Math.asin(Math.sin(rad(eps)) * Math.sin(rad(lambda))));
  const y = Math.tan(rad(eps / 2)) ** 2;
  const eotMinutes = 4 * deg(y * Math.sin(2 * rad(L0)) - 2 * e * Math.sin(rad(M)) +
                             4 * e * y * Math.sin(rad(M)) * Math.cos(2 * rad(L0)) -
                             0.5 * y * y * Math.sin(4 * rad(L0)) - 1.25 * e * e * Math.sin(2 * rad(M)));
  const utcMinutes = mod(ms / 60000, 1440);
  // Longitude where the sun is highest.
  const subsolar = wrap180((720 - utcMinutes - eotMinutes) / 4);
  return { decl, subsolar, obliquity: eps };
}

// Sun altitude in degrees at a latitude and an hour angle (degrees from local noon).
function altitude(lat, decl, hourAngle) {
  return deg(Math.asin(Math.sin(rad(lat)) * Math.sin(rad(decl)) +
                       Math.cos(rad(lat)) * Math.cos(rad(decl)) * Math.cos(rad(hourAngle))));
}

// Half the width of the night at a latitude, degrees of longitude from midnight: 0 under
// the midnight sun, 180 in the polar night.
function nightHalfWidth(lat, decl, below) {
  const c = (Math.sin(rad(below)) - Math.sin(rad(lat)) * Math.sin(rad(decl))) /
            (Math.cos(rad(lat)) * Math.cos(rad(decl)));
  if (c >= 1) return 180;   // the sun never rises that high: all night
  if (c <= -1) return 0;    // the sun never sinks that low: no night
  return 180 - deg(Math.acos(c));
}

// ---------------------------------------------------------------------------------------
// Map geometry: longitude linear (the night moves evenly), latitude equirectangular from
// +span to -span.

function latOfRow(y, span) {  // y continuous, 0 at the top edge
  return span - (y / MAP_H) * 2 * span;
}
function rowOfLat(lat, span) {
  return ((span - lat) / (2 * span)) * MAP_H;
}
const lonOfColumn = (x) => WEST_EDGE + x / PX_PER_DEG;

// ---------------------------------------------------------------------------------------
// The night picture.

// 4 x 4 ordered dither thresholds, 0..15: every row and column holds one of each
// quarter, so even the lightest twilight puts a black pixel in every row.
const DITHER = [0, 8, 4, 12, 10, 2, 14, 6, 5, 13, 1, 9, 15, 7, 11, 3];

// Which solstice latitude each night row is drawn for: `lat` at the mirror row, `step`
// degrees further south each row below it; rows above the mirror row repeat the rows
// below it. Drawn exactly for the June map the band would take lat 56.7 and step 1.667
// (the map's own rows, 68 down); a band for other months too takes other values.
function nightRowLat(r, band) {
  const lower = r >= MIRROR_ROW ? r : 2 * MIRROR_ROW - r;
  return band.lat - band.step * (lower - MIRROR_ROW);
}
const JUNE_BAND = { lat: latOfRow(MIRROR_ROW + JUNE + 0.5, SPAN), step: (2 * SPAN) / MAP_H };

// For every pixel of one period of the night picture: 0 day, 1 twilight (the sun between
// the horizon and 6 degrees below it), 2 night; and for twilight how deep, 0 at the
// horizon to 1 at 6 degrees below. `centre` is the midnight column (continuous) of the
// band.
function nightClasses(band, centre, solstice) {
  const cls = new Uint8Array(NIGHT_H * PERIOD);
  const depth = new Float64Array(NIGHT_H * PERIOD);
  for (let r = 0; r < NIGHT_H; r++) {
    const lat = Math.max(-90, Math.min(90, nightRowLat(r, band)));
    for (let x = 0; x < PERIOD; x++) {
      const fromMidnight = Math.abs(wrap180((x + 0.5 - centre) / PX_PER_DEG));
      const alt = altitude(lat, solstice, 180 - fromMidnight);
      const i = r * PERIOD + x;
      if (alt < CIVIL) {
        cls[i] = 2;
      } else if (alt < HORIZON) {
        cls[i] = 1;
        depth[i] = (HORIZON - alt) / (HORIZON - CIVIL);
      }
    }
  }
  return { cls, depth };
}

// Black pixels (1) and transparent ones (0), two bands side by side. Twilight is
// dithered from a quarter of the pixels by the horizon to three quarters at 6 degrees
// below it. The dither depends on the row (as mirrored) and x mod 4, so it repeats with
// the bands and mirrors with them.
function drawNight(classes) {
  const img = new Uint8Array(NIGHT_W * NIGHT_H);
  for (let r = 0; r < NIGHT_H; r++) {
    const lower = r >= MIRROR_ROW ? r : 2 * MIRROR_ROW - r;
    for (let x = 0; x < NIGHT_W; x++) {
      const i = r * PERIOD + (x % PERIOD);
      let black = 0;
      if (classes.cls[i] === 2) {
        black = 1;
      } else if (classes.cls[i] === 1) {
        const density = 0.25 + 0.5 * classes.depth[i];
        black = density * 16 > DITHER[(lower % 4) * 4 + (x % 4)] + 0.5 ? 1 : 0;
      }
      img[r * NIGHT_W + x] = black;
    }
  }
  return img;
}

// ---------------------------------------------------------------------------------------
// How far the drawn night lies from the real one.

const MONTH_NAMES = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
// The sun on the 15th of each month at `minute` past each UTC hour.
const sunsAt = (minute) => MONTH_NAMES.map((_, m) =>
  Array.from({ length: 24 }, (_, h) => sunAt(Date.UTC(YEAR, m, 15, h, minute))));
const MID_MONTH_SUN = sunsAt(30);
const HOUR_START_SUN = sunsAt(0);
const HOUR_END_SUN = sunsAt(60);

// For one month and hour: for every map row, the longitudes drawn as night (any pixel of
// the band, twilight included) against those where the sun is below the horizon, over all
// 360 degrees; the mismatch over two (two day/night lines per row) times the cosine of
// the latitude is the distance of the drawn line from the true one, in degrees at the
// equator. Returns one value per map row.
const SUBS = 2;  // samples per pixel
function rowErrors(m, h, classes, suns = MID_MONTH_SUN) {
  const sun = suns[m][h];
  const errors = [];
  for (let y = 0; y < MAP_H; y++) {
    const lat = latOfRow(y + 0.5, SPAN);
    const half = nightHalfWidth(lat, sun.decl, HORIZON);
    const row = (y - SHIFT_DOWN[m]) * PERIOD;
    let mismatch = 0;
    for (let s = 0; s < PERIOD * SUBS; s++) {
      const mapX = (s + 0.5) / SUBS;   // continuous column, one period
      const trueNight = Math.abs(wrap180(lonOfColumn(mapX) - sun.subsolar - 180)) < half;
      const drawnNight = classes.cls[row + mod(Math.floor(mapX - SHIFT_LEFT[h]), PERIOD)] > 0;
      if (trueNight !== drawnNight) mismatch++;
    }
    errors.push((mismatch / SUBS / PX_PER_DEG / 2) * Math.cos(rad(lat)));
  }
  return errors;
}

// The error along the equator only: the drawn midnight against the real one, degrees
// (positive: drawn too far east).
function equatorOffset(m, h, centre) {
  const sun = MID_MONTH_SUN[m][h];
  const drawnMidnight = lonOfColumn(centre + SHIFT_LEFT[h]);
  return wrap180(drawnMidnight - (sun.subsolar + 180));
}

// The midnight column that makes the worst equator offset over the tables smallest.
function bestCentre() {
  const residuals = [];
  for (let m = 0; m < 12; m++) {
    for (let h = 0; h < 24; h++) residuals.push(equatorOffset(m, h, 0));
  }
  // The offsets spread over less than half a turn; centre their range.
  const lo = Math.min(...residuals);
  const hi = Math.max(...residuals);
  if (hi - lo > 180) throw new Error('hour table residuals wrap around; cannot centre them');
  return mod(-((lo + hi) / 2) * PX_PER_DEG, PERIOD);
}

// Mean and worst row over the 24 hours x 12 months, and each month and hour's mean.
function summarise(classes, hours = [...Array(24).keys()], suns = MID_MONTH_SUN) {
  const table = [];
  let sum = 0;
  let count = 0;
  let worst = 0;
  for (let m = 0; m < 12; m++) {
    const row = [];
    for (const h of hours) {
      const e = rowErrors(m, h, classes, suns);
      const mean = e.reduce((a, b) => a + b, 0) / e.length;
      row.push(mean);
      sum += mean;
      count++;
      worst = Math.max(worst, ...e);
    }
    table.push(row);
  }
  return { table, mean: sum / count, worst };
}

// The band (which solstice latitudes its rows are drawn for) with the smallest mean
// distance over the tables: a coarse grid, then a finer one around the best.
function bestBand(centre, solstice) {
  const probeHours = [0, 5, 10, 15, 20];  // the mean hardly depends on the hour
  const score = (band) => summarise(nightClasses(band, centre, solstice), probeHours).mean;
  let best = { band: JUNE_BAND, score: score(JUNE_BAND) };
  const search = (lats, steps) => {
    for (const lat of lats) {
      for (const step of steps) {
        const band = { lat, step };
        const sc = score(band);
        if (sc < best.score) best = { band, score: sc };
      }
    }
  };
  const range = (from, to, by) => Array.from({ length: Math.round((to - from) / by) + 1 }, (_, i) => from + i * by);
  search(range(0, 70, 5), range(0.6, 2.6, 0.2));
  const { lat, step } = best.band;
  search(range(lat - 4, lat + 4, 1), range(step - 0.15, step + 0.15, 0.05));
  return best.band;
}

// ---------------------------------------------------------------------------------------
// Natural Earth land on a 0.05-degree grid.

const GRID = 20;
const GW = 360 * GRID;
const GH = 180 * GRID;

function rasteriseLand() {
  const topo = require('world-atlas/land-50m.json');
  return landGrid(topojson.feature(topo, topo.objects.land), GRID);
}

function landAt(grid, lon, lat) {
  const c = Math.min(GW - 1, Math.floor(mod(lon + 180, 360) * GRID));
  const r = Math.min(GH - 1, Math.max(0, Math.floor((90 - lat) * GRID)));
  return grid[r * GW + c];
}

// A map pixel is land when at least LAND_SHARE of it is.
const LAND_SHARE = 0.4;
const SUB = 8;

function drawMap(grid, span) {
  const img = new Uint8Array(MAP_W * MAP_H);
  for (let y = 0; y < MAP_H; y++) {
    for (let x = 0; x < MAP_W; x++) {
      let n = 0;
      for (let j = 0; j < SUB; j++) {
        for (let i = 0; i < SUB; i++) {
          n += landAt(grid, lonOfColumn(x + (i + 0.5) / SUB), latOfRow(y + (j + 0.5) / SUB, span));
        }
      }
      img[y * MAP_W + x] = n >= LAND_SHARE * SUB * SUB ? 1 : 0;
    }
  }
  return img;
}

// ---------------------------------------------------------------------------------------
// Checks of the finished pictures.

const LANDMARKS = [
  ['London', -0.1, 51.5, 1], ['New York', -74, 40.7, 1], ['Beijing', 116.4, 39.9, 1], ['Honshu', 138.3, 36.3, 1],
  ['Sydney', 151, -33.9, 1], ['North Island', 175.6, -38.7, 1], ['Johannesburg', 28, -26.2, 1],
  ['Buenos Aires', -58.5, -34.6, 1], ['Moscow', 37.6, 55.8, 1], ['Delhi', 77.2, 28.6, 1],
  ['Nairobi', 36.8, -1.3, 1], ['Chicago', -87.6, 41.9, 1], ['Mid-Atlantic', -35, 30, 0],
  ['South Atlantic', -15, -30, 0], ['Indian Ocean', 80, -20, 0], ['Central Pacific', -140, 0, 0],
  ['North Pacific', 170, 35, 0], ['Tasman Sea', 160, -40, 0], ['Gulf of Guinea', 0, 0, 0],
];

function checkMap(img, span) {
  const problems = [];
  for (const [name, lon, lat, land] of LANDMARKS) {
    const x = Math.floor(mod(lon - WEST_EDGE, 360) * PX_PER_DEG);
    const y = Math.floor(rowOfLat(lat, span));
    if (x >= MAP_W) { problems.push(`${name} is off the map`); continue; }
    if (img[y * MAP_W + x] !== land) problems.push(`${name} should be ${land ? 'land' : 'sea'}`);
  }
  const share = img.reduce((a, b) => a + b, 0) / img.length;
  // About 29 per cent of the Earth is land; the map cuts high latitudes and a slice of the
  // Pacific, so its share lies somewhat above that.
  if (share < 0.25 || share > 0.45) problems.push(`land share ${share.toFixed(2)} is implausible`);
  return problems;
}

// The band's width on a row: one period less the longest run of day (cyclic). A column
// is day only when it and the three right of it are clear, so the gaps of the dither
// inside the twilight do not count as day.
function bandWidth(img, r) {
  const black = (x) => img[r * NIGHT_W + (x % PERIOD)];
  let longest = 0;
  let run = 0;
  for (let x = 0; x < 2 * PERIOD; x++) {
    const day = !(black(x) || black(x + 1) || black(x + 2) || black(x + 3));
    run = day ? run + 1 : 0;
    longest = Math.max(longest, Math.min(run, PERIOD));
  }
  return PERIOD - longest;
}

function checkNight(img) {
  const problems = [];
  for (let r = 0; r < NIGHT_H; r++) {
    for (let x = 0; x < NIGHT_W; x++) {
      if (x + PERIOD < NIGHT_W && img[r * NIGHT_W + x] !== img[r * NIGHT_W + x + PERIOD]) {
        problems.push(`bands differ at ${x}, ${r}`);
        return problems;
      }
      if (img[r * NIGHT_W + x] !== img[(2 * MIRROR_ROW - Math.min(r, 2 * MIRROR_ROW)) * NIGHT_W + x] &&
          r <= 2 * MIRROR_ROW) {
        problems.push(`not mirrored at ${x}, ${r}`);
        return problems;
      }
    }
  }
  // Narrowest at the mirror row, widening towards both edges.
  const widths = [];
  for (let r = 0; r < NIGHT_H; r++) widths.push(bandWidth(img, r));
  for (let r = MIRROR_ROW; r + 1 < NIGHT_H; r++) {
    if (widths[r + 1] + 4 < widths[r]) problems.push(`the band narrows below row ${r}`);
  }
  if (Math.min(...widths) !== widths[MIRROR_ROW]) problems.push('the band is not narrowest at the mirror row');
  if (widths[0] <= widths[MIRROR_ROW]) problems.push('the band does not widen to the edges');
  // Some fully black core and some dither.
  let core = 0;
  let scattered = 0;
  for (let r = 0; r < NIGHT_H; r++) {
    for (let x = 1; x + 1 < NIGHT_W; x++) {
      const p = r * NIGHT_W + x;
      if (img[p] && img[p - 1] && img[p + 1]) core++;
      if (img[p] && !img[p - 1] && !img[p + 1]) scattered++;
    }
  }
  if (core < NIGHT_W * NIGHT_H * 0.25) problems.push('too little solid night');
  if (scattered < 200) problems.push('no dithered twilight');
  return problems;
}

// ---------------------------------------------------------------------------------------
// PNG files.

// 1 bit a pixel: index 0 transparent, 1 `colour`.
function encodeTwoColourPng(img, w, h, colour) {
  const rowBytes = Math.ceil(w / 8);
  const raw = Buffer.alloc(h * (rowBytes + 1));
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (img[y * w + x]) raw[y * (rowBytes + 1) + 1 + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
  return png.encode({ width: w, height: h, bitDepth: 1, colourType: 3, raw,
                      palette: [[0, 0, 0], colour], alpha: [0, 255] });
}

function encodeRgbPng(rgb, w, h) {
  const raw = Buffer.alloc(h * (w * 3 + 1));
  for (let y = 0; y < h; y++) rgb.copy(raw, y * (w * 3 + 1) + 1, y * w * 3, (y + 1) * w * 3);
  return png.encode({ width: w, height: h, bitDepth: 8, colourType: 2, raw });
}

// The map as the window shows it at one month and hour, enlarged 3 times, for looking at.
function writePreview(dir, map, night, m, h) {
  const S = 3;
  const rgb = Buffer.alloc(MAP_W * S * MAP_H * S * 3);
  for (let y = 0; y < MAP_H * S; y++) {
    for (let x = 0; x < MAP_W * S; x++) {
      const mx = Math.floor(x / S);
      const my = Math.floor(y / S);
      let c = map[my * MAP_W + mx] ? LAND : [0, 0, 128];
      const nx = mx - SHIFT_LEFT[h];
      const ny = my - SHIFT_DOWN[m];
      if (nx >= 0 && nx < NIGHT_W && ny >= 0 && ny < NIGHT_H && night[ny * NIGHT_W + nx]) c = [0, 0, 0];
      rgb.set(c, (y * MAP_W * S + x) * 3);
    }
  }
  const name = `preview_${MONTH_NAMES[m]}_${String(h).padStart(2, '0')}.png`;
  fs.writeFileSync(path.join(dir, name), encodeRgbPng(rgb, MAP_W * S, MAP_H * S));
}

// ---------------------------------------------------------------------------------------

function main() {
  const previewAt = process.argv.indexOf('--preview');
  const previewDir = previewAt > 0 ? process.argv[previewAt + 1] : null;

  const solstice = sunAt(Date.UTC(YEAR, 5, 21, 12)).obliquity;
  const centre = bestCentre();
  const band = bestBand(centre, solstice);
  const classes = nightClasses(band, centre, solstice);
  const night = drawNight(classes);
  const map = drawMap(rasteriseLand(), SPAN);
  const problems = [...checkMap(map, SPAN), ...checkNight(night)];

  const summary = summarise(classes);
  const juneOnly = summarise(nightClasses(JUNE_BAND, centre, solstice));
  const hourStart = summarise(classes, undefined, HOUR_START_SUN);
  const hourEnd = summarise(classes, undefined, HOUR_END_SUN);
  const eq = [];
  for (let m = 0; m < 12; m++) for (let h = 0; h < 24; h++) eq.push(Math.abs(equatorOffset(m, h, centre)));
  const eqWorst = Math.max(...eq);
  const eqMean = eq.reduce((a, b) => a + b, 0) / eq.length;

  const f1 = (v) => v.toFixed(1);
  const lines = [
    'Daylight map: how far the drawn day/night line lies from the true one',
    '(written by tools/daylight-map/generate.js)',
    '',
    `World map ${MAP_W} x ${MAP_H}: longitude ${WEST_EDGE} to ${WEST_EDGE + MAP_W / PX_PER_DEG}, ` +
        `latitude ${SPAN} N to ${SPAN} S, plate carree (${PX_PER_DEG} pixels a degree both ways).`,
    `Night ${NIGHT_W} x ${NIGHT_H}: the solstice night (declination ${solstice.toFixed(2)}), midnight ` +
        `at columns ${centre.toFixed(2)} and ${(centre + PERIOD).toFixed(2)};`,
    `row ${MIRROR_ROW} is the night at latitude ${f1(band.lat)}, each row further out ` +
        `${band.step.toFixed(2)} degrees further into the winter side.`,
    '',
    'Distance in degrees of longitude at the equator (111 km each): for each map row the',
    'longitude wrongly shown as day or night, halved (two lines a row) and times the cosine',
    'of the latitude; the mean over the map\'s rows, at half past each UTC hour (columns) on',
    'the 15th of each month (rows).',
    '',
    '     ' + Array.from({ length: 24 }, (_, h) => String(h).padStart(3)).join(''),
    ...summary.table.map((row, m) => MONTH_NAMES[m].padEnd(5) + row.map((c) => c.toFixed(0).padStart(3)).join('')),
    '',
    `All hours and months: mean ${f1(summary.mean)}, worst single row ${f1(summary.worst)}.`,
    `At the start and end of each hour (the picture moves once an hour): mean ` +
        `${f1((hourStart.mean + hourEnd.mean) / 2)}, worst single row ${f1(Math.max(hourStart.worst, hourEnd.worst))}.`,
    `Midnight on the equator at half past: mean ${f1(eqMean)}, worst ${f1(eqWorst)} (the hour table's`,
    'uneven steps and the equation of time; 7.5 more at the ends of the hour).',
    `A night drawn for the June map alone (row ${MIRROR_ROW} at ${f1(JUNE_BAND.lat)}, ` +
        `${JUNE_BAND.step.toFixed(2)} a row) would be right in June and December`,
    `but pinch the equinox night: mean ${f1(juneOnly.mean)}, worst single row ${f1(juneOnly.worst)}.`,
  ];
  console.log(lines.join('\n'));

  // Bounds: the hour table's uneven steps alone cost up to 10.4 degrees on the equator.
  if (eqWorst > 11) problems.push(`midnight on the equator is ${f1(eqWorst)} degrees off at worst`);
  if (summary.mean > 8) problems.push(`the mean distance ${f1(summary.mean)} is too large`);

  if (previewDir) {
    fs.mkdirSync(previewDir, { recursive: true });
    for (const m of [2, 5, 11]) for (const h of [0, 6, 12, 18]) writePreview(previewDir, map, night, m, h);
    console.log(`previews in ${previewDir}`);
  }
  if (problems.length) {
    for (const p of problems) console.error(`problem: ${p}`);
    process.exit(1);
  }
  fs.writeFileSync(OUT_MAP, encodeTwoColourPng(map, MAP_W, MAP_H, LAND));
  fs.writeFileSync(OUT_NIGHT, encodeTwoColourPng(night, NIGHT_W, NIGHT_H, [0, 0, 0]));
  fs.writeFileSync(OUT_REPORT, lines.join('\n') + '\n');
  console.log(`wrote ${[OUT_MAP, OUT_NIGHT, OUT_REPORT].map((f) => path.relative(ROOT, f)).join(', ')}`);
}

main();
