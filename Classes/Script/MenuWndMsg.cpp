#include "Script/MenuWndMsg.h"

#include "Battle/Action.h"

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
