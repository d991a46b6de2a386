// Real time zones: the standard offset of an IANA zone (the smaller of its January and
// July offsets) and of any point on land (zone boundaries from tz-lookup).
'use strict';

const tzlookup = require('@photostructure/tz-lookup');

// Fixed dates keep the output independent of the day the script runs; the zone rules are
// those of the Node.js build that runs it.
const JANUARY = new Date(Date.UTC(2025, 0, 15, 12));
const JULY = new Date(Date.UTC(2025, 6, 15, 12));

function hoursAt(zone, date) {
  const name = new Intl.DateTimeFormat('en', { timeZone: zone, timeZoneName: 'longOffset' })
    .formatToParts(date).find((p) => p.type === 'timeZoneName').value;
  const m = /GMT([+-])(\d\d):(\d\d)/.exec(name);
  return m ? (m[1] === '-' ? -1 : 1) * (+m[2] + +m[3] / 60) : 0;  // plain "GMT" is zero
}

const cache = new Map();
// Hours east of GMT, or null for a name the runtime does not know.
function standardOffset(zone) {
  if (!cache.has(zone)) {
    let off = null;
    try {
      off = Math.min(hoursAt(zone, JANUARY), hoursAt(zone, JULY));
    } catch (e) {
      off = null;
    }
    cache.set(zone, off);
  }
  return cache.get(zone);
}

function zoneAt(lat, lon) {
  return tzlookup(Math.max(-89.9, Math.min(89.9, lat)), ((((lon + 180) % 360) + 360) % 360) - 180);
}

const offsetAt = (lat, lon) => standardOffset(zoneAt(lat, lon));

module.exports = { standardOffset, zoneAt, offsetAt };
