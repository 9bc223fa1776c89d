// Item, gold, equipment and menu unlock commands of the first range. Each advances at once.
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Changes and reads the player's items, gold, equipment and menu entries for scripts, with
// arguments in the registers and answers in register 0. The four equipment commands share getEquip
// and removeEquip, whose party flag picks between the party and the standby monsters.
constexpr uint32_t kFieldMenuLast = 12;
constexpr uint32_t kSkillMenuFirst = 13;
constexpr unsigned char kSkillMenuItem = 8;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

// The slot number comes from register 0, so this must be called before the answer is written
// there. Both callers check the result for null.
MONSTER_INFO* slotMonster(bool party) {
  return party ? SynGame_GetPartyMonsterInfo(ri(0)) : SynGame_GetStandbyMonsterInfo(ri(0));
}

void getEquip(ScriptProcessor* p, SCROPR_STRC* rec, bool party) {
  const MONSTER_INFO* m = slotMonster(party);
  // A missing monster and a monster without equipment give the same answer, 0.
  r(0) = m != nullptr ? static_cast<float>(m->prm.equip_info.item_id) : 0.0f;
  p->Advance(rec);
}

void removeEquip(ScriptProcessor* p, SCROPR_STRC* rec, bool party) {
  MONSTER_INFO* m = slotMonster(party);
  if (m != nullptr && m->prm.equip_info.item_id != 0) {
    // The number is kept before the field is cleared, since the call below still needs it.
    const int item = m->prm.equip_info.item_id;
    m->prm.equip_info.item_id = 0;
    // A count of -1 goes to the item store, so the removed piece is not handed back to the player.
    SynGame_AddItem(item, -1);
  }
  // The answer is 0 whether or not a piece was removed.
  r(0) = 0.0f;
  p->Advance(rec);
}

}  // namespace

void ExtendScriptCommands::AddItem(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Keeps the low 16 bits as a signed count, so negative counts pass through: -1 stays -1, and
  // 65535 also becomes -1.
  const short count = static_cast<short>(static_cast<uint32_t>(ri(1)) & 0xFFFFu);
  r(0) = static_cast<float>(static_cast<short>(SynGame_AddItem(ri(0), count)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetItemNum(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(static_cast<short>(SynGame_GetItemNum(ri(0))));
  p->Advance(rec);
}

void ExtendScriptCommands::GetMenu(ScriptProcessor* p, SCROPR_STRC* rec) {
  const uint32_t menu = static_cast<uint32_t>(ri(0));
  // Numbers 0 to 12 are menu items themselves. Larger ones are skill menus, which share the one
  // menu item 8.
  if (menu <= kFieldMenuLast) {
    SynGame_AddMenuItemFreeSpace(static_cast<unsigned char>(menu));
  } else {
    SynGame_AddMenuItemFreeSpace(kSkillMenuItem);
    // Skill menu entries count from 0: menu 15 fills entry 2 with the value 15, and the same entry
    // then goes to the _new call.
    const unsigned char entry = static_cast<unsigned char>(menu - kSkillMenuFirst);
    SynGame_SetPlSkillMenu(entry, static_cast<unsigned char>(menu));
    SynGame_SetPlSkillMenu_new(entry);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::AddGold(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_AddGold(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetPartyEquip(ScriptProcessor* p, SCROPR_STRC* rec) { getEquip(p, rec, true); }
void ExtendScriptCommands::RemovePartyEquip(ScriptProcessor* p, SCROPR_STRC* rec) { removeEquip(p, rec, true); }
void ExtendScriptCommands::GetStandbyEquip(ScriptProcessor* p, SCROPR_STRC* rec) { getEquip(p, rec, false); }
void ExtendScriptCommands::RemoveStandbyEquip(ScriptProcessor* p, SCROPR_STRC* rec) { removeEquip(p, rec, false); }

void ExtendScriptCommands::GetGold(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetGold());
  p->Advance(rec);
}
