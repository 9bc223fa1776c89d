// Camera offsets of the breeding demo. Rows of 13: kind, then the offset (x, y, z) for the
// size classes 0, 1, 2 and 3. Row 0 is the default; its kind is not read.
camera_offset_table <- [
  0,    0, 0, 0,    0, 4, -10,    0, 12, -40,    0, 20, -80,
  11,   0, 3, 5,    0, 6, -5,     0, 14, -36,    0, 24, -70,
]
