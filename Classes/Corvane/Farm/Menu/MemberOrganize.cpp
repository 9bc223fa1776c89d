/*
 * Builds the party organisation window from the saved party, standby and kept monsters. The
 * formation is created during initialisation, because the updater made there works on it and setup
 * later attaches it to the node tree. From then on the updater drives each frame, and deciding
 * writes the rows back and tells the updater so.
 */
#include "Corvane/Farm/Menu/MemberOrganize.h"

#include <vector>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {

using Corvane::Menu::MonsterFormation;
using Corvane::Menu::MonsterFormationUpdater;
using Corvane::Menu::MonsterPlateInfo;

tovix2d::RefPtr<MemberOrganize> MemberOrganize::create() { return Tovix2dEx::createNode<MemberOrganize>(); }

tovix2d::RefPtr<MonsterFormation> MemberOrganize::createFormation() {
  std::vector<MonsterPlateInfo> party = Corvane::Menu::makeMonsterPlateInfosByPartySaveData();
  std::vector<MonsterPlateInfo> standby = Corvane::Menu::makeMonsterPlateInfosByStandbySaveData();
  std::vector<const MONSTER_INFO*> kept = Corvane::Menu::makeMonsterInfosByKeepSaveData(party, standby);
  return MonsterFormation::create(kept, party, standby, [this] { return getMenuManager(); }, true, false);
}

void MemberOrganize::initializeCallback() {
  WindowBase::initializeCallback();
  m_formation = createFormation();
  Corvane::Menu::Formation::Window& window = m_formation->formationWindow();
  // Goes through the virtual decide, so a subclass override receives the button press.
  window.setDecideCallback([this](Corvane::Menu::Formation::Window&) { decide(); });
  window.showDecideButtonWhenChanged(decideWhenChangedOnly());
  // When changes are not required, the button is shown here without waiting for one.
  if (!decideWhenChangedOnly()) window.showDecideButton(true);
  m_updater = MonsterFormationUpdater::create(*this, window, *m_formation);
}

void MemberOrganize::setup() {
  setupCloseButton(false, true);
  // Evaluated once at set-up: a saved party of zero monsters turns the ignore on.
  setButtonIgnore(SynGame_GetPartyMonsterNum() == 0);
  tovix2d::Node* root = getRootNode();
  Corvane::Menu::addFormationTo(root != nullptr ? *root : nodeTree(), *m_formation);
}

// The base update runs only while no updater exists.
int32_t MemberOrganize::update() { return m_updater ? m_updater->update() : WindowBase::update(); }

void MemberOrganize::enable(bool on) {
  WindowBase::enable(on);
  if (m_formation) m_formation->enable(on);
}

void MemberOrganize::decide() {
  // Back and close are disabled before the rows are written.
  enableBackCloseButton(false);
  m_formation->formationWindow().writeBack();
  setBackProc();
  if (m_updater) m_updater->setDecided();
}

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
