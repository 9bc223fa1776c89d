// Walking townspeople: speed in units per frame, talk range in units.
Npc <- {
  walk_speed = 1.5,
  run_speed = 3.25,
  talk_range = 80,
  turn_frames = 6,
  greeting = "Good day!",
}

Speed <- [];
for (local i = 0; i < 8; i++) Speed.append(1.0 + i * 0.25);
