// Camera offsets of the breeding demo. Rows of 13: kind, then the offset (x, y, z) for the
// size classes 0, 1, 2 and 3, in the battle's units. Row 0 is the default; its kind is not read.
camera_offset_table <- [
  0,    0, 0, 0,    0, 0, 1,    0, 1, 3,    0, 2, 6,
  11,   0, 1, 0,    0, 1, 1,    0, 2, 3,    0, 3, 6,
]
