// The tz zone under every land pixel of the map picture, and the click targets of the
// small islands: what a press on the picture's land gives. Shared by zone-pixels.js (the
// click table) and generate.js (the picture is coloured by the same zones).
//
// A pixel's place is the point of the globe the fitted sheet puts at the pixel; its zone
// comes from the zone boundaries of the npm package @photostructure/tz-lookup, taken to its
// canonical name in the system's tz data (tzdata.zi) and to its country's official time
// where the zone is not (Asia/Urumqi keeps Xinjiang's local time; China's official time is
// Beijing's).
'use strict';

const fs = require('fs');
const tzlookup = require('@photostructure/tz-lookup');
const { cityMapping } = require('city-timezones');
const { W, H } = require('./hotspots');
const { inverseSamples } = require('./sheet');
const { polygons } = require('./land');

const TZDATA = '/usr/share/zoneinfo/tzdata.zi';
const OFFICIAL = { 'Asia/Urumqi': 'Asia/Shanghai' };

// [name, latitude, longitude, zone, caption, radius in pixels]
const ISLANDS = [
  ['Lord Howe', -31.55, 159.08, 'Australia/Lord_Howe', 'LORD HOWE Is', 2],
  ['Chatham', -43.95, -176.55, 'Pacific/Chatham', 'CHATHAM', 2],
  ["Nuku'alofa", -21.14, -175.2, 'Pacific/Tongatapu', 'TONGA', 1],
  ['Apia', -13.83, -171.77, 'Pacific/Apia', 'SAMOA', 1],
  ['Kiritimati', 1.87, -157.4, 'Pacific/Kiritimati', 'KIRITIMATI', 1],
];

// The system's tz data: zones and links.
const zones = new Set();
const links = new Map();
for (const line of fs.readFileSync(TZDATA, 'utf8').split('\n')) {
  const f = line.split(' ');
  if (f[0] === 'Z') zones.add(f[1]);
  if (f[0] === 'L') links.set(f[2], f[1]);
}
function canonical(zone) {
  let z = zone;
  for (let i = 0; i < 5 && links.has(z); ++i) z = links.get(z);
  if (!zones.has(z)) return null;
  return OFFICIAL[z] || z;
}

function offsetMinutes(zone, ms) {
  const text = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'longOffset' })
    .formatToParts(new Date(ms)).find((p) => p.type === 'timeZoneName').value;
  const m = /^GMT(?:([+-])(\d\d):(\d\d))?$/.exec(text);
  if (!m[1]) return 0;
  const v = Number(m[2]) * 60 + Number(m[3]);
  return m[1] === '-' ? -v : v;
}
const standardCache = new Map();
function standardMinutes(zone) {
  if (!standardCache.has(zone))
    standardCache.set(zone, Math.min(offsetMinutes(zone, Date.UTC(2026, 0, 1)),
                                     offsetMinutes(zone, Date.UTC(2026, 6, 1))));
  return standardCache.get(zone);
}

function zoneAtPoint(lat, lon) {
  const z = tzlookup(Math.max(-89.9, Math.min(89.9, lat)), ((((lon + 180) % 360) + 360) % 360) - 180);
  if (!z || z.startsWith('Etc/')) return null;
  return canonical(z);
}


// pixelZone: canonical zone per pixel (null: none); islandCaption: pixel -> caption of the
// islands' targets; islandCentre: name -> the pixel the tests click; islandReport: lines.
function pixelZones(mesh, isLandPixel) {
  const SS = 3;
  const inv = inverseSamples(mesh, SS);
  // The zone of every land pixel: the zone most of its nine points lie in, the sea left
  // out, so that a coast keeps the zone of its land.
  const pixelZone = new Array(W * H).fill(null);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      if (!isLandPixel[i]) continue;
      const count = new Map();
      for (let sy = 0; sy < SS; sy++) {
        for (let sx = 0; sx < SS; sx++) {
          const k = (y * SS + sy) * inv.SW + x * SS + sx;
          if (Number.isNaN(inv.lat[k])) continue;
          const z = zoneAtPoint(inv.lat[k], inv.lon[k]);
          if (z) count.set(z, (count.get(z) || 0) + 1);
        }
      }
      let best = null;
      for (const [z, n] of count) if (!best || n > count.get(best) || (n === count.get(best) && z < best)) best = z;
      pixelZone[i] = best;
    }
  }
  // Islands and towns drawn on a pixel of their own, whose points lie in the sea: the zone
  // of the island's middle or of the town.
  const fill = (lat, lon) => {
    const [fx, fy] = mesh.map(lat, lon);
    const x = Math.floor(fx);
    const y = Math.floor(fy);
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    const i = y * W + x;
    if (isLandPixel[i] && !pixelZone[i]) pixelZone[i] = zoneAtPoint(lat, lon);
  };
  for (const poly of polygons) {
    const ring = poly[0];
    let lat = 0;
    let lon = 0;
    for (const [lo, la] of ring) { lat += la; lon += lo; }
    fill(lat / ring.length, lon / ring.length);
  }
  for (const c of cityMapping) if (Number.isFinite(c.lat) && Number.isFinite(c.lng)) fill(c.lat, c.lng);

  // Whether the pixel and its neighbours on the picture are all of its zone or sea.
  const clearAt = (x, y) => {
    const z = pixelZone[y * W + x];
    for (let ny = y - 1; ny <= y + 1; ny++)
      for (let nx = x - 1; nx <= x + 1; nx++) {
        if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
        const o = pixelZone[ny * W + nx];
        if (o && o !== z) return false;
      }
    return true;
  };
  // The islands' click targets: sea pixels only, never another place's land.
  const islandCaption = new Map();
  const islandCentre = new Map();
  const islandReport = [];
  for (const [name, lat, lon, zone, caption, radius] of ISLANDS) {
    const z = canonical(zone);
    const [mx, fy] = mesh.map(lat, lon);
    const fx = mx < 0 ? mx + W : mx;  // the picture spans the globe once
    const cx = Math.max(radius, Math.min(W - 1 - radius, Math.floor(fx)));
    const cy = Math.max(radius, Math.min(H - 1 - radius, Math.floor(fy)));
    let taken = 0;
    for (let dy = -radius; dy <= radius; dy++)
      for (let dx = -radius; dx <= radius; dx++) {
        if (dx * dx + dy * dy > radius * radius + 1) continue;
        const i = (cy + dy) * W + cx + dx;
        if (pixelZone[i] && pixelZone[i] !== z) continue;
        pixelZone[i] = z;
        islandCaption.set(i, caption);
        ++taken;
      }
    // The pixel the tests click: its middle, else the first of the target whose neighbours
    // are of its zone or sea.
    const ours = (x, y) => islandCaption.has(y * W + x) && pixelZone[y * W + x] === z;
    let centre = ours(cx, cy) && clearAt(cx, cy) ? [cx, cy] : null;
    for (let dy = -radius; dy <= radius && !centre; dy++)
      for (let dx = -radius; dx <= radius && !centre; dx++)
        if (ours(cx + dx, cy + dy) && clearAt(cx + dx, cy + dy)) centre = [cx + dx, cy + dy];
    if (!centre) centre = [cx, cy];
    islandCentre.set(name, centre);
    islandReport.push(`  island ${name}: ${taken} pixels around ${cx}, ${cy}` +
                      (Math.floor(fx) !== cx || Math.floor(fy) !== cy ? ` (lies at ${fx.toFixed(1)}, ${fy.toFixed(1)})` : ''));
  }

  return { pixelZone, islandCaption, islandCentre, islandReport, clearAt };
}

// The offset a press on each pixel gives by its place: the zone's standard offset to the
// quarter hour, as the window takes it; NaN where the rectangles decide.
function pressOffsets(pixelZone) {
  const out = new Float64Array(W * H).fill(NaN);
  for (let i = 0; i < W * H; i++) {
    if (pixelZone[i]) out[i] = Math.round(standardMinutes(pixelZone[i]) / 15) * 15 / 60;
  }
  return out;
}

module.exports = { ISLANDS, canonical, standardMinutes, zoneAtPoint, pixelZones, pressOffsets };
