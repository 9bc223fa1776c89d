// Shop and map-change commands: they ask the field for the change; a shop waits until the field
// ends the script's menu wait.
#include <cstring>

#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"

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
