// From the picture back to the globe: which place of the sheet lies under each point of
// the picture, found triangle by triangle (the sheet does not fold, so there is one).
'use strict';

const { W, H } = require('./hotspots');
const { cutAt, LAT_TOP } = require('./warp');


// For a grid of sample points, SS x SS per pixel at the centres of the sub-cells:
// latitude and longitude, or NaN where the sheet does not reach; and how many sample points
// lie inside two triangles at once (a fold: two places drawn on one point).
function inverseSamples(mesh, SS) {
  const SW = W * SS;
  const SH = H * SS;
  const lat = new Float64Array(SW * SH).fill(NaN);
  const lon = new Float64Array(SW * SH).fill(NaN);
  const inside = new Uint8Array(SW * SH);
  let overlaps = 0;
  const P = mesh.pos;
  const h = mesh.step;
  for (let j = 0; j + 1 < mesh.nv; j++) {
    for (let i = 0; i + 1 < mesh.nu; i++) {
      const n00 = j * mesh.nu + i;
      // Both triangles with the sheet coordinates of their corners.
      const tris = [
        [[n00, i, j], [n00 + 1, i + 1, j], [n00 + mesh.nu, i, j + 1]],
        [[n00 + mesh.nu + 1, i + 1, j + 1], [n00 + mesh.nu, i, j + 1], [n00 + 1, i + 1, j]],
      ];
      for (const t of tris) {
        const xs = t.map(([n]) => P[2 * n] * SS);
        const ys = t.map(([n]) => P[2 * n + 1] * SS);
        const x0 = Math.max(0, Math.floor(Math.min(...xs) - 0.5));
        const x1 = Math.min(SW - 1, Math.ceil(Math.max(...xs) - 0.5));
        const y0 = Math.max(0, Math.floor(Math.min(...ys) - 0.5));
        const y1 = Math.min(SH - 1, Math.ceil(Math.max(...ys) - 0.5));
        if (x0 > x1 || y0 > y1) continue;
        const det = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (xs[2] - xs[0]) * (ys[1] - ys[0]);
        if (det === 0) continue;
        for (let y = y0; y <= y1; y++) {
          for (let x = x0; x <= x1; x++) {
            const px = x + 0.5;
            const py = y + 0.5;
            const b1 = ((px - xs[0]) * (ys[2] - ys[0]) - (xs[2] - xs[0]) * (py - ys[0])) / det;
            const b2 = ((xs[1] - xs[0]) * (py - ys[0]) - (px - xs[0]) * (ys[1] - ys[0])) / det;
            const b0 = 1 - b1 - b2;
            if (b0 < -1e-9 || b1 < -1e-9 || b2 < -1e-9) continue;
            const u = (b0 * t[0][1] + b1 * t[1][1] + b2 * t[2][1]) * h;
            const la = LAT_TOP - (b0 * t[0][2] + b1 * t[1][2] + b2 * t[2][2]) * h;
            const k = y * SW + x;
            // Points on a shared edge belong to both triangles; inside, to one only.
            if (b0 > 1e-6 && b1 > 1e-6 && b2 > 1e-6 && inside[k]++ === 1) overlaps++;
            lat[k] = la;
            lon[k] = u + cutAt(la);
          }
        }
      }
    }
  }
  return { lat, lon, SW, SH, overlaps };
}

module.exports = { inverseSamples };
