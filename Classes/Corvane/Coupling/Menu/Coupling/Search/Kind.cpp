/*
 * Shows the family condition as a list of nine rows, eight of them with an icon. Deciding a row
 * stores its index in the shared search requirement and goes back.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Kind.h"

#include "Corvane/Coupling/Menu/Coupling/Search/ConditionList.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;

class KindImpl final : public ConditionList<Kind, TwoTap> {
public:
  // One row for "no family" plus families 1 to 8.
  KindImpl() : ConditionList(eSearch_Kind, 9) {}

protected:
  void setupItem(TwoTap& item, unsigned index) override {
    item.setTitleRightOfIcon(Search::Base::getTextRequireKind(static_cast<int>(index)), true);
    item.setBtn(TwoTap::Decision, true);
    // Row 0 (no family) has no icon.
    if (index == 0) return;
    item.setVisible(TwoTap::IconMale, true);
    item.setGeneralIcon(Corvane::Menu::Utils::getMNSTypeIconPathByTribe(static_cast<int>(index)));
  }
  // Row index and family number are the same: row 3 stores 3, which the child search compares with
  // searchFamily. Reordering the rows would change what is searched.
  void decideItem(unsigned index) override {
    playMenuSe(Decide);
    Search::Base::mRequire[eSearch_Kind] = static_cast<uint16_t>(index);
    setBackProc();
  }
};

}  // namespace

tovix2d::RefPtr<Kind> Kind::create() { return Tovix2dEx::createNode<KindImpl, Kind>(); }

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
