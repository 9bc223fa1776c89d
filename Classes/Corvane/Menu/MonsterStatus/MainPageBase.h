#pragma once

#include <array>
#include <memory>

#include <boost/optional.hpp>

#include "Battle/BtlMns.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/MonsterStatus/Base.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Corvane/Ui/TouchCallBackInfo.h"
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

  // The first page of the section of tab `tag`.
  virtual int32_t convTagToPageTopIndex(int32_t tag) const { return tag; }

  tovix2d::Node* getRootNode() const;
  void enable(bool enable);
  void setVisible(bool visible);
  // Two skills a page, and one page even without a skill.
  int32_t getSkillPageMax(const MONSTER_INFO& info) const;

protected:
  MainPageBase() = default;
  // Builds the tab bar and the page view; run once by the makers.
  void init();
  virtual void initCallback() {}
  virtual tovix2d::RefPtr<TabBase> createTab() = 0;

  void pageIndicatorCallback(const Ui::TouchCallBackInfo* info);
  void inputCallback(const Button::CallbackInfo& info);
  PageViewHelper& pageView() { return *m_pageView; }

  // The templates every page of this window clones.
  std::shared_ptr<Resource> m_resource;
  std::array<int32_t, 5> m_sectionTop{};
  int32_t m_lastSection = 5;

private:
  tovix2d::RefPtr<TabBase> m_tab;
  tovix2d::RefPtr<PageViewHelper> m_pageView;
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
