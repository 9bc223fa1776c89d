// rows of mixed values
const Scale = 2;
enum Kind { Slime, Dragon = 10, Golem }
Rows <- [
  { id = 1, name = "first", rate = 0.5, on = true, flags = [1, 2, 3], hex = 0x1F, ch = 'a' },
  { id = Kind.Golem, name = @"second ""row""", rate = -1.25e2, on = false, flags = [], [7] = "seven" },
]
