/*
 * Holds the steps that two pair windows share, as free functions without state of their own: the
 * windows pass in their plates, list, selection and flow record. createPlates and
 * setSelectCallbacks serve the setup, showChild previews a selected pair, and settleChild turns
 * the decided pair into a real candidate.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/PairWindow.h"

#include <utility>

#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ChildMonsterParameter.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {
namespace PairWindow {

using Corvane::Coupling::Menu::Coupling::MonsterInfo;
using Corvane::Coupling::Menu::Coupling::Search::List::CouplingParent;
using Corvane::Menu::MonsterPlateFixedSize;

const char* const kStatus[2] = {"node_statsus_father", "node_statsus_mother"};

// Accepts null and answers false, so callers need no check of their own.
bool canCoupling(const MONSTER_INFO* m) { return m != nullptr && MonsterInfo(m).canCoupling(); }

void createPlates(tovix2d::Node& window, Plates& plates) {
  for (int s = 0; s < 2; ++s) {
    tovix2d::Node& status = Tovix2dEx::child(window, kStatus[s]);
    for (int p = 0; p < 2; ++p) {
      // Two plates per parent: s * 2 + p puts the father's at 0 and 1 and the mother's at 2 and 3.
      auto& plate = plates[static_cast<size_t>(s * 2 + p)];
      plate = MonsterPlateFixedSize::create();
      Tovix2dEx::child(status, p == 0 ? "node_monster_plate01" : "node_monster_plate02").addChild(plate.get());
      plate->setVisibleSizeIcon(false);
    }
  }
}

// `selected` is captured by reference to see the current row at each event, so the variable must
// live as long as the list can call back.
void setSelectCallbacks(Corvane::Menu::List::RadioButton& list, const int& selected, std::function<void(int)> onSelect,
                        std::function<void()> onDeselect) {
  list.setCallbackOnSelect([&selected, onSelect = std::move(onSelect), onDeselect = std::move(onDeselect)](
                               const Corvane::Menu::List::SelectCallbackInfo& info) {
    if (info.isSelect) {
      onSelect(static_cast<int>(info.index));
    } else if (static_cast<int>(info.index) == selected) {
      onDeselect();
    }
  });
}

bool showChild(Coupling::Search::ChildMonsterParameter& parameter, MONSTER_INFO& child, const MONSTER_INFO& papa,
               const MONSTER_INFO& mama) {
  const bool breedable = CouplingParent::isNakama(papa) && CouplingParent::isNakama(mama) && canCoupling(&papa) &&
                         canCoupling(&mama);
  // Changes the caller's record: a pair that cannot breed must not show a plus value.
  if (!breedable) child.couple_plus = 0;
  parameter.setMonster(child, breedable);
  return breedable;
}

MONSTER_INFO* settleChild(Coupling::CouplingData& data, const MONSTER_INFO& father, const MONSTER_INFO& mother,
                          const MONSTER_INFO* child) {
  // Both parents are settled before a candidate is requested, because the candidates follow from
  // the pair.
  data.SetFatherUID(father.uid);
  data.SetMotherUID(mother.uid);
  for (int c = 0; c < MenuCouplingBornChildList::kCandNum && child != nullptr; ++c) {
    MONSTER_INFO* candidate = data.CreateChildParam(c);
    // Matches by kind alone and returns at the first hit, so the matching child is also the last
    // one built.
    if (candidate == nullptr || candidate->kind != child->kind) continue;
    if (data.CreateSkillList(c) > 0) {
      // Slot 0 is replaced by the kind's specific skill with 0 points.
      candidate->skill[0] =
          MONSTER_SKILL{static_cast<uint16_t>(data.GetSpecificSkillID(candidate->kind, candidate->step)), 0};
    }
    return candidate;
  }
  return nullptr;
}

void openStatus(Corvane::Menu::Base& window, Corvane::Menu::MonsterPlateEasy& plate) {
  Corvane::Menu::Manager* manager = window.getMenuManager();
  const MONSTER_INFO* m = plate.monsterPlateInfo().field;
  if (manager == nullptr || m == nullptr || !CouplingParent::isNakama(*m)) return;
  // The window must be the last menu on the stack; the count is tested first because count - 1
  // would be no valid index on an empty stack.
  if (manager->getMenuCount() == 0 || manager->getMenu(manager->getMenuCount() - 1) != &window) return;
  tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
      Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
  status->setMonster(*m, boost::none);
  status->m_openEffect = 3;
  status->m_closeEffect = 3;
  status->m_ownTouchBlock = true;
  status->m_forceBackButton = true;
  manager->push(status);
}

}  // namespace PairWindow
}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
