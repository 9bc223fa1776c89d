// Icon names and how many grid squares each icon takes; names not listed take one.
ic <- [
  "ic_0001", 1,
  "ic_0011", 2,
  "ic_0021", 4,
]
