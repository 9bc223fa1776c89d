/*
 * Maps monster kinds, items, sexes and actions to icon numbers and writes them as two-byte icon
 * codes into the macro value buffer. The specific setters differ only in how they find the number
 * and all end in SetMsgBufData_Icon.
 */
#include "Script/MenuWndMsg.h"

#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "Script/MsgMacro.h"

// The family is the high four bits: a rank_family of 0x35 gives 12 + 3 = 15.
int GetMnsFamilyIcon(int kind) { return 12 + ((EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4) & 0x0F); }

int GetItemIcon(int item) {
  // Checked before the table lookup; an id out of range gets icon 0.
  if (item < 0 || item >= kItemIdNum) return 0;
  return ItemMsg_GetIconCode(Item_GetItemInfo(item)->icon_kind);
}

int SetMsgBufData_Icon(int icon, int offset) {
  const unsigned char codes[] = {0xE2, static_cast<unsigned char>(icon)};
  SetMcrMesBuf(codes, 2, offset);
  return 2;
}

int SetMsgBufData_MnsIcon(int kind, int offset) { return SetMsgBufData_Icon(GetMnsFamilyIcon(kind), offset); }

int SetMsgBufData_ItemIcon(int item, int offset) { return SetMsgBufData_Icon(GetItemIcon(item), offset); }

int SetMsgBufData_SexIcon(int sex, int offset) { return SetMsgBufData_Icon(39 + sex, offset); }

int SetMsgBufData_SkillIcon(int action, int offset) {
  if (action < 8) return 0;
  return SetMsgBufData_Icon(GetActionNameIcon(action), offset);
}
