#pragma once

#include <functional>
#include <vector>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

// A monster's name, family icon and traits, ten to a page, built on a node of the owner's
// scene. Without a crest (choosing the monster) the traits that cannot be strengthened are
// grey; with one (the confirmation) every trait shows in its own colour beside the crest.
class SelectMonsterFeatWindow : public Tovix2dEx::CreatorHelper {
public:
  static constexpr int kRowNum = 10;

  static tovix2d::RefPtr<SelectMonsterFeatWindow> create(InitializationParameter parameter, unsigned crest);

  ~SelectMonsterFeatWindow() override = default;

  virtual void setupFeatList() = 0;
  // An empty list shows the monster's own traits without equipment.
  virtual void setMonster(const MONSTER_INFO& monster, const std::vector<int>& feats) = 0;
  virtual void setDecideCallback(std::function<void()> callback) = 0;
  virtual void setCloseCallback(std::function<void()> callback) = 0;
  // Read-only, for the owner and tests: pages from 0.
  virtual int getPage() const = 0;
  virtual int getPageCount() const = 0;

protected:
  SelectMonsterFeatWindow() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
