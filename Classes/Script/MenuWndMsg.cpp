#include "Script/MenuWndMsg.h"

#include "Battle/Action.h"
#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "Script/MsgMacro.h"

int GetActionNameIcon(int action) {
  switch (action) {
    case 181:
    case 182: return 23;
    case 195: return 24;
    case 210:
    case 211:
    case 351:
    case 352: return 22;
    case 258:
    case 286:
    case 293:
    case 301:
    case 375:
    case 380: return 21;
    default: break;
  }
  const ACTTBL* row = Action_GetActInfo(action);
  if (row->prm_kind != 3) return 24;
  const unsigned t = row->kind;
  if ((t & 0xD0) != 0x10 && ((t >> 4) & 0xF) != 4) return 23;
  return (t & 0xF) == 6 ? 22 : 21;
}

int GetMnsFamilyIcon(int kind) { return 12 + ((EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4) & 0x0F); }

int GetItemIcon(int item) {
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
