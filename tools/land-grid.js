// Land on a longitude/latitude grid for the map generators: the polygons of a GeoJSON
// feature collection (Natural Earth land from world-atlas, through topojson-client) filled
// row by row with the even-odd rule. Row 0 is the band just south of 90 N, column 0 the
// band just east of 180 W; a cell is land (1) when its centre is.
'use strict';

// Rings that cross the date line jump from +180 to -180 between two points. Unwrapped
// (each point within 180 degrees of the one before) they are ordinary closed rings that
// run past 180; a ring that still does not close goes round a pole and stays as it is.
function unwrap(ring) {
  const out = [ring[0].slice()];
  for (let i = 1; i < ring.length; i++) {
    let [x, y] = ring[i];
    const px = out[i - 1][0];
    while (x - px > 180) x -= 360;
    while (x - px < -180) x += 360;
    out.push([x, y]);
  }
  const last = out[out.length - 1];
  return Math.abs(last[0] - out[0][0]) < 1e-9 ? out : ring;
}

function polygonsOf(geo) {
  return geo.features.flatMap((f) =>
    f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates);
}

// Even-odd scanline fill of every ring, at the centres of the grid's rows and columns;
// spans past the date line wrap round.
function landGrid(geo, cellsPerDegree) {
  const GRID = cellsPerDegree;
  const GW = 360 * GRID;
  const GH = 180 * GRID;
  const grid = new Uint8Array(GW * GH);
  const crossings = Array.from({ length: GH }, () => []);
  for (const poly of polygonsOf(geo)) {
    for (const original of poly) {
      const ring = unwrap(original);
      for (let i = 0; i + 1 < ring.length; i++) {
        const [x0, y0] = ring[i];
        const [x1, y1] = ring[i + 1];
        if (y0 === y1) continue;
        const r0 = (90 - Math.max(y0, y1)) * GRID - 0.5;
        const r1 = (90 - Math.min(y0, y1)) * GRID - 0.5;
        for (let r = Math.max(0, Math.ceil(r0)); r <= Math.min(GH - 1, Math.ceil(r1) - 1); r++) {
          const lat = 90 - (r + 0.5) / GRID;
          const t = (lat - y0) / (y1 - y0);
          crossings[r].push(x0 + t * (x1 - x0));
        }
      }
    }
  }
  for (let r = 0; r < GH; r++) {
    const xs = crossings[r].sort((a, b) => a - b);
    for (let i = 0; i + 1 < xs.length; i += 2) {
      const c0 = Math.ceil((xs[i] + 180) * GRID - 0.5);
      const c1 = Math.floor((xs[i + 1] + 180) * GRID - 0.5);
      for (let c = c0; c <= c1; c++) grid[r * GW + (((c % GW) + GW) % GW)] = 1;
    }
  }
  return grid;
}

module.exports = { landGrid, polygonsOf };
