#pragma once

// The rank panel and the skill row of the status pages, which the compact status places too.
// Kept here until the status pages exist: the merge replaces this file with their own headers.

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// A monster's rank with its plus value, or the star mark at the highest rank.
class Rank : public Tovix2dEx::CreatorHelper {
public:
  // Shows nothing until setup.
  static tovix2d::RefPtr<Rank> create(InitializationParameter parameter);
  virtual void setup(const MONSTER_INFO& info) = 0;

protected:
  Rank() = default;
};

// One skill slot: the name and points, or the mark of a fully learned skill; hidden when empty.
class ListSkill : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ListSkill> create();
  virtual void setup(const MONSTER_SKILL& skill) = 0;
  virtual void setQuestion() = 0;

protected:
  ListSkill() = default;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
