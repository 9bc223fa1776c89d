/*
 * Shows a two-row list whose decided row is written straight into the shared search requirement
 * before the screen goes back.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Child.h"

#include "Corvane/Coupling/Menu/Coupling/Search/ConditionList.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

class ChildImpl final : public ConditionList<Child, Corvane::Menu::Choice::Item::Basic> {
public:
  ChildImpl() : ConditionList(eSearch_Child, 2) {}

protected:
  void setupItem(Corvane::Menu::Choice::Item::Basic& item, unsigned index) override {
    item.setTitle(Search::Base::getTextRequireChild(static_cast<int>(index)));
  }
  // The row index is the stored value: row 0 lifts the condition, row 1 is the value that makes
  // the child search drop kinds already joined.
  void decideItem(unsigned index) override {
    Search::Base::mRequire[eSearch_Child] = static_cast<uint16_t>(index);
    setBackProc();
  }
};

}  // namespace

tovix2d::RefPtr<Child> Child::create() { return Tovix2dEx::createNode<ChildImpl, Child>(); }

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
