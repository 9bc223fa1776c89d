#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/WindowBase.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {

class Manager;

namespace MonsterStatusMini {
class MainPage;
}

// The farm formation: the formation window beside the farm's monster list and a compact
// status. Monsters brought from the farm wake up and are remembered, so that a cancelled
// formation can put them back to sleep. The party changes only through the window's writeBack.
class MonsterFormation : public Tovix2dEx::CreatorHelper {
public:
  using ManagerGetter = std::function<Manager*()>;

  static tovix2d::RefPtr<MonsterFormation> create(std::vector<const MONSTER_INFO*> list,
                                                  std::vector<MonsterPlateInfo> party,
                                                  std::vector<MonsterPlateInfo> standby, ManagerGetter getManager,
                                                  bool withStandby, bool showAssignMark);

  virtual Formation::Window& formationWindow() = 0;
  virtual MonsterList& monsterList() = 0;
  virtual void showRandomButton(std::function<void()> f) = 0;
  virtual void enable(bool on) = 0;
  virtual void restoreSleep() = 0;

  // For owners' and tests' checks.
  virtual MonsterStatusMini::MainPage& statusPage() = 0;
  virtual const std::vector<uint32_t>& wokenUids() const = 0;

protected:
  MonsterFormation() = default;
};

// Guards leaving a screen with a formation: a back or close while the formation has unsaved
// changes asks first.
// Adds FORMATION to HOLDER with its origin at the holder's middle: the formation's own root is
// centred on its origin.
void addFormationTo(tovix2d::Node& holder, MonsterFormation& formation);

class MonsterFormationUpdater {
public:
  static std::unique_ptr<MonsterFormationUpdater> create(WindowBase& base, Formation::Window& window,
                                                         MonsterFormation& formation);
  static std::unique_ptr<MonsterFormationUpdater> create(WindowBase& base, Formation::Window& window);

  // In place of the owner's WindowBase::update.
  int32_t update();
  // The owner closes by itself after writeBack: nothing is asked from then on.
  void setDecided() { m_decided = true; }

private:
  MonsterFormationUpdater(WindowBase& base, Formation::Window& window, MonsterFormation* formation);

  WindowBase& m_base;
  tovix2d::RefPtr<Formation::Window> m_window;
  tovix2d::RefPtr<MonsterFormation> m_formation;
  bool m_decided = false;
};

}  // namespace Menu
}  // namespace Corvane
