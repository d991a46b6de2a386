#!/usr/bin/env node
// Writes zones/map_places_table.cpp: for every land pixel of the time-zone map, the tz zone
// of the place under it and the name a click there offers as the clock's caption; and
// tests/zones/map_places_points.inc, the cities the tests click on.
//
//   cd tools/timezone-map && npm ci && node zone-pixels.js
//
// The pixel's place is the point of the globe the fitted sheet (warp.json) puts at the
// pixel's centre; its zone comes from the zone boundaries of the npm package
// @photostructure/tz-lookup, taken to its canonical name in the system's tz data
// (tzdata.zi) and to its country's official time where the zone is not (Asia/Urumqi keeps
// Xinjiang's local time; China's official time is Beijing's). Land is the picture's own
// land; a pixel on the sea, or whose point lies in no country's zone (Etc/...), has none,
// and a press there keeps to the map's rectangles.
//
// The caption is the nearest city of `city-timezones` in the same zone, within
// `nearCity` pixels, that no place name or city of the program names for another zone;
// else the city the zone is named after. Upper case, at most 15 Latin-1 characters.
//
// Small islands the picture draws no land for (Lord Howe), or that lie just past its
// edges (the Chatham Islands, Tonga and Samoa, by the date line), are given a click target
// of a few sea pixels around where they lie, with the caption the program's own lists give
// them. Those past an edge go by the east edge, beside New Zealand and Fiji: their clocks
// keep the date of the date line's west side (+12:45, +13), as the east of the picture does.
//
// The test points: every city of at least `testPopulation` people, the city of every zone
// the map shows, and hand-picked places, whose pixel lies in the city's own zone and no
// neighbour within one pixel in another (points by a zone border are left out).
'use strict';

const fs = require('fs');
const path = require('path');
const { cityMapping } = require('city-timezones');
const { ROOT, W, H } = require('./lib/hotspots');
const { allPlaces } = require('./lib/places');
const { meshFromJson } = require('./lib/warp');
const { landPixels, render } = require('./lib/render');
const { ISLANDS, canonical, standardMinutes, pixelZones, pressOffsets } = require('./lib/pixel-zones');

const WARP = path.join(__dirname, 'warp.json');
const OUT_TABLE = path.join(ROOT, 'zones', 'map_places_table.cpp');
const OUT_POINTS = path.join(ROOT, 'tests', 'zones', 'map_places_points.inc');
const PLACE_TABLE = path.join(ROOT, 'zones', 'place_zones_table.cpp');
const ZONE1970 = '/usr/share/zoneinfo/zone1970.tab';

const nearCity = 12;
const captionCities = 50000;
const testPopulation = 1000000;
// Places the tests must click on besides the large cities: quarter- and half-hour zones,
// China's west, the Pacific east of the date line, and zones that keep another clock than
// their neighbours. [name, latitude, longitude, zone]
const CHOSEN = [
  ['Kathmandu', 27.7167, 85.3167, 'Asia/Kathmandu'],
  ['Pokhara', 28.2096, 83.9856, 'Asia/Kathmandu'],
  ['Eucla', -31.677, 128.883, 'Australia/Eucla'],
  ['Chatham', -43.95, -176.55, 'Pacific/Chatham'],
  ['Lord Howe', -31.55, 159.08, 'Australia/Lord_Howe'],
  ['Yangon', 16.8, 96.15, 'Asia/Yangon'],
  ['Mandalay', 21.97, 96.08, 'Asia/Yangon'],
  ['Tehran', 35.69, 51.42, 'Asia/Tehran'],
  ['Kabul', 34.53, 69.17, 'Asia/Kabul'],
  ['Kandahar', 31.61, 65.71, 'Asia/Kabul'],
  ['Delhi', 28.61, 77.21, 'Asia/Kolkata'],
  ['Colombo', 6.93, 79.85, 'Asia/Colombo'],
  ['Adelaide', -34.93, 138.6, 'Australia/Adelaide'],
  ['Darwin', -12.46, 130.84, 'Australia/Darwin'],
  ["St John's", 47.56, -52.71, 'America/St_Johns'],
  ['Gander', 48.95, -54.6, 'America/St_Johns'],
  ['Marquesas', -9.0, -140.0, 'Pacific/Marquesas'],
  ['Urumqi', 43.8, 87.6, 'Asia/Shanghai'],
  ['Kashgar', 39.47, 75.99, 'Asia/Shanghai'],
  ['Lhasa', 29.65, 91.1, 'Asia/Shanghai'],
  ['Hotan', 37.11, 79.93, 'Asia/Shanghai'],
  ['Kiritimati', 1.87, -157.4, 'Pacific/Kiritimati'],
  ["Nuku'alofa", -21.14, -175.2, 'Pacific/Tongatapu'],
  ['Apia', -13.83, -171.77, 'Pacific/Apia'],
  ['Phoenix', 33.45, -112.07, 'America/Phoenix'],
  ['Tucson', 32.22, -110.97, 'America/Phoenix'],
  ['El Paso', 31.76, -106.49, 'America/Denver'],
  ['Stockholm', 59.33, 18.07, 'Europe/Stockholm'],
  ['Whitehorse', 60.72, -135.05, 'America/Whitehorse'],
  ['Easter Island', -27.11, -109.35, 'Pacific/Easter'],
  ['Cape Town', -33.92, 18.42, 'Africa/Johannesburg'],
  ['Almaty', 43.24, 76.89, 'Asia/Almaty'],
  ['Dhaka', 23.81, 90.41, 'Asia/Dhaka'],
  ['Istanbul', 41.01, 28.98, 'Europe/Istanbul'],
  ['Windhoek', -22.56, 17.08, 'Africa/Windhoek'],
  ['Casablanca', 33.57, -7.59, 'Africa/Casablanca'],
  ['Caracas', 10.48, -66.9, 'America/Caracas'],
  ['Anchorage', 61.22, -149.9, 'America/Anchorage'],
  ['Honolulu', 21.31, -157.86, 'Pacific/Honolulu'],
];

// What the program's own names say: name (as compared, lower case) -> zone.
function programNames() {
  const src = fs.readFileSync(PLACE_TABLE, 'utf8');
  const names = new Map();
  const re = /\{"((?:[^"\\]|\\.)*)", "([A-Za-z_\/+-]+)"\}/g;
  let m;
  while ((m = re.exec(src)) !== null) names.set(m[1].trim().toLowerCase(), m[2]);
  return names;
}

const fitsCaption = (s) => s.length > 0 && s.length <= 15 && /^[\x20-\x7e\u00a0-\u00ff]+$/.test(s);
function captionOf(city) {
  for (const n of [city.city, city.city_ascii])
    if (n && fitsCaption(n.toUpperCase())) return n.toUpperCase();
  return null;
}
function zoneCity(zone) {
  return zone.split('/').pop().replace(/_/g, ' ').toUpperCase().slice(0, 15);
}

// The country code of each zone (zone.tab).
const countryOf = new Map();
for (const line of fs.readFileSync('/usr/share/zoneinfo/zone.tab', 'utf8').split('\n')) {
  if (!line || line.startsWith('#')) continue;
  const [code, , zone] = line.split('\t');
  const z = canonical(zone);
  if (z && !countryOf.has(z)) countryOf.set(z, code);
}

function cString(s) {
  return '"' + s.replace(/[\\"]/g, (c) => '\\' + c) + '"';
}

function main() {
  const mesh = meshFromJson(fs.readFileSync(WARP, 'utf8'));
  const isLandPixel = landPixels(mesh, allPlaces());
  const named = programNames();

  const { pixelZone, islandCaption, islandCentre, islandReport, clearAt } = pixelZones(mesh, isLandPixel);
  // The labels the picture draws on the sea beside small zones are clicked as the zone
  // they name: the same picture as generate.js draws, so the same tags.
  const callouts = render(mesh, allPlaces(), pressOffsets(pixelZone)).labels.filter((l) => l.anchor !== undefined);
  const calloutAnchor = new Map();
  for (const l of callouts) {
    for (let y = l.y; y < l.y + l.h; y++)
      for (let x = l.x; x < l.x + l.w; x++) {
        pixelZone[y * W + x] = pixelZone[l.anchor];
        calloutAnchor.set(y * W + x, l.anchor);
      }
  }

  // Cities that may give a caption, where they lie on the picture.
  const byZone = new Map();
  for (const c of cityMapping) {
    if (!c.timezone || (c.pop || 0) < captionCities) continue;
    const zone = canonical(c.timezone);
    const caption = captionOf(c);
    if (!zone || !caption) continue;
    const other = named.get(caption.toLowerCase());
    if (other && other !== zone) continue;  // the program names another zone so
    const [x, y] = mesh.map(c.lat, c.lng);
    if (!byZone.has(zone)) byZone.set(zone, []);
    byZone.get(zone).push({ caption, x, y, pop: c.pop });
  }

  // Every pixel's (zone, caption), numbered in order of first use.
  const entries = [];
  const entryIndex = new Map();
  const indexOf = (zone, caption) => {
    const key = `${zone}\t${caption}`;
    if (!entryIndex.has(key)) {
      entryIndex.set(key, entries.length + 1);
      entries.push({ zone, caption });
    }
    return entryIndex.get(key);
  };
  const pixelEntry = new Uint16Array(W * H);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      const zone = pixelZone[i];
      if (!zone) continue;
      if (islandCaption.has(i)) {
        pixelEntry[i] = indexOf(zone, islandCaption.get(i));
        continue;
      }
      // The most populous city drawn on this very pixel, else the nearest.
      const nearest = (limit) => {
        let best = null;
        let bestD = limit;
        for (const c of byZone.get(zone) || []) {
          const onPixel = Math.floor(c.x) === x && Math.floor(c.y) === y;
          const d = onPixel ? -c.pop : (c.x - x - 0.5) ** 2 + (c.y - y - 0.5) ** 2;
          if (d < bestD) { best = c; bestD = d; }
        }
        return best;
      };
      let best = nearest(nearCity * nearCity);
      let caption = best ? best.caption : zoneCity(zone);
      const other = named.get(caption.toLowerCase());
      if (other && other !== zone) {
        // The zone's own city names another zone for the program (San Juan): the nearest
        // city of the zone, however far; else the zone's city with its country's code.
        best = nearest(Infinity);
        caption = best ? best.caption : `${zoneCity(zone).slice(0, 12)} ${countryOf.get(zone)}`;
      }
      pixelEntry[i] = indexOf(zone, caption);
    }
  }

  for (const [i, anchor] of calloutAnchor) pixelEntry[i] = pixelEntry[anchor];

  // Rows as runs: (length, entry) pairs, entry 0 for no place.
  const runs = [];
  const rowStart = [];
  for (let y = 0; y < H; y++) {
    rowStart.push(runs.length / 2);
    let x = 0;
    while (x < W) {
      const e = pixelEntry[y * W + x];
      let n = 1;
      while (x + n < W && pixelEntry[y * W + x + n] === e) n++;
      runs.push(n, e);
      x += n;
    }
  }
  rowStart.push(runs.length / 2);

  const wrap = (items, per) => {
    const out = [];
    for (let k = 0; k < items.length; k += per) out.push('    ' + items.slice(k, k + per).join(', ') + ',');
    return out.join('\n');
  };
  const zoneNames = [...new Set(entries.map((e) => e.zone))].sort();
  const zoneNo = new Map(zoneNames.map((z, k) => [z, k]));
  const table = `// Generated by tools/timezone-map/zone-pixels.js from the map's fitted sheet (warp.json),
// the zone boundaries of the npm package @photostructure/tz-lookup, the cities of the npm
// package city-timezones and the system's tz data. Do not edit; run the tool again.
#include "zones/map_places.h"

#include <array>
#include <cstdint>

namespace zarv {
namespace {

// The zones, and their standard offsets in minutes when the table was made.
constexpr MapZone kZones[] = {
${zoneNames.map((z) => `    {${cString(z)}, ${standardMinutes(z)}},`).join('\n')}
};

// What each pixel offers: a zone of kZones and a caption. Entry 0 of the runs is no place.
struct Entry {
    std::uint16_t zone;
    const char* caption;
};
constexpr Entry kEntries[] = {
${entries.map((e) => `    {${zoneNo.get(e.zone)}, ${cString(e.caption)}},`).join('\n')}
};

// Each row of the picture as runs of (pixels, entry + 1 or 0), left to right.
constexpr std::uint16_t kRuns[] = {
${wrap(runs, 16)}
};
// Where each row's runs begin, in pairs, and where the last one ends.
constexpr std::uint32_t kRowStart[] = {
${wrap(rowStart, 12)}
};

}  // namespace

std::optional<MapPlace> mapPlaceAtPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kMapPlacesWidth || y >= kMapPlacesHeight)
        return std::nullopt;
    int left = 0;
    for (std::uint32_t r = kRowStart[y]; r < kRowStart[y + 1]; ++r) {
        left += kRuns[2 * r];
        if (x < left) {
            const std::uint16_t e = kRuns[2 * r + 1];
            if (e == 0)
                return std::nullopt;
            const Entry& entry = kEntries[e - 1];
            return MapPlace{kZones[entry.zone], entry.caption};
        }
    }
    return std::nullopt;
}

}  // namespace zarv
`;
  fs.writeFileSync(OUT_TABLE, table);

  // The test points: a city's pixel and its neighbours all in its zone.
  const points = [];
  const seen = new Set();
  const addPoint = (name, lat, lon, zone, why) => {
    if (!zone || seen.has(name + zone)) return;
    const island = islandCentre.get(name);
    const [fx, fy] = island || mesh.map(lat, lon);
    const x = Math.floor(fx);
    const y = Math.floor(fy);
    // An island's target may touch the picture's edge; its neighbours there are checked.
    const edge = island ? 0 : 1;
    if (x < edge || y < edge || x >= W - edge || y >= H - edge) return { name, left: 'off the picture' };
    if (pixelZone[y * W + x] !== zone) return { name, left: `its pixel is ${pixelZone[y * W + x] || 'sea'} (${why})` };
    for (let dy = -1; dy <= 1; dy++)
      for (let dx = -1; dx <= 1; dx++) {
        if (x + dx < 0 || y + dy < 0 || x + dx >= W || y + dy >= H) continue;
        const z = pixelZone[(y + dy) * W + x + dx];
        if (z && z !== zone) return { name, left: `by the border of ${z} (${why})` };
      }
    seen.add(name + zone);
    points.push({ name, x, y, zone });
    return null;
  };
  const leftOut = [];
  for (const [name, lat, lon, zone] of CHOSEN.concat(ISLANDS.filter(([n]) => !CHOSEN.some(([c]) => c === n)))) {
    const r = addPoint(name, lat, lon, canonical(zone), 'chosen');
    if (r) leftOut.push(r);
  }
  for (const c of cityMapping.slice().sort((a, b) => b.pop - a.pop)) {
    if ((c.pop || 0) < testPopulation || !c.timezone) continue;
    addPoint(c.city_ascii || c.city, c.lat, c.lng, canonical(c.timezone), 'city');
  }
  // The city of each zone the map shows, where it has one of a fair size.
  const zoneSeen = new Set(points.map((p) => p.zone));
  for (const line of fs.readFileSync(ZONE1970, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [, coords, zone] = line.split('\t');
    const z = canonical(zone);
    if (!z || zoneSeen.has(z)) continue;
    const m = /^([+-])(\d\d)(\d\d)(\d\d)?([+-])(\d\d\d)(\d\d)(\d\d)?$/.exec(coords);
    if (!m) continue;
    const lat = (m[1] === '-' ? -1 : 1) * (Number(m[2]) + Number(m[3]) / 60 + Number(m[4] || 0) / 3600);
    const lon = (m[5] === '-' ? -1 : 1) * (Number(m[6]) + Number(m[7]) / 60 + Number(m[8] || 0) / 3600);
    if (!addPoint(zoneCity(zone), lat, lon, z, 'zone city')) zoneSeen.add(z);
  }
  const lines = [
    '// Written by tools/timezone-map/zone-pixels.js: places on the time-zone map, as',
    '// {name, pixel column, pixel row, tz zone of the place}. Each pixel and its neighbours',
    '// lie in the place\'s zone.',
    ...points.map((p) => `{${cString(p.name)}, ${p.x}, ${p.y}, ${cString(p.zone)}},`),
  ];
  fs.writeFileSync(OUT_POINTS, lines.join('\n') + '\n');

  const land = pixelZone.filter((z) => z).length;
  console.log(`land pixels with a zone: ${land}; zones: ${zoneNames.length}; captions: ${entries.length}; runs: ${runs.length / 2}`);
  console.log(`test points: ${points.length}`);
  for (const l of leftOut) console.log(`  chosen place left out: ${l.name}, ${l.left}`);
  for (const l of islandReport) console.log(l);
  console.log(`wrote ${path.relative(ROOT, OUT_TABLE)} and ${path.relative(ROOT, OUT_POINTS)}`);
}

main();
