// Signed distance, in pixels, from every pixel of the picture to the area where a press
// gives a wanted offset: negative inside, positive outside. Sampled at pixel centres and
// read between them bilinearly, so that a fit can follow its slope.
'use strict';

const { W, H, owner, hotspots } = require('./hotspots');

const INF = 1e20;

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
function dt1(f, n) {
  const d = new Float64Array(n);
  const v = new Int32Array(n);
  const z = new Float64Array(n + 1);
  let k = 0;
  v[0] = 0;
  z[0] = -INF;
  z[1] = INF;
  for (let q = 1; q < n; q++) {
    let s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2 * q - 2 * v[k]);
    while (s <= z[k]) {
      k--;
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2 * q - 2 * v[k]);
    }
    k++;
    v[k] = q;
    z[k] = s;
    z[k + 1] = INF;
  }
  k = 0;
  for (let q = 0; q < n; q++) {
    while (z[k + 1] < q) k++;
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
  return d;
}

// Squared Euclidean distance from each pixel of a w x h grid to the nearest set pixel.
function edt(mask, w, h) {
  const g = new Float64Array(w * h);
  for (let i = 0; i < w * h; i++) g[i] = mask[i] ? 0 : INF;
  const col = new Float64Array(h);
  for (let x = 0; x < w; x++) {
    for (let y = 0; y < h; y++) col[y] = g[y * w + x];
    const d = dt1(col, h);
    for (let y = 0; y < h; y++) g[y * w + x] = d[y];
  }
  const row = new Float64Array(w);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) row[x] = g[y * w + x];
    const d = dt1(row, w);
    for (let x = 0; x < w; x++) g[y * w + x] = d[x];
  }
  return g;
}

// Field for the pixels where a press goes to a hotspot that `wanted(index)` accepts. The
// picture is framed by a pixel of "outside", so that a rectangle at the edge ends there.
function fieldWhere(wanted) {
  const PW = W + 2;
  const PH = H + 2;
  const inside = new Uint8Array(PW * PH);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const k = owner[y * W + x];
      inside[(y + 1) * PW + x + 1] = k >= 0 && wanted(k) ? 1 : 0;
    }
  }
  const toInside = edt(inside, PW, PH);
  const toOutside = edt(inside.map((v) => 1 - v), PW, PH);
  const f = new Float32Array(W * H);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const p = (y + 1) * PW + x + 1;
      f[y * W + x] = inside[p] ? -(Math.sqrt(toOutside[p]) - 0.5) : Math.sqrt(toInside[p]) - 0.5;
    }
  }
  return f;
}

// Value and slope at a point in pixel coordinates (pixel x covers [x, x + 1)). Beyond the
// picture the field grows with the distance from its edge.
function sample(f, px, py, out) {
  const gx = px - 0.5;
  const gy = py - 0.5;
  const cx = Math.max(0, Math.min(W - 1.000001, gx));
  const cy = Math.max(0, Math.min(H - 1.000001, gy));
  const x0 = Math.floor(cx);
  const y0 = Math.floor(cy);
  const sx = cx - x0;
  const sy = cy - y0;
  const a = f[y0 * W + x0];
  const b = f[y0 * W + x0 + 1];
  const c = f[(y0 + 1) * W + x0];
  const d = f[(y0 + 1) * W + x0 + 1];
  let v = a * (1 - sx) * (1 - sy) + b * sx * (1 - sy) + c * (1 - sx) * sy + d * sx * sy;
  let dx = ((b - a) * (1 - sy) + (d - c) * sy);
  let dy = ((c - a) * (1 - sx) + (d - b) * sx);
  // Outside the picture: add the distance past the edge, pointing back in.
  const ex = gx - cx;
  const ey = gy - cy;
  if (ex !== 0 || ey !== 0) {
    const e = Math.hypot(ex, ey);
    v += e;
    dx = ex / e;
    dy = ey / e;
  }
  out[0] = v;
  out[1] = dx;
  out[2] = dy;
}

// A press giving any of a set of offsets.
const fieldFor = (offsetSet) => fieldWhere((k) => offsetSet.has(hotspots[k].offset));
// A press on one hotspot.
const fieldForHotspot = (control) => fieldWhere((k) => hotspots[k].control === control);

module.exports = { fieldFor, fieldForHotspot, sample };
