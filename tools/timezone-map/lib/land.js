// Natural Earth land (npm package world-atlas) on a 0.1-degree grid, for drawing.
'use strict';

const topojson = require('topojson-client');
const { landGrid, polygonsOf } = require('../../land-grid');

const GRID = 10;  // cells per degree
const GW = 360 * GRID;
const GH = 180 * GRID;

const landTopo = require('world-atlas/land-50m.json');
const landGeo = topojson.feature(landTopo, landTopo.objects.land);
const polygons = polygonsOf(landGeo);

let grid = null;
function isLand(lat, lon) {
  if (grid === null) grid = landGrid(landGeo, GRID);
  const l = (((lon + 180) % 360) + 360) % 360;
  const c = Math.min(GW - 1, Math.floor(l * GRID));
  const r = Math.floor((90 - lat) * GRID);
  if (r < 0 || r >= GH) return false;
  return grid[r * GW + c] === 1;
}

module.exports = { polygons, isLand };
