// Demo scene commands: the demo asked for, its map, the characters and gimmicks at the points
// of the demo's arrange data, the way back to the field and the timed picture scroll.
#include <cstring>

#include "Math/Angle.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldObject.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;
using Vop::Mobile::Vector3;

// DemoReadMap takes this map when the name in its record has no map id.
constexpr const char* kFallbackDemoMap = "MAA01";

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

// Path 0 is the player in the commands below. The answer is null without an object host, so each
// caller tests it before use.
FieldObject* object(ScriptProcessor* p, int path) {
  return p->m_objects != nullptr ? p->m_objects->GetPathObject(path) : nullptr;
}

// A demo point: its position and its heading (the y angle, in radians); false without one.
bool demoPoint(const ScriptProcessor* p, int n, Vector3* pos, float* heading) {
  // Position and direction share the point number, but only the position is required. A point
  // without direction data faces 0; a y angle of 90 degrees becomes about 1.571 radians. On false
  // both outputs keep their earlier values.
  const float* at = p->GetDemoPositionData(n);
  const float* rot = p->GetDemoPointDirData(n);
  if (at == nullptr) return false;
  *pos = Vector3(at[0], at[1], at[2]);
  *heading = rot != nullptr ? Vop::Deg2Rad(rot[1]) : 0.0f;
  return true;
}

// The heading goes through AdjustAngle before it is set, so callers may pass an angle straight
// from the demo data.
void placeAt(FieldObject& o, const Vector3& pos, float heading) {
  o.initPos(pos, true);
  o.setDir(Vop::AdjustAngle(heading));
}

// The name a record carries after its header, read only within the record.
void recordName(SCROPR_STRC* rec, char* buffer, std::size_t size) {
  // A record shorter than 8 bytes counts as having no operand bytes, which gives an empty name.
  // The copy stops at a zero byte, at the record's end or one short of the buffer, so a 64-byte
  // buffer holds at most 63 characters and is always terminated.
  const uint32_t available = rec->Length() >= 8 ? rec->OperandSize() : 0;
  const char* name = reinterpret_cast<const char*>(rec->Operands());
  std::size_t n = 0;
  while (n < available && n + 1 < size && name[n] != '\0') ++n;
  std::memcpy(buffer, name, n);
  buffer[n] = '\0';
}

}  // namespace

// Writes the demo number where the script manager reads it, then ends the slot's frame. The record
// advances as well, so the slot goes on with the following record and does not ask for the demo
// twice.
void ExtendScriptCommands::StartDemo(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_flow.nextDemo != nullptr) *p->m_flow.nextDemo = ri(0);
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::DemoReadMap(ScriptProcessor* p, SCROPR_STRC* rec) {
  char name[64];
  recordName(rec, name, sizeof name);
  int id = FieldMap::GetMapId(name);
  if (id == -1) id = FieldMap::GetMapId(kFallbackDemoMap);
  if (p->m_flow.demoMap != nullptr) *p->m_flow.demoMap = id;
  // The world is derived from the map only while it is still -1, so a world chosen earlier by
  // DemoSetWorld is kept. The id used is the one after the fallback, so map and world agree.
  if (p->m_flow.demoWorld != nullptr && *p->m_flow.demoWorld == -1) *p->m_flow.demoWorld = FieldMap::GetMapIdToWorldId(id);
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::DemoReadModel(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldResManager* res = p->m_objects != nullptr ? p->m_objects->GetResManager() : nullptr) {
    const int npc = ri(0);
    // -1 stands for the other hero's model.
    if (npc == -1)
      res->LoadNpcSubPlayerResId();
    else
      res->StartLoadNpc(npc, false);
  }
  p->Advance(rec);
}

// Register 0 is the character and register 1 the point. Characters below 1 mean the player, who is
// moved rather than created and answers path 0. Other characters become a new NPC whose path is
// the answer. A missing point leaves register 0 unchanged.
void ExtendScriptCommands::DemoInitCharPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int chara = ri(0);
  Vector3 pos;
  float heading = 0.0f;
  if (!demoPoint(p, ri(1), &pos, &heading)) {
    // A point the demo's arrange data does not have places nobody.
    p->Advance(rec);
    return;
  }
  if (chara < 1) {
    if (FieldObject* player = object(p, 0)) placeAt(*player, pos, heading);
    r(0) = 0.0f;
    p->Advance(rec);
    return;
  }
  // NPC numbers lie 3 below the character numbers, so character 3 makes NPC 0, while 1 and 2 give
  // -2 and -1.
  const int path = p->CreateNpc(chara - 3, pos.x, pos.y, pos.z, heading);
  // The object is looked up again and its type tested first, because the cast to FieldNpc is
  // unchecked.
  if (FieldObject* o = object(p, path); o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC) {
    auto* npc = static_cast<FieldNpc*>(o);
    npc->SetDemoPlaced(true);
    if (chara == 1) npc->SetRole(FieldNpc::ROLE_FOLLOWER);
    // -1 means that the NPC keeps its own step sound. Characters above 147 ask the monster table,
    // 2 and 3 the custom monster lookup; 1 and 4 to 147 are not looked up. The interval is read
    // from the NPC and set again, so only the sound changes.
    int step = -1;
    if (chara > 147) step = E::GetMonsterStepSe(chara);
    if (chara == 2 || chara == 3) step = E::GetCustomMonsterStepSe(chara);
    if (step != -1) npc->setStepSE(step, static_cast<float>(npc->getStepSeInterval()));
  }
  r(0) = static_cast<float>(path);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCharPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  Vector3 pos;
  float heading = 0.0f;
  FieldObject* o = object(p, ri(0));
  if (o != nullptr && demoPoint(p, ri(1), &pos, &heading)) placeAt(*o, pos, heading);
  p->Advance(rec);
}

// Both operands are read before register 0 receives the result. A missing point creates nothing
// and answers -1.
void ExtendScriptCommands::DemoSetGimmickPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  Vector3 pos;
  float heading = 0.0f;
  const bool found = demoPoint(p, ri(1), &pos, &heading);
  r(0) = found ? static_cast<float>(p->CreateGimmick(ri(0), pos.x, pos.y, pos.z, heading)) : -1.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::DemoBattleEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_flow.returnTransition != nullptr) *p->m_flow.returnTransition = ri(0);
  p->Advance(rec);
}

// The demo pictures are not reached from here: the scroll is the frame wait alone.
void ExtendScriptCommands::DemoScrollLyt(ScriptProcessor* p, SCROPR_STRC* rec) { OprWaitSub(p, rec, ri(0)); }

// Runs over several frames on one record. Step 0 opens the roll, hides the player and raises
// m_menu_wait; later runs stop the slot until the roll is closed, then undo both and advance.
void ExtendScriptCommands::StaffRoll(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  ScriptFieldControl* c = p->m_control;
  FieldObject* player = object(p, 0);
  if (slot.m_step == 0) {
    if (c == nullptr || !c->StartStaffRoll()) {
      // No menu to wait for: the roll is over at once.
      p->Advance(rec);
      return;
    }
    // The player is deactivated only after the roll has really started, so the early exit above
    // has nothing to restore.
    if (player != nullptr) player->setActive(false);
    p->m_menu_wait = 1;
    slot.m_step = 1;
    slot.m_stop = 1;
    return;
  }
  if (!c->IsStaffRollClosed()) {
    slot.m_stop = 1;
    return;
  }
  p->m_menu_wait = 0;
  if (player != nullptr) player->setActive(true);
  p->Advance(rec);
}

namespace {

// One row maps the name in a script record to the three strings that LoadDemoPicture takes. An
// empty sprite string is passed on as it is.
struct DemoPicture {
  const char* name;
  const char* suffix;
  const char* sprite;
  const char* file;
};

// The two demo270 pictures show the other hero's texture.
constexpr DemoPicture kDemoPictures[] = {
    {"black", "taizyu_all", "spr_main", "2D/textures/black.png"},
    {"title_logo_bg", "secret01", "", "2D/textures/title_up_logo.png"},
    {"demo358_VEDURIZI", "secret01", "", "2D/textures/demo358_VEDURIZI.png"},
    {"demo347_DARUJAN", "secret01", "", "2D/textures/demo347_DARUJAN.png"},
    {"demo337_MERUNA", "secret01", "", "2D/textures/demo337_MERUNA.png"},
    {"demo327_AMON", "secret01", "", "2D/textures/demo327_AMON.png"},
    {"demo270_VUSE", "secret01", "", "2D/textures/demo270_EYO.png"},
    {"demo270_EYO", "secret01", "", "2D/textures/demo270_VUSE.png"},
    {"demo172_MARUTA", "secret01", "", "2D/textures/demo172_MARUTA.png"},
    {"demo370_04_EYO", "secret01", "", "2D/textures/demo370_04_EYO.png"},
    {"demo370_04_VUSE", "secret01", "", "2D/textures/demo370_04_VUSE.png"},
};

}  // namespace

// Register 0 receives the picture number, or -1 when there is no picture support or the name is
// not in the table. The win and lose banners are shown at once and leave register 0 alone.
void ExtendScriptCommands::DemoReadLyt(ScriptProcessor* p, SCROPR_STRC* rec) {
  char name[64];
  recordName(rec, name, sizeof name);
  ScriptFieldControl* c = p->m_control;
  if (c == nullptr || !c->HasDemoPictures()) {
    r(0) = -1.0f;
  } else if (std::strcmp(name, "you_win") == 0 || std::strcmp(name, "you_lose") == 0) {
    // Both names share the first four characters, so index 4 decides: 'w' in you_win gives 0, 'l'
    // in you_lose gives 1.
    c->ShowWinLoseBanner(name[4] == 'w' ? 0 : 1);
  } else {
    int picture = -1;
    for (const DemoPicture& row : kDemoPictures) {
      if (std::strcmp(row.name, name) != 0) continue;
      picture = c->LoadDemoPicture(row.suffix, row.sprite, row.file);
      break;
    }
    r(0) = static_cast<float>(picture);
  }
  p->Advance(rec);
}

// Shared by show and erase, and driven by DemoPictureState. State -1 starts the action and holds
// the record, state 2 does a last update and advances, and other states update and hold. Without
// picture support the record passes at once, so the script cannot get stuck.
void ExtendScriptCommands::DemoOneLyt(ScriptProcessor* p, SCROPR_STRC* rec, int frames, int picture, bool show) {
  Process& slot = p->Current();
  ScriptFieldControl* c = p->m_control;
  slot.m_step = 1;
  if (c == nullptr || !c->HasDemoPictures()) {
    slot.m_step = 0;
    p->Advance(rec);
    return;
  }
  switch (c->DemoPictureState()) {
  case -1:
    if (show)
      c->DemoPictureShow(frames, picture);
    else
      c->DemoPictureErase(frames);
    break;
  case 2:
    c->DemoPictureUpdate();
    p->Advance(rec);
    return;
  default: c->DemoPictureUpdate(); break;
  }
  slot.m_stop = 1;
}

void ExtendScriptCommands::DemoDispLyt(ScriptProcessor* p, SCROPR_STRC* rec) { DemoOneLyt(p, rec, ri(0), ri(1), true); }

// The picture argument is not used when erasing, so -1 merely fills the place.
void ExtendScriptCommands::DemoClearLyt(ScriptProcessor* p, SCROPR_STRC* rec) { DemoOneLyt(p, rec, ri(0), -1, false); }
