// What the sheet is fitted to, and how: every listed place (the reference places count
// more), a grid of land points with their real zones (so that whole regions, not only
// towns, tend to their own colour), and the guides that set the overall layout.
'use strict';

const { offsets } = require('./hotspots');
const { isLand } = require('./land');
const { offsetAt } = require('./zones');
const { GUIDES, PINS } = require('./guides');
const { Mesh } = require('./warp');
const { fit, smallestAreaRatio } = require('./fit');

// The offsets of the map that are right for a real standard offset: itself, or for zones
// the map does not offer (+5:45, -3:30) the ones within half an hour.
function targetsFor(offset) {
  if (offsets.includes(offset)) return [offset];
  return offsets.filter((o) => Math.abs(o - offset) <= 0.5);
}

function buildSamples(places, refs) {
  const refSet = new Set(refs);
  const samples = [];
  for (const p of places) {
    const targets = targetsFor(p.offset);
    if (!targets.length) continue;
    const base = 0.3 + 0.25 * Math.log10(Math.max(p.pop, 1000) / 1000);
    samples.push({ lat: p.lat, lon: p.lon, targets, base, reference: refSet.has(p), weight: base });
  }
  // Land on a one-degree grid, by area, as far north as the rectangles reach.
  for (let lat = -55.5; lat <= 60; lat += 1) {
    for (let lon = -179.5; lon < 180; lon += 1) {
      if (!isLand(lat, lon)) continue;
      const offset = offsetAt(lat, lon);
      const targets = offset === null ? [] : targetsFor(offset);
      if (!targets.length) continue;
      samples.push({ lat, lon, targets, weight: 0.05 * Math.cos((lat * Math.PI) / 180) });
    }
  }
  const guides = GUIDES.map(([, lat, lon, control]) => ({ lat, lon, targets: control, weight: 0 }))
    .concat(PINS.map(([, lat, lon, x, y]) => ({ lat, lon, point: [x, y], weight: 0 })));
  return { samples: samples.concat(guides), guides };
}

// Coarse to fine: mesh step in degrees, iterations, step size in pixels, bending and
// twisting stiffness, shape stiffness, weight of the guides, extra weight of the reference
// places. The last pass lets the sheet give locally so that towns near a zone border
// land on the right side of it.
const LEVELS = [
  { step: 8, iterations: 1500, rate: 0.3, smooth: 3, twist: 1, shape: 0.5, guide: 20, reference: 3 },
  { step: 4, iterations: 1500, rate: 0.1, smooth: 2, twist: 1, shape: 0.5, guide: 10, reference: 3 },
  { step: 2, iterations: 1500, rate: 0.05, smooth: 1, twist: 0.5, shape: 0.3, guide: 5, reference: 3 },
  { step: 2, iterations: 3000, rate: 0.03, smooth: 0.3, twist: 0.1, shape: 0.1, guide: 6, reference: 40 },
];

function fitSheet(places, refs, log) {
  const { samples, guides } = buildSamples(places, refs);
  let mesh = new Mesh(LEVELS[0].step);
  for (const level of LEVELS) {
    if (level.step !== mesh.step) mesh = mesh.refine(level.step);
    for (const s of samples) if (s.reference) s.weight = s.base * level.reference;
    for (const g of guides) g.weight = level.guide;
    fit(mesh, samples, { ...level });
    log(`  sheet at ${level.step} degrees: smallest triangle ${smallestAreaRatio(mesh).toFixed(2)} of its first area`);
  }
  return mesh;
}

module.exports = { fitSheet, targetsFor };
