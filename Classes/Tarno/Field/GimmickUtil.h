#pragma once

// Gimmick ids and definitions, kept here until the gimmick table exists: every id names the
// definition of its own number, and a negative id none.
class GimmickUtil {
public:
  static int GimmickIDToDef(int id) { return id >= 0 ? id : -1; }
};
