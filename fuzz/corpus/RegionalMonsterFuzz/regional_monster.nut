// Kinds with regional variations. KindId lists the regional kinds and ends with -1;
// KindIdOfVariation holds one group per regional kind, in the same order, each listing the
// variation kinds whose inherent skills the regional kind may learn, closed by 0; -1 ends it.
KindId <- [
  1,   // Puddlewig
  11,
  21,
  -1,
]

KindIdOfVariation <- [
  2, 3, 0,
  12, 13, 14, 0,
  22, 0,
  -1,
]
