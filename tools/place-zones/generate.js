#!/usr/bin/env node
// Writes zones/place_zones_table.cpp: the place lists of the clock settings window, each name
// under the standard offset its zone keeps now; the IANA time zone of each place name; and
// the zones of well-known cities a caption may name instead. Reports how well that went.
// The lists start from those ZARV first shipped (lists-2000.txt); a name whose zone keeps
// another standard offset today is moved to that offset's list, and the report says so.
// Offsets that a zone keeps but too few names stand for get the cities of their zones.
// Run: cd tools/place-zones && npm ci && node generate.js
//
// Where a zone comes from, in this order:
//  1. the hand-made list below (a zone, another name to look up, or no zone with a reason);
//  2. a country of that name: its zones in the system's time zone database (zone.tab);
//  3. a state or province of that name: the zones of its cities in `city-timezones`;
//  4. a city of that name in `city-timezones`.
// A country or state whose zones keep different clocks at some hour of the reference year
// spans several zones: the hand-made list SPANS gives the zone most of its people keep, and
// the report names it. Where a name fits several places (Perth in Australia
// and in Scotland), the one whose standard offset is the offset the name is listed under
// wins, then cities before regions, then the larger. The report names every such choice.
//
// The cities: every city of `city-timezones` with at least `cityThreshold` people (the larger
// of two namesakes that keep different clocks only when it is three times as large), the
// city of every zone of the system's tz data (zone1970.tab and zone.tab: "Los Angeles" from
// America/Los_Angeles), and the common English spellings below. A city name that is also a
// place list name is left to the place lists.
//
// Zone names are canonical: a zone of the system's tz data (tzdata.zi), never a link to one.
// The generator refuses a link in its hand-made lists and takes the data's links to their
// target. A zone whose offset is not the official time of its country (Asia/Urumqi) gives way
// to the official zone (OFFICIAL). A place name whose zone keeps another standard offset than
// the one it was listed under moves, unless STAY says why it stays.
//
// Offsets come from the tz data built into Node (Intl). A zone's standard offset is the
// smaller of its offsets on 1 January and 1 July, 00:00 UTC, of the reference year: the
// program decides the same way, so its warnings and this report agree.
'use strict';

const fs = require('fs');
const path = require('path');
const cityTimezones = require('city-timezones');

const root = path.join(__dirname, '..', '..');
const placesSource = path.join(__dirname, 'lists-2000.txt');
const output = path.join(root, 'zones', 'place_zones_table.cpp');
const reportFile = path.join(__dirname, 'report.txt');
const zoneTab = '/usr/share/zoneinfo/zone.tab';
const zone1970Tab = '/usr/share/zoneinfo/zone1970.tab';
const tzdataZi = '/usr/share/zoneinfo/tzdata.zi';
const referenceYear = 2026;
const cityThreshold = 250000;
const maxCaption = 15;

// Zones whose clock is not the official time of their country, and the zone that keeps it.
const OFFICIAL = {
  'Asia/Urumqi': {zone: 'Asia/Shanghai',
                  why: "China's official time is Beijing's; Asia/Urumqi is Xinjiang's local time"},
};

// Place names that stay under another offset than their zone's standard one, and why.
const STAY = {
  'TONGA (set +1)': 'Tonga keeps +13; the name tells to set DST +1 on +12, which shows +13',
};

// Names that span zones keeping different clocks: the zone most of their people keep.
const SPANS = {
  'SAMOA': {zone: 'Pacific/Apia', why: 'Samoa (+13) and American Samoa (-11); most people live in Samoa'},
  'ALASKA': {zone: 'America/Anchorage', why: 'the Aleutians west of 169.5W keep Hawaii-Aleutian time'},
  'OREGON': {zone: 'America/Los_Angeles', why: 'most of Malheur County keeps Mountain time'},
  'ARIZONA': {zone: 'America/Phoenix', why: 'the Navajo Nation keeps Mountain time with DST'},
  'N.DAKOTA': {zone: 'America/Chicago', why: 'the south-west keeps Mountain time'},
  'S.DAKOTA': {zone: 'America/Chicago', why: 'the west keeps Mountain time'},
  'NEBRASKA': {zone: 'America/Chicago', why: 'the west keeps Mountain time'},
  'KANSAS': {zone: 'America/Chicago', why: 'four western counties keep Mountain time'},
  'INDIANA': {zone: 'America/Indiana/Indianapolis', why: 'the north-west and south-west corners keep Central time'},
  'FLORIDA': {zone: 'America/New_York', why: 'the western panhandle keeps Central time'},
  'ECUADOR': {zone: 'America/Guayaquil', why: 'the Galápagos keep -6'},
  'LABRADOR': {zone: 'America/Goose_Bay', why: 'the south-east coast keeps Newfoundland time'},
  'VIRGIN Is': {zone: 'America/Puerto_Rico', why: 'the British and the US Virgin Islands, both on Atlantic time'},
  'SPAIN': {zone: 'Europe/Madrid', why: 'the Canary Islands keep GMT'},
  'CONGO': {zone: 'Africa/Lagos', why: 'Kinshasa and Brazzaville keep +1, the east of the DR Congo +2'},
  'W.AFRICA': {zone: 'Africa/Lagos', why: 'Nigeria and its neighbours keep +1, the coast to the west GMT'},
  'E.EUROPE': {zone: 'Europe/Bucharest', why: 'the EU\'s eastern states; Moldova changes an hour apart'},
  'C.AFRICA': {zone: 'Africa/Maputo', why: 'Central Africa Time, +2; the west of the region keeps +1'},
  'CRIMEA': {zone: 'Europe/Simferopol', why: 'Crimea keeps Moscow time in the tz database'},
  'MONGOLIA': {zone: 'Asia/Ulaanbaatar', why: 'the west (Hovd) keeps +7'},
  'N.S.W': {zone: 'Australia/Sydney', why: 'Broken Hill keeps South Australian time, Lord Howe Island its own'},
};

// Offsets a zone keeps whose list has fewer names than this get the cities of their zones.
const sparseList = 3;

// Common English spellings of cities the data spells otherwise or leaves out.
const COMMON = {
  'DELHI': 'Asia/Kolkata',
  'SAN FRANCISCO': 'America/Los_Angeles',
  'LOS ANGELES': 'America/Los_Angeles',
  'NEW YORK CITY': 'America/New_York',
  'NYC': 'America/New_York',
  'WASHINGTON DC': 'America/New_York',
  'LAS VEGAS': 'America/Los_Angeles',
  'SILICON VALLEY': 'America/Los_Angeles',
  'PEKING': 'Asia/Shanghai',
  'CANTON': 'Asia/Shanghai',
  'KIEV': 'Europe/Kyiv',
  'KYIV': 'Europe/Kyiv',
  'MADRAS': 'Asia/Kolkata',
  'BANGALORE': 'Asia/Kolkata',
  'BENGALURU': 'Asia/Kolkata',
  'ST PETERSBURG': 'Europe/Moscow',
  'ST. PETERSBURG': 'Europe/Moscow',
  'HO CHI MINH': 'Asia/Ho_Chi_Minh',
  'SAO PAULO': 'America/Sao_Paulo',
  'SÃO PAULO': 'America/Sao_Paulo',
  'RIO': 'America/Sao_Paulo',
  'MUNCHEN': 'Europe/Berlin',
  'MÜNCHEN': 'Europe/Berlin',
  'COLOGNE': 'Europe/Berlin',
  'ZURICH': 'Europe/Zurich',
  'ZÜRICH': 'Europe/Zurich',
  'GENEVA': 'Europe/Zurich',
  'FLORENCE': 'Europe/Rome',
  'VENICE': 'Europe/Rome',
  'THE HAGUE': 'Europe/Amsterdam',
  'COPENHAGEN': 'Europe/Copenhagen',
  'GOTHENBURG': 'Europe/Stockholm',
  'EDINBURGH': 'Europe/London',
  'OXFORD': 'Europe/London',
  'CAMBRIDGE UK': 'Europe/London',
  'CAMBRIDGE MA': 'America/New_York',
  'AUCKLAND': 'Pacific/Auckland',
  'CHATHAM IS': 'Pacific/Chatham',
  'CHATHAM IS.': 'Pacific/Chatham',
  'CHATHAM ISLANDS': 'Pacific/Chatham',
  'EUCLA': 'Australia/Eucla',
  'KATHMANDU': 'Asia/Kathmandu',
  'KATMANDU': 'Asia/Kathmandu',
  'NEPAL': 'Asia/Kathmandu',
  'ST. JOHN\'S': 'America/St_Johns',
  'ST JOHNS': 'America/St_Johns',
  'ST. JOHNS': 'America/St_Johns',
  'NEWFOUNDLAND': 'America/St_Johns',
  'MONTREAL': 'America/Toronto',
  'MONTRÉAL': 'America/Toronto',
  'QUEBEC': 'America/Toronto',
  'CHILE': 'America/Santiago',
  'MEXICO': 'America/Mexico_City',
  'LORD HOWE': 'Australia/Lord_Howe',
  'LORD HOWE IS.': 'Australia/Lord_Howe',
  'LORD HOWE IS': 'Australia/Lord_Howe',
  'NORFOLK IS.': 'Pacific/Norfolk',
  'EASTER IS.': 'Pacific/Easter',
  'EASTER ISLAND': 'Pacific/Easter',
  'MARQUESAS IS.': 'Pacific/Marquesas',
  'MARQUESAS': 'Pacific/Marquesas',
  'TOKELAU': 'Pacific/Fakaofo',
  'TONGA': 'Pacific/Tongatapu',
  'NUKU\'ALOFA': 'Pacific/Tongatapu',
  'KIRIBATI': 'Pacific/Tarawa',
  'LINE ISLANDS': 'Pacific/Kiritimati',
  'CHRISTMAS IS.': 'Indian/Christmas',
  'ÜRÜMQI': 'Asia/Shanghai',
  'KASHGAR': 'Asia/Shanghai',
  'LHASA': 'Asia/Shanghai',
  'CHINA': 'Asia/Shanghai',
  'MYANMAR': 'Asia/Yangon',
  'BRAZIL': 'America/Sao_Paulo',
  'ARGENTINA': 'America/Argentina/Buenos_Aires',
  'NEW ZEALAND': 'Pacific/Auckland',
  'NZ': 'Pacific/Auckland',
  'ADELAIDE': 'Australia/Adelaide',
  'CAPE TOWN': 'Africa/Johannesburg',
  'SOUTH AFRICA': 'Africa/Johannesburg',
  'VENEZUELA': 'America/Caracas',
  'IRELAND': 'Europe/Dublin',
  'PORTUGAL': 'Europe/Lisbon',
  'TURKIYE': 'Europe/Istanbul',
  'TÜRKIYE': 'Europe/Istanbul',
  'BELARUS': 'Europe/Minsk',
  'ISRAEL': 'Asia/Jerusalem',
  'UKRAINE': 'Europe/Kyiv',
  'KAZAKHSTAN': 'Asia/Almaty',
  'INDONESIA': 'Asia/Jakarta',
  'HAWAII': 'Pacific/Honolulu',
  'ALMATY': 'Asia/Almaty',
};

// ---------------------------------------------------------------------------------------
// The system's tz data: its zones, and its links with their targets.
function readTzdata() {
  const zones = new Set();
  const links = new Map();
  for (const line of fs.readFileSync(tzdataZi, 'utf8').split('\n')) {
    const f = line.split(' ');
    if (f[0] === 'Z') zones.add(f[1]);
    if (f[0] === 'L') links.set(f[2], f[1]);
  }
  return {zones, links};
}
const tzdata = readTzdata();
// The canonical name of a zone the data gives; null if the system does not know it.
function canonical(zone) {
  let z = zone;
  for (let i = 0; i < 5 && tzdata.links.has(z); ++i) z = tzdata.links.get(z);
  return tzdata.zones.has(z) ? z : null;
}
// A zone a hand-made list names: it must be a zone itself, not a link.
function handZone(zone, where) {
  if (tzdata.links.has(zone))
    throw new Error(`${where}: ${zone} is a link to ${canonical(zone)}; name the zone itself`);
  if (!tzdata.zones.has(zone)) throw new Error(`${where}: the system's tz data has no zone ${zone}`);
  return zone;
}
const linksTaken = new Map();  // link -> zone, for the report
const officialTaken = new Map();  // zone -> official zone, for the report
// A zone from the data: canonical, and the official zone where its own clock is not.
function dataZone(zone) {
  const c = canonical(zone);
  if (!c) return null;
  if (c !== zone) linksTaken.set(zone, c);
  if (OFFICIAL[c]) {
    officialTaken.set(c, OFFICIAL[c]);
    return OFFICIAL[c].zone;
  }
  return c;
}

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
  'WAGER BAY': {zone: 'America/Rankin_Inlet'},
  'MENOMINEE MI': {zone: 'America/Menominee'},
  'ROCHESTER MI': {zone: 'America/Detroit'},
  'DANVILLE KY': {zone: 'America/New_York'},
  'EL PASO TX': {zone: 'America/Denver'},
  'W.SAMOA': {as: 'Samoa'},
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
function standardMinutes(zone, year = referenceYear) {
  return Math.min(offsetMinutes(zone, Date.UTC(year, 0, 1)),
                  offsetMinutes(zone, Date.UTC(year, 6, 1)));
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
  const places = [];
  for (const line of fs.readFileSync(placesSource, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [offset, ...names] = line.split('\t');
    for (const name of names) places.push({name, offset: Number(offset)});
  }
  return places;
}

// Letters without accents, lower case; dots and apostrophes as blanks; "the" dropped.
function fold(s) {
  return (s || '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
      .replace(/[.']/g, ' ').replace(/\s+/g, ' ').trim().replace(/^the /, '');
}

const cities = cityTimezones.cityMapping.filter(
    (c) => c.timezone && dataZone(c.timezone) && zoneKnown(dataZone(c.timezone)));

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
  const known = [...new Set(zones.map(dataZone))].filter((z) => z && zoneKnown(z));
  const kinds = new Map();
  for (const z of known) {
    const s = signature(z);
    if (!kinds.has(s)) kinds.set(s, []);
    kinds.get(s).push(z);
  }
  const population = members.reduce((sum, c) => sum + c.pop, 0);
  const largest = members.slice().sort((a, b) => b.pop - a.pop).find((c) => known.includes(dataZone(c.timezone)));
  const base = {kind, label, population, zones: known};
  if (kinds.size === 1) return {...base, zone: largest ? dataZone(largest.timezone) : known[0]};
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
  const zone = dataZone(c.timezone);
  return {kind: 'city', label: `${c.city}, ${c.province ? c.province + ', ' : ''}${c.country}`,
          population: c.pop, zone, zones: [zone]};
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
  const spans = SPANS[entry.name];
  if (spans) return {zone: handZone(spans.zone, entry.name), how: 'spans zones', spans: spans.why};
  const hand = HAND[entry.name];
  if (hand && hand.zone) return {zone: handZone(hand.zone, entry.name), how: 'hand-made'};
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

// A caption as the program compares it: blanks around it dropped, ASCII and Latin-1
// capitals in lower case (zones/place_zones.cpp does the same).
function captionKey(s) {
  return s.trim().replace(/[A-Z\u00C0-\u00D6\u00D8-\u00DE]/g, (c) => c.toLowerCase());
}
// A caption the caption box takes and the settings file keeps: at most 15 characters, all
// in Latin-1.
function fitsCaption(s) {
  return s.length > 0 && s.length <= maxCaption && /^[\x20-\x7e\u00a0-\u00ff]+$/.test(s);
}

// The cities a caption may name besides the place list names.
function wellKnownCities(placeKeys) {
  const table = new Map();  // key -> {name, zone, how}
  const counts = {common: 0, zones: 0, cities: 0};
  const add = (name, zone, how, kind) => {
    if (!fitsCaption(name)) return;
    const key = captionKey(name);
    if (placeKeys.has(key) || table.has(key)) return;
    table.set(key, {name, zone, how});
    ++counts[kind];
  };
  for (const [name, zone] of Object.entries(COMMON))
    add(name, handZone(zone, name), 'common English spelling', 'common');
  // The city each zone is named after.
  for (const file of [zone1970Tab, zoneTab])
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
      if (!line || line.startsWith('#')) continue;
      const zone = line.split('\t')[2];
      if (!tzdata.zones.has(zone)) continue;
      const city = zone.split('/').pop().replace(/_/g, ' ');
      add(city, dataZone(zone), `zone ${zone}`, 'zones');
    }
  // The cities of the data above the threshold; namesakes that keep another clock must be
  // a third of the largest's size or less.
  const byKey = new Map();
  for (const c of cities)
    for (const name of new Set([c.city, c.city_ascii]))
      if (fitsCaption(name)) {
        const key = captionKey(name);
        if (!byKey.has(key)) byKey.set(key, []);
        byKey.get(key).push({name, c});
      }
  const ambiguous = [];
  for (const [key, list] of byKey) {
    list.sort((a, b) => b.c.pop - a.c.pop);
    const top = list[0];
    if (top.c.pop < cityThreshold || placeKeys.has(key) || table.has(key)) continue;
    const zone = dataZone(top.c.timezone);
    const rival = list.find((o) => o.c !== top.c && o.c.pop * 3 > top.c.pop &&
                                   dataZone(o.c.timezone) !== zone &&
                                   signature(dataZone(o.c.timezone)) !== signature(zone));
    if (rival) {
      ambiguous.push(`${top.name}: ${top.c.country} (${Math.round(top.c.pop)}) or ${rival.c.country} (${
        Math.round(rival.c.pop)})`);
      continue;
    }
    add(top.name, zone, `city ${top.c.city}, ${top.c.country}, ${Math.round(top.c.pop)} people`, 'cities');
  }
  return {table, counts, ambiguous};
}

function main() {
  const places = readPlaces();
  if (places.length !== 492) throw new Error(`expected 492 place names, read ${places.length}`);
  for (const name of Object.keys(HAND))
    if (!places.some((p) => p.name === name)) throw new Error(`hand-made entry for unknown name ${name}`);

  const mapped = new Map();  // name -> zone, first listing wins (BANGUI stands twice)
  const unplaced = [];
  const moves = [];
  const stays = [];
  const spanning = [];
  const choices = [];
  const lines = [];
  const lists = new Map();  // minutes -> names, in the order they are added
  const addToList = (minutes, name) => {
    if (!lists.has(minutes)) lists.set(minutes, []);
    const list = lists.get(minutes);
    if (list.includes(name)) return false;
    list.push(name);
    return true;
  };
  for (const p of places) {
    const r = place(p);
    if (r.zone && !zoneKnown(r.zone)) throw new Error(`${p.name}: unknown zone ${r.zone}`);
    if (r.zone && !tzdata.zones.has(r.zone)) throw new Error(`${p.name}: ${r.zone} is no zone of the system's tz data`);
    const listed = Math.round(p.offset * 60);
    let now = listed;
    if (r.zone) {
      const standard = standardMinutes(r.zone);
      if (standard !== listed) {
        if (STAY[p.name]) {
          stays.push(`${p.name} stays under ${hoursText(listed)}: ${r.zone} keeps ${hoursText(standard)} (${STAY[p.name]})`);
        } else {
          now = standard;
        }
      }
    }
    const added = addToList(now, p.name);
    if (now !== listed)
      moves.push(`${p.name} from ${hoursText(listed)} to ${hoursText(now)}: ${r.zone} keeps ${hoursText(now)}${
        added ? '' : ` (it stands there already, so it leaves ${hoursText(listed)})`}`);
    if (r.spans) spanning.push(`${p.name}: ${r.zone} (${r.spans})`);
    lines.push(`${hoursText(now).padStart(6)}  ${p.name.padEnd(15)} ${
      r.zone || '-'}  (${r.how}${r.why && r.why !== 'not found' ? '; ' + r.why : ''}${
      now !== listed ? '; listed under ' + hoursText(listed) + ' before' : ''})`);
    if (r.passedOver && r.passedOver.length) choices.push(`${p.name}: ${r.how}; not ${r.passedOver.join('; ')}`);
    if (!r.zone) {
      if (!unplaced.some((u) => u.startsWith(p.name + ' '))) unplaced.push(`${p.name} (${r.why})`);
      continue;
    }
    if (!mapped.has(p.name)) mapped.set(p.name, r.zone);
  }
  for (const name of Object.keys(STAY))
    if (!stays.some((x) => x.startsWith(name + ' '))) throw new Error(`STAY has ${name}, which keeps its offset`);
  for (const name of Object.keys(SPANS))
    if (!places.some((p) => p.name === name)) throw new Error(`SPANS has ${name}, which is no place name`);

  // Offsets the zones keep whose list is empty or nearly so: the cities of their zones.
  const added = [];
  const zoneCities = new Map();  // minutes -> [{name, zone}]
  for (const line of fs.readFileSync(zone1970Tab, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const zone = line.split('\t')[2];
    if (!tzdata.zones.has(zone) || OFFICIAL[zone] || zone.startsWith('Antarctica/')) continue;
    const minutes = standardMinutes(zone);
    if (!zoneCities.has(minutes)) zoneCities.set(minutes, []);
    zoneCities.get(minutes).push({name: zone.split('/').pop().replace(/_/g, ' ').toUpperCase(), zone});
  }
  for (const [minutes, list] of zoneCities) {
    if ((lists.get(minutes) || []).length >= sparseList) continue;
    for (const c of list) {
      if (!fitsCaption(c.name) || c.name.length > 14) continue;
      // A zone whose place already stands in the list by its own name needs no other.
      const there = lists.get(minutes) || [];
      const bare = (x) => fold(x).replace(/ /g, '');
      if (there.some((n) => bare(n).startsWith(bare(c.name)))) continue;
      if (places.some((p) => captionKey(p.name) === captionKey(c.name))) continue;
      addToList(minutes, c.name);
      mapped.set(c.name, c.zone);
      added.push(`${c.name} under ${hoursText(minutes)}: ${c.zone}`);
      lines.push(`${hoursText(minutes).padStart(6)}  ${c.name.padEnd(15)} ${c.zone}  (the city of zone ${c.zone})`);
    }
  }
  const offsetsKept = [...zoneCities.keys()].sort((a, b) => a - b);
  const withoutList = offsetsKept.filter((m) => !lists.has(m));
  if (withoutList.length) throw new Error(`no names for ${withoutList.map(hoursText).join(', ')}`);
  const groups = [...lists].sort((a, b) => a[0] - b[0]);
  const listCount = groups.reduce((n, [, names]) => n + names.length, 0);
  const mappedListings = groups.reduce((n, [, names]) => n + names.filter((x) => mapped.has(x)).length, 0);

  const placeKeys = new Set(groups.flatMap(([, names]) => names.map(captionKey)));
  const cityResult = wellKnownCities(placeKeys);
  const cityList = [...cityResult.table.values()].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  for (const c of cityList)
    if (!tzdata.zones.has(c.zone)) throw new Error(`${c.name}: ${c.zone} is no zone of the system's tz data`);

  const entries = [...mapped].map(([name, zone]) => `        {${cString(name)}, ${cString(zone)}},`);
  const floatText = (minutes) => {
    const t = String(minutes / 60);
    return (t.includes('.') ? t : t + '.0') + 'f';
  };
  // One list a row, its names wrapped at 100 columns.
  const groupEntries = groups.map(([minutes, names]) => {
    const rows = [];
    let row = `        {${floatText(minutes)}, {`;
    names.map(cString).forEach((n, i) => {
      const piece = n + (i + 1 < names.length ? ',' : '}},');
      if (row.length + 1 + piece.length > 100 && !row.endsWith('{')) {
        rows.push(row);
        row = '         ';
      }
      row += (row.endsWith('{') || row === '         ' ? '' : ' ') + piece;
    });
    rows.push(row);
    return rows.join('\n');
  });
  const cityEntries = cityList.map((c) => `        {${cString(c.name)}, ${cString(c.zone)}},`);
  fs.writeFileSync(output, `// Generated by tools/place-zones/generate.js from the first place lists
// (tools/place-zones/lists-2000.txt), the npm package city-timezones, the system's tz data
// (tzdata.zi, zone1970.tab, zone.tab) and short hand-made lists. Do not edit; run the
// generator again.
#include "zones/place_zones.h"
#include "zones/places.h"

namespace zarv {

const std::vector<PlaceGroup>& placeGroups() {
    static const std::vector<PlaceGroup> groups = {
${groupEntries.join('\n')}
    };
    return groups;
}

const std::vector<PlaceZone>& placeZones() {
    static const std::vector<PlaceZone> table = {
${entries.join('\n')}
    };
    return table;
}

const std::vector<PlaceZone>& cityZones() {
    static const std::vector<PlaceZone> table = {
${cityEntries.join('\n')}
    };
    return table;
}

}  // namespace zarv
`);

  const c = cityResult.counts;
  const report = [
    `Place lists: ${groups.length} offsets, ${groups.reduce((n, [, names]) => n + names.length, 0)} names (${
      places.length} in the first lists).`,
    `Place names mapped to a time zone: ${mappedListings} of ${listCount} (${mapped.size} distinct names).`,
    `Cities mapped besides: ${cityList.length} (${c.common} common English spellings, ${c.zones} cities that name a zone, ${
      c.cities} cities of ${cityThreshold} people or more).`,
    `Zone names: canonical only; links in the data taken to their zone: ${linksTaken.size}${
      linksTaken.size ? ' (' + [...linksTaken].map(([l, z]) => `${l} -> ${z}`).join(', ') + ')' : ''}.`,
    ...[...officialTaken].map(([z, o]) => `Official time: ${z} -> ${o.zone} (${o.why}).`),
    '',
    `Names not placed (${unplaced.length}):`,
    ...unplaced.map((u) => `  ${u}`),
    '',
    `Names moved to the standard offset their zone keeps in ${referenceYear} (${moves.length}):`,
    ...moves.map((m) => `  ${m}`),
    '',
    `Names that stay under another offset than their zone's (${stays.length}):`,
    ...stays.map((m) => `  ${m}`),
    '',
    `Names that span zones keeping different clocks, and the zone most of their people keep (${spanning.length}):`,
    ...spanning.map((m) => `  ${m}`),
    '',
    `Names added for offsets with fewer than ${sparseList} names: the cities of their zones (${added.length}):`,
    ...added.map((m) => `  ${m}`),
    '',
    `Names that fit several places that keep different clocks, and the one chosen (${choices.length}):`,
    ...choices.map((x) => `  ${x}`),
    '',
    `Cities left out: a namesake that keeps another clock is more than a third as large (${cityResult.ambiguous.length}):`,
    ...cityResult.ambiguous.map((x) => `  ${x}`),
    '',
    'Every name:',
    ...lines,
    '',
    'Every city:',
    ...cityList.map((x) => `  ${x.name.padEnd(15)} ${x.zone}  (${x.how})`),
    '',
  ].join('\n');
  fs.writeFileSync(reportFile, report);
  const summary = report.split('\nEvery name')[0];
  process.stdout.write(summary + '\n\nFull report: tools/place-zones/report.txt\n');
}

main();
