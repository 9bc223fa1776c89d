#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterSearchCondition/Result.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {

class MonsterPlate;

namespace MonsterListLibrary {

class PlateAndRank;

// The encyclopedia's paged grid of monster kinds: filtered by a pair of records, sorted by a
// cycle of orders, one page of library plates at a time. The records belong to the caller and
// must outlive the grid.
class Main : public Tovix2dEx::CreatorHelper {
public:
  using Result = MonsterSearchCondition::Result;

  // Handed to every plate.
  struct Config {
    Config(bool partyStandby, bool sizeIcon, bool star, bool button, bool paused)
        : visiblePartyStandbyIcon(partyStandby), visibleSizeIcon(sizeIcon), visibleStar(star), buttonMode(button),
          pause(paused) {}
    bool visiblePartyStandbyIcon;
    bool visibleSizeIcon;
    bool visibleStar;
    bool buttonMode;
    bool pause;
  };

  using PageChangedCallback = std::function<void()>;
  using FilterButtonCallback = std::function<void(const Result&)>;
  using PlateChosenCallback = std::function<void(MonsterPlate&)>;
  using SortChangedCallback = std::function<void()>;
  // Answers true to stop.
  using PlateVisitor = std::function<bool(PlateAndRank&, int column, int row)>;

  static tovix2d::RefPtr<Main> create(const InitializationParameter& parameter,
                                      std::vector<const MONSTER_INFO*> monsters);

  virtual void setMonsterList(std::vector<const MONSTER_INFO*> monsters) = 0;
  virtual void setIndexText(const std::string& text) = 0;
  virtual void setConfig(const Config& config) = 0;
  virtual void setButtonMode(bool on) = 0;
  virtual void enablePause(bool pause) = 0;
  virtual void enablePausePlateAndRank(bool pause) = 0;
  virtual void setPageChangedCallback(PageChangedCallback f) = 0;
  virtual void setFilterButtonCallback(FilterButtonCallback f) = 0;
  virtual void setSearchCondition(const Result& first, const Result& second) = 0;
  virtual void setVisibleFilterButton(bool show) = 0;
  virtual void setVisibleSortButton(bool show) = 0;
  // At least one order; the first is applied at once.
  virtual void setSortOrders(const std::vector<int>& orders) = 0;
  virtual void setPlateChosenCallback(PlateChosenCallback f) = 0;
  virtual void forEachPlate(const PlateVisitor& f) = 0;
  virtual std::vector<const MONSTER_INFO*> getMonsterList() const = 0;
  virtual void setSortChangedCallback(SortChangedCallback f) = 0;
  virtual void updatePlates() = 0;

protected:
  Main() = default;
};

}  // namespace MonsterListLibrary
}  // namespace Menu
}  // namespace Corvane
