/*
 * Reads saved party sets for the farm's favourite list and fills a list row from one of them.
 * Functions taking an index go through record(), which turns an index out of range into null, and
 * each of them then answers false.
 */
#include "Corvane/Farm/Menu/Favorite.h"

#include <array>
#include <cstring>

#include "Corvane/Menu/List/Item/Basic.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace Favorite {
namespace {

const PARTYSET_RECORD* record(int index) {
  if (index < 0 || index >= kPartySetNum) return nullptr;
  return SynGame_GetPartySetRecord(static_cast<unsigned char>(index));
}

}  // namespace

// An empty name alone marks a set as unused; its party is not looked at.
bool IsInvPartySet(const PARTYSET_RECORD& r) { return r.name[0] == 0; }

// False also covers an index without a record, so it does not prove that the set is in use.
bool IsInvPartySet(int index) {
  const PARTYSET_RECORD* r = record(index);
  return r != nullptr && IsInvPartySet(*r);
}

bool IsLackPartySet(int index) {
  const PARTYSET_RECORD* r = record(index);
  if (r == nullptr) return false;
  for (uint32_t uid : r->party) {
    // Uid 0 is an empty place and does not count as a missing monster.
    if (uid != 0 && SynGame_GetMonsterInfo(uid) == nullptr) return true;
  }
  return false;
}

// The saved name fills its 36 bytes with no promised terminator: read it from a terminated copy.
std::string getTeamName(const PARTYSET_RECORD& r) {
  if (IsInvPartySet(r)) return Ui::Utils::message(4, 22, 1);
  std::array<unsigned char, sizeof(r.name) + 2> name{};
  std::memcpy(name.data(), r.name, sizeof(r.name));
  return Ui::Utils::mesToUtf8(name.data());
}

bool SetFormationName(Corvane::Menu::TwoColumnList::Item::Basic& row, int index) {
  const PARTYSET_RECORD* r = record(index);
  if (r == nullptr) return false;
  row.setType(Corvane::Menu::TwoColumnList::Item::Basic::Center);
  std::string name = getTeamName(*r);
  row.setTextCenter(name);
  row.setSelectableGrayOut(IsLackPartySet(index));
  return true;
}

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
