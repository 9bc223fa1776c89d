// The BGM of the sample field maps.

// Per map: key, whether the map starts its BGM by itself.
AutoPlayTable <- [
  "AWA01", true,
  "MAA08", true,
  "MAA09", false,
];

// Per map: key; BGM for day/clear, night/clear, day/other weather, night/other weather;
// the four volumes in the same order.
BgmTable <- [
  "AWA01", "BGM_003", "BGM_004", "BG_AMBI_001", "BG_AMBI_002", 1.0, 0.8, 0.6, 0.6,
  "MAA08", "BGM_010", "BGM_011", "BGM_010", "BGM_011", 1.0, 1.0, 0.9, 0.9,
  "MAA09", "BGM_026", "BG_AMBI_017", "BGM_026", "BG_AMBI_017", 1.0, 0.7, 1.0, 0.7,
];

// Per map: key, the flag under which the BGM applies ("" always), BGM. The first row that
// applies wins.
FlagBgmTable <- [
  "AWA01", "BFG_BGM_QUEST_KEY", "BGM_012",
  "MAA09", "BFG_BGM_CRISIS_DIZAV", "BGM_031",
];
