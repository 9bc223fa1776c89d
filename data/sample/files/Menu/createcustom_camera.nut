// Where the maker's stage places its monsters, one row per body type in display order
// (body types 4, 0, 3, 5, 1, 2).
// SingleDisp: y, z of the one monster shown alone (x is 0).
// TripleDisp: side x left, side x right, side height, middle height, common height, depth,
//             left turn, right turn, side tilt, middle tilt (turns and tilts in radians).
// ZoomDisp: y, z of the enlarged monster (x is 1000).
SingleDisp <- [
  -4.0, 40.0,
  -4.0, 40.0,
  -4.5, 38.0,
  -4.0, 40.0,
  -3.5, 42.0,
  -5.0, 36.0,
]
TripleDisp <- [
  -7.0, 7.0, 0.0, -1.5, -3.0, 0.0, 0.35, -0.35, 0.05, 0.05,
  -7.0, 7.0, 0.0, -1.5, -3.0, 0.0, 0.35, -0.35, 0.05, 0.05,
  -7.5, 7.5, 0.5, -1.0, -3.5, -2.0, 0.35, -0.35, 0.05, 0.05,
  -7.0, 7.0, 0.0, -1.5, -3.0, 0.0, 0.35, -0.35, 0.05, 0.05,
  -6.5, 6.5, 0.0, -1.0, -2.5, 2.0, 0.30, -0.30, 0.05, 0.05,
  -8.0, 8.0, 0.5, -1.0, -4.0, -4.0, 0.40, -0.40, 0.05, 0.05,
]
ZoomDisp <- [
  -4.0, 30.0,
  -4.0, 30.0,
  -4.5, 28.0,
  -4.0, 30.0,
  -3.5, 32.0,
  -5.0, 26.0,
]
