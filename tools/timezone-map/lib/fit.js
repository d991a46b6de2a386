// Fitting the rubber sheet: move the mesh nodes so that each sample (a place or a point of
// land, with the offsets that are right for it) lands where a press gives one of them,
// while the sheet stays smooth and no triangle shrinks below a share of its starting area.
'use strict';

const { fieldFor, fieldForHotspot, sample } = require('./sdf');
const { signedArea } = require('./warp');

const fieldCache = new Map();
// A sample's target: a list of offsets, or the name of one hotspot.
function fieldOf(target) {
  const key = Array.isArray(target) ? target.join(',') : target;
  if (!fieldCache.has(key)) {
    fieldCache.set(key, Array.isArray(target) ? fieldFor(new Set(target)) : fieldForHotspot(target));
  }
  return fieldCache.get(key);
}

// samples: { lat, lon, targets: [offsets] or hotspot name, or point: [x, y], weight }.
function fit(mesh, samples, opt) {
  const {
    iterations, rate, smooth, twist, margin = 0.7, huber = 4,
    minArea = 0.3, maxArea = 5, barrier = 3000, shape = 0, log = () => {},
  } = opt;
  const n2 = 2 * mesh.n;
  const P = mesh.pos;
  const B = mesh.base;
  const tris = mesh.triangles();
  const A0 = tris.map(([a, b, c]) => signedArea(B, a, b, c));
  // Inverse of each starting triangle's edge matrix, for its Jacobian.
  const Minv = tris.map(([a, b, c]) => {
    const e00 = B[2 * b] - B[2 * a];
    const e10 = B[2 * b + 1] - B[2 * a + 1];
    const e01 = B[2 * c] - B[2 * a];
    const e11 = B[2 * c + 1] - B[2 * a + 1];
    const det = e00 * e11 - e01 * e10;
    return [e11 / det, -e01 / det, -e10 / det, e00 / det];
  });
  const prepared = samples.map((s) => {
    const [nodes, w] = mesh.weights(s.lat, s.lon);
    return { nodes, w, field: s.point ? null : fieldOf(s.targets), point: s.point, weight: s.weight };
  });
  const grad = new Float64Array(n2);
  const m1 = new Float64Array(n2);
  const m2 = new Float64Array(n2);
  const out = [0, 0, 0];
  const nu = mesh.nu;
  const nv = mesh.nv;
  const b1 = 0.9;
  const b2 = 0.999;
  let energy = 0;
  for (let it = 1; it <= iterations; it++) {
    grad.fill(0);
    let eData = 0;
    let eSmooth = 0;
    let eArea = 0;
    // Samples.
    for (const s of prepared) {
      let x = 0;
      let y = 0;
      for (let k = 0; k < 3; k++) {
        x += s.w[k] * P[2 * s.nodes[k]];
        y += s.w[k] * P[2 * s.nodes[k] + 1];
      }
      if (s.point) {
        // Pinned to a point of the picture.
        const ex = x - s.point[0];
        const ey = y - s.point[1];
        eData += s.weight * (ex * ex + ey * ey);
        for (let k = 0; k < 3; k++) {
          grad[2 * s.nodes[k]] += s.w[k] * 2 * s.weight * ex;
          grad[2 * s.nodes[k] + 1] += s.w[k] * 2 * s.weight * ey;
        }
        continue;
      }
      sample(s.field, x, y, out);
      const d = out[0] + margin;
      if (d <= 0) continue;
      let e;
      let de;
      if (d < huber) {
        e = d * d;
        de = 2 * d;
      } else {
        e = 2 * huber * d - huber * huber;
        de = 2 * huber;
      }
      eData += s.weight * e;
      const gx = s.weight * de * out[1];
      const gy = s.weight * de * out[2];
      for (let k = 0; k < 3; k++) {
        grad[2 * s.nodes[k]] += s.w[k] * gx;
        grad[2 * s.nodes[k] + 1] += s.w[k] * gy;
      }
    }
    // Smoothness of the displacement from the starting picture.
    const dx = (n, c) => P[2 * n + c] - B[2 * n + c];
    const bend = (a, b, c, lambda) => {
      for (let q = 0; q < 2; q++) {
        const L = dx(a, q) - 2 * dx(b, q) + dx(c, q);
        eSmooth += lambda * L * L;
        grad[2 * a + q] += 2 * lambda * L;
        grad[2 * b + q] -= 4 * lambda * L;
        grad[2 * c + q] += 2 * lambda * L;
      }
    };
    for (let j = 0; j < nv; j++) {
      for (let i = 0; i < nu; i++) {
        const n = j * nu + i;
        if (i > 0 && i + 1 < nu) bend(n - 1, n, n + 1, smooth);
        if (j > 0 && j + 1 < nv) bend(n - nu, n, n + nu, smooth);
        if (i + 1 < nu && j + 1 < nv) {
          for (let q = 0; q < 2; q++) {
            const M = dx(n + nu + 1, q) - dx(n + 1, q) - dx(n + nu, q) + dx(n, q);
            eSmooth += twist * M * M;
            grad[2 * (n + nu + 1) + q] += 2 * twist * M;
            grad[2 * (n + 1) + q] -= 2 * twist * M;
            grad[2 * (n + nu) + q] -= 2 * twist * M;
            grad[2 * n + q] += 2 * twist * M;
          }
        }
      }
    }
    // Area barrier: no triangle shrinks or swells past the limits (so none turns over).
    tris.forEach(([a, b, c], k) => {
      const A = signedArea(P, a, b, c);
      const r = A / A0[k];
      let dr = 0;
      if (r < minArea) {
        eArea += barrier * (minArea - r) * (minArea - r);
        dr = -2 * barrier * (minArea - r);
      } else if (r > maxArea) {
        eArea += barrier * (r - maxArea) * (r - maxArea);
        dr = 2 * barrier * (r - maxArea);
      } else {
        return;
      }
      const dA = dr / A0[k];
      const ax = P[2 * a];
      const ay = P[2 * a + 1];
      const bx = P[2 * b];
      const by = P[2 * b + 1];
      const cx = P[2 * c];
      const cy = P[2 * c + 1];
      grad[2 * a] += dA * 0.5 * (by - cy);
      grad[2 * a + 1] += dA * 0.5 * (cx - bx);
      grad[2 * b] += dA * 0.5 * (cy - ay);
      grad[2 * b + 1] -= dA * 0.5 * (cx - ax);
      grad[2 * c] -= dA * 0.5 * (by - ay);
      grad[2 * c + 1] += dA * 0.5 * (bx - ax);
    });
    // Shape: each triangle's map as close to a similarity as it can be (continents keep
    // their outlines). MIPS energy |J|^2 / det J - 2, weighted by starting area.
    let eShape = 0;
    if (shape > 0) {
      tris.forEach(([a, b, c], k) => {
        const [m00, m01, m10, m11] = Minv[k];
        const e00 = P[2 * b] - P[2 * a];
        const e10 = P[2 * b + 1] - P[2 * a + 1];
        const e01 = P[2 * c] - P[2 * a];
        const e11 = P[2 * c + 1] - P[2 * a + 1];
        const j00 = e00 * m00 + e01 * m10;
        const j01 = e00 * m01 + e01 * m11;
        const j10 = e10 * m00 + e11 * m10;
        const j11 = e10 * m01 + e11 * m11;
        const det = j00 * j11 - j01 * j10;
        if (det <= 1e-6) return;  // the area barrier deals with it
        const fro = j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11;
        const f = fro / det;
        const wk = shape * A0[k];
        eShape += wk * (f - 2);
        // d f / d J, then through J = E * Minv to the edges.
        const g00 = wk * (2 * j00 - f * j11) / det;
        const g01 = wk * (2 * j01 + f * j10) / det;
        const g10 = wk * (2 * j10 + f * j01) / det;
        const g11 = wk * (2 * j11 - f * j00) / det;
        const d00 = g00 * m00 + g01 * m01;  // d/d e00
        const d01 = g00 * m10 + g01 * m11;  // d/d e01
        const d10 = g10 * m00 + g11 * m01;  // d/d e10
        const d11 = g10 * m10 + g11 * m11;  // d/d e11
        grad[2 * b] += d00;
        grad[2 * b + 1] += d10;
        grad[2 * c] += d01;
        grad[2 * c + 1] += d11;
        grad[2 * a] -= d00 + d01;
        grad[2 * a + 1] -= d10 + d11;
      });
    }
    energy = eData + eSmooth + eArea + eShape;
    // Adam step, the rate falling to a tenth by the end.
    const lr = rate * (1 - 0.9 * (it / iterations));
    for (let q = 0; q < n2; q++) {
      m1[q] = b1 * m1[q] + (1 - b1) * grad[q];
      m2[q] = b2 * m2[q] + (1 - b2) * grad[q] * grad[q];
      const mh = m1[q] / (1 - b1 ** it);
      const vh = m2[q] / (1 - b2 ** it);
      P[q] -= (lr * mh) / (Math.sqrt(vh) + 1e-8);
    }
    if (it % 100 === 0 || it === iterations) {
      log(`  ${it}: data ${eData.toFixed(1)} smooth ${eSmooth.toFixed(1)} area ${eArea.toFixed(2)} shape ${eShape.toFixed(1)}`);
    }
  }
  return energy;
}

// The smallest ratio of a triangle's area to its starting area (negative: folded).
function smallestAreaRatio(mesh) {
  let min = Infinity;
  const tris = mesh.triangles();
  for (const [a, b, c] of tris) {
    min = Math.min(min, signedArea(mesh.pos, a, b, c) / signedArea(mesh.base, a, b, c));
  }
  return min;
}

module.exports = { fit, smallestAreaRatio };
