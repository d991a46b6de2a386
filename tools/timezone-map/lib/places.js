// Places with their real zones (npm package city-timezones, from Natural Earth's populated
// places): the reference list the map is measured against, and every place for fitting.
'use strict';

const { cityMapping } = require('city-timezones');
const { standardOffset } = require('./zones');

// Every place with a zone the runtime knows, with its standard offset.
function allPlaces() {
  const out = [];
  for (const c of cityMapping) {
    if (!c.timezone || !Number.isFinite(c.lat) || !Number.isFinite(c.lng)) continue;
    const offset = standardOffset(c.timezone);
    if (offset === null) continue;
    out.push({
      name: c.city_ascii || c.city, country: c.iso2 || c.country, lat: c.lat, lon: c.lng,
      pop: c.pop || 0, zone: c.timezone, offset,
    });
  }
  return out;
}

// The reference list: the most populous place of every country and of every zone, so
// that every inhabited continent, every country and every zone with a listed place takes
// part. Sorted by population, largest first.
function referencePlaces(places) {
  const better = (a, b) => a.pop > b.pop || (a.pop === b.pop && a.name < b.name);
  const byCountry = new Map();
  const byZone = new Map();
  for (const p of places) {
    if (!byCountry.has(p.country) || better(p, byCountry.get(p.country))) byCountry.set(p.country, p);
    if (!byZone.has(p.zone) || better(p, byZone.get(p.zone))) byZone.set(p.zone, p);
  }
  return [...new Set([...byCountry.values(), ...byZone.values()])]
    .sort((a, b) => b.pop - a.pop || (a.name < b.name ? -1 : 1));
}

module.exports = { allPlaces, referencePlaces };
