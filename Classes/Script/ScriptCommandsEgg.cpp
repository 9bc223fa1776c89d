// Egg hatching commands: all work on the egg slot the hatching menu picked. Each advances at once.
#include "GameData/EggHatchingUtil.h"
#include "GameData/MonsterJoin.h"
#include "GameData/PartySnapshot.h"
#include "GameData/RegionalMonster.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;

float& r(int i) { return Process::m_reg[i]; }
// The menu index is asked for anew by each command and not kept, so a later pick in the hatching
// menu changes the slot the next command works on.
int place() { return EggHatchingUtil::GetHatchedMenuIndex(); }

}  // namespace

// The egg is finished before the save starts, so the save begins with the slot already cleared up.
void ExtendScriptCommands::RemoveEgg(ScriptProcessor* p, SCROPR_STRC* rec) {
  EggHatchingUtil::FinishHatchingEgg(place());
  SynGame_SaveStart(true, false);
  p->Advance(rec);
}

void ExtendScriptCommands::GetEggMonsterKind(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(EggHatchingUtil::GetHatchingEggMonsterKind(place()));
  p->Advance(rec);
}

void ExtendScriptCommands::GetEggKind(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(EggHatchingUtil::GetHatchingEggKind(place()));
  p->Advance(rec);
}

// Turns the state into the 1 or 0 that scripts test; the two kind queries above return numbers
// instead.
void ExtendScriptCommands::CheckEgg(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = EggHatchingUtil::IsEggHatching(place()) ? 1.0f : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetEggExpRate(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(EggHatchingUtil::GetHatchingEggExpRate(place()));
  p->Advance(rec);
}

void ExtendScriptCommands::MonsterJoin_Egg(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The join comes first because it yields the id that the skill and naming steps need. The same
  // id is the script's answer.
  const unsigned uid = MonsterJoin_EggHatching();
  SynGame_AddSkillToRegionalMonster(uid, false);
  MosnterJoin_SetMonsterName_TopTwo(uid);
  r(0) = static_cast<float>(uid);
  p->Advance(rec);
}

// Register 0 is a macro number, not a buffer position: GetMacroOfs turns it into the offset at
// which the egg's name is written.
void ExtendScriptCommands::SetMacroEggName(ScriptProcessor* p, SCROPR_STRC* rec) {
  EggHatchingUtil::SetMcrBufEggName(place(), static_cast<unsigned>(GetMacroOfs(ToInt(r(0)))));
  p->Advance(rec);
}
