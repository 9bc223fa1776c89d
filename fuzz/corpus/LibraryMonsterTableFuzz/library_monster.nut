// Placements of the encyclopedia's monster viewer. Each array is cut into rows of a fixed
// width; row 0 is the default of every kind without a row of its own.

// kind, field of view (degrees), near, far, two further values
camera_param_table <- [
  0, 30.0, 1.0, 2000.0, 0.0, 0.0,
  3, 40.0, 2.0, 1500.0, 0.0, 0.0,
]

// kind, model scale, model X Y Z, camera target X Y Z, camera offset X Y Z (row n is kind n)
camera_pos_table <- [
  0, 10.0, 0.0, 0.0, 0.0, 0.0, 26.0, 0.0, 0.0, 10.0, -150.0,
  1, 12.0, 0.0, 0.0, 0.0, 0.0, 26.0, 0.0, 0.0, 10.0, -150.0,
  2, 8.0, 4.0, 0.0, 2.0, 0.0, 26.0, 0.0, 0.0, 10.0, -150.0,
  3, 16.0, 0.0, -2.0, 6.0, 0.0, 30.0, 0.0, 0.0, 10.0, -180.0,
]

// kind, scale, position X Y Z
special_spot_light_table <- [
  0, 1.0, 0.0, 0.0, 0.0,
  3, 1.5, 2.0, 1.0, 20.0,
]
