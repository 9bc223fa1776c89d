/*
 * Compares trophy entries for sorting and gives the button guide start of each sort.
 */
#include "OldMenu/MenuTrophyUtil.h"

#include "GameData/KeyTable.h"

namespace {

unsigned nameOrder(int id) {
  if (!Key::IsValidTrophyData(id)) return 0;
  return Key::GetTrophyData(id)->use;
}

}  // namespace

bool MenuTrophyUtil::CompareOpen(const MenuData& a, const MenuData& b) {
  // An opened id 9 goes before an unopened id 2; with equal flags id 2 goes first.
  if (a.opened != b.opened) return a.opened != 0;
  return a.id < b.id;
}

bool MenuTrophyUtil::CompareID(const MenuData& a, const MenuData& b) { return a.id < b.id; }

bool MenuTrophyUtil::CompareName(const MenuData& a, const MenuData& b) { return nameOrder(a.id) < nameOrder(b.id); }

int MenuTrophyUtil::GetButtonGuideStart(int sort) {
  switch (sort) {
    case SORT_OPEN: return 7;
    case SORT_ID: return 0;
    case SORT_NAME: return 8;
    default: return -1;
  }
}
