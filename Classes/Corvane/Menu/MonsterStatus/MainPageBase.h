#pragma once

#include <memory>

#include <boost/optional.hpp>

#include "Battle/BtlMns.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

class TabBase;

// The full status view of one monster: a tab bar over the pages of one setting. The owner adds
// the root node to its window and calls setup for each monster it shows.
class MainPageBase {
public:
  virtual ~MainPageBase();
  // `btlmns` is the monster in battle; the battle pages read it, the field page ignores it.
  virtual void setup(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns) = 0;

  tovix2d::Node* getRootNode() const;
  void enable(bool enable);
  void setVisible(bool visible);

protected:
  MainPageBase() = default;
  // Builds the tab bar; run once by the makers.
  void init();
  virtual tovix2d::RefPtr<TabBase> createTab() = 0;

private:
  tovix2d::RefPtr<TabBase> m_tab;
};

// A kept monster outside battle.
class MainPage {
public:
  static std::unique_ptr<MainPageBase> create();
};

// A monster of the player's side in battle.
class BattleMainPage {
public:
  static std::unique_ptr<MainPageBase> create();
};

// A monster of the enemy side in battle.
class BattleMainPageEnemy {
public:
  static std::unique_ptr<MainPageBase> create();
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
