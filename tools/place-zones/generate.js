#!/usr/bin/env node
// Writes zones/place_zones_table.cpp: the IANA time zone of each place name the clock settings
// window lists (zones/places.cpp), where one zone fits the name, and reports how well that
// went. Run: cd tools/place-zones && npm ci && node generate.js
//
// Where a zone comes from, in this order:
//  1. the hand-made list below (a zone, another name to look up, or no zone with a reason);
//  2. a country of that name: its zones in the system's time zone database (zone.tab);
//  3. a state or province of that name: the zones of its cities in `city-timezones`;
//  4. a city of that name in `city-timezones`.
// A country or state whose zones keep different clocks at some hour of the reference year
// spans several zones and gets none. Where a name fits several places (Perth in Australia
// and in Scotland), the one whose standard offset is the offset the name is listed under
// wins, then cities before regions, then the larger. The report names every such choice.
//
// Offsets come from the tz data built into Node (Intl). A zone's standard offset is the
// smaller of its offsets on 1 January and 1 July, 00:00 UTC, of the reference year: the
// program decides the same way, so its warnings and this report agree.
'use strict';

const fs = require('fs');
const path = require('path');
const cityTimezones = require('city-timezones');

const root = path.join(__dirname, '..', '..');
const placesSource = path.join(root, 'zones', 'places.cpp');
const output = path.join(root, 'zones', 'place_zones_table.cpp');
const reportFile = path.join(__dirname, 'report.txt');
const zoneTab = '/usr/share/zoneinfo/zone.tab';
const referenceYear = 2026;

// Names the data cannot place by themselves. `as` looks another name up instead (an old or
// short name of the same place), `zone` names the zone, `none` says why no zone fits.
const HAND = {
  // Zone names and their abbreviations, as North America and Europe keep them.
  'PACIFIC': {zone: 'America/Los_Angeles'},
  'PST / PDT': {zone: 'America/Los_Angeles'},
  'MOUNTAIN': {zone: 'America/Denver'},
  'MST / MDT': {zone: 'America/Denver'},
  'CENTRAL': {zone: 'America/Chicago'},
  'CST / CDT': {zone: 'America/Chicago'},
  'EASTERN': {zone: 'America/New_York'},
  'EST / EDT': {zone: 'America/New_York'},
  'ATLANTIC': {zone: 'America/Halifax'},
  'AST / ADT': {zone: 'America/Halifax'},
  'HST': {zone: 'Pacific/Honolulu'},
  'GMT / BST': {zone: 'Europe/London'},
  'WET / WEST': {zone: 'Europe/Lisbon'},
  'CET / CEST': {zone: 'Europe/Paris'},
  'EET / EEST': {zone: 'Europe/Athens'},
  'EET': {zone: 'Europe/Athens'},
  'MSK / MSD': {zone: 'Europe/Moscow'},
  'GMT / UTC': {zone: 'Etc/UTC'},
  'UT': {zone: 'Etc/UTC'},
  'ZULU TIME': {zone: 'Etc/UTC'},
  'YST/YDT': {none: 'Yukon time is no longer kept anywhere'},
  'MMT': {none: 'not a zone abbreviation in use'},
  'UST': {none: 'not a zone abbreviation in use'},
  // Regions named after a zone: the rules of the whole region are the same.
  'C.EUROPE': {zone: 'Europe/Paris'},
  'E.EUROPE': {none: 'Eastern European countries keep different rules (Moldova, Ukraine, EU)'},
  'W.AFRICA': {none: 'West Africa spans GMT and GMT+1'},
  'C.AFRICA': {none: 'Central Africa spans GMT+1 and GMT+2'},
  'E.AFRICA': {zone: 'Africa/Nairobi'},
  'CAT': {zone: 'Africa/Maputo'},
  // Short and old names of places.
  'L.A.': {as: 'Los Angeles'},
  'MAZATLAN': {zone: 'America/Mazatlan'},
  'FRISCO': {as: 'San Francisco'},
  'MOSCOW ID': {zone: 'America/Los_Angeles'},
  'WASH\'TN DC': {zone: 'America/New_York'},
  'P\'SYLVANIA': {as: 'Pennsylvania'},
  'NewHAMPSHIRE': {as: 'New Hampshire'},
  'RHODE Is': {as: 'Rhode Island'},
  'S.DOMINGO': {as: 'Santo Domingo'},
  'S.SALVADOR': {as: 'San Salvador'},
  'Bns.AIRES': {as: 'Buenos Aires'},
  'St.PIERRE': {zone: 'America/Miquelon'},
  'St.KITTS': {as: 'Saint Kitts and Nevis'},
  'St.LUCIA': {as: 'Saint Lucia'},
  'St.VINCENT': {as: 'Saint Vincent and the Grenadines'},
  'GRENADINES': {as: 'Saint Vincent and the Grenadines'},
  'St.HELENA': {zone: 'Atlantic/St_Helena'},
  'BARBUDA': {as: 'Antigua and Barbuda'},
  'ANTIGUA': {as: 'Antigua and Barbuda'},
  'TRINIDAD': {as: 'Trinidad and Tobago'},
  'TOBAGO': {as: 'Trinidad and Tobago'},
  'MONTSERRAT': {zone: 'America/Montserrat'},
  'VIRGIN Is': {none: 'the British and the US Virgin Islands are two territories'},
  'BAHAMAS': {as: 'The Bahamas'},
  'CAYMANS': {as: 'Cayman Islands'},
  'GAMBIA': {as: 'The Gambia'},
  'SURINAM': {as: 'Suriname'},
  'FALKLANDS': {as: 'Falkland Islands'},
  'GODTHÅB': {as: 'Nuuk'},
  'E.GREENLAND': {zone: 'America/Scoresbysund'},
  'FERNANDO dN': {zone: 'America/Noronha'},
  'S.GEORGIA Is': {zone: 'Atlantic/South_Georgia'},
  'Newfoundland': {zone: 'America/St_Johns'},
  'LABRADOR': {none: 'Labrador keeps Atlantic time in the north and Newfoundland time in the south'},
  'WAGER BAY': {zone: 'America/Rankin_Inlet'},
  'MENOMINEE MI': {zone: 'America/Menominee'},
  'ROCHESTER MI': {zone: 'America/Detroit'},
  'DANVILLE KY': {zone: 'America/New_York'},
  'EL PASO TX': {zone: 'America/Denver'},
  'W.SAMOA': {as: 'Samoa'},
  'SAMOA': {none: 'Samoa (GMT+13) and American Samoa (GMT-11) are two places'},
  'MIDWAY Is': {zone: 'Pacific/Midway'},
  'ALEUTIANS': {zone: 'America/Adak'},
  'ADAK': {zone: 'America/Adak'},
  'TOKELAU Is': {zone: 'Pacific/Fakaofo'},
  'JOHNSON Is': {zone: 'Pacific/Honolulu'},
  'TAHITI': {zone: 'Pacific/Tahiti'},
  'MARQUESAS Is': {zone: 'Pacific/Marquesas'},
  'EASTER Is': {zone: 'Pacific/Easter'},
  'GAMBIER Is': {zone: 'Pacific/Gambier'},
  'UK': {as: 'United Kingdom'},
  'BRITAIN': {as: 'United Kingdom'},
  'CHANNEL Is': {zone: 'Europe/London'},
  'CANARIES': {zone: 'Atlantic/Canary'},
  'TENERIFE': {zone: 'Atlantic/Canary'},
  'LANZAROTE': {zone: 'Atlantic/Canary'},
  'G.CANARIA': {zone: 'Atlantic/Canary'},
  'TANGER': {as: 'Tangier'},
  'EL-AAIUN': {zone: 'Africa/El_Aaiun'},
  'IBIZA': {zone: 'Europe/Madrid'},
  'MAJORCA': {zone: 'Europe/Madrid'},
  'MENORCA': {zone: 'Europe/Madrid'},
  'BALEARICS': {zone: 'Europe/Madrid'},
  'HOLLAND': {as: 'Netherlands'},
  'SARDINIA': {zone: 'Europe/Rome'},
  'SICILY': {zone: 'Europe/Rome'},
  'CORSICA': {zone: 'Europe/Paris'},
  'GREEK IS.': {zone: 'Europe/Athens'},
  'CONGO': {none: 'the two Congos span GMT+1 and GMT+2'},
  'BOSNIA': {as: 'Bosnia and Herzegovina'},
  'HERZEGOVINA': {as: 'Bosnia and Herzegovina'},
  'CAPETOWN': {as: 'Cape Town'},
  'HEBRON': {zone: 'Asia/Hebron'},
  'SAUDI': {as: 'Saudi Arabia'},
  'MECCA': {as: 'Makkah'},
  'DarEsSalaam': {as: 'Dar es Salaam'},
  'TBLISI': {as: 'Tbilisi'},
  'AQTAU': {zone: 'Asia/Aqtau'},
  'CHIMKENT': {as: 'Shymkent'},
  'BOMBAY': {as: 'Mumbai'},
  'CALCUTTA': {as: 'Kolkata'},
  'NEPAL (5:45)': {as: 'Nepal'},
  'BURMA': {as: 'Myanmar'},
  'RANGOON': {zone: 'Asia/Yangon'},
  'COCOS': {zone: 'Indian/Cocos'},
  'JAVA': {zone: 'Asia/Jakarta'},
  'KAMPUCHEA': {as: 'Cambodia'},
  'SAIGON': {as: 'Ho Chi Minh City'},
  'KRAZNOYARSK': {zone: 'Asia/Krasnoyarsk'},
  'CHRISTMAS Is': {zone: 'Indian/Christmas'},
  'K. LUMPUR': {as: 'Kuala Lumpur'},
  'U-PANDANG': {zone: 'Asia/Makassar'},
  'ULAN BATOR': {zone: 'Asia/Ulaanbaatar'},
  'ULAN-UDE': {zone: 'Asia/Irkutsk'},
  'W.AUST.': {zone: 'Australia/Perth'},
  'N.TERR.': {zone: 'Australia/Darwin'},
  'S.AUST.': {zone: 'Australia/Adelaide'},
  'ALICE SPR.': {zone: 'Australia/Darwin'},
  'N.S.W': {none: 'Broken Hill keeps South Australian time, Lord Howe Island its own'},
  'AUST CAP TERR': {zone: 'Australia/Sydney'},
  'LINDEMAN': {zone: 'Australia/Lindeman'},
  'Pt.MORESBY': {as: 'Port Moresby'},
  'SAIPAN': {zone: 'Pacific/Saipan'},
  'YAP': {zone: 'Pacific/Chuuk'},
  'TRUK': {zone: 'Pacific/Chuuk'},
  'LORD HOWE Is': {zone: 'Australia/Lord_Howe'},
  'SOLOMON Is': {as: 'Solomon Islands'},
  'VANATU': {as: 'Vanuatu'},
  'N.HEBRIDES': {as: 'Vanuatu'},
  'PONAPE': {zone: 'Pacific/Pohnpei'},
  'NORFOLK Is': {zone: 'Pacific/Norfolk'},
  'KWAJALEIN': {zone: 'Pacific/Kwajalein'},
  'KOSRAE': {zone: 'Pacific/Kosrae'},
  'TONGA (set +1)': {as: 'Tonga'},
  'COOK Is': {as: 'Cook Islands'},
  'S.KOREA': {as: 'South Korea'},
  'S.AFRICA': {as: 'South Africa'},
  'N.CAROLINA': {as: 'North Carolina'},
  'S.CAROLINA': {as: 'South Carolina'},
  'N.DAKOTA': {as: 'North Dakota'},
  'S.DAKOTA': {as: 'South Dakota'},
  'W.VIRGINIA': {as: 'West Virginia'},
};

// ---------------------------------------------------------------------------------------
// Offsets, in minutes east of UTC, from Node's own tz data.
const formats = new Map();
function offsetMinutes(zone, ms) {
  let f = formats.get(zone);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', {timeZone: zone, timeZoneName: 'longOffset'});
    formats.set(zone, f);
  }
  const text = f.formatToParts(new Date(ms)).find((p) => p.type === 'timeZoneName').value;
  const m = /^GMT(?:([+-])(\d\d):(\d\d))?$/.exec(text);
  if (!m) throw new Error(`unreadable offset ${text} for ${zone}`);
  if (!m[1]) return 0;
  const minutes = Number(m[2]) * 60 + Number(m[3]);
  return m[1] === '-' ? -minutes : minutes;
}
function zoneKnown(zone) {
  try {
    new Intl.DateTimeFormat('en-US', {timeZone: zone});
    return true;
  } catch (e) {
    return false;
  }
}
function standardMinutes(zone) {
  return Math.min(offsetMinutes(zone, Date.UTC(referenceYear, 0, 1)),
                  offsetMinutes(zone, Date.UTC(referenceYear, 6, 1)));
}
// The offsets a zone keeps at every hour of the reference year: zones with the same
// signature keep the same clock all year.
const signatures = new Map();
function signature(zone) {
  if (!signatures.has(zone)) {
    const parts = [];
    const start = Date.UTC(referenceYear, 0, 1);
    const end = Date.UTC(referenceYear + 1, 0, 1);
    for (let t = start; t < end; t += 3600 * 1000) parts.push(offsetMinutes(zone, t));
    signatures.set(zone, parts.join(','));
  }
  return signatures.get(zone);
}
function hoursText(minutes) {
  const sign = minutes < 0 ? '-' : '+';
  const a = Math.abs(minutes);
  const h = Math.floor(a / 60);
  const m = a % 60;
  return m ? `${sign}${h}:${String(m).padStart(2, '0')}` : `${sign}${h}`;
}

// ---------------------------------------------------------------------------------------
// The shipped place names, with the offset each is listed under.
function readPlaces() {
  const source = fs.readFileSync(placesSource, 'utf8');
  const body = source.slice(source.indexOf('placeGroups() {'));
  const group = /\{(-?[0-9.]+)f,\s*\{([^}]*)\}\}/g;
  const places = [];
  let m;
  while ((m = group.exec(body))) {
    const offset = Number(m[1]);
    for (const quoted of m[2].match(/"([^"]*)"/g)) places.push({name: quoted.slice(1, -1), offset});
  }
  return places;
}

// Letters without accents, lower case; dots and apostrophes as blanks; "the" dropped.
function fold(s) {
  return (s || '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
      .replace(/[.']/g, ' ').replace(/\s+/g, ' ').trim().replace(/^the /, '');
}

const cities = cityTimezones.cityMapping.filter((c) => c.timezone && zoneKnown(c.timezone));

function countryZones() {
  const byCode = new Map();
  for (const line of fs.readFileSync(zoneTab, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [code, , zone] = line.split('\t');
    if (!byCode.has(code)) byCode.set(code, []);
    byCode.get(code).push(zone);
  }
  return byCode;
}
const zonesOfCountry = countryZones();

// A region: one zone fits it when all its zones keep the same clock all year; that is
// then the zone of its largest city, or its first zone.
function region(kind, label, zones, members) {
  const known = [...new Set(zones)].filter(zoneKnown);
  const kinds = new Map();
  for (const z of known) {
    const s = signature(z);
    if (!kinds.has(s)) kinds.set(s, []);
    kinds.get(s).push(z);
  }
  const population = members.reduce((sum, c) => sum + c.pop, 0);
  const largest = members.slice().sort((a, b) => b.pop - a.pop).find((c) => known.includes(c.timezone));
  const base = {kind, label, population, zones: known};
  if (kinds.size === 1) return {...base, zone: largest ? largest.timezone : known[0]};
  return {...base, zone: null, spans: [...kinds.values()].map((zs) => zs[0])};
}

function candidates(name) {
  // "DALLAS TX", "SAN JOSÉ CR": a city in the US state or the country of that code.
  const coded = /^(.*\S) ([A-Z]{2})$/.exec(name);
  if (coded) {
    const [, city, code] = coded;
    const inside = cities.filter((c) => (c.state_ansi === code || c.iso2 === code) &&
                                        (fold(c.city) === fold(city) || fold(c.city_ascii) === fold(city)));
    if (inside.length) return inside.map(cityCandidate);
  }
  const f = fold(name);
  const found = [];
  const countries = new Map();
  for (const c of cities) if (fold(c.country) === f) {
    if (!countries.has(c.iso2)) countries.set(c.iso2, []);
    countries.get(c.iso2).push(c);
  }
  for (const [code, members] of countries) {
    const zones = zonesOfCountry.get(code) || members.map((c) => c.timezone);
    found.push(region('country', `${members[0].country} (${code})`, zones, members));
  }
  const provinces = new Map();
  for (const c of cities) if (fold(c.province) === f) {
    const key = `${c.province}, ${c.country}`;
    if (!provinces.has(key)) provinces.set(key, []);
    provinces.get(key).push(c);
  }
  for (const [key, members] of provinces)
    found.push(region('state', key, members.map((c) => c.timezone), members));
  for (const c of cities) if (fold(c.city) === f || fold(c.city_ascii) === f) found.push(cityCandidate(c));
  return found;
}

function cityCandidate(c) {
  return {kind: 'city', label: `${c.city}, ${c.province ? c.province + ', ' : ''}${c.country}`,
          population: c.pop, zone: c.timezone, zones: [c.timezone]};
}

// Whether a candidate's zones include one of standard offset `minutes`.
function fitsOffset(c, minutes) {
  return c.zones.some((z) => standardMinutes(z) === minutes);
}

function choose(found, listedMinutes) {
  // A name that names a country means the country; else a city before a state.
  const kindOrder = {country: 0, city: 1, state: 2};
  const rank = (c) => [fitsOffset(c, listedMinutes) ? 0 : 1, kindOrder[c.kind], -c.population];
  return found.slice().sort((a, b) => {
    const ra = rank(a), rb = rank(b);
    for (let i = 0; i < ra.length; ++i) if (ra[i] !== rb[i]) return ra[i] - rb[i];
    return 0;
  })[0];
}

function place(entry) {
  const listed = Math.round(entry.offset * 60);
  const hand = HAND[entry.name];
  if (hand && hand.zone) return {zone: hand.zone, how: 'hand-made'};
  if (hand && hand.none) return {zone: null, why: hand.none, how: 'hand-made'};
  const lookFor = hand && hand.as ? hand.as : entry.name;
  const found = candidates(lookFor);
  if (!found.length) return {zone: null, why: 'not found', how: 'not found'};
  const best = choose(found, listed);
  const how = `${hand && hand.as ? `as "${hand.as}": ` : ''}${best.kind} ${best.label}`;
  // The places passed over that keep another clock: the choice mattered.
  const keeps = (c) => (c.zone ? signature(c.zone) : 'spans');
  const choice = found.filter((c) => c !== best && keeps(c) !== keeps(best)).map((c) => `${c.kind} ${c.label}`);
  if (best.zone) return {zone: best.zone, how, passedOver: choice};
  return {zone: null, why: `spans ${best.spans.join(', ')}`, how, passedOver: choice};
}

// ---------------------------------------------------------------------------------------
function cString(s) {
  return '"' + s.replace(/[\\"]/g, (c) => '\\' + c) + '"';
}

function main() {
  const places = readPlaces();
  if (places.length !== 492) throw new Error(`expected 492 place names, read ${places.length}`);
  for (const name of Object.keys(HAND))
    if (!places.some((p) => p.name === name)) throw new Error(`hand-made entry for unknown name ${name}`);

  const mapped = new Map();  // name -> zone, first listing wins (BANGUI stands twice)
  const unplaced = [];
  const mismatches = [];
  const choices = [];
  const lines = [];
  for (const p of places) {
    const r = place(p);
    if (r.zone && !zoneKnown(r.zone)) throw new Error(`${p.name}: unknown zone ${r.zone}`);
    lines.push(`${hoursText(Math.round(p.offset * 60)).padStart(6)}  ${p.name.padEnd(15)} ${
      r.zone || '-'}  (${r.how}${r.why && r.why !== 'not found' ? '; ' + r.why : ''})`);
    if (r.passedOver && r.passedOver.length) choices.push(`${p.name}: ${r.how}; not ${r.passedOver.join('; ')}`);
    if (!r.zone) {
      if (!unplaced.some((u) => u.startsWith(p.name + ' '))) unplaced.push(`${p.name} (${r.why})`);
      continue;
    }
    if (!mapped.has(p.name)) mapped.set(p.name, r.zone);
    const standard = standardMinutes(r.zone);
    if (standard !== Math.round(p.offset * 60))
      mismatches.push(`${p.name} listed under ${hoursText(Math.round(p.offset * 60))}: ${r.zone} keeps ${
        hoursText(standard)}`);
  }
  const mappedListings = places.filter((p) => mapped.has(p.name)).length;

  const entries = [...mapped].map(([name, zone]) => `        {${cString(name)}, ${cString(zone)}},`);
  fs.writeFileSync(output, `// Generated by tools/place-zones/generate.js from the place lists in places.cpp, the
// npm package city-timezones, the system's zone.tab and a short hand-made list. Do not
// edit; run the generator again.
#include "zones/place_zones.h"

namespace zarv {

const std::vector<PlaceZone>& placeZones() {
    static const std::vector<PlaceZone> table = {
${entries.join('\n')}
    };
    return table;
}

}  // namespace zarv
`);

  const report = [
    `Place names mapped to a time zone: ${mappedListings} of ${places.length} (${mapped.size} distinct names).`,
    '',
    `Names not placed (${unplaced.length}):`,
    ...unplaced.map((u) => `  ${u}`),
    '',
    `Mapped names whose zone's standard offset (${referenceYear}) differs from the offset they are listed under (${mismatches.length}):`,
    ...mismatches.map((m) => `  ${m}`),
    '',
    `Names that fit several places that keep different clocks, and the one chosen (${choices.length}):`,
    ...choices.map((c) => `  ${c}`),
    '',
    'Every name:',
    ...lines,
    '',
  ].join('\n');
  fs.writeFileSync(reportFile, report);
  const summary = report.split('\nEvery name')[0];
  process.stdout.write(summary + '\n\nFull report: tools/place-zones/report.txt\n');
}

main();
