/*
 * Holds the menu helpers that are not about building names: status and equipment help windows,
 * skill lists, small checks on HP and dates, and cursor movement over paged lists. The window
 * helpers first turn a uid into a record and then share one function that works on the record. The
 * cursor functions keep no state; they change the row and page the caller passes in. Null menus,
 * managers and records are mostly answered with false or no action.
 */
#include <algorithm>
#include <cstring>

#include "App/StaticInstance.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PartySnapshot.h"
#include "GameData/Skill.h"
#include "GameData/SynGameEquip.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuStatus.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MenuWndMsg.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"

namespace MenuUtil {

namespace {

constexpr int kMasterFeatureEquipAny = 27;
constexpr unsigned kSkillLineBytes = 128;
constexpr int kEquipNameMacroUnits = 64;

}  // namespace

bool IsMenuStatus(MenuUpper* menu) {
  if (menu == nullptr) return false;
  const eMENU_ID_U id = menu->GetId();
  return id == 8 || id == 73 || id == 74;
}

bool UpdateStatusMenuFromInfo(MenuManager* manager, MONSTER_INFO* info) {
  if (manager == nullptr) return false;
  // The current upper menu is tried before the one about to open, and the first real status menu
  // found takes the monster.
  for (MenuUpper* menu : {manager->GetUpper(), manager->GetNextUpper()}) {
    if (!IsMenuStatus(menu)) continue;
    // An id of the status menus on a menu of another class shows nothing.
    if (auto* status = dynamic_cast<MenuStatus*>(menu)) {
      status->ChangeStatusMonsInfo(info, nullptr, 0);
      return true;
    }
  }
  return false;
}

bool UpdateStatusMenu(MenuManager* manager, unsigned uid) {
  return UpdateStatusMenuFromInfo(manager, SynGame_GetMonsterInfo(uid));
}

// Puts the name, the help text and the effect names into the macro buffers first and opens the
// window last, so the texts are in place when it opens.
void OpenEquipHelpWindow(MenuLower* menu, const EQUIP_INFO& equip) {
  if (menu == nullptr) return;
  char16_t name[kNameUnits] = {};
  MakeEquipName(equip, name, true);
  unsigned n = 0;
  while (n < kNameUnits && name[n] != 0) ++n;
  SetMcrMesBuf16(name, static_cast<int>(std::min<unsigned>(n, kEquipNameMacroUnits)), 0);
  SetMcrMesBuf_ExitMsg(GetEquipHelpStr(equip.item_id), 0);
  static const int kEffectOffsets[3] = {96, 128, 160};
  int filled = 0;
  for (uint8_t effect : equip.effect) {
    // Empty effect slots are skipped and filled picks the offset, so gaps close up: effects 5, 0,
    // 9 go to offsets 96 and 128, and the window gets 15 + 2 = 17.
    if (effect == 0) continue;
    SetMcrMesBuf_ExitMsg(GetEquipEffectName(effect), kEffectOffsets[filled]);
    ++filled;
  }
  menu->OpenHelpWindow(4, 40, static_cast<uint16_t>(15 + filled), 4, 40, 21);
}

void OpenEquipHelpWindow(MenuLower* menu, unsigned uid) {
  const EQUIP_INFO* equip = uid != 0 ? SynGame_GetEquipInfo(uid) : nullptr;
  if (equip != nullptr) OpenEquipHelpWindow(menu, *equip);
}

bool CheckEquip(const MONSTER_INFO* monster, unsigned char weaponClass) {
  if (monster == nullptr) return false;
  // The kind's own weapon classes decide first. The features are built only when that fails, and
  // one count of feature 27 is then enough for whatever class was asked.
  if (EnmyKind_CheckEquip(monster->kind, weaponClass)) return true;
  FEAT feat = {};
  Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat,
                        &monster->prm.equip_info, monster, &feat);
  return Feat_GetMasterFeatureNum(kMasterFeatureEquipAny, &feat) > 0;
}

// Builds each line in a local buffer, measures it and then appends it to out, so a line that does
// not fit is left out whole.
bool MakeSkillNameList(unsigned short skill, int maxLines, unsigned char* out, unsigned long capacity) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill);
  // The end code takes two bytes, so a smaller buffer could not even hold an empty text.
  if (out == nullptr || maxLines < 1 || row == nullptr || capacity < 2) return false;
  // out is a valid empty text from here on, which the early returns below rely on.
  out[0] = kMsgEndCode0;
  out[1] = kMsgEndCode1;
  const int count = Skill_GetSkillLvNow(row, 500);
  if (count == 0) return true;
  const int shown = std::min(count, maxLines);
  unsigned long total = 0;
  for (int i = 0; i < shown; ++i) {
    unsigned char line[kSkillLineBytes];
    line[0] = kMsgEndCode0;
    line[1] = kMsgEndCode1;
    const int action = row->lv[i].act;
    const int trait = row->feat[i];
    // An entry with neither action nor trait ends the list early. This counts as success, and the
    // lines already appended stay.
    if (action == 0 && trait == 0) return true;
    // Actions 1 to 7 get their name without an icon, as in GetIconActionName.
    if (action != 0 && action >= 8) {
      const unsigned char icon[] = {0xE2, static_cast<unsigned char>(GetActionNameIcon(action)), kMsgEndCode0,
                                    kMsgEndCode1};
      MsgCatCut(line, sizeof(line), icon);
    }
    MsgCatCut(line, sizeof(line),
              Skill_IsSkillTblActMaster(row, i) ? GetMessageStartPoint(5, 0, static_cast<unsigned short>(action))
                                                : GetMessageStartPoint(8, 0, static_cast<unsigned short>(trait)));
    if (i == shown - 1) {
      // When entries are left over, the last line shown also gets this message: with 12 entries
      // and maxLines 10 it follows the tenth name.
      if (count > maxLines) MsgCatCut(line, sizeof(line), GetMessageStartPoint(4, 13, 57));
    } else {
      static const unsigned char kBreak[] = {0xE3, 0x15, kMsgEndCode0, kMsgEndCode1};
      MsgCatCut(line, sizeof(line), kBreak);
    }
    // Finds the end code and counts the text before it plus one byte; the full buffer size stands
    // in if no end code is found.
    unsigned length = kSkillLineBytes;
    for (unsigned k = 0; k + 1 < kSkillLineBytes; ++k) {
      if (line[k] == kMsgEndCode0 && line[k + 1] == kMsgEndCode1) {
        length = k + 1;
        break;
      }
    }
    total += length;
    // The extra byte per line and this >= together keep room for the two-byte end code. With
    // capacity 20, a single line of 18 bytes counts 19 and fits; one of 19 bytes counts 20 and is
    // refused.
    if (total >= capacity) return false;
    // Clamped before the cast, since a larger 64-bit capacity would otherwise lose its high bits.
    MsgCatCut(out, static_cast<unsigned>(std::min<unsigned long>(capacity, 0xFFFFFFFFul)), line);
  }
  return true;
}

bool CheckDangerHp(int hp, int maxHp) {
  // The product is widened so that a large hp cannot overflow. Division drops the fraction, so 199
  // of 1000 gives 19 and counts as danger, while 200 gives 20 and does not. A maxHp of 0 gives 0
  // percent, which is danger too.
  const long long percent = maxHp != 0 ? static_cast<long long>(hp) * 100 / maxHp : 0;
  return percent < 20;
}

bool LoadWait() { return SynGame_LoadWait() == 1; }

int CurrentTime() { return 0; }

bool SetTextBoxFromTable(tirro::LayoutBase* layout, const TextBoxInfo* table, unsigned long) {
  return layout != nullptr && table != nullptr;
}

bool SetTextBoxNumFromTable(tirro::LayoutBase* layout, const TextBoxNumInfo* table, unsigned long) {
  return layout != nullptr && table != nullptr;
}

// True when the second date is later than the first; equal dates give false.
bool IsFuture(uint16_t y1, uint8_t m1, uint8_t d1, uint16_t y2, uint8_t m2, uint8_t d2) {
  if (y1 != y2) return y1 < y2;
  if (m1 != m2) return m1 < m2;
  return d1 < d2;
}

bool IsDateEqual(uint16_t y1, uint8_t m1, uint8_t d1, uint16_t y2, uint8_t m2, uint8_t d2) {
  return y1 == y2 && m1 == m2 && d1 == d2;
}

bool IsValidDate(uint16_t y, uint8_t m, uint8_t d) { return m >= 1 && m <= 12 && d >= 1 && d <= 31 && y != 0; }

namespace BarSelect {

namespace {
// Rows on the last page: the remainder, or a whole page.
int lastPageRows(int total, int rows) { return total % rows != 0 ? total % rows : rows; }
}  // namespace

void OnUp(int& row, int& page, int total, int pages, int rows) {
  if (pages < 1 || rows < 1) return;
  if (page * rows + row != 0) {
    if (row == 0) {
      row = rows - 1;
      --page;
    } else {
      --row;
    }
  } else {
    // From the first entry the cursor wraps to the last: 23 entries on 3 pages of 10 give page 2,
    // row 2, which is position 22.
    page = pages - 1;
    row = lastPageRows(total, rows) - 1;
  }
}

void OnDown(int& row, int& page, int total, int pages, int rows) {
  if (pages < 1 || rows < 1) return;
  // Only the last entry wraps to the start. Elsewhere a step past the bottom row goes to row 0 of
  // the next page.
  if (page * rows + row < total - 1) {
    if (++row > rows - 1) {
      row = 0;
      ++page;
    }
  } else {
    row = 0;
    page = 0;
  }
}

void OnLeft(int& row, int& page, int total, int pages, int rows) {
  if (pages < 2 || rows < 1) return;
  // The row is kept when turning back, as earlier pages are full. On the first page one press goes
  // to the top row and the next to the last entry.
  if (page > 0) {
    --page;
  } else if (row > 0) {
    row = 0;
  } else {
    page = pages - 1;
    row = total > 0 ? (total - 1) % rows : 0;
  }
}

void OnRight(int& row, int& page, int total, int pages, int rows) {
  if (pages < 2 || rows < 1) return;
  if (page < pages - 1) {
    ++page;
    // The last page may be shorter, so the row is pulled back to the last entry: with 23 entries,
    // page 1 row 7 would become position 27 and lands on row 2 instead.
    if (page * rows + row >= total) row = total > 0 ? (total - 1) % rows : 0;
  } else {
    const int last = lastPageRows(total, rows) - 1;
    // On the last page one press goes to the last entry, and a press from there wraps to the very
    // first.
    if (row == last) {
      row = 0;
      page = 0;
    } else {
      row = last;
    }
  }
}

}  // namespace BarSelect

}  // namespace MenuUtil

namespace MenuCast {
namespace Internal {

MenuUpper* GetUpperMenu() { return StaticInstance::mMenuManager ? StaticInstance::mMenuManager->GetUpper() : nullptr; }

MenuLower* GetLowerMenu() { return StaticInstance::mMenuManager ? StaticInstance::mMenuManager->GetLower() : nullptr; }

bool CheckMenuID(MenuUpper* menu, eMENU_ID_U id) { return menu != nullptr && menu->GetId() == id; }

bool CheckMenuID(MenuLower* menu, eMENU_ID_L id) { return menu != nullptr && menu->GetId() == id; }

}  // namespace Internal
}  // namespace MenuCast
