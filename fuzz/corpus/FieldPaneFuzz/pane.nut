// Panes of the navigation map and the event flags under which each shows, one array per
// area, 13 values a pane: name; three bit flags, each with "must be clear"; three number
// flags, each with its minimum. -1 is no condition.
town01 <- [
  "pane_gate",    12, false, -1, false, -1, false, -1, 0, -1, 0, -1, 0,
  "pane_bridge",  -1, false, -1, false, -1, false,  3, 2, -1, 0, -1, 0,
  "pane_tower",   20, true,  21, false, -1, false, -1, 0, -1, 0, -1, 0,
]

field01 <- [
  "pane_cave",    30, false, -1, false, -1, false,  5, 1,  6, 3, -1, 0,
]

// The decaying world: the ruins show until the invasion has begun (flag 1586).
M <- [
  "pane_ruins", 1586, true, -1, false, -1, false, -1, 0, -1, 0, -1, 0,
]
