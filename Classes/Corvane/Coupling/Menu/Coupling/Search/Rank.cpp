/*
 * Lists the rank conditions for the wanted child, stores the chosen row for the search and goes
 * back.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Rank.h"

#include "Corvane/Coupling/Menu/Coupling/Search/ConditionList.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;

class RankImpl final : public ConditionList<Rank, TwoTap> {
public:
  // Nine rows: no condition plus eight ranks, so the stored value runs from 0 to 8.
  RankImpl() : ConditionList(eSearch_Rank, 9) {}

protected:
  void setupItem(TwoTap& item, unsigned index) override {
    item.setTitleLeft(Search::Base::getTextRequireRank(static_cast<int>(index)));
    item.setBtn(TwoTap::Decision, true);
  }
  void decideItem(unsigned index) override {
    playMenuSe(Decide);
    // The row index is the stored value, so reordering the rows would change what the search is
    // asked for.
    Search::Base::mRequire[eSearch_Rank] = static_cast<uint16_t>(index);
    setBackProc();
  }
};

}  // namespace

tovix2d::RefPtr<Rank> Rank::create() { return Tovix2dEx::createNode<RankImpl, Rank>(); }

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
