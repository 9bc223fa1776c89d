#pragma once

class FieldMonster;

// The altitude a flying monster keeps above the ground, by altitude type.
class FieldMonsterSky {
public:
  enum OFFSET_TYPE { OFFSET_TYPE_LOW = 0, OFFSET_TYPE_MIDDLE = 1, OFFSET_TYPE_HIGH = 2 };

  FieldMonsterSky(FieldMonster* monster, int type) : mMonster(monster), mType(type) {}
  virtual ~FieldMonsterSky() = default;

  // The monster rises or sinks toward the altitude.
  void SetTargetAltitude();
  // The monster is placed at the altitude at once.
  void SetOfsHeight();
  // 30, 50 or 70; any other type flies at 0.
  static float GetHeight(int type);

private:
  FieldMonster* mMonster;
  int mType;
};
