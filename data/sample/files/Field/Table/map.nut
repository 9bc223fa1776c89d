// The field constant table of the sample maps.

// Area initial position: switch, x, y, z and a fourth value.
AreaInitPos <- [true, 120.0, 0.0, -340.0, 1.5];

// Per map: name, probability of fine weather at map start, weather rates a and b.
Weather_Setting <- [
  "AWA01", 0.75, 0.5, 0.25,
  "MAA08", 0.4, 1.0, 0.0,
  "AWA01", 0.1, 0.1, 0.1,  // a second entry of a map is not read
];

// Maps with named start points, and their names in order.
StartPointMap <- ["AWA01"];
AWA01_StartPoint <- ["入口", "泉のほとり"];

// AWA01 is split into area pieces: 1 where a cell of the 5 x 5 grid has a piece at that level.
AWA01_L1_Parts <- [
  0, 0, 1, 0, 0,
  0, 1, 1, 1, 0,
  1, 1, 1, 1, 1,
  0, 1, 1, 1, 0,
  0, 0, 1, 0, 0,
];
AWA01_L2_Parts <- [
  0, 0, 0, 0, 0,
  0, 1, 1, 1, 0,
  0, 1, 1, 1, 0,
  0, 1, 1, 1, 0,
  0, 0, 0, 0, 0,
];
AWA01_L3_Parts <- [
  0, 0, 0, 0, 0,
  0, 0, 0, 0, 0,
  0, 0, 1, 0, 0,
  0, 0, 0, 0, 0,
  0, 0, 0, 0, 0,
];
