#pragma once

#include <vector>

#include "Corvane/Field/Menu/Library/Pager.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Menu {
class PageViewHelper;
}
namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

class ViewMonster;

// How much of a kind a part of the status window reveals.
enum class Reveal { Full, Partial, Hidden };
// Full once joined; partial once met, unjoined and without the spoiler flag; else hidden.
Reveal revealOf(int kind);

// The header part of the status window: name, family icon, the 3D area and the pages' area.
class WinMonster : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<WinMonster> create(const MONSTER_INFO* monster);
  static tovix2d::RefPtr<WinMonster> create(const InitializationParameter& param, const MONSTER_INFO* monster);

  virtual tovix2d::Size getRootSize() = 0;
  virtual tovix2d::Node* getDetailsNode() = 0;
  virtual tovix2d::Node* getRootNode() = 0;

protected:
  WinMonster() = default;
};

// The first detail page: plate, name, rank, maxima, skill, weapons and traits.
class Detail01 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Detail01> create(const MONSTER_INFO* monster);
  static tovix2d::RefPtr<Detail01> create(const InitializationParameter& param, const MONSTER_INFO* monster);
  virtual tovix2d::Size getWindowSize() = 0;

protected:
  Detail01() = default;
};

// The second detail page: trivia, habitat, items and how the kind is bred.
class Detail02 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Detail02> create(const MONSTER_INFO* monster);
  static tovix2d::RefPtr<Detail02> create(const InitializationParameter& param, const MONSTER_INFO* monster);
  virtual tovix2d::Size getWindowSize() = 0;

protected:
  Detail02() = default;
};

// The status window of a joined monster, opened from the monster page with its list as shown.
class Status : public Pager {
public:
  static tovix2d::RefPtr<Status> create(const MONSTER_INFO* monster, std::vector<const MONSTER_INFO*> list);

  virtual void SetMonsterWindow(tovix2d::Node& node, bool flag) = 0;

  // Read-only views for owners and tests.
  virtual const MONSTER_INFO* monster() const = 0;
  virtual const std::vector<const MONSTER_INFO*>& list() const = 0;
  virtual ViewMonster* viewer() const = 0;
  virtual WinMonster* header() const = 0;
  virtual Detail01* detail01() const = 0;
  virtual Detail02* detail02() const = 0;
  virtual Corvane::Menu::PageViewHelper* pageView() const = 0;

protected:
  Status() = default;
};

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
