// Shop and map-change commands: they ask the field for the change; a shop waits until the field
// ends the script's menu wait.
#include <cstring>
#include <memory>

#include "GameData/PartySnapshot.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMap.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

ScriptFieldControl& control(ScriptProcessor* p) {
  static ScriptFieldControl none;
  return p->m_control != nullptr ? *p->m_control : none;
}

// Whether the navigation map was shown when the shop opened, put back when it closes.
bool s_naviVisibleAtShop = true;

// The map name a record carries after its header, read only within the record.
const char* recordName(SCROPR_STRC* rec, char* buffer, std::size_t size) {
  const uint32_t available = rec->Length() >= 8 ? rec->OperandSize() : 0;
  const char* name = reinterpret_cast<const char*>(rec->Operands());
  std::size_t n = 0;
  while (n < available && n + 1 < size && name[n] != '\0') ++n;
  std::memcpy(buffer, name, n);
  buffer[n] = '\0';
  return buffer;
}

// Phase 0 opens the screen and ends the frame; phase 1 advances once the field ends the wait.
template <typename Open>
void openAndWait(ScriptProcessor* p, SCROPR_STRC* rec, Open open) {
  Process& slot = p->Current();
  if (slot.m_step == 0) {
    slot.m_stop = 1;
    // Set before the field is asked: a screen that cannot open ends the wait at once.
    p->m_menu_wait = 1;
    slot.m_step = 1;
    open();
    return;
  }
  if (p->m_menu_wait != 0) {
    slot.m_stop = 1;
    return;
  }
  p->Advance(rec);
}

void changeMap(ScriptProcessor* p, SCROPR_STRC* rec, bool dodoz) {
  char name[64];
  ScriptFieldControl& c = control(p);
  c.ChangeMapPoint(recordName(rec, name, sizeof name), c.TakeMapChangePoint(), dodoz);
  p->Advance(rec);
}

}  // namespace

void ExtendScriptCommands::GotoShop(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  Process& slot = p->Current();
  if (slot.m_step == 0) {
    slot.m_stop = 1;
    if (c.IsFadeinWait()) return;
    s_naviVisibleAtShop = !c.HasNaviMap() || c.IsNaviMapVisible();
    // Set before the field is asked: a shop that opens nothing ends the wait at once.
    p->m_menu_wait = 1;
    slot.m_step = 1;
    c.ChangeShop(ri(0));
    return;
  }
  if (p->m_menu_wait != 0) {
    slot.m_stop = 1;
    return;
  }
  if (c.HasNaviMap()) c.SetNaviMapVisible(s_naviVisibleAtShop);
  p->Advance(rec);
}

void ExtendScriptCommands::ChangeMap(ScriptProcessor* p, SCROPR_STRC* rec) { changeMap(p, rec, false); }

void ExtendScriptCommands::ChangeMapDodoz(ScriptProcessor* p, SCROPR_STRC* rec) { changeMap(p, rec, true); }

void ExtendScriptCommands::SetNavimapVisible(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  if (c.HasNaviMap()) c.SetNaviMapVisible(Process::m_reg[0] != 0.0f);
  p->Advance(rec);
}

void ExtendScriptCommands::SetReturnMap(ScriptProcessor* p, SCROPR_STRC* rec) {
  char name[64];
  recordName(rec, name, sizeof name);
  auto floor = std::make_unique<FieldFloorData>();
  floor->Init(name, false);
  if (p->m_flow.returnMap != nullptr) *p->m_flow.returnMap = FieldMap::GetMapId(name);
  floor->Exit();
  p->Advance(rec);
}

void ExtendScriptCommands::StartPlayerNameInput(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  openAndWait(p, rec, [&c] { c.ChangePlayerNameInput(); });
}

void ExtendScriptCommands::ReserveAutoSave(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  slot.m_stop = 1;
  if (slot.m_step == 0) {
    control(p).ExportFieldInfo();
    SynGame_SaveStart(Process::m_reg[0] != 0.0f, Process::m_reg[1] != 0.0f);
    slot.m_step = 1;
    return;
  }
  const int result = SynGame_SaveWait();
  if (result == 0) return;
  Process::m_reg[0] = static_cast<float>(result);
  p->Advance(rec);
}

void ExtendScriptCommands::InitNavimapPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  if (c.HasNaviMap()) c.InitNaviMapPos();
  p->Advance(rec);
}

void ExtendScriptCommands::StartQuestResult(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  const bool success = ri(0) == 0;
  openAndWait(p, rec, [&c, success] { c.ChangeMissionResult(success); });
}

void ExtendScriptCommands::GotoTitle(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).ChangeTitle(true);
  p->Advance(rec);
}
