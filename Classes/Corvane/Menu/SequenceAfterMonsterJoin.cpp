/*
 * Runs the steps after a monster joins as a small state machine, advanced by one update call per
 * frame. Each menu is pushed on the manager and then watched by looking it up there again, so no
 * pointer to a menu is kept between frames. The name entry reports back through a callback that
 * just changes the state, and the placing itself happens in the next update. When the monster fits
 * in neither row, the organisation menu opens above the name entry, which stays open so that the
 * player can go back to it.
 */
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"

#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MemberOrganizeOfMonsterJoin.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace Corvane {
namespace {

// The header's constructor starts with the plain numbers 0 (OpenName) or 2 (Place), so these
// values must not be reordered.
enum eState : int32_t { OpenName = 0, WaitName, Place, WaitNameClosed, OpenOrganize, WaitOrganize };
constexpr int kRowSlots = 4;

// Gives the first menu of type T from index 0 up, or null when the manager holds none. Null is how
// update learns that a menu has closed.
template <class T>
T* findIn(Menu::Manager& manager) {
  for (int32_t i = 0; i < manager.getMenuCount(); ++i) {
    if (auto* menu = dynamic_cast<T*>(manager.getMenu(i))) return menu;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<SequenceAfterMonsterJoin> SequenceAfterMonsterJoin::create(const Config& config) {
  return std::unique_ptr<SequenceAfterMonsterJoin>(new SequenceAfterMonsterJoin(config));
}

bool SequenceAfterMonsterJoin::update() {
  Menu::Manager& manager = *m_config.manager;
  switch (m_state) {
    case OpenName: {
      Menu::Input::NameEditMonster::Config name;
      name.monsterIndex = m_config.uid;
      name.showStatus = m_config.showStatus;
      name.cancelable = m_config.nameEditMode != 0;
      name.finish = [this](const Menu::Input::NameEditMonster::Name* given) {
        // An answer that arrives in another state is ignored, so one name entry cannot place the
        // monster twice.
        if (m_state != WaitName) return;
        // A null name means the entry was left without one; the monster keeps its name and is
        // still placed.
        if (given != nullptr) SynGame_SetMonsterName(m_config.uid, given->data());
        m_state = Place;
      };
      manager.push(Menu::Input::NameEditMonster::create(name));
      m_state = WaitName;
      return false;
    }
    case WaitName: return false;
    case Place: place(); return false;
    // With nameInput false there was no entry to close, so this ends the sequence on the first
    // update after placing.
    case WaitNameClosed: return findIn<Menu::Input::NameEditMonster>(manager) == nullptr;
    case OpenOrganize: {
      Menu::MemberOrganizeOfMonsterJoin::Config organize;
      organize.listAllKept = m_config.organizeFromKeep;
      // When all kept monsters are listed, uid 0 is passed in place of this monster's.
      organize.uid = m_config.organizeFromKeep ? 0 : m_config.uid;
      tovix2d::RefPtr<Menu::MemberOrganizeOfMonsterJoin> menu = Menu::MemberOrganizeOfMonsterJoin::create(organize);
      menu->m_openEffect = 1;
      menu->m_closeEffect = 3;
      menu->m_forceBackButton = false;
      manager.push(menu);
      m_state = WaitOrganize;
      return false;
    }
    case WaitOrganize: {
      Menu::MemberOrganizeOfMonsterJoin* menu = findIn<Menu::MemberOrganizeOfMonsterJoin>(manager);
      if (menu == nullptr) return true;
      // Back from the organisation menu: the name entry under it is shown again; without one
      // the sequence ends when the menu has gone, the monster stays kept.
      if (menu->getProc() == Menu::Base::Back && m_config.nameInput) m_state = WaitName;
      return false;
    }
    default: return true;
  }
}

// Tries party, then standby, by the room the monster takes. With a party total of 3, a monster of
// size 1 makes 4 and joins; one of size 2 makes 5 and is tried against the standby total in the
// same way.
void SequenceAfterMonsterJoin::place() {
  const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_config.uid);
  // Without monster data there is no size to test, so this case goes to the organisation menu too.
  if (m_config.alwaysOrganize || monster == nullptr) {
    m_state = OpenOrganize;
    return;
  }
  const int size = SynGame_GetMonsterSizeNum(monster->kind, &monster->optional_feat);
  bool placed = false;
  if (size + SynGame_GetPartySizeTotal() <= kRowSlots) {
    SynGame_AddParty(m_config.uid);
    placed = true;
  } else if (size + SynGame_GetStandbySizeTotal() <= kRowSlots) {
    SynGame_AddStandby(m_config.uid);
    placed = true;
  }
  if (!placed) {
    m_state = OpenOrganize;
    return;
  }
  // The entry is closed here and not when the name is given, because until the monster has a place
  // the player may still come back to it.
  if (Menu::Input::NameEditMonster* entry = findIn<Menu::Input::NameEditMonster>(*m_config.manager)) {
    entry->setCloseProc();
  }
  m_state = WaitNameClosed;
}

}  // namespace Corvane
