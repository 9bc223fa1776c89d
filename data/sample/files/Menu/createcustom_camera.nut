// Where the maker's stage places its monsters, one row per body type in display order
// (body types 4, 0, 3, 5, 1, 2).
// SingleDisp: y, z of the one monster shown alone (x is 0).
// TripleDisp: side x left, side x right, side height, middle height, common height, depth,
//             left turn, right turn, side tilt, middle tilt (turns and tilts in radians).
// ZoomDisp: y, z of the enlarged monster (x is 1000).
SingleDisp <- [
  -0.6, 80.0,
  -0.6, 80.0,
  -0.7, 79.0,
  -0.6, 80.0,
  -0.5, 80.5,
  -0.8, 78.5,
]
TripleDisp <- [
  -3.0, 3.0, 0.0, -0.3, 0.4, 70.0, 0.35, -0.35, 0.05, 0.05,
  -3.0, 3.0, 0.0, -0.3, 0.4, 70.0, 0.35, -0.35, 0.05, 0.05,
  -3.1, 3.1, 0.1, -0.2, 0.3, 69.0, 0.35, -0.35, 0.05, 0.05,
  -3.0, 3.0, 0.0, -0.3, 0.4, 70.0, 0.35, -0.35, 0.05, 0.05,
  -2.9, 2.9, 0.0, -0.2, 0.5, 71.0, 0.3, -0.3, 0.05, 0.05,
  -3.2, 3.2, 0.1, -0.2, 0.2, 68.0, 0.4, -0.4, 0.05, 0.05,
]
ZoomDisp <- [
  -0.8, 82.0,
  -0.8, 82.0,
  -0.9, 81.0,
  -0.8, 82.0,
  -0.7, 82.5,
  -1.0, 80.5,
]
