/*
 * Breeding helpers that keep no state between calls and work on event flags, monster records,
 * message text and sounds through the game-wide modules. The name builders put an icon code before
 * a name, cut the name to the buffer and close it with an end code. The demerit check sums the
 * powers of a monster's traits, lowers the sum for certain size traits, and looks up by sum and
 * rank which traits to write back into the monster's record.
 */
#include "Corvane/Coupling/CouplingUtil.h"

#include <cstdio>
#include <cstring>

#include "App/MainSlots.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MonsterPower.h"
#include "GameData/ParamFile.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgText.h"

namespace CouplingUtil {

namespace {

constexpr int kNeoFlag = 1250;
constexpr int kOmiaiFlag = 2041;
constexpr unsigned char kIconCode = 226;

// Appends the codes of text at out[at] while they fit before the end code; answers the new end.
std::size_t appendCut(unsigned char* out, std::size_t at, std::size_t capacity, const unsigned char* text) {
  const int len = static_cast<int>(MsgLen(text));
  for (int i = 0; i < len;) {
    const int n = MsgCodeSize(text[i]);
    // The spare 2 bytes are for the end code the caller writes after the text. A code of several
    // bytes is copied whole or dropped, so a cut never leaves half a character.
    if (i + n > len || at + static_cast<std::size_t>(n) + 2 > capacity) break;
    std::memcpy(out + at, text + i, static_cast<std::size_t>(n));
    at += static_cast<std::size_t>(n);
    i += n;
  }
  return at;
}

// Four bytes are the minimum: two for the icon, two for the end code. At exactly 4 the name is
// left out entirely; a longer name is cut and still counts as success. On false, out is untouched.
bool iconAndName(unsigned char icon, const unsigned char* name, unsigned char* out, std::size_t capacity) {
  if (out == nullptr || capacity < 4) return false;
  out[0] = kIconCode;
  out[1] = icon;
  const std::size_t end = appendCut(out, 2, capacity, name);
  out[end] = 0xE3;
  out[end + 1] = 0x1B;
  return true;
}

void playSe(uint32_t id) {
  if (::SoundPlayer* player = Main::SoundPlayer()) player->sePlay(id);
}

}  // namespace

bool UnLockCheckNeoCoupling() { return SynGame_GetEvtBitFlg(kNeoFlag) != 0; }

// The plus value must be exactly 100; a step 1 monster at 99 or 101 does not count.
bool IsNeoMonster(const MONSTER_INFO* monster) {
  return monster != nullptr && monster->step == 1 && monster->couple_plus == 100;
}

bool CheckRebirthCoupling(const MONSTER_INFO* a, const MONSTER_INFO* b) {
  if (a == nullptr || b == nullptr) return false;
  return !EnmyKind_CheckCustomMonster(a->kind) && !EnmyKind_CheckCustomMonster(b->kind);
}

// True means the uid was found, whether or not the record was new; the record is written only when
// still unset.
bool ChildMonsterFirstContact(unsigned int uid) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return false;
  if (SynGame_GetMonsterNakamaRecord(m->kind, m->step) == 0) SynGame_SetMonsterNakamaRecord(m->kind, m->step);
  return true;
}

bool GetMonsTypeIconNameByKind_U8(short kind, unsigned char* out, std::size_t capacity) {
  // The family sits in the upper four bits, and its icons start at 12, so family 3 shows icon 15.
  const int family = (EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4) & 0x0F;
  return iconAndName(static_cast<unsigned char>(12 + family), GetMessageStartPoint(2, 0, static_cast<unsigned short>(kind)),
                     out, capacity);
}

bool GetItemIconNameByID_U8(int itemId, unsigned char* out, std::size_t capacity) {
  // The range test comes first because the id selects both the item's record and its message.
  if (itemId < 0 || itemId >= kItemIdNum) return false;
  const unsigned char icon = ItemMsg_GetIconCode(Item_GetItemInfo(itemId)->icon_kind);
  return iconAndName(icon, GetMessageStartPoint(3, 0, static_cast<unsigned short>(itemId)), out, capacity);
}

bool SetTextMonsName(void* layout, const char* pane, unsigned char* buffer, int kind) {
  if (layout == nullptr || pane == nullptr || buffer == nullptr || kind == 0) return false;
  return true;
}

bool SetTextItemIconName(void* layout, const char* pane, int itemId) {
  if (layout == nullptr || pane == nullptr || itemId < 0 || itemId >= kItemIdNum) return false;
  unsigned char text[256];
  return GetItemIconNameByID_U8(itemId, text, sizeof(text));
}

bool SetNum2Str(void* layout, const char* pane, int n) {
  if (layout == nullptr || pane == nullptr) return false;
  char text[128];
  std::snprintf(text, sizeof(text), "%d", n);
  return true;
}

bool SetTextPaneStringByWCHR(void*, const char*, const char16_t*) { return true; }

bool CheckArgumentPointer(const void* p, const char*) { return p != nullptr; }

namespace Skill {

// Bit 0 stands for the first parent and bit 1 for the second, so 3 means both have the skill. A
// null list adds no bit; any other must hold six records.
int CheckParentHaveSkill(const MONSTER_SKILL* first, const MONSTER_SKILL* second, int skillId) {
  int found = 0;
  for (int i = 0; i < 6; ++i) {
    if (first != nullptr && first[i].id == skillId) found |= 1;
    if (second != nullptr && second[i].id == skillId) found |= 2;
  }
  return found;
}

int TakeOverSkillNum(int kind, const OPTIONAL_FEAT* traits, int limit) {
  const int size = SynGame_GetMonsterDataSize(kind, traits);
  // Sizes 0-3 give 3-6 skills, any other size none. The limit applies afterwards: size 2 with
  // limit 4 gives 5, cut to 4.
  const int n = size >= 0 && size <= 3 ? size + 3 : 0;
  return n < limit ? n : limit;
}

bool SetParentsSexIconSkill(void*, const char*, const char16_t*, int) { return true; }

}  // namespace Skill

namespace SE {
void Decide() { playSe(16777933); }
void Cancel() { playSe(16777934); }
void Unavailable() { playSe(16777935); }
void FeedBarPage() { playSe(16777937); }
void OpneFloatingWindow() { playSe(16777938); }
}  // namespace SE

namespace OMIAI {
void OmiaiResult(int done) { SynGame_SetEvtBitFlg(kOmiaiFlag, done); }
}  // namespace OMIAI

namespace DEMERIT {

namespace {

int sizeAdjustment(const MONSTER_INFO& m) {
  FEAT list = {};
  const int n = Feat_SetMasterFeature_Coupling(m.kind, m.step, m.couple_plus, &m.optional_feat, &list) & 0xFFFF;
  int size = 0;
  for (int i = 0; i < n && i < FEAT::kCount; ++i) {
    // If several size traits are present, the last one in the list decides.
    if (CheckSizeFeat(list.id[i]) != 0) size = list.id[i];
  }
  switch (size) {
    case 28: return -4800;
    case 29: return -5600;
    case 238: return -6400;
    case 263:
    case 264: return -4000;
    default: return 0;
  }
}

struct Demerit {
  uint16_t first;
  uint16_t second;  // 0: the second stays as it was
};

// Columns: ranks 1-3, 4, 5-6, 7-9.
Demerit demeritFor(int sum, int rank) {
  // Above 500 the rank no longer matters, so this comes before the column is chosen.
  if (sum >= 501) return {74, 75};
  int column;
  if (rank >= 1 && rank <= 3) {
    column = 0;
  } else if (rank == 4) {
    column = 1;
  } else if (rank == 5 || rank == 6) {
    column = 2;
  } else if (rank >= 7 && rank <= 9) {
    column = 3;
  } else {
    return {0, 0};
  }
  static const Demerit kTable[5][4] = {
      {{57, 39}, {61, 74}, {61, 74}, {41, 75}},  // 401-500
      {{58, 74}, {58, 74}, {60, 75}, {60, 75}},  // 301-400
      {{39, 0}, {74, 0}, {74, 0}, {75, 0}},      // 201-300
      {{57, 0}, {61, 0}, {61, 0}, {41, 0}},      // 101-200
      {{58, 0}, {58, 0}, {60, 0}, {60, 0}},      // 1-100
  };
  // Sums of 0 or less are turned away by CheckDemerit, so the last row starts at 1. A sum of 250
  // at rank 5 picks row 2, column 2: trait 74 alone.
  const int row = sum >= 401 ? 0 : sum >= 301 ? 1 : sum >= 201 ? 2 : sum >= 101 ? 3 : 4;
  return kTable[row][column];
}

// The power module keeps its table to itself, so the sum reads the table file for the call.
class TraitPowers {
public:
  TraitPowers() : m_file(ParamFile::ReadWhole(u"rom:/data/Param/SkillPowerTbl.bin")) {
    m_bytes = ParamFile::Bytes(m_file.get());
    m_entries = m_bytes != nullptr ? m_file->FileSize() / 2 : 0;
  }
  int power(int trait) const {
    const long i = kSkillPowerTraitBase + static_cast<long>(trait);
    // An unreadable table or a trait beyond its end counts as power 0, so without the file no sum
    // gets above 0 and no demerit is given.
    if (m_bytes == nullptr || i < 0 || static_cast<unsigned long>(i) >= m_entries) return 0;
    // Entries are signed 16-bit values, so a trait can also lower the sum.
    return static_cast<int16_t>(ParamFile::U16(m_bytes + 2 * i));
  }

private:
  // Held as long as the object lives, because m_bytes refers to this file's contents.
  Main::FileRPtr m_file;
  const unsigned char* m_bytes = nullptr;
  unsigned long m_entries = 0;
};

}  // namespace

// Answers whether the sum is positive, not whether a trait was written: a rank outside 1-9 with a
// sum up to 500 still gives true. The trait list is gathered before the slots change, so new
// demerits do not count towards their own sum.
bool CheckDemerit(MONSTER_INFO* info) {
  if (info == nullptr) return false;
  const TraitPowers powers;
  FEAT list = {};
  const int n =
      Feat_SetMasterFeature(info->kind, info->step, info->couple_plus, &info->optional_feat, &info->prm.equip_info, info, &list) &
      0xFFFF;
  // The size correction is 0 or negative. With size trait 29, powers totalling 5900 leave 300,
  // which falls in the 201-300 row.
  int sum = sizeAdjustment(*info);
  for (int i = 0; i < n && i < FEAT::kCount && list.id[i] != 0; ++i) {
    sum += powers.power(list.id[i]);
  }
  if (sum <= 0) return false;
  const Demerit d = demeritFor(sum, EnmyKind_GetEnmyKindInfo(info->kind)->rank_family & 0x0F);
  // A 0 leaves the slot's earlier value in place rather than clearing it.
  if (d.first != 0) info->optional_feat.demeritFeat[0] = d.first;
  if (d.second != 0) info->optional_feat.demeritFeat[1] = d.second;
  return true;
}

}  // namespace DEMERIT

}  // namespace CouplingUtil
