#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/MonsterSearchCondition/Result.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

struct MONSTER_INFO;

namespace tovix2d {
class Label;
}

namespace Corvane {
namespace Menu {

class MonsterPlate;

// The paged grid of monster plates: a full list, the shown list derived from it by two search
// conditions and a sort order (holes where monsters were taken out), one selection, and the
// drag-and-drop exchange with plates outside the list. The grid comes from the scene's cells.
class MonsterList : public Tovix2dEx::CreatorHelper {
public:
  struct Config {
    Config(bool genderIcon, bool partyStandbyIcon, bool drag, bool tapAnimation, bool button)
        : visibleGenderIcon(genderIcon),
          visiblePartyStandbyIcon(partyStandbyIcon),
          enableDrag(drag),
          enableTapAnimation(tapAnimation),
          buttonMode(button) {}
    bool visibleGenderIcon;
    bool visiblePartyStandbyIcon;
    bool enableDrag;
    bool enableTapAnimation;
    bool buttonMode;
  };
  enum eGenderType : int32_t { Both = 0, Male = 1, Female = 2 };

  using Result = MonsterSearchCondition::Result;
  using PlateCallback = std::function<void(MonsterPlate&)>;
  using PlateSetupCallback = std::function<void(MonsterPlate&, const MonsterPlateInfo&)>;
  using DroppedOutsideCallback = std::function<void(MonsterList&, MonsterPlate&, tovix2d::Vec2)>;
  // Nothing: the drop did not concern the list. An empty holder: refused. A value without a
  // monster: put in at a free place. A value with a monster: the plate hit held it.
  using DropResult = std::optional<std::unique_ptr<MonsterPlateInfo>>;

  static tovix2d::RefPtr<MonsterList> create(std::vector<const MONSTER_INFO*> monsters);
  static tovix2d::RefPtr<MonsterList> create(const InitializationParameter& parameter,
                                             std::vector<const MONSTER_INFO*> monsters, PlateSetupCallback setup);

  // The condition text of one or two conditions, placed beside the family icon in `node`.
  static void setSearchConditionText(tovix2d::Label& label, tovix2d::Node& node, const Result& first,
                                     const Result& second);

  virtual void setMonsterList(std::vector<const MONSTER_INFO*> monsters) = 0;
  virtual void setFarmText(const std::string& text) = 0;
  virtual void setConfig(const Config& config) = 0;
  virtual void setVisibleGenderIcon(bool show) = 0;
  virtual void setVisiblePartyStandbyIcon(bool show) = 0;
  virtual void updateHibernateIcon() = 0;
  virtual void enableDrag(bool on) = 0;
  virtual void setButtonMode(bool on) = 0;
  virtual void setPageChangedCallback(std::function<void()> f) = 0;
  virtual void setSearchButtonCallback(std::function<void(const Result&)> f) = 0;
  virtual void setSearchCondition(const Result& condition, bool resetPage) = 0;
  virtual void setSearchCondition(const Result& first, const Result& second, bool resetPage) = 0;
  virtual void setVisibleSearchButton(bool show) = 0;
  virtual void setVisibleSortButton(bool show) = 0;
  // An empty cycle is an out-of-range error.
  virtual void setSortOrderList(const std::vector<int32_t>& orders) = 0;
  virtual void clearSelection() = 0;
  virtual MonsterPlate* selectedMonsterPlate() = 0;
  virtual bool isTouchingSelectedMonsterPlate() = 0;
  virtual void setDraggingMonsterPlate(MonsterPlate* plate) = 0;
  // An empty incoming list is an out-of-range error.
  virtual void exchangeByDragAndDrop(MonsterPlate& plate, const std::vector<MonsterPlateInfo>& incoming) = 0;
  virtual void removeMonster(MonsterPlate& plate) = 0;
  virtual DropResult dropMonsterPlate(MonsterPlate& plate, const tovix2d::Vec2& point, std::optional<int32_t> room,
                                      bool queryOnly) = 0;
  virtual DropResult dropMonsterPlateWirelessSwap(MonsterPlate& plate, const tovix2d::Vec2& point,
                                                  std::optional<int32_t> room, unsigned partyLimit) = 0;
  virtual void setDroppedOutsideCallback(DroppedOutsideCallback f) = 0;
  virtual void setPlateDoubleTouchCallback(PlateCallback f) = 0;
  virtual void setPlateLongPressCallback(PlateCallback f) = 0;
  virtual void setPlateSelectCallback(PlateCallback f) = 0;
  virtual void setPlateDragCallback(PlateCallback f) = 0;
  virtual void setPlateReleaseCallback(PlateCallback f) = 0;
  virtual void setPlateButtonCallback(PlateCallback f) = 0;
  virtual void removeMonsterAndSort(MonsterPlate& plate) = 0;
  // Row by row, column by column; stops at the first visit that answers true.
  virtual void forEachMonsterPlate(const std::function<bool(MonsterPlate&, int column, int row)>& f) = 0;
  virtual void setVisibleGenderButton(bool show) = 0;
  virtual eGenderType getGenderType() const = 0;
  virtual void setGenderTypeCallback(std::function<void(eGenderType)> f) = 0;
  // The shown list, holes included.
  virtual std::vector<const MONSTER_INFO*> getMonsterList() const = 0;
  virtual void setSortChangedCallback(std::function<void()> f) = 0;
  virtual void addMonster(const MonsterPlateInfo& info) = 0;
  virtual void enablePause(bool paused) = 0;
  virtual bool isSwapRefused() const = 0;
  virtual void clearSwapRefused() = 0;
  virtual void showSelection(bool show) = 0;
  virtual void setNoMonsterText(const std::string& text) = 0;

  // For owners' and tests' checks.
  virtual int32_t page() const = 0;
  virtual int32_t pageCount() const = 0;
  virtual int32_t sortOrder() const = 0;
  virtual std::optional<int32_t> selectedIndex() const = 0;
  virtual std::vector<const MONSTER_INFO*> fullMonsterList() const = 0;

protected:
  MonsterList() = default;
};

}  // namespace Menu
}  // namespace Corvane
