/*
 * Builds a formation from the saved party and standby rows plus a list of kept monsters, and lets
 * the player rearrange them. The formation is made in initializeCallback and joined to the node
 * tree in setup; update then runs the window. Deciding writes the formation back and closes, while
 * leaving by back or close calls restoreSleep instead.
 */
#include "Corvane/Menu/MemberOrganizeOfMonsterJoin.h"

#include <vector>

#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Ui/TutorialWindow.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kTutorialBit = 1622;

}  // namespace

tovix2d::RefPtr<MemberOrganizeOfMonsterJoin> MemberOrganizeOfMonsterJoin::create(const Config& config) {
  return Tovix2dEx::createNode<MemberOrganizeOfMonsterJoin>(config);
}

void MemberOrganizeOfMonsterJoin::initializeCallback() {
  WindowBase::initializeCallback();
  std::vector<MonsterPlateInfo> party = makeMonsterPlateInfosByPartySaveData();
  std::vector<MonsterPlateInfo> standby = makeMonsterPlateInfosByStandbySaveData();
  std::vector<const MONSTER_INFO*> list;
  if (m_config.listAllKept) {
    list = makeMonsterInfosByKeepSaveData(party, standby);
  } else if (const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_config.uid)) {
    list.push_back(monster);
  }
  // The menu manager is looked up at call time, because Manager sets it only when it opens this
  // menu.
  m_formation = MonsterFormation::create(list, party, standby, [this] { return getMenuManager(); }, true, false);
  m_formation->formationWindow().showDecideButton(true);
  m_formation->formationWindow().setDecideCallback([this](Formation::Window&) { decide(); });
}

void MemberOrganizeOfMonsterJoin::setup() {
  tovix2d::Node* root = getRootNode();
  addFormationTo(root != nullptr ? *root : nodeTree(), *m_formation);
}

void MemberOrganizeOfMonsterJoin::decide() {
  enableBackCloseButton(false);
  m_formation->formationWindow().writeBack();
  setCloseProc();
}

int32_t MemberOrganizeOfMonsterJoin::update() {
  // Only the low byte of each number flag counts: 274 is 0x112 and passes the test for 18. The bit
  // is set together with the push, so the tutorial is not pushed again.
  if (SynGame_GetEvtBitFlg(kTutorialBit) == 0 && (SynGame_GetEvtNumFlg(0) & 0xFF) == 0 &&
      (SynGame_GetEvtNumFlg(1) & 0xFF) == 18 && getMenuManager() != nullptr) {
    tovix2d::RefPtr<Ui::TutorialWindow> tutorial = Ui::TutorialWindow::create(
        {3, 3}, {{11, "2D/textures/tutorial_img_03.png"}, {12, "2D/textures/tutorial_img_04.png"}});
    tutorial->m_openEffect = 3;
    tutorial->m_closeEffect = 3;
    getMenuManager()->push(tutorial);
    SynGame_SetEvtBitFlg(kTutorialBit, 1);
  }
  // Once a leaving state is set, it is repeated without running the window again. That keeps
  // restoreSleep to one call, and to none after a decision.
  if (getProc() != 0 && getProc() != Start) return getProc();
  const int32_t proc = WindowBase::update();
  if (proc == Back || proc == Close) {
    m_formation->restoreSleep();
    setProc(proc);
  }
  return proc;
}

void MemberOrganizeOfMonsterJoin::enable(bool on) {
  WindowBase::enable(on);
  if (m_formation) m_formation->enable(on);
}

}  // namespace Menu
}  // namespace Corvane
