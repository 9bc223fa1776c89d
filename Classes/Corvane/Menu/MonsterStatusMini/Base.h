#pragma once

#include <functional>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Menu {

class Manager;

namespace MonsterStatusMini {

// Answers the manager on which a plate tap opens the full status; may be empty or answer null.
using ManagerGetter = std::function<Manager*()>;

// One page of the compact status.
class Base : public Tovix2dEx::CreatorHelper {
public:
  virtual tovix2d::Node* getPageNode() { return this; }
  virtual void setMonsterInfo(const MONSTER_INFO& info) = 0;
  // Touch on the page's plate; nothing on the skill page.
  virtual void setTouchEnabled(bool /*on*/) {}
  // The status mark of the page's plate; nothing on the skill page.
  virtual void hideHibernationMark() {}

protected:
  Base() = default;
};

// Plate, rank, level and six parameters.
class Basic : public Base {
public:
  static tovix2d::RefPtr<Base> create(ManagerGetter getter);

protected:
  Basic() = default;
};

// Plate, skill points and the experience to the next level.
class Parameter : public Base {
public:
  static tovix2d::RefPtr<Base> create(ManagerGetter getter);

protected:
  Parameter() = default;
};

// The six skill slots.
class Skill : public Base {
public:
  static tovix2d::RefPtr<Base> create();

protected:
  Skill() = default;
};

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
