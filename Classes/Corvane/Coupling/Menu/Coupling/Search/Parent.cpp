/*
 * Offers three parent conditions and stores the chosen one for the search. Two are stored here and
 * close the screen; the third opens ParentSingle, which stores the condition itself and raises a
 * flag that this screen reads on its return.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Parent.h"

#include "Corvane/Coupling/Menu/Coupling/Search/ConditionList.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ParentSingle.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

bool Parent::mDecideMonster = false;

namespace {

constexpr unsigned kPickOne = 2;

class ParentImpl final : public ConditionList<Parent, Corvane::Menu::Choice::Item::Basic> {
public:
  ParentImpl() : ConditionList(eSearch_Parent, 3) {}

  void returnSetup() override {
    // Returning without a pick leaves this screen open and the condition unchanged.
    if (!mDecideMonster) return;
    // The picker fixed a parent: back to the top at once, without a slide of this screen.
    m_openEffect = 0;
    m_closeEffect = 0;
    setBackProc();
    // Cleared so that a later return without a pick does not step back too.
    mDecideMonster = false;
  }

protected:
  void setupItem(Corvane::Menu::Choice::Item::Basic& item, unsigned index) override {
    item.setTitle(Search::Base::getTextRequireParentButton(static_cast<int>(index)));
  }
  void decideItem(unsigned index) override {
    if (index != kPickOne) {
      Search::Base::mRequire[eSearch_Parent] = static_cast<uint16_t>(index);
      setBackProc();
      return;
    }
    // Nothing is stored yet: the condition becomes 2 only together with a uid, in ParentSingle.
    if (getMenuManager() == nullptr) return;
    tovix2d::RefPtr<ParentSingle> single = ParentSingle::create();
    single->m_openEffect = 1;
    single->m_closeEffect = 1;
    getMenuManager()->push(single);
  }
};

}  // namespace

tovix2d::RefPtr<Parent> Parent::create() { return Tovix2dEx::createNode<ParentImpl, Parent>(); }

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
