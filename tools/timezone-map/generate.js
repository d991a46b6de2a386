#!/usr/bin/env node
// Draws zones/timezone_map.png, the time-zone map of the clock-settings window, and the
// colour legend that tests/zones checks the picture against.
//
//   cd tools/timezone-map && npm ci && node generate.js
//       fits the sheet, draws the picture, measures it; writes warp.json, the picture
//       and the legend; fails if the picture does not measure up
//   node generate.js --redraw          draws and measures from the stored warp.json
//   node generate.js --where LAT LON   where a place lands: pixel column and row on the
//                                      picture, then the offset a press there gives
//
// The clickable zones are 78 fixed rectangles from a hand-drawn map whose geography is
// bent. So the coastlines (Natural Earth, npm package world-atlas) are bent to the
// rectangles: a rubber sheet over the globe (lib/warp.js) is fitted so that real places
// (npm package city-timezones) and land (zone boundaries from tz-lookup) fall in
// rectangles of their own standard offset, while it stays smooth, keeps the shapes of the
// continents and never folds (lib/fit.js).
//
// The picture shows what a press gives: land in the colour of the standard offset of the
// real zone under it (lib/pixel-zones.js, the zones of the click table that zone-pixels.js
// writes), the small islands' click targets as marks of their zone's colour, the sea black
// where a rectangle takes the press (with its label or a patch of its colour), dark grey
// land where a press gives nothing. Labels stand where a press gives their offset; those of
// zones too small to carry one stand on the sea beside them, and zone-pixels.js makes them
// part of their zone. Run zone-pixels.js after this.
//
// Then the picture measures itself against a reference list: the most populous place of
// every country and of every zone in city-timezones. The standard offset of a place is
// the smaller of its January and July offsets. The run fails if fewer than 95 % of the
// places the map can give land in a rectangle of their offset, or any lands in one more
// than an hour off, or the sheet folds.
//
// The output is deterministic: same inputs (the hotspot table in zones/hotspots.cpp, the
// locked packages, the Node.js time-zone data), same pixels. It is not part of the build;
// the picture and warp.json are committed.
//
// Picture: 400 x 181 pixels, 4-bit indexed PNG in the 16 classic VGA colours, shown at
// 15 twips per pixel at 0, 0 on Map, so pixel = twips / 15.
'use strict';

const fs = require('fs');
const path = require('path');
const { ROOT, W, H, hotspots, offsets, offsetAtPixel } = require('./lib/hotspots');
const { allPlaces, referencePlaces } = require('./lib/places');
const { meshToJson, meshFromJson, rounded } = require('./lib/warp');
const { smallestAreaRatio } = require('./lib/fit');
const { fitSheet } = require('./lib/plan');
const { render, landPixels, PALETTE, BLACK, NOT_CLICKABLE } = require('./lib/render');
const { encodePng } = require('./lib/png');
const { pixelZones, pressOffsets } = require('./lib/pixel-zones');

const OUT_PNG = path.join(ROOT, 'zones', 'timezone_map.png');
const OUT_LEGEND = path.join(ROOT, 'tests', 'zones', 'timezone_map_legend.inc');
// The labels' tags, {x, y, width, height, offset}: the tests check that a press anywhere on
// a tag gives the offset it names.
const OUT_LABELS = path.join(ROOT, 'tests', 'zones', 'timezone_map_labels.inc');
const WARP = path.join(__dirname, 'warp.json');

const REQUIRED_SHARE = 0.95;

const hours = (o) => (o === null ? 'none' : `${o > 0 ? '+' : ''}${o}`);

// Where a place lands: the pixel (floor of the sheet's position) and what a press gives.
function whereOnMap(mesh, lat, lon) {
  const [x, y] = mesh.map(lat, lon);
  const px = Math.floor(x);
  const py = Math.floor(y);
  return { x: px, y: py, offset: offsetAtPixel(px, py) };
}

function measure(mesh, refs) {
  const offered = refs.filter((p) => offsets.includes(p.offset));
  const result = { right: [], other: [], none: [], far: [], offered, notOffered: refs.filter((p) => !offsets.includes(p.offset)) };
  for (const p of offered) {
    const w = whereOnMap(mesh, p.lat, p.lon);
    const row = { place: p, x: w.x, y: w.y, given: w.offset };
    if (w.offset === p.offset) result.right.push(row);
    else if (w.offset === null) result.none.push(row);
    else {
      result.other.push(row);
      if (Math.abs(w.offset - p.offset) > 1) result.far.push(row);
    }
  }
  return result;
}

function report(m) {
  const n = m.offered.length;
  const pct = (k) => `${((100 * k) / n).toFixed(1)} %`;
  console.log(`reference places: ${m.offered.length + m.notOffered.length}, the most populous place of every country and every zone;`);
  console.log(`  ${n} in zones the map offers, ${m.notOffered.length} in zones it does not offer (left out of the count)`);
  const byArea = new Map();
  for (const p of m.offered) {
    const area = p.zone.split('/')[0];
    byArea.set(area, (byArea.get(area) || 0) + 1);
  }
  console.log(`  by zone area: ${[...byArea].sort().map(([a, k]) => `${a} ${k}`).join(', ')}`);
  const byOffset = new Map(offsets.map((o) => [o, 0]));
  for (const p of m.offered) byOffset.set(p.offset, byOffset.get(p.offset) + 1);
  console.log(`  by offset: ${[...byOffset].map(([o, k]) => `${hours(o)}: ${k}`).join(', ')}`);
  console.log(`in a rectangle of their standard offset: ${m.right.length} (${pct(m.right.length)})`);
  console.log(`in a rectangle of another offset:        ${m.other.length} (${pct(m.other.length)}), ` +
    `${m.far.length} of them more than one hour off`);
  console.log(`in no rectangle:                         ${m.none.length} (${pct(m.none.length)})`);
  for (const r of [...m.other, ...m.none]) {
    const p = r.place;
    console.log(`    ${p.name} (${p.country}, ${p.zone}, ${hours(p.offset)}) lands at ${r.x}, ${r.y}: ${hours(r.given)}`);
  }
  return byOffset;
}

function writeLegend(colourOf) {
  const lines = [
    '// Written by tools/timezone-map/generate.js with zones/timezone_map.png: the colour that',
    '// the picture gives each offset a press can give, as {offset in hours, red, green, blue}.',
  ];
  for (const o of [...colourOf.keys()].sort((a, b) => a - b)) {
    const [r, g, b] = PALETTE[colourOf.get(o)];
    lines.push(`{${Number.isInteger(o) ? o.toFixed(1) : String(o)}f, ${r}, ${g}, ${b}},`);
  }
  fs.writeFileSync(OUT_LEGEND, lines.join('\n') + '\n');
}

function writeLabels(labels) {
  const lines = [
    '// Written by tools/timezone-map/generate.js with zones/timezone_map.png: the tag of each',
    '// label naming an offset, as {left, top, width, height in pixels, offset in hours}.',
  ];
  for (const l of labels) {
    if (!l.w) continue;  // a patch of colour, no tag
    lines.push(`{${l.x}, ${l.y}, ${l.w}, ${l.h}, ${Number.isInteger(l.offset) ? l.offset.toFixed(1) : String(l.offset)}f},`);
  }
  fs.writeFileSync(OUT_LABELS, lines.join('\n') + '\n');
}

// The picture's own checks: every pixel not of a label's text shows what a press there
// gives (black sea, a zone's colour, grey land that gives nothing), and neighbouring zones
// never meet in one colour.
function check(r) {
  const problems = [];
  for (let i = 0; i < W * H; i++) {
    if (r.textMask[i] || r.img[i] === BLACK) continue;
    const want = Number.isNaN(r.zone[i]) ? NOT_CLICKABLE : r.colourOf.get(r.zone[i]);
    if (r.img[i] !== want) problems.push(`pixel ${i % W}, ${Math.floor(i / W)} shows another colour than a press there gives`);
  }

  for (let y = 0; y < H; y++) {
    for (let x = 0; x + 1 < W; x++) {
      for (const [dx, dy] of [[1, 0], [0, 1]]) {
        if (y + dy >= H) continue;
        const i = y * W + x;
        const j = (y + dy) * W + x + dx;
        if (r.img[i] === BLACK || r.img[j] === BLACK || r.textMask[i] || r.textMask[j]) continue;
        if (Number.isNaN(r.zone[i]) || Number.isNaN(r.zone[j])) continue;
        if (r.zone[i] !== r.zone[j] && r.img[i] === r.img[j]) {
          problems.push(`zones ${r.zone[i]} and ${r.zone[j]} meet in one colour at ${x}, ${y}`);
        }
      }
    }
  }
  return problems;
}

function main(args) {
  if (args[0] === '--where') {
    const lat = Number(args[1]);
    const lon = Number(args[2]);
    if (args.length !== 3 || !Number.isFinite(lat) || !Number.isFinite(lon) || Math.abs(lat) > 90) {
      console.error('usage: node generate.js --where LAT LON   (degrees, north and east positive)');
      return 2;
    }
    const mesh = meshFromJson(fs.readFileSync(WARP, 'utf8'));
    const w = whereOnMap(mesh, lat, lon);
    console.log(`${w.x} ${w.y} ${hours(w.offset)}`);
    return 0;
  }
  if (args.length > 1 || (args.length === 1 && args[0] !== '--redraw')) {
    console.error('usage: node generate.js [--redraw | --where LAT LON]');
    return 2;
  }

  const places = allPlaces();
  const refs = referencePlaces(places);
  let mesh;
  if (args[0] === '--redraw') {
    mesh = meshFromJson(fs.readFileSync(WARP, 'utf8'));
  } else {
    console.log(`fitting the sheet to ${places.length} places, land and ${hotspots.length} rectangles`);
    mesh = rounded(fitSheet(places, refs, console.log));
  }
  const fold = smallestAreaRatio(mesh);

  const m = measure(mesh, refs);
  const byOffset = report(m);
  // For comparison, every listed place (not a condition).
  const all = measure(mesh, places);
  const people = (rows) => rows.reduce((sum, r) => sum + r.place.pop, 0);
  const allPeople = people(all.right) + people(all.other) + people(all.none);
  console.log(`all ${all.offered.length} listed places: ${((100 * all.right.length) / all.offered.length).toFixed(1)} % right, ` +
    `${((100 * people(all.right)) / allPeople).toFixed(1)} % by population; ${all.far.length} more than an hour off`);
  const r = render(mesh, places, pressOffsets(pixelZones(mesh, landPixels(mesh, places)).pixelZone));
  console.log(`sheet: every triangle keeps at least ${fold.toFixed(2)} of its starting area, ` +
    `${r.overlaps} points of the picture covered twice` + (fold > 0 && r.overlaps === 0 ? ': nothing folds over' : ''));
  console.log(`labels: ${r.labels.map((l) => l.text + (l.hotspot ? ' ' + l.hotspot : '')).join(', ')}`);

  const problems = check(r);
  if (fold <= 0 || r.overlaps > 0) problems.push('the sheet folds over');
  const share = m.right.length / m.offered.length;
  if (share < REQUIRED_SHARE) problems.push(`only ${(100 * share).toFixed(1)} % of the reference places give their own offset`);
  for (const f of m.far) problems.push(`${f.place.name} lands more than an hour off`);
  for (const [o, k] of byOffset) if (k === 0) problems.push(`no reference place for ${hours(o)}`);
  if (problems.length) {
    for (const p of problems) console.error(`FAIL: ${p}`);
    // Kept for a look, beside the script (not committed).
    fs.writeFileSync(path.join(__dirname, 'failed.png'), encodePng(r.img, W, H, PALETTE));
    fs.writeFileSync(path.join(__dirname, 'failed-warp.json'), meshToJson(mesh));
    console.error('the picture and the sheet are in failed.png and failed-warp.json; nothing else written');
    return 1;
  }
  if (args[0] !== '--redraw') fs.writeFileSync(WARP, meshToJson(mesh));
  fs.writeFileSync(OUT_PNG, encodePng(r.img, W, H, PALETTE));
  writeLegend(r.colourOf);
  writeLabels(r.labels);
  console.log(`wrote ${path.relative(ROOT, OUT_PNG)}, ${path.relative(ROOT, OUT_LEGEND)}, ${path.relative(ROOT, OUT_LABELS)}` +
    (args[0] !== '--redraw' ? ` and ${path.relative(ROOT, WARP)}` : ''));
  return 0;
}

process.exitCode = main(process.argv.slice(2));
