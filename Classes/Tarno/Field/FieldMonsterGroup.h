#pragma once

#include <cstddef>

class FieldObject;

// A group of roaming monsters, kept here until the field monsters exist: what the object
// manager drives and what a mover tests its members against.
class FieldMonsterGroup {
public:
  virtual ~FieldMonsterGroup() = default;
  virtual void init() {}
  virtual void exit() {}
  virtual void update() {}
  virtual void pause(bool) {}
  virtual bool IsGroupActive() const { return true; }
  virtual std::size_t GetMonsterCount() const { return 0; }
  virtual FieldObject* GetMonster(std::size_t) const { return nullptr; }
};
