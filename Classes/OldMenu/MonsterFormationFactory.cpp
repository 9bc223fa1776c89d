/*
 * Turns a lower menu id into a newly allocated screen, handing the id on to the constructor and
 * keeping no pointer, so the object belongs to the caller.
 */
#include "OldMenu/MonsterFormationFactory.h"

#include "OldMenu/MenuBattleResultExp.h"
#include "OldMenu/MonsterFormationA.h"
#include "OldMenu/MonsterFormationB.h"
#include "OldMenu/MonsterFormationC.h"
#include "OldMenu/MonsterFormationD.h"

MenuLower* CreateFormationLower(eMENU_ID_L id) {
  // Mode 0 shows OK and Cancel, mode 2 a single button.
  switch (id) {
    case 37:
    // Both ids share one class; the id passed on still tells them apart.
    case 75: return new MonsterFormationA_Def(id, 0);
    case 38: return new MonsterFormationA_Battle(id, 0);
    case 39: return new MonsterFormationA_WirelessBattle(id, 0);
    case 40: return new MonsterFormationA_Cupling(id, 2);
    case 41: return new MonsterFormationA_MarriageMeeting(id, 2);
    case 42: return new MonsterFormationA_WifiMarriageMeeting(id, 2);
    case 43: return new MonsterFormationB_Def(id);
    case 44: return new MonsterFormationB_Field(id);
    case 45: return new MonsterFormationD_FromList(id);
    case 46: return new MonsterFormationD_FromListVirtual(id);
    case 47: return new MonsterFormationD_MyFromListVirtual(id);
    // Mode 0 makes GetBtnNum answer 2, which puts cancel at button index 1.
    case 48: return new MonsterFormationC_Chg(id, 0);
    case 91: return new MonsterFormationD_Trade(id);
    case 94: return new MonsterFormationC_Swap(id);
    // This id does not fit in 8 bits, so the id type has to stay wider.
    case 291: return new MenuBattleResultExp_Def(id);
    default: return nullptr;
  }
}
