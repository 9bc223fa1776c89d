#pragma once

// The monster list, the formation window and the search condition record, as far as the farm
// formation and the join sequence use them. Kept here until the list and formation area
// exists: the merge replaces this file with "MonsterList.h", "Formation/Window.h" and
// "MonsterSearchCondition/Result.h", whose declarations these follow.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {

class MonsterPlate;

namespace MonsterSearchCondition {

// One condition of a monster filter; kind 0 passes everything.
struct Result {
  enum eKind : int32_t { None = 0, Family = 1, Skill = 2, Trait = 3 };
  int32_t kind = None;
  int32_t id = 0;
};

}  // namespace MonsterSearchCondition

// The farm's paged list of kept monsters. The stand-in keeps the list and answers drops from
// a queue its owner fills; it records what it was asked.
class MonsterList : public Tovix2dEx::CreatorHelper {
public:
  using Result = MonsterSearchCondition::Result;
  using PlateCallback = std::function<void(MonsterPlate&)>;
  using DroppedOutsideCallback = std::function<void(MonsterList&, MonsterPlate&, tovix2d::Vec2)>;
  // Nothing: not on the list. An empty holder: refused. No monster: put in a free place.
  // A monster: the plate hit held it.
  using DropResult = std::optional<std::unique_ptr<MonsterPlateInfo>>;

  static tovix2d::RefPtr<MonsterList> create(std::vector<const MONSTER_INFO*> monsters);

  virtual void setVisiblePartyStandbyIcon(bool show) = 0;
  virtual void updateHibernateIcon() = 0;
  virtual void setSearchButtonCallback(std::function<void(const Result&)> f) = 0;
  virtual void setSearchCondition(const Result& first, const Result& second, bool resetPage) = 0;
  virtual void clearSelection() = 0;
  virtual MonsterPlate* selectedMonsterPlate() = 0;
  virtual void setDraggingMonsterPlate(MonsterPlate* plate) = 0;
  virtual void exchangeByDragAndDrop(MonsterPlate& plate, const std::vector<MonsterPlateInfo>& incoming) = 0;
  virtual void removeMonster(MonsterPlate& plate) = 0;
  virtual DropResult dropMonsterPlate(MonsterPlate& plate, const tovix2d::Vec2& point, std::optional<int32_t> room,
                                      bool queryOnly) = 0;
  virtual void setDroppedOutsideCallback(DroppedOutsideCallback f) = 0;
  virtual void setPlateDoubleTouchCallback(PlateCallback f) = 0;
  virtual void enablePause(bool paused) = 0;
  virtual std::vector<const MONSTER_INFO*> fullMonsterList() const = 0;

protected:
  MonsterList() = default;
};

namespace Formation {

// The party formation window. The stand-in keeps its rows, writes them back, and answers
// drops from a queue its owner fills.
class Window : public Tovix2dEx::CreatorHelper {
public:
  using PlateCallback = std::function<void(MonsterPlate&)>;
  using DropOutsideCallback = std::function<void(Window&, MonsterPlate&, tovix2d::Vec2, int)>;
  using DecideCallback = std::function<void(Window&)>;

  static tovix2d::RefPtr<Window> create(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby,
                                        bool withStandby, bool showAssignMark);

  virtual std::vector<MonsterPlateInfo> party() const = 0;
  virtual std::vector<MonsterPlateInfo> standby() const = 0;
  virtual void clearSelect() = 0;
  virtual std::optional<MonsterPlateInfo> selectedMonsterPlateInfo() const = 0;
  virtual void setDoubleTouchCallback(PlateCallback f) = 0;
  virtual std::pair<MonsterPlate*, int> getDraggingPlate() const = 0;
  virtual void setDropOutsideCallback(DropOutsideCallback f) = 0;
  virtual void replacePlateInfo(MonsterPlate& plate, const MonsterPlateInfo& info) = 0;
  virtual void removePlate(MonsterPlate& plate) = 0;
  virtual void setExternalDragPlate(MonsterPlate* plate) = 0;
  virtual std::optional<std::optional<std::vector<MonsterPlateInfo>>> dropExternalPlate(
      MonsterPlate& plate, const tovix2d::Vec2& position) = 0;
  virtual bool isCustomMonsterPushedOut() = 0;
  virtual void showDecideButton(bool on) = 0;
  virtual void setDecideCallback(DecideCallback f) = 0;
  virtual bool isChanged() const = 0;
  virtual void writeBack() = 0;
  virtual void lockTouch(bool lock) = 0;

protected:
  Window() = default;
};

}  // namespace Formation

// What the stand-ins answer and recorded, for the tests of their owners.
namespace FormationStandIn {

struct ListLog {
  std::vector<MonsterList::DropResult> drops;  // answered in order; nothing once empty
  std::vector<bool> dropQueries;
  int removed = 0;
  std::vector<std::vector<MonsterPlateInfo>> exchanged;
  bool paused = false;
  int hibernateUpdates = 0;
  std::vector<std::pair<MonsterSearchCondition::Result, MonsterSearchCondition::Result>> conditions;
  MonsterPlate* selected = nullptr;
  int clearSelections = 0;
};

struct WindowLog {
  std::vector<std::optional<std::optional<std::vector<MonsterPlateInfo>>>> drops;
  bool customPushedOut = false;
  bool changed = false;
  bool locked = false;
  bool decideShown = false;
  std::vector<MonsterPlateInfo> replaced;
  int removed = 0;
  Formation::Window::PlateCallback doubleTouch;
  std::optional<MonsterPlateInfo> selected;
  int clearSelects = 0;
};

ListLog& log(MonsterList& list);
WindowLog& log(Formation::Window& window);
// Runs the window's decide callback as its decision button would.
void decide(Formation::Window& window);

}  // namespace FormationStandIn

}  // namespace Menu
}  // namespace Corvane
