// Staff-roll names: a name, then its colour type (0 a heading, 1 a name, 2 a closing line).
StaffName <- [
  "Direction", 0,
  "Mirela Tovstik", 1,
  "Programming", 0,
  "Odran Pelsky", 1,
  "Ysolde Vantrin", 1,
  "Monster Design", 0,
  "Kesh Albaroun", 1,
  "Sound", 0,
  "Tamsin Orlecq", 1,
  "Thank you for playing", 2,
];
