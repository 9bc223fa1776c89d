// Constant tables the registry loads at start; each name is a file of this folder.
List <- [
  "camera_param",
  "npc_setting",
  "window_layout",
]
