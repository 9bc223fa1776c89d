// Camera of the field and of battles.
const DEG = 0.017453292;

Field <- {
  fov = 45.0,
  near = 1.0,
  far = 6000.0,
  height = 180,
  pitch = -28.0 * DEG,
  follow = true,
}

Battle <- {
  fov = 38.5,
  near = 5.0,
  far = 9000.0,
  height = 240,
  pitch = -15.0 * DEG,
  follow = false,
}

// Offsets per size class: x, y, z.
Offset <- [
  0, 60, -220,
  0, 90, -300,
  0, 140, -420,
  0, 220, -640,
]
