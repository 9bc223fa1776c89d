// Gold, equipment and medal commands of the second range. Each advances at once.
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
// Scripts see truth as a float, so yes is 1 and no is 0.
float flag(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

void ExtendScriptCommands::SetGold(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetGold(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::CheckEquip(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = flag(SynGame_GetEquipNum() > 0);
  p->Advance(rec);
}

// Registers 0 and 1 go to the equipment call as truncated integers. Nothing is answered, so a
// script that cares about room asks CheckEquipMax beforehand.
void ExtendScriptCommands::AddEquip(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_AddEquip(ri(0), ri(1), false);
  p->Advance(rec);
}

void ExtendScriptCommands::GetGradeEquipExist(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Only the low byte of register 1 is kept and then read as signed: 5 stays 5, 255 becomes -1 and
  // 200 becomes -56.
  r(0) = flag(SynGame_GetGradeEquipExist(ri(0), static_cast<signed char>(ri(1) & 0xFF)));
  p->Advance(rec);
}

void ExtendScriptCommands::CheckHaveGradeEquip(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = flag(SynGame_GetHaveGradeEquipExist());
  p->Advance(rec);
}

void ExtendScriptCommands::CheckEquipMax(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = flag(SynGame_IsEquipMax());
  p->Advance(rec);
}

void ExtendScriptCommands::AddSendMedalCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The counter grows by one per call, so 3 makes three calls. Zero or a negative count makes
  // none.
  for (int32_t n = ri(0); n > 0; --n) SynGame_AddSendMedalCount();
  p->Advance(rec);
}

// Holds its record over several frames. The first run starts the flow and marks the step; later
// runs poll it. A negative answer means still running, zero or more lets the script go on. Without
// a field control it advances at once.
void ExtendScriptCommands::SetMenuDeleteEquip(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  ScriptFieldControl* c = p->m_control;
  if (c == nullptr) {
    p->Advance(rec);
    return;
  }
  slot.m_stop = 1;
  if (slot.m_step == 0) {
    c->StartEquipFlow(ri(0), ri(1), ri(2) != 0);
    slot.m_step = 1;
    return;
  }
  if (c->UpdateEquipFlow() < 0) return;
  p->Advance(rec);
}
