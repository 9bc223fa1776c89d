#pragma once

#include <functional>

#include "GameData/MonsterInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

class Manager;

namespace MonsterStatusMini {

// The compact monster status page. Kept here until the monster widgets exist: it only holds
// the monster it was given and its enabled state, and shows nothing.
class MainPage : public tovix2d::Node {
public:
  using ManagerGetter = std::function<Manager*()>;

  static tovix2d::RefPtr<MainPage> create(tovix2d::Node& parent, ManagerGetter getter) {
    tovix2d::RefPtr<MainPage> page = tovix2d::adoptRef<MainPage>(new MainPage());
    page->init();
    page->m_getter = std::move(getter);
    parent.addChild(page.get());
    return page;
  }

  void setMonsterInfo(const MONSTER_INFO& monster, bool /*force*/) {
    m_monster = monster;
    m_hasMonster = true;
  }
  void setEnable(bool enable) { m_enable = enable; }

  bool hasMonster() const { return m_hasMonster; }
  const MONSTER_INFO& getMonsterInfo() const { return m_monster; }
  bool isEnable() const { return m_enable; }

private:
  MainPage() = default;

  ManagerGetter m_getter;
  MONSTER_INFO m_monster{};
  bool m_hasMonster = false;
  bool m_enable = true;
};

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
