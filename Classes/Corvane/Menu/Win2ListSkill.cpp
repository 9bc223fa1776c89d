/*
 * Lists the field skills of one caster and carries out or hands over the decided one. The skills
 * are collected before the base class builds the list; a selection then shows the help text and
 * sets the button by canUseFieldSkill, and a decision either applies the skill to party and
 * standby or stores it. The owner polls takeDecidedSkill and takeListChanged, which both reset
 * what they return.
 */
#include "Corvane/Menu/Win2ListSkill.h"

#include <string>
#include <vector>

#include "Corvane/Field/Menu/MonsterSkillUtil.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kWholePartyA = 50;
constexpr int kWholePartyB = 51;
// Eight entries fill four rows of two columns; a ninth switches the window to its scrolling
// variant.
constexpr unsigned kFixedRows = 8;

// Uids without a monster record are skipped, so f is called with existing records only.
template <typename F>
void forEachPartyThenStandby(F&& f) {
  for (int i = 0; i < SynGame_GetPartyMonsterNum(); ++i) {
    if (MONSTER_INFO* m = SynGame_GetMonsterInfo(SynGame_GetPartyMonsterUid(i))) f(*m);
  }
  for (int i = 0; i < SynGame_GetStandbyMonsterNum(); ++i) {
    if (MONSTER_INFO* m = SynGame_GetMonsterInfo(SynGame_GetStandbyMonsterUid(i))) f(*m);
  }
}

// Needs enough MP and at least one party or standby monster that CheckTarget accepts. MP equal to
// the cost is enough: 5 MP covers a cost of 5, 4 MP does not.
bool canUseFieldSkill(int action, const MONSTER_INFO& caster) {
  if (static_cast<int>(caster.prm.mp) < static_cast<int>(MonsterSkillUtil::GetFieldUseMP(&caster, action))) {
    return false;
  }
  bool any = false;
  forEachPartyThenStandby([&](const MONSTER_INFO& m) { any = any || MonsterSkillUtil::CheckTarget(&m, action); });
  return any;
}

class Win2ListMonsterSkillImpl final : public Win2ListSkill {
public:
  Win2ListMonsterSkillImpl(const InitializationParameter& param, MONSTER_INFO& caster)
      : m_param(param), m_caster(caster) {}

  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    m_skills.reserve(kFixedRows);
    // Must come before the base call, which builds the list from listNum and isListScroll; both
    // read m_skills.
    MonsterSkillUtil::GetFieldAction(&m_caster, m_skills);
    Win2ListDescriptionBtn::initializeCallback();
    if (isListScroll()) {
      if (tovix2d::Node* n = findChild("node_list_view")) n->setVisible(true);
      if (tovix2d::Node* n = findChild("node_win_scrollbar")) n->setVisible(true);
    }
    m_listChanged = true;
  }

  int takeDecidedSkill() override {
    const int decided = m_decided;
    m_decided = -1;
    return decided;
  }

  bool takeListChanged() override {
    const bool changed = m_listChanged;
    m_listChanged = false;
    return changed;
  }

  void callbackOnSelect(unsigned position) override {
    const int action = actionAt(position);
    setDescription(action < 0 ? std::string() : Ui::Utils::getActionHelp(action));
    setButtonActive(action >= 0 && canUseFieldSkill(action, m_caster));
  }

  void callbackOnDecide(unsigned position) override {
    const int action = actionAt(position);
    if (action < 0) return;
    // Applied right here without storing an action, so takeDecidedSkill does not report it.
    if (action == kWholePartyA || action == kWholePartyB) {
      Se::playRecovery();
      forEachPartyThenStandby([&](MONSTER_INFO& m) { MonsterSkillUtil::FieldAction(&m_caster, &m, action); });
      // One payment however many it reached.
      MonsterSkillUtil::FieldUseMP(&m_caster, action);
      m_listChanged = true;
      // The MP just spent may no longer cover the skill, so it has to be selected and tested
      // again.
      setButtonActive(false);
      return;
    }
    Se::playDecide();
    m_decided = action;
  }

  void callbackListSetUp(const List::ItemCallbackInfo& info) override {
    const int action = actionAt(info.index);
    if (action < 0) return;
    if (auto* row = dynamic_cast<TwoColumnList::Item::Basic*>(info.item.get())) {
      row->setTextSkill(Ui::Utils::getActionName(action),
                        static_cast<int>(MonsterSkillUtil::GetFieldUseMP(&m_caster, action)), action);
      // Worked out when the row is set up, with the same test as the button; a later MP change
      // does not reach the row by itself.
      row->setGrayOutSKill(!canUseFieldSkill(action, m_caster));
    }
  }

  unsigned listNum() const override { return static_cast<unsigned>(m_skills.size()); }
  bool isListScroll() const override { return m_skills.size() > kFixedRows; }
  int miniPlateList() const override { return 4; }
  // The decide hook plays its own sounds.
  std::optional<Se::eID> decideSeId() const override { return Se::None; }

private:
  // A position past the end gives -1, which the callbacks treat as no skill: empty help, inactive
  // button, no action.
  int actionAt(unsigned position) const {
    return position < m_skills.size() ? m_skills[position] : -1;
  }

  InitializationParameter m_param;
  // Held by reference, so the record must outlive this window.
  MONSTER_INFO& m_caster;
  std::vector<int> m_skills;
  int m_decided = -1;
  bool m_listChanged = false;
};

}  // namespace

tovix2d::RefPtr<Win2ListSkill> Win2ListSkill::create(const InitializationParameter& param, MONSTER_INFO& caster) {
  return Tovix2dEx::createNode<Win2ListMonsterSkillImpl, Win2ListSkill>(param, caster);
}

}  // namespace Menu
}  // namespace Corvane
