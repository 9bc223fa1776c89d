/*
 * Holds the search requirement in static members and turns its values into message texts, nearly
 * all of them from one message group and file. The getters are plain lookups that leave the
 * requirement unchanged; several answer an unknown value with the "no condition" text. The two
 * free functions read the kind table, so the searches need not know how its fields are packed.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"

#include <cstring>

#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {
constexpr unsigned char kGroup = 4;
constexpr unsigned char kFile = 13;
constexpr unsigned short kNoCondition = 181;

std::string text(unsigned short number) { return Corvane::Ui::Utils::message(kGroup, kFile, number); }
}  // namespace

uint16_t Base::mRequire[eSearch_Num] = {0, 0, 0, 0};
uint32_t Base::mParentUid = 0;
int32_t Base::m_rank_option = -1;

void Base::resetRequire() {
  for (uint16_t& r : mRequire) r = 0;
}

std::string Base::getTextTitleName() { return text(3); }

std::string Base::getTextRequire(eSearch e) { return text(static_cast<unsigned short>(185 + e)); }

// Values 0 to 2 give messages 181 to 183, so these three texts must stay consecutive.
std::string Base::getTextRequireParent(int v) { return text(static_cast<unsigned short>(kNoCondition + v)); }

std::string Base::getTextRequireParentButton(int v) {
  static const unsigned short numbers[3] = {kNoCondition, 220, 221};
  return text(v >= 0 && v < 3 ? numbers[v] : kNoCondition);
}

std::string Base::getTextRequireParentSingle(uint32_t uid) {
  const MONSTER_INFO* kept = uid != 0 ? SynGame_GetMonsterInfo(uid) : nullptr;
  if (kept == nullptr) return text(kNoCondition);
  // The stored name is promised a 0 byte only within its field: end it ourselves.
  unsigned char name[sizeof(kept->name) + 2] = {};
  std::memcpy(name, kept->name, sizeof(kept->name));
  SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), 0);
  return text(189);
}

std::string Base::getTextRequireChild(int v) { return text(v == 1 ? 184 : kNoCondition); }

std::string Base::getTextRequireKind(int v) {
  if (v < 1 || v > 8) return text(kNoCondition);
  // Family names live in another group and count from 0: family 1 is message 0, family 8 is
  // message 7.
  return Corvane::Ui::Utils::message(2, 4, static_cast<unsigned short>(v - 1));
}

std::string Base::getTextRequireRank(int v) {
  if (v < 1 || v > 8) return text(kNoCondition);
  // Rank 1 gives message 154, rank 8 message 161.
  return text(static_cast<unsigned short>(153 + v));
}

int searchLibraryNo(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  // Only the low 13 bits are the number: 0x2005 reads as 5.
  return row != nullptr ? (row->library_no & 0x1FFF) : 0;
}

int searchFamily(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  // The family sits above the low four bits: 0x35 reads as 3.
  return row != nullptr ? (row->rank_family >> 4) : 0;
}

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
