#pragma once

#include "Corvane/Menu/MonsterStatusMini/Base.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

class PageViewHelper;

namespace MonsterStatusMini {

// The compact three-page status of one kept monster beside a choice; a tap on the plate of the
// first two pages opens the full status on the host's manager.
class MainPage : public Tovix2dEx::CreatorHelper {
public:
  using ManagerGetter = MonsterStatusMini::ManagerGetter;

  // Adds itself to the parent.
  static tovix2d::RefPtr<MainPage> create(tovix2d::Node& parent, ManagerGetter getter);

  // Without force a repeat of the monster shown is ignored, so hosts may call it on every move.
  virtual void setMonsterInfo(const MONSTER_INFO& info, bool force) = 0;
  virtual PageViewHelper* getPageView() = 0;
  virtual void setRootVisible(bool visible) = 0;
  virtual void setTouchEnabled(bool on) = 0;
  virtual void hideHibernationMark() = 0;

  // The three pages, Basic, Parameter and Skill.
  virtual Base& page(int index) = 0;

protected:
  MainPage() = default;
};

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
