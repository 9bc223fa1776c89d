#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Menu {

class MonsterPlate;

namespace Formation {

// The party formation window: a party row and optionally a standby row of four slots each,
// rearranged by dragging plates with a live preview. A monster takes slotSize() + 1 slots and
// no row ever holds more than four. The game state changes only through writeBack.
class Window : public Tovix2dEx::CreatorHelper {
public:
  using PlateCallback = std::function<void(MonsterPlate&)>;
  using DropOutsideCallback = std::function<void(Window&, MonsterPlate&, tovix2d::Vec2, int)>;
  using DecideCallback = std::function<void(Window&)>;

  static tovix2d::RefPtr<Window> create(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby,
                                        bool withStandby, bool showAssignMark);

  virtual std::vector<MonsterPlateInfo> party() const = 0;
  // Out of range in a window without a standby row.
  virtual std::vector<MonsterPlateInfo> standby() const = 0;
  virtual void clearSelect() = 0;
  virtual void select(unsigned uid) = 0;
  virtual std::optional<MonsterPlateInfo> selectedMonsterPlateInfo() const = 0;
  virtual bool isSelectedPlateTouching() const = 0;
  virtual void setDoubleTouchCallback(PlateCallback f) = 0;
  // The dragged plate and the free slots of its row; no plate and 0 when nothing is dragged.
  virtual std::pair<MonsterPlate*, int> getDraggingPlate() const = 0;
  virtual void setDropOutsideCallback(DropOutsideCallback f) = 0;
  virtual void replacePlateInfo(MonsterPlate& plate, const MonsterPlateInfo& info) = 0;
  virtual void removePlate(MonsterPlate& plate) = 0;
  virtual void setExternalDragPlate(MonsterPlate* plate) = 0;
  // No value; a value without a list; or the plate infos pushed out of the row.
  virtual std::optional<std::optional<std::vector<MonsterPlateInfo>>> dropExternalPlate(
      MonsterPlate& plate, const tovix2d::Vec2& position) = 0;
  virtual bool isCustomMonsterPushedOut() = 0;
  virtual void showDecideButtonWhenChanged(bool on) = 0;
  virtual void showDecideButton(bool on) = 0;
  virtual void setDecideCallback(DecideCallback f) = 0;
  virtual bool isChanged() const = 0;
  virtual bool isPartyUnchanged() const = 0;
  // Out of range in a window without a standby row, checked before anything is cleared.
  virtual void writeBack() = 0;
  virtual void lockTouch(bool lock) = 0;
  virtual void resetMembers(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby) = 0;

  // The plates shown in a row (0 party, 1 standby), in order; for owners' and tests' checks.
  virtual std::vector<MonsterPlate*> rowPlates(int row) const = 0;

protected:
  Window() = default;
};

}  // namespace Formation
}  // namespace Menu
}  // namespace Corvane
