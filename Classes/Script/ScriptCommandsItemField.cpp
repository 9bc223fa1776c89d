// Field item commands: opening, touch, state and draws of the items in the path table.
#include "Math/Angle.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Opens, creates and changes the items standing in the field, which scripts name by their number
// in the path table. fieldItem turns that number into an item or null, and the commands treat null
// as nothing to do. OpenItemMessage and OpenItem start an opening, and WaitOpenItemEnd can then
// hold the script until it is over.
float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

// A field item of a path entry; any other entry (empty, another kind) is none.
FieldItem* fieldItem(ScriptProcessor* p, int path) {
  FieldObject* o = p->m_objects != nullptr ? p->m_objects->GetPathObject(path) : nullptr;
  // The type test turns away other kinds of object, and the dynamic_cast gives null should the
  // object not be a FieldItem after all.
  return o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_ITEM ? dynamic_cast<FieldItem*>(o) : nullptr;
}

}  // namespace

void ExtendScriptCommands::OpenItemMessage(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldItem* item = fieldItem(p, ri(0));
  float opened = 0.0f;
  // A negative register 1 chooses the plain opening. Zero or more is passed on as the third
  // argument.
  if (item != nullptr) opened = (ri(1) < 0 ? item->Open() : item->Open(12, 4, ri(1))) ? 1.0f : 0.0f;
  r(0) = opened;
  // Stopping and advancing together end this turn but leave the next record to run when the
  // process resumes.
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::WaitOpenItemEnd(ScriptProcessor* p, SCROPR_STRC* rec) {
  // An entry without an item has nothing to wait for.
  FieldItem* item = fieldItem(p, ri(0));
  if (item != nullptr && item->IsOpening()) {
    // Stops without Advance, unlike the opening commands, so this record is run again until the
    // opening is over.
    p->Current().m_stop = 1;
    return;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::OpenItem(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldItem* item = fieldItem(p, ri(0));
  r(0) = item != nullptr && item->Open() ? 1.0f : 0.0f;
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetItemPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Position and direction share the index in register 3. Both are fetched before register 0 is
  // overwritten.
  const float* at = p->GetDemoPositionData(ri(3));
  const float* dir = p->GetDemoPointDirData(ri(3));
  // Without a position nothing is created and the answer is -1. A missing direction only means
  // angle 0. The angle is stored in degrees, so 180 becomes about 3.14.
  r(0) = at != nullptr ? static_cast<float>(p->CreateItem(ri(0), at[0], at[1], at[2],
                                                          dir != nullptr ? Vop::Deg2Rad(dir[1]) : 0.0f, ri(1), ri(2), 1))
                       : -1.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::SetItemPlayerGet(ScriptProcessor* p, SCROPR_STRC* rec) {
  // A number without an item changes nothing, and the script goes on.
  if (FieldItem* item = fieldItem(p, ri(0))) item->SetHitEnable(ri(1) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::GetItemRandom(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldItemGenerator* items = p->m_objects != nullptr ? p->m_objects->GetItemGenerator() : nullptr;
  // Without a generator a default ITEM_DATA fills both registers.
  const FieldItemGenerator::ITEM_DATA d = items != nullptr ? items->GetItemDataFromSimpleTbl(ri(0)) : FieldItemGenerator::ITEM_DATA();
  r(0) = static_cast<float>(d.itemId);
  // The value is the count, or an equipment piece's grade.
  r(1) = static_cast<float>(d.value);
  p->Advance(rec);
}

void ExtendScriptCommands::SetItemState(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldItem* item = fieldItem(p, ri(0))) item->SetState(ri(1));
  p->Advance(rec);
}
