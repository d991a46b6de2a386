// The rubber sheet: a mesh over the globe, cut open along a line near the date line, whose
// nodes are moved on the picture so that real places land in the rectangles of their
// zones. Inside each mesh cell the map is linear on two triangles; the sheet folds
// nowhere while every triangle keeps its orientation and no two cover the same point.
'use strict';

const { W, H } = require('./hotspots');

const LAT_TOP = 84;
const LAT_BOTTOM = -76;

// Where the sheet is cut, by latitude (degrees east): the Bering Strait in the north, west
// of the Aleutians, then east again between the islands of the date line, so that Alaska
// and the Aleutians begin the map and Chukotka, Kamchatka, Fiji and New Zealand end it.
const CUT = [[90, -169], [65.5, -169], [63.6, -172.2], [61, -180], [57, -190], [30, -190], [0, -172], [-90, -172]];
function cutAt(lat) {
  for (let k = 0; k + 1 < CUT.length; k++) {
    const [la0, lo0] = CUT[k];
    const [la1, lo1] = CUT[k + 1];
    if (lat <= la0 && lat >= la1) return lo0 + ((lat - la0) / (la1 - la0)) * (lo1 - lo0);
  }
  return CUT[CUT.length - 1][1];
}

// Sheet coordinate along the parallel: degrees east of the cut, 0 to 360.
function sheetU(lat, lon) {
  return ((((lon - cutAt(lat)) % 360) + 360) % 360);
}

// The starting picture: a Miller projection with the west end at 172 W.
const LON_LEFT = -172;
const KX = W / 352;
const MILLER = (lat) => 1.25 * Math.log(Math.tan(Math.PI / 4 + 0.4 * (lat * Math.PI) / 180));
const Y_TOP = MILLER(72);
const Y_BOTTOM = MILLER(-56);
function basePoint(lat, lon) {
  return [(lon - LON_LEFT) * KX, ((MILLER(lat) - Y_TOP) / (Y_BOTTOM - Y_TOP)) * H];
}

class Mesh {
  constructor(step) {
    this.step = step;
    this.nu = Math.round(360 / step) + 1;
    this.nv = Math.round((LAT_TOP - LAT_BOTTOM) / step) + 1;
    this.n = this.nu * this.nv;
    this.base = new Float64Array(2 * this.n);
    for (let j = 0; j < this.nv; j++) {
      for (let i = 0; i < this.nu; i++) {
        const lat = LAT_TOP - j * step;
        const lon = i * step + cutAt(lat);
        const [x, y] = basePoint(lat, lon);
        const k = 2 * (j * this.nu + i);
        this.base[k] = x;
        this.base[k + 1] = y;
      }
    }
    this.pos = Float64Array.from(this.base);
  }

  // The three nodes and weights of the triangle holding a point of the sheet (u degrees
  // east of the cut along its parallel).
  sheetWeights(u, lat) {
    const fi = Math.max(0, Math.min(this.nu - 1 - 1e-9, u / this.step));
    const fj = Math.max(0, Math.min(this.nv - 1 - 1e-9, (LAT_TOP - lat) / this.step));
    const i = Math.floor(fi);
    const j = Math.floor(fj);
    const s = fi - i;
    const t = fj - j;
    const n00 = j * this.nu + i;
    if (s + t <= 1) return [[n00, n00 + 1, n00 + this.nu], [1 - s - t, s, t]];
    return [[n00 + this.nu + 1, n00 + this.nu, n00 + 1], [s + t - 1, 1 - s, 1 - t]];
  }

  weights(lat, lon) {
    return this.sheetWeights(sheetU(lat, lon), lat);
  }

  mapSheet(u, lat) {
    const [nodes, w] = this.sheetWeights(u, lat);
    let x = 0;
    let y = 0;
    for (let k = 0; k < 3; k++) {
      x += w[k] * this.pos[2 * nodes[k]];
      y += w[k] * this.pos[2 * nodes[k] + 1];
    }
    return [x, y];
  }

  // Pixel position of a place (fractional; the pixel is the floor of each).
  map(lat, lon) {
    return this.mapSheet(sheetU(lat, lon), lat);
  }

  // Every triangle as three node indices, in the orientation that has positive area on
  // the starting picture.
  triangles() {
    const out = [];
    for (let j = 0; j + 1 < this.nv; j++) {
      for (let i = 0; i + 1 < this.nu; i++) {
        const n00 = j * this.nu + i;
        out.push([n00, n00 + 1, n00 + this.nu]);
        out.push([n00 + this.nu + 1, n00 + this.nu, n00 + 1]);
      }
    }
    return out;
  }

  // A finer mesh with the same map.
  refine(step) {
    const fine = new Mesh(step);
    for (let j = 0; j < fine.nv; j++) {
      for (let i = 0; i < fine.nu; i++) {
        const [x, y] = this.mapSheet(i * step, LAT_TOP - j * step);
        fine.pos[2 * (j * fine.nu + i)] = x;
        fine.pos[2 * (j * fine.nu + i) + 1] = y;
      }
    }
    return fine;
  }
}

function signedArea(p, a, b, c) {
  const ax = p[2 * a];
  const ay = p[2 * a + 1];
  return ((p[2 * b] - ax) * (p[2 * c + 1] - ay) - (p[2 * b + 1] - ay) * (p[2 * c] - ax)) / 2;
}

module.exports = { Mesh, signedArea, sheetU, cutAt, LAT_TOP, LAT_BOTTOM };

// The fitted sheet as stored beside the script: node positions in hundredths of a pixel.
function meshToJson(mesh) {
  return JSON.stringify({
    note: 'Written by generate.js: the fitted sheet. Node (i, j) lies at latitude ' +
      `${LAT_TOP} - j * step and i * step degrees east of the cut; values are pixel x, y times 100.`,
    step: mesh.step,
    latTop: LAT_TOP,
    latBottom: LAT_BOTTOM,
    cut: CUT,
    nodes: Array.from(mesh.pos, (v) => Math.round(v * 100)),
  }) + '\n';
}

function meshFromJson(text) {
  const j = JSON.parse(text);
  if (j.latTop !== LAT_TOP || j.latBottom !== LAT_BOTTOM || JSON.stringify(j.cut) !== JSON.stringify(CUT)) {
    throw new Error('the stored sheet was made with another layout; run generate.js without options');
  }
  const mesh = new Mesh(j.step);
  if (j.nodes.length !== mesh.pos.length) throw new Error('the stored sheet has the wrong size');
  mesh.pos = Float64Array.from(j.nodes, (v) => v / 100);
  return mesh;
}

// The same sheet with positions rounded as they are stored.
const rounded = (mesh) => meshFromJson(meshToJson(mesh));

module.exports.meshToJson = meshToJson;
module.exports.meshFromJson = meshFromJson;
module.exports.rounded = rounded;
