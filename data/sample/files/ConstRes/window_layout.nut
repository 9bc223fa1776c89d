// Window sizes of the menus, in dots of the 540 x 960 screen.
enum Pane { Top, Middle, Bottom }

Window <- {
  width = 540,
  height = 960,
  margin = 0x10,
  title = @"Menu ""Main""",
}

PaneHeight <- [ 120, 600, 240 ]
Main <- { pane = Pane.Middle, height = PaneHeight[Pane.Middle] + Window.margin * 2 }
