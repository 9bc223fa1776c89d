/*
 * Runs the screen on which one monster's field skill is chosen, built from three prefabs under
 * this window's node. The window keeps the monster's uid and looks its data up again for every
 * display. update() polls the list: a decided skill leads to a pushed UseSkill window while this
 * one is disabled, and returnSetup() enables it again and redraws everything, because the skill
 * may have changed MP and HP in the meantime.
 */
#include "Corvane/Field/Menu/Skill/Monster/FieldMenuSkill.h"

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Skill/Monster/UseSkill.h"
#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/Win2ListSkill.h"
#include "Corvane/Menu/Window/Information.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Monster {

namespace {

// The party and standby lists are the kept monsters' uids in slot order (the shared helpers of
// the same name live above the menus).
class FieldMenuSkillImpl final : public FieldMenuSkill {
public:
  explicit FieldMenuSkillImpl(unsigned uid) : m_uid(uid) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void setup() override {
    setupCloseButton(true, false);
    creator::AnimationManager& animation = VOP_REF_OF_THROW(animationManager());
    m_party = Corvane::Menu::PartyAndStandbyWindow::create(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_win_party_standby_pnl"), animation),
        Corvane::Menu::MonsterPlateAndSimpleStatus::HpMp);
    m_party->setPartyAndStandby(SynGame_GetPartyMonsterUidArray(), SynGame_GetStandbyMonsterUidArray());
    m_information = Corvane::Menu::Window::Information::create(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_win_information"), animation));
    m_information->setMpInfo(m_uid);
    // The list takes the monster by reference, so m_uid must belong to an existing monster when
    // setup() runs; a null lookup throws here.
    m_list = Corvane::Menu::Win2ListSkill::create(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_win_2list_description_btn"), animation),
        VOP_REF_OF_THROW(SynGame_GetMonsterInfo(m_uid)));
  }

  void returnSetup() override {
    enable(true);
    refresh();
  }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    if (isEnable() && m_list) {
      const int skill = m_list->takeDecidedSkill();
      // Action numbers start at 0, so a negative value stands for no decision.
      if (skill >= 0) {
        tovix2d::RefPtr<UseSkill> next = UseSkill::create(m_uid, skill);
        setSubScreenSettings(*next);
        if (getMenuManager() != nullptr) getMenuManager()->push(next);
        enable(false);
      }
      // Tested after the decision, so one call can handle both. Whole-party skills act inside the
      // list, and the MP and the party panel have to follow.
      if (m_list->takeListChanged()) refresh();
    }
    return proc;
  }

  // The list has its own enabled state and must follow the window's. It is null until setup() has
  // created it.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->setEnable(on);
  }

  // The null tests let this run before setup(). Both uid arrays are read anew, so a changed party
  // shows as well.
  void refresh() override {
    if (m_information) m_information->setMpInfo(m_uid);
    if (m_party) m_party->setPartyAndStandby(SynGame_GetPartyMonsterUidArray(), SynGame_GetStandbyMonsterUidArray());
    if (m_list) m_list->listUpdate();
  }

  Corvane::Menu::Win2ListSkill* getSkillList() const override { return m_list.get(); }
  Corvane::Menu::Window::Information* getInformation() const override { return m_information.get(); }
  Corvane::Menu::PartyAndStandbyWindow* getPartyAndStandby() const override { return m_party.get(); }

private:
  unsigned m_uid;
  tovix2d::RefPtr<Corvane::Menu::PartyAndStandbyWindow> m_party;
  tovix2d::RefPtr<Corvane::Menu::Window::Information> m_information;
  tovix2d::RefPtr<Corvane::Menu::Win2ListSkill> m_list;
};

}  // namespace

tovix2d::RefPtr<FieldMenuSkill> FieldMenuSkill::create(unsigned uid) {
  return Tovix2dEx::createNode<FieldMenuSkillImpl, FieldMenuSkill>(uid);
}

}  // namespace Monster
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
