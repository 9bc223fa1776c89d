// Object placement, direction, path, automatic movement, event mine and step sound commands.
// Each works on the object of a path ID; an empty entry or a path ID outside 0-49 changes
// nothing and reads as zero.
#include <cmath>

#include "Math/Angle.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldObjectManager.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;
using Vop::Mobile::Vector3;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

FieldObject* object(ScriptProcessor* p, int path) {
  return p->m_objects != nullptr ? p->m_objects->GetPathObject(path) : nullptr;
}

float radians(float degrees) { return Vop::Deg2Rad(degrees); }

// The player's place: path entry 0.
FieldObject* player(ScriptProcessor* p) { return object(p, 0); }

FieldNpc* npc(ScriptProcessor* p, int path) {
  FieldObject* o = object(p, path);
  return o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC ? static_cast<FieldNpc*>(o) : nullptr;
}

// The first move-hit shape, made when the object has none.
void setFirstHit(FieldObject& o, const Vector3& offset, float radius) {
  if (o.getHitSphereCount() == 0) o.resetHitSphere();
  o.setHitSphere(0, offset, radius);
}

}  // namespace

// --- placement and direction ---

void ExtendScriptCommands::SetPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->initPos(Vector3(r(1), r(2), r(3)), true);
  p->Advance(rec);
}

void ExtendScriptCommands::AddPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setPos(o->getPos() + Vector3(r(1), r(2), r(3)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  const FieldObject* o = object(p, ri(0));
  const Vector3 at = o != nullptr ? o->getPos() : Vector3();
  r(0) = at.x;
  r(1) = at.y;
  r(2) = at.z;
  p->Advance(rec);
}

void ExtendScriptCommands::GetPlayerPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  const FieldObject* o = player(p);
  const Vector3 at = o != nullptr ? o->getPos() : Vector3();
  r(0) = at.x;
  r(1) = at.y;
  r(2) = at.z;
  p->Advance(rec);
}

void ExtendScriptCommands::SetDir(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setDir(Vop::AdjustAngle(radians(r(1))));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoAddCharDir(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setDir(Vop::AdjustAngle(o->getRot().y + radians(r(1))));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoAddCharDirXYZ(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    const Vector3 rot = o->getRot();
    o->setPitch(rot.x + radians(r(1)));
    o->FieldObject::setDir(rot.y + radians(r(2)));
    o->setRoll(rot.z + radians(r(3)));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::GetDir(ScriptProcessor* p, SCROPR_STRC* rec) {
  const FieldObject* o = object(p, ri(0));
  r(0) = o != nullptr ? Vop::Rad2Deg(o->getRot().y) : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::SetDirMatchPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setDirTarget(Vector3(r(1), r(2), r(3)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetDirForPlayer(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldObject* o = object(p, ri(0));
  if (const FieldObject* pl = player(p); o != nullptr && pl != nullptr) o->setDirTarget(pl->getPos());
  p->Advance(rec);
}

void ExtendScriptCommands::SetPlayerDir_Mine(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* pl = player(p)) pl->setDirTarget(p->GetMinePos(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetChrShadowDisp(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldObject* o = object(p, ri(0));
  const int32_t on = ri(1);
  r(0) = o != nullptr && o->isShadowCaster() ? 1.0f : 0.0f;
  if (o != nullptr) o->setShadowCaster(on != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCharSpeed(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    o->setMoveSpeed(r(1));
    o->setSpeedRate(1.0f);
    o->setAnimStepFrame(r(1));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetMotionLoop(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setLoop(ri(1) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetMotionSpeed(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setAnimStepFrame(r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetDisp(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setDisp(ri(1) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::Move(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // One step at the object's speed toward the point at its own height.
    Vector3 way = Vector3(r(1), o->getPos().y, r(2)) - o->getPos();
    const float length = std::sqrt(way.x * way.x + way.z * way.z);
    if (length > 0.0f) {
      way = way * (1.0f / length);
      o->movePos(way, true);
    }
  }
  p->Advance(rec);
  // One object a frame: the slot's turn ends here.
  p->Current().m_stop = 1;
}

void ExtendScriptCommands::DeleteObj(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->InitializePath(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::PauseStepSE(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->pauseStepSE(ri(1) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetNpcCom(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldObject* o = object(p, ri(0));
  if (o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC) static_cast<FieldNpc*>(o)->SetComMode(ri(1));
  p->Advance(rec);
}

// --- path actions ---

void ExtendScriptCommands::SetPathMove(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetPathMove(ri(0), ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathMotion(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetPathMotion(ri(0), ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetPathPosData(ri(0), Vector3(r(1), r(2), r(3)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathStop(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetPathWait(ri(0), E::ToInt(r(1) * 30.0f));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathStopFrame(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetPathWait(ri(0), ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetChrPathSpeed(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetChrPathSpeed(ri(0), r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathFadeOut(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    o->setAlphaLocked(true);
    p->m_objects->SetPathFadeOut(ri(0));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathTurnPlyr(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetPathTurnPlyr(ri(0), radians(r(1)));
  p->Advance(rec);
}

// --- automatic movement requests ---

void ExtendScriptCommands::SetPathAutoMove_Vertical(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) q->vertical = r(1);
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathAutoRotate_Vertical(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) q->tilt = radians(r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathAutoMove(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) {
    q->speed = r(1);
    q->run = ri(2) != 0 ? 1 : 0;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathAutoRotate(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) q->turn = radians(r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPointAutoMove(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Vector3 target(r(1), 0.0f, r(2));
  if (FieldObject* o = object(p, ri(0))) o->setDirTarget(target);
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) {
    q->target = target;
    q->toPoint = 1;
    q->speed = r(3);
    q->run = ri(4) != 0 ? 1 : 0;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetPointAutoRotate(ScriptProcessor* p, SCROPR_STRC* rec) {
  const FieldObject* o = object(p, ri(0));
  if (o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC &&
      static_cast<const FieldNpc*>(o)->GetActionKind() == FieldNpc::ACTION_TALK) {
    // A talking NPC turns by itself: the command waits for the talk to end.
    p->Current().m_stop = 1;
    return;
  }
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) {
    q->target = Vector3(r(1), 0.0f, r(2));
    q->turnToPoint = 1;
    q->turn = r(3);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::WaitPointAutoMove(ScriptProcessor* p, SCROPR_STRC* rec) {
  const ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0));
  p->Current().m_stop = 1;
  if (q != nullptr && q->toPoint != 0) {
    p->Current().m_step = 1;
    return;
  }
  p->Advance(rec);
  p->Current().m_stop = 1;
}

void ExtendScriptCommands::WaitPointAutoRotate(ScriptProcessor* p, SCROPR_STRC* rec) {
  const ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0));
  p->Current().m_stop = 1;
  if (q != nullptr && q->turnToPoint != 0) {
    p->Current().m_step = 1;
    return;
  }
  p->Advance(rec);
  p->Current().m_stop = 1;
}

// --- event mines and no-entry walls ---

void ExtendScriptCommands::SetEventMine(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->SetEventMine(ri(0), r(1), r(2), r(3), r(4), ri(5) != 0, false);
  p->Advance(rec);
}

void ExtendScriptCommands::CreateEventMine(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->CreateEventMineFromArchive(ri(0), ri(1), ri(2), r(3), ri(4) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::DeleteEventMine(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->DeleteEventMine(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMineEfc(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->SetIconUse(ri(0), ri(1) != 0 ? 1 : 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetNoEntryBtnCheck(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->SetNoEntryBtnCheckId(ri(0));
  p->Advance(rec);
}

// --- NPC talk and hit shapes ---

void ExtendScriptCommands::SetNpcMove_dis2(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetWalkRadius(static_cast<float>(ri(1)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetEventTalkCamera(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetEventTalkCamera(ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetFieldTalkCamera(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetFieldTalkCamera(ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetIsMoveHit(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setHitEnabled(ri(1) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetMoveHitOffset(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) setFirstHit(*o, Vector3(r(1), r(2), r(3)), o->getHitSphereRadius(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMonsterMoveHitSize(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) setFirstHit(*o, o->getHitSphereParam(0).offset, r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetNpcAtari(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    const int32_t n = ri(1);
    const float radius = n != 0 ? 2.0f * static_cast<float>(n) : 0.0f;
    setFirstHit(*o, o->getHitSphereParam(0).offset, radius);
    if (FieldNpc* talker = npc(p, ri(0))) talker->SetTalkLength(n != 0 ? radius + 18.0f : 0.0f);
    o->updateMoveHit();
  }
  p->Advance(rec);
}

// --- object creators ---

void ExtendScriptCommands::SetNpc(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateNpc(ri(0) - 3, r(1), r(2), r(3), radians(r(4))));
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeNpc(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateNpcFromArchive(ri(0) - 3, ri(1), ri(2)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetObjectSurface(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateObjectSurface(ri(0), r(1), r(2), r(3), radians(r(4))));
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeObjectSurface(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateObjectSurfaceArchive(ri(0), ri(1)));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetObjectSurfacePoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  const float* at = p->GetDemoPositionData(ri(1));
  const float* dir = p->GetDemoPointDirData(ri(1));
  r(0) = at != nullptr ? static_cast<float>(p->CreateObjectSurface(ri(0), at[0], at[1], at[2],
                                                                    dir != nullptr ? radians(dir[1]) : 0.0f))
                       : -1.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::ClearItemAll(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) {
    // The path table lets go of the items first: it must not keep pointers to deleted objects.
    for (int path = 1; path < ScriptProcessor::kPathNum; ++path) {
      const FieldObject* o = object(p, path);
      if (o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_ITEM) p->m_objects->InitializePath(path);
    }
    if (FieldObjectManager* objects = p->m_objects->GetObjectManager()) objects->DeleteItemAll();
  }
  p->Advance(rec);
}

// --- no-entry walls ---

namespace {

void addNoEntry(ScriptProcessor* p, bool last) {
  const Vector3 c[4] = {Vector3(r(0), r(1), r(2)), Vector3(r(3), r(4), r(5)), Vector3(r(6), r(7), r(8)),
                        Vector3(r(9), r(10), r(11))};
  r(0) = static_cast<float>(p->CreateNoEntryObject(c[0], c[1], c[2], c[3], ri(12) != 0, last));
}

void arrangeNoEntry(ScriptProcessor* p, bool last) {
  Vector3 c[4];
  for (int i = 0; i < 4; ++i) {
    const float* at = p->GetNoEntryPositionData(ri(0), i);
    // A wall whose corners the arrange data lacks is not added.
    if (at == nullptr) {
      r(0) = -1.0f;
      return;
    }
    c[i] = Vector3(at[0], at[1], at[2]);
  }
  r(0) = static_cast<float>(p->CreateNoEntryObject(c[0], c[1], c[2], c[3], ri(1) != 0, last));
}

}  // namespace

void ExtendScriptCommands::SetNoEntry2(ScriptProcessor* p, SCROPR_STRC* rec) {
  addNoEntry(p, false);
  p->Advance(rec);
}

void ExtendScriptCommands::SetNoEntry(ScriptProcessor* p, SCROPR_STRC* rec) {
  addNoEntry(p, true);
  p->Advance(rec);
}

void ExtendScriptCommands::DelNoEntry(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->ReleaseNoEntryObject(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeNoEntry(ScriptProcessor* p, SCROPR_STRC* rec) {
  arrangeNoEntry(p, true);
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeNoEntry2(ScriptProcessor* p, SCROPR_STRC* rec) {
  arrangeNoEntry(p, false);
  p->Advance(rec);
}
