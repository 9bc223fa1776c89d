/*
 * Lets the player rearrange one side's party and standby rows and writes the result back into the
 * caller's arrays. The occupied slots become plates, the plates seed a formation, and an updater
 * drives that formation from frame to frame. The decide button leads to decide, which rewrites
 * both rows and then starts the closing. The formation exists only from initializeCallback on, so
 * setup, formation and decide must come after it.
 */
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleOrganize.h"

#include <stdexcept>

#include "Corvane/Menu/Formation/Window.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

using Corvane::Menu::MonsterFormation;
using Corvane::Menu::MonsterFormationUpdater;
using Corvane::Menu::MonsterPlateInfo;

class FreeBattleOrganizeImpl final : public FreeBattleOrganize {
public:
  FreeBattleOrganizeImpl(MONSTER_INFO (&party)[4], MONSTER_INFO (&standby)[4]) : m_party(party), m_standby(standby) {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  void initializeCallback() override {
    WindowBase::initializeCallback();
    std::vector<MonsterPlateInfo> party = makePartyData(m_party);
    std::vector<MonsterPlateInfo> standby = makePartyData(m_standby);
    std::vector<const MONSTER_INFO*> pool = Corvane::Menu::makeMonsterInfosByKeepSaveData(party, standby);
    m_formation = MonsterFormation::create(pool, party, standby, [this] { return getMenuManager(); }, true, false);
    Corvane::Menu::Formation::Window& window = m_formation->formationWindow();
    window.setDecideCallback([this](Corvane::Menu::Formation::Window&) { decide(); });
    window.showDecideButton(true);
    m_updater = MonsterFormationUpdater::create(*this, window, *m_formation);
  }

  // The blank scene holds no button places: the buttons a scene with them would give are made
  // here, or the window could be left only by deciding.
  void setup() override {
    setupCloseButton(false, true);
    // The count is of the game's own party, not of this side's slots, so an empty m_party alone
    // does not turn the ignore on.
    setButtonIgnore(SynGame_GetPartyMonsterNum() == 0);
    tovix2d::Node* root = getRootNode();
    Corvane::Menu::addFormationTo(root != nullptr ? *root : nodeTree(), *m_formation);
  }

  void addBackButton() override { WindowBase::addBackButton(true); }

  // Until initializeCallback has made the updater, the plain window update runs; from then on the
  // updater's result is the window's.
  int32_t update() override { return m_updater ? m_updater->update() : WindowBase::update(); }

  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_formation) m_formation->enable(on);
  }

  MonsterFormation& formation() const override { return *m_formation; }

  // Rows are packed from the front: if the window lists uids 9 and 7 as the party, the slots end
  // as 9, 7, 0, 0. Zeroing the uid is enough to empty a slot; its other fields keep their old
  // values.
  void decide() override {
    const Corvane::Menu::Formation::Window& window = m_formation->formationWindow();
    // Copies first: the plates may stand on the very slots being rewritten.
    const std::vector<MONSTER_INFO> party = copies(window.party());
    const std::vector<MONSTER_INFO> standby = copies(window.standby());
    for (int i = 0; i < 4; ++i) {
      m_party[i].uid = 0;
      m_standby[i].uid = 0;
    }
    for (std::size_t i = 0; i < party.size(); ++i) at(m_party, i) = party[i];
    for (std::size_t i = 0; i < standby.size(); ++i) at(m_standby, i) = standby[i];
    enableBackCloseButton(false);
    setBackProc();
    if (m_updater) m_updater->setDecided();
  }

private:
  static std::vector<MONSTER_INFO> copies(const std::vector<MonsterPlateInfo>& plates) {
    std::vector<MONSTER_INFO> out;
    for (const MonsterPlateInfo& p : plates) {
      if (p.field != nullptr) out.push_back(*p.field);
    }
    return out;
  }
  static MONSTER_INFO& at(MONSTER_INFO (&slots)[4], std::size_t i) {
    // Index 3 is the last slot, so a row of five stops with an exception at index 4 instead of
    // writing past the array.
    if (i >= 4) throw std::out_of_range("FreeBattleOrganize: more than four monsters in a row");
    return slots[i];
  }

  // References to the caller's arrays: decide changes them in place, so they must outlive this
  // window.
  MONSTER_INFO (&m_party)[4];
  MONSTER_INFO (&m_standby)[4];
  tovix2d::RefPtr<MonsterFormation> m_formation;
  std::unique_ptr<MonsterFormationUpdater> m_updater;
};

}  // namespace

std::vector<MonsterPlateInfo> makePartyData(const MONSTER_INFO (&slots)[4]) {
  std::vector<MonsterPlateInfo> out;
  for (const MONSTER_INFO& slot : slots) {
    // The plate points at the slot itself, so the array must stay alive as long as the plates do.
    // Uids 5, 0, 7, 0 give two plates, for 5 and 7.
    if (slot.uid != 0) out.emplace_back(&slot, nullptr);
  }
  return out;
}

tovix2d::RefPtr<FreeBattleOrganize> FreeBattleOrganize::create(MONSTER_INFO (&party)[4], MONSTER_INFO (&standby)[4]) {
  return Tovix2dEx::createNode<FreeBattleOrganizeImpl, FreeBattleOrganize>(party, standby);
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
