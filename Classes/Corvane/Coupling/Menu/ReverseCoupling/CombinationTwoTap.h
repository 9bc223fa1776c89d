#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Ui/Express/Visible.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterPlateEasy;
namespace Choice {
namespace Item {

// One row of reverse breeding's pair list: the father side and the mother side of one child
// tree, each with its plate, level, rank and the number of kept monsters that fit the side.
// The first tap selects the row, the second decides it.
class CombinationTwoTap : public List::Item::Panel {
public:
  using DecideCallback = std::function<void(MonsterPlateEasy&)>;

  // Empty when the row cannot be initialised.
  static std::shared_ptr<CombinationTwoTap> create();
  ~CombinationTwoTap() override;

  // The rows share one scene tree, built by load() and kept with the other rows' templates.
  tovix2d::Node* getResource() override;
  void load() override;
  bool onInitSub() override;
  void onSetupSub() override;
  void onSelectSub(bool on) override;

  void setParents(const Coupling::Menu::ReverseCoupling::CHILD_TREE& tree);
  void setDecideCallback(DecideCallback f) { m_decide = std::move(f); }

  // 0 the father side, 1 the mother side.
  MonsterPlateEasy* plate(int side) const;

protected:
  CombinationTwoTap() = default;

private:
  void setSide(int side, const MONSTER_INFO* m, const std::vector<const MONSTER_INFO*>& list);

  DecideCallback m_decide;
  tovix2d::RefPtr<MonsterPlateEasy> m_plates[2];
  // Selection marks beyond the first, which the panel itself shows.
  std::vector<std::shared_ptr<Ui::Express::Visible>> m_marks;
};

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
