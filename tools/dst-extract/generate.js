#!/usr/bin/env node
// Writes zones/dst_extract.inc: the places of the DST viewer's built-in extract, each with
// its standard offset and its daylight-saving rule as the tz database keeps them in the
// year it runs for, and report.txt: what changed against the extract as first shipped.
//
//   node tools/dst-extract/generate.js [YEAR]      (no packages: Node's own tz data)
//
// A rule is read from the year's offset changes: the change to the larger offset begins
// DST, the change back ends it, each told as the weekday of its month ("second Sun. in
// Mar.", "last Sun. in Oct.") at the local time the clocks show just before it. The next
// year must give the same words; else the run fails, as such a rule cannot be told so.
'use strict';

const fs = require('fs');
const path = require('path');

const ROOT = path.join(__dirname, '..', '..');
const OUT = path.join(ROOT, 'zones', 'dst_extract.inc');
const REPORT = path.join(__dirname, 'report.txt');
const year = Number(process.argv[2] || 2026);

// The extract's places, its first words for each, and the lines it first shipped (a place's
// line keeps the blank it ended in, which searches in the viewer have always found).
const PLACES = [
  { name: 'Tijuana, Mexico (Baja Norte)', zone: 'America/Tijuana',
    old: ['= GMT-8', 'DST begins first Sun. in Apr. 02:00.', 'DST ends last Sun. in Oct. 02:00.'] },
  { name: 'Tirana, Albania', zone: 'Europe/Tirane',
    old: ['= GMT+1', 'DST begins last Sun. in Mar. 02:00.', 'DST ends last Sun. in Oct. 02:00.'] },
  { name: 'Tokyo, Japan', zone: 'Asia/Tokyo', blank: true, old: ['= GMT+9', 'No DST'] },
  { name: 'Toronto, Ontario, Canada', zone: 'America/Toronto', blank: true,
    old: ['= GMT-5', 'DST begins first Sun. in Apr. 02:00.', 'DST ends last Sun. in Oct. 02:00.'] },
  { name: 'Trinidad & Tobago', zone: 'America/Port_of_Spain', old: ['= GMT-4', 'No DST'] },
  { name: 'Tunis, Tunisia', zone: 'Africa/Tunis',
    old: ['= GMT+1', 'DST begins last Sun. in Mar. 02:00.', 'DST ends last Sun. in Oct. 02:00.'] },
  { name: 'Ujung-Pandang, Indonesia', zone: 'Asia/Makassar', blank: true, old: ['= GMT+8', 'No DST'] },
];

const MONTHS = ['Jan.', 'Feb.', 'Mar.', 'Apr.', 'May', 'Jun.', 'Jul.', 'Aug.', 'Sep.', 'Oct.', 'Nov.', 'Dec.'];
const DAYS = ['Sun.', 'Mon.', 'Tue.', 'Wed.', 'Thu.', 'Fri.', 'Sat.'];
const ORDINALS = ['first', 'second', 'third', 'fourth'];

function offsetMinutes(zone, ms) {
  const text = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'longOffset' })
    .formatToParts(new Date(ms)).find((p) => p.type === 'timeZoneName').value;
  const m = /^GMT(?:([+-])(\d\d):(\d\d))?$/.exec(text);
  if (!m[1]) return 0;
  const v = Number(m[2]) * 60 + Number(m[3]);
  return m[1] === '-' ? -v : v;
}

// The year's changes: [utc ms, offset before, offset after], to the minute.
function changes(zone, y) {
  const out = [];
  const step = 3600 * 1000;
  let t = Date.UTC(y, 0, 1);
  const end = Date.UTC(y + 1, 0, 1);
  let before = offsetMinutes(zone, t);
  for (; t < end; t += step) {
    const after = offsetMinutes(zone, t + step);
    if (after === before) continue;
    let lo = t;
    let hi = t + step;
    while (hi - lo > 60 * 1000) {
      const mid = lo + Math.floor((hi - lo) / 120000) * 60000;
      if (offsetMinutes(zone, mid) === before) lo = mid; else hi = mid;
    }
    out.push([hi, before, after]);
    before = after;
  }
  return out;
}

function gmtText(minutes) {
  const a = Math.abs(minutes);
  const hm = a % 60 ? `${Math.floor(a / 60)}:${String(a % 60).padStart(2, '0')}` : `${a / 60}`;
  return minutes === 0 ? 'GMT' : `GMT${minutes < 0 ? '-' : '+'}${hm}`;
}

// "second Sun. in Mar. 02:00": the local wall time just before the change.
function when([utc, before]) {
  const local = new Date(utc + before * 60000);
  const d = local.getUTCDate();
  const month = local.getUTCMonth();
  const length = new Date(Date.UTC(local.getUTCFullYear(), month + 1, 0)).getUTCDate();
  const ordinal = d + 7 > length ? 'last' : ORDINALS[Math.floor((d - 1) / 7)];
  const hh = String(local.getUTCHours()).padStart(2, '0');
  const mm = String(local.getUTCMinutes()).padStart(2, '0');
  return `${ordinal} ${DAYS[local.getUTCDay()]} in ${MONTHS[month]} ${hh}:${mm}.`;
}

function ruleOf(zone, y) {
  const c = changes(zone, y);
  const standard = Math.min(offsetMinutes(zone, Date.UTC(y, 0, 1)), offsetMinutes(zone, Date.UTC(y, 6, 1)));
  if (c.length === 0) return [`= ${gmtText(standard)}`, 'No DST'];
  if (c.length !== 2) throw new Error(`${zone} changes ${c.length} times in ${y}`);
  const begins = c.find(([, b, a]) => a > b);
  const ends = c.find(([, b, a]) => a < b);
  return [`= ${gmtText(standard)}`, `DST begins ${when(begins)}`, `DST ends ${when(ends)}`];
}

const lines = [];
const report = [`The built-in DST extract for ${year}, against the extract as first shipped:`, ''];
let changed = 0;
PLACES.forEach((p, k) => {
  const rule = ruleOf(p.zone, year);
  const next = ruleOf(p.zone, year + 1);
  if (rule.join('\n') !== next.join('\n')) throw new Error(`${p.zone}: ${year} and ${year + 1} differ`);
  if (k > 0) lines.push('');
  lines.push(`${p.name} ${rule[0]}${p.blank ? ' ' : ''}`, ...rule.slice(1));
  if (rule.join('\n') !== p.old.join('\n')) {
    ++changed;
    report.push(`${p.name} (${p.zone}):`, ...p.old.map((l) => `  was: ${l}`), ...rule.map((l) => `  now: ${l}`), '');
  } else {
    report.push(`${p.name} (${p.zone}): unchanged`, '');
  }
});
report.splice(1, 0, `${changed} of ${PLACES.length} places changed.`);
const cpp = [
  `// Generated by tools/dst-extract/generate.js from the tz data of Node.js for ${year}. Do not`,
  '// edit; run the generator again.',
  `u"Rules as the time zone database keeps them in ${year}.\\r\\n"`,
  'u"\\r\\n"',
  ...lines.map((l) => `u"${l}\\r\\n"`),
];
fs.writeFileSync(OUT, cpp.join('\n') + '\n');
fs.writeFileSync(REPORT, report.join('\n'));
process.stdout.write(report.join('\n'));
