/*
 * Lets the player pick one kept monster as the fixed parent of a search. On each update the
 * selected plate is compared with the uid last shown, and the detail panel is filled when they
 * differ. The panel's button stores the condition and the uid and tells Parent to step back. Grey
 * is set on the plates, not in the list data, so sorting, paging, filtering and a change of gender
 * each apply it again.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/ParentSingle.h"

#include <string>
#include <vector>

#include "Corvane/Coupling/Menu/Coupling/ParentDetail.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Parent.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

using Corvane::Menu::MonsterList;
using Corvane::Menu::MonsterPlate;

constexpr const char* kSource = "Coupling/Menu/Coupling/Search/ParentSingle";
// Level 9 is greyed, level 10 is not.
constexpr int kCouplingLevel = 10;

// Each gender choice excludes the opposite sex rather than asking for its own, so a monster that
// is neither belongs to both choices. Other values list everything.
Corvane::Menu::eSex listSexOf(MonsterList::eGenderType g) {
  if (g == MonsterList::Female) return Corvane::Menu::eSex_NotMale;
  if (g == MonsterList::Male) return Corvane::Menu::eSex_NotFemale;
  return Corvane::Menu::eSex_All;
}

class ParentSingleImpl final : public ParentSingle {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_search_mix.ccreator"; }

  void setup() override {
    setupCloseButton(true, false);
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "header").addChild(m_header.get());
    m_header->setTitleName(Search::Base::getTextRequireParent(2));

    // Starts with all sexes; the gender callback below replaces the list.
    m_list = MonsterList::create(Corvane::Menu::makeMonsterInfoByCouplingSaveData(Corvane::Menu::eSex_All));
    m_list->setConfig(MonsterList::Config(true, true, false, false, false));
    m_list->setVisibleGenderButton(true);
    Tovix2dEx::child(*this, "win_farm_list").addChild(m_list.get());
    greyYoungPlates();
    m_list->setSortChangedCallback([this] { greyYoungPlates(); });
    m_list->setPageChangedCallback([this] { greyYoungPlates(); });
    m_list->setSearchButtonCallback([this](const MonsterList::Result& current) { openFilter(current); });
    m_list->setPlateDoubleTouchCallback([this](MonsterPlate& plate) { openStatus(plate); });
    m_list->setGenderTypeCallback([this](MonsterList::eGenderType g) {
      m_list->setMonsterList(Corvane::Menu::makeMonsterInfoByCouplingSaveData(listSexOf(g)));
      greyYoungPlates();
      // The selection is a place in the list: after a rebuild it would name another monster.
      m_list->clearSelection();
      // With the uid reset, choosing the same monster again fills the panel again.
      m_shownUid = 0;
      m_detail->close();
    });
    m_detail = ParentDetail::create(InitializationParameter(Tovix2dEx::child(*this, "win_parents_detail"), *animationManager()));
    // The plate takes the place of its node and keeps that node's name.
    m_detail->setName("win_parents_detail");
    m_detail->setButtonSet(true, true);
    m_detail->setParentCallback([this] { onDecideButton(); });
    // Closed, the plate stays hidden until another monster is chosen.
    m_detail->setCloseCallback([this] {
      m_detail->close();
      m_list->clearSelection();
      m_shownUid = 0;
    });
  }

  void returnSetup() override { enable(true); }

  int32_t update() override {
    const int32_t r = WindowBase::update();
    // A result other than 0 from the base class ends this update before the selection is looked
    // at.
    if (r != 0) return r;
    MonsterPlate* selected = m_list ? m_list->selectedMonsterPlate() : nullptr;
    const MONSTER_INFO* monster = selected != nullptr ? selected->monsterPlateInfo().field : nullptr;
    // Comparing uids fills the panel once per change instead of on every update. Without a
    // selected monster the panel stays as it is.
    if (monster != nullptr && monster->uid != m_shownUid) {
      m_detail->setMonsterInfo(monster->uid, nullptr);
      m_shownUid = monster->uid;
    }
    return 0;
  }

  // The list has its own pause state, which must follow the window. It does not exist before
  // setup().
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->enablePause(!on);
  }

  MonsterList* getMonsterList() const override { return m_list.get(); }
  uint32_t shownUid() const override { return m_shownUid; }

  void onDecideButton() override {
    if (!isEnable()) return;
    MonsterPlate* plate = m_list->selectedMonsterPlate();
    // The button belongs to a shown monster, so a missing selection is treated as an error, not
    // ignored.
    if (plate == nullptr || plate->monsterPlateInfo().field == nullptr) {
      ::Vop::Detail::throwCondition("mMonsterList->selectedMonsterPlate()", {}, kSource, __LINE__, "onDecideButton");
    }
    // The condition and the uid go together, since condition 2 compares parents with mParentUid.
    // Both, and the flag for Parent, are set before this screen starts to go back.
    Search::Base::mRequire[eSearch_Parent] = 2;
    Search::Base::mParentUid = plate->monsterPlateInfo().field->uid;
    Parent::mDecideMonster = true;
    setBackProc();
  }

private:
  void greyYoungPlates() {
    m_list->forEachMonsterPlate([](MonsterPlate& plate, int, int) {
      const MONSTER_INFO* m = plate.monsterPlateInfo().field;
      // Sets the grey state both ways, so a plate that now shows a monster of level 10 or more
      // loses an earlier grey. Plates without a monster are left alone.
      if (m != nullptr) plate.setGrayOut(m->prm.level < kCouplingLevel);
      return false;
    });
  }

  // The filter window opens with the list's current conditions, and its callback applies the new
  // pair to this list.
  void openFilter(const MonsterList::Result& current) {
    if (getMenuManager() == nullptr) return;
    tovix2d::RefPtr<Corvane::Menu::MonsterSearchCondition::Root> filter =
        Corvane::Menu::MonsterSearchCondition::Root::create(current, false);
    filter->setCallback([this](const MonsterList::Result (&pair)[2]) {
      m_list->setSearchCondition(pair[0], pair[1], true);
      greyYoungPlates();
    });
    filter->m_openEffect = 3;
    filter->m_closeEffect = 3;
    filter->m_forceBackButton = true;
    getMenuManager()->push(filter);
  }

  void openStatus(MonsterPlate& plate) {
    // A hidden plate or a missing manager is ignored quietly; a visible plate without a monster
    // raises an error below.
    if (!plate.isVisible() || getMenuManager() == nullptr) return;
    const MONSTER_INFO* info = plate.monsterPlateInfo().field;
    if (info == nullptr) {
      ::Vop::Detail::throwCondition("plate.monsterPlateInfo().field", {}, kSource, __LINE__, "operator()");
    }
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*info, boost::none);
    status->m_openEffect = 3;
    status->m_closeEffect = 3;
    status->m_forceBackButton = true;
    getMenuManager()->push(status);
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<MonsterList> m_list;
  tovix2d::RefPtr<ParentDetail> m_detail;
  // Compared in update() and reset wherever the selection is cleared, so that the two stay in
  // step.
  uint32_t m_shownUid = 0;
};

}  // namespace

tovix2d::RefPtr<ParentSingle> ParentSingle::create() { return Tovix2dEx::createNode<ParentSingleImpl, ParentSingle>(); }

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
