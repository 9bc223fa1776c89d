// Object placement, direction, path, automatic movement, event mine and step sound commands.
// Each works on the object of a path ID; an empty entry or a path ID outside 0-49 changes
// nothing and reads as zero.
#include <cmath>

#include "Math/Angle.h"
#include "Script/FieldObjectConstrainCallback.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/GimmickUtil.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;
using Vop::Mobile::Vector3;

// The registers are static in Process, so every slot and processor shares one set. A command takes
// its arguments from them and returns results in the same places, mostly from register 0 up, so an
// argument must be read before a result is stored over it.
float& r(int i) { return Process::m_reg[i]; }
// Registers hold floats, and whole numbers such as path IDs go through ToInt. A test of ri(i) != 0
// need not agree with flag(i): for 0.25 flag() is true, while here the fraction is converted to an
// integer first.
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
// A script's flag: any non-zero value is true.
bool flag(int i) { return r(i) != 0.0f; }

// Null stands both for a processor without an object host and for an entry with no object. A
// non-null result therefore proves that p->m_objects is set, and SetPathFadeOut, ReadMotion and
// PlayNpcPositionSe rely on that when they use the host without a test of their own.
FieldObject* object(ScriptProcessor* p, int path) {
  return p->m_objects != nullptr ? p->m_objects->GetPathObject(path) : nullptr;
}

float radians(float degrees) { return Vop::Deg2Rad(degrees); }

// The player's place: path entry 0.
FieldObject* player(ScriptProcessor* p) { return object(p, 0); }

// The type tag is what makes the static_cast valid. An object of another kind comes back as null,
// so the NPC commands need one test for a missing object, a wrong kind and a missing host.
FieldNpc* npc(ScriptProcessor* p, int path) {
  FieldObject* o = object(p, path);
  return o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC ? static_cast<FieldNpc*>(o) : nullptr;
}

// The first move-hit shape, made when the object has none.
void setFirstHit(FieldObject& o, const Vector3& offset, float radius) {
  // Shape 0 has to exist before it is written, so the reset must stay in front of setHitSphere. It
  // is skipped when shapes exist, so that changing the first one does not disturb the others.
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
  // The offset is added along the axes of the position itself and is not turned by the object's
  // direction: (1, 0, 0) raises x by 1 whichever way the object faces.
  if (FieldObject* o = object(p, ri(0))) o->setPos(o->getPos() + Vector3(r(1), r(2), r(3)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The path ID comes in through register 0, which then receives x. The lookup must come before
  // the stores, and a script that needs the path ID again has to load it again.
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
  // Scripts give angles in degrees, while the objects keep radians. The conversion comes first and
  // the wrap works on the radians.
  if (FieldObject* o = object(p, ri(0))) o->setDir(Vop::WrapAngle(radians(r(1))));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoAddCharDir(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The current angle is already in radians, so only the register is converted before the two are
  // added. The sum is wrapped because repeated turns would otherwise let the angle grow without
  // limit.
  if (FieldObject* o = object(p, ri(0))) o->setDir(Vop::WrapAngle(o->getRot().y + radians(r(1))));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoAddCharDirXYZ(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // The rotation is copied before the first setter runs, so the three new angles are worked out
    // from the same starting rotation and a change to the pitch cannot feed into the other two.
    const Vector3 rot = o->getRot();
    o->setPitch(rot.x + radians(r(1)));
    // The qualified name calls FieldObject's own setDir even where a derived class has its own
    // version. Unlike in DemoAddCharDir, the sum is handed over without being wrapped here.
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
  // Register 0 is a mine number here, not a path ID; the object that turns is the one in path
  // entry 0.
  if (FieldObject* pl = player(p)) pl->setDirTarget(p->GetMinePos(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetChrShadowDisp(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldObject* o = object(p, ri(0));
  const int32_t on = ri(1);
  // The script gets the previous setting back, so it must be read before the new one is stored.
  // DemoSetCharShadowDisp sets the same property without returning anything.
  r(0) = o != nullptr && o->isShadowCaster() ? 1.0f : 0.0f;
  if (o != nullptr) o->setShadowCaster(on != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCharSpeed(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // One register sets both the movement speed and the animation step, so the legs keep pace with
    // the walk: 0.5 gives 0.5 for each. The speed rate goes back to 1, so a rate set earlier does
    // not remain.
    o->setMoveSpeed(r(1));
    o->setSpeedRate(1.0f);
    o->setAnimStepFrame(r(1));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetMotionLoop(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setLoop(flag(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMotionSpeed(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setAnimStepFrame(r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetDisp(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setDisp(flag(1));
  p->Advance(rec);
}

void ExtendScriptCommands::Move(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // One step at the object's speed toward the point at its own height.
    Vector3 way = Vector3(r(1), o->getPos().y, r(2)) - o->getPos();
    // The target was given the object's own height, so way.y is zero and the horizontal length is
    // the full length. From (0, 5, 0) to x = 3, z = 4 the length is 5 and the direction becomes
    // (0.6, 0, 0.8).
    const float length = std::sqrt(way.x * way.x + way.z * way.z);
    // An object already on the point has no direction to go in, and the division below would be by
    // zero, so it stays where it is.
    if (length > 0.0f) {
      way = way * (1.0f / length);
      o->movePos(way, true);
    }
  }
  // The script moves on after a single step whether or not the point was reached. A longer walk
  // needs the command to be run again, in contrast to DemoMovChar, which repeats itself until it
  // arrives.
  p->Advance(rec);
  // One object a frame: the slot's turn ends here.
  p->Current().m_stop = 1;
}

void ExtendScriptCommands::DeleteObj(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) p->m_objects->InitializePath(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::PauseStepSE(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->pauseStepSE(flag(1));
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
  // SetPathWait counts in frames, as SetPathStopFrame shows by passing its register straight on.
  // Here one unit is 30 frames. The product is formed before the conversion to an integer, so
  // fractions count: 1.5 gives 45 frames, not 30.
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
  // The lookup also covers the use of p->m_objects below, since a found object means that the host
  // exists. The alpha is locked before the fade is requested.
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
  // The commands of this group only fill in fields of the path's request and let the script go on
  // at once; they do not move the object themselves. Without a request for the path nothing is
  // stored.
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
    q->run = flag(2) ? 1 : 0;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetPathAutoRotate(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) q->turn = radians(r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPointAutoMove(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Vector3 target(r(1), 0.0f, r(2));
  // The object is turned to the point at once, before the request is looked up, so it turns even
  // when there is no request to fill in.
  if (FieldObject* o = object(p, ri(0))) o->setDirTarget(target);
  if (ScriptProcessor::MoveRequest* q = p->GetMoveRequest(ri(0))) {
    q->target = target;
    // This mark is what WaitPointAutoMove looks at: it holds the script for as long as toPoint is
    // non-zero. SetPointAutoRotate and WaitPointAutoRotate work together in the same way through
    // turnToPoint.
    q->toPoint = 1;
    q->speed = r(3);
    q->run = flag(4) ? 1 : 0;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetPointAutoRotate(ScriptProcessor* p, SCROPR_STRC* rec) {
  const FieldObject* o = object(p, ri(0));
  if (o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC &&
      static_cast<const FieldNpc*>(o)->GetActionKind() == FieldNpc::ACTION_TALK) {
    // A talking NPC turns by itself: the command waits for the talk to end.
    p->Current().m_stop = 1;
    // Returning without Advance leaves the slot on this record, so the command runs again later
    // and checks the talk anew. No request has been touched by then.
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
  // While the move is still marked, the record is not advanced and the same check is made on the
  // next run. A missing request counts as finished, so a bad path ID cannot hold the script for
  // ever.
  if (q != nullptr && q->toPoint != 0) {
    p->Current().m_step = 1;
    return;
  }
  p->Advance(rec);
  // The stop mark is set again after Advance, so the slot's turn ends here whatever Advance does
  // to the mark.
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
  p->SetEventMine(ri(0), r(1), r(2), r(3), r(4), flag(5), false);
  p->Advance(rec);
}

void ExtendScriptCommands::CreateEventMine(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The place comes from arrange data chosen by numbers, while SetEventMine takes its values
  // directly from the registers.
  p->CreateEventMineFromArchive(ri(0), ri(1), ri(2), r(3), flag(4));
  p->Advance(rec);
}

void ExtendScriptCommands::DeleteEventMine(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->DeleteEventMine(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMineEfc(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->SetIconUse(ri(0), flag(1) ? 1 : 0);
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
  if (FieldObject* o = object(p, ri(0))) o->setHitEnabled(flag(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMoveHitOffset(ScriptProcessor* p, SCROPR_STRC* rec) {
  // A hit shape is set as a whole, so this command passes the present radius back along with the
  // new offset. SetMonsterMoveHitSize does the reverse and keeps the offset.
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
    // The size number is doubled to give the radius, and the talk length adds 18 to it: 3 gives a
    // radius of 6 and a talk length of 24. Zero is a case of its own for the talk length, which
    // becomes 0 and not 18.
    const float radius = n != 0 ? 2.0f * static_cast<float>(n) : 0.0f;
    setFirstHit(*o, o->getHitSphereParam(0).offset, radius);
    // The shape is set for an object of any kind, but only an NPC has a talk length, hence the
    // second lookup by type.
    if (FieldNpc* talker = npc(p, ri(0))) talker->SetTalkLength(n != 0 ? radius + 18.0f : 0.0f);
    o->updateMoveHit();
  }
  p->Advance(rec);
}

// --- object creators ---

namespace {

// A new NPC of a floor that asks for it watches the player's movement (hides by distance).
float placedNpc(ScriptProcessor* p, int path) {
  // The path returned by the creator is looked up again, so a creation that left no NPC there
  // changes nothing and its number still reaches the script. The callback may be unset, so it is
  // tested before it is called.
  if (FieldNpc* n = npc(p, path); n != nullptr && p->m_field.npcsAutoDisappear && p->m_field.npcsAutoDisappear())
    n->SetAutoDisappear(true);
  return static_cast<float>(path);
}

}  // namespace

void ExtendScriptCommands::SetNpc(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The register saturates, so the lowest numbers stay the lowest instead of wrapping.
  const int32_t n = ri(0);
  // Script numbers lie three above the numbers the creator takes: 10 creates NPC 7, and 0 passes
  // -3. Below INT32_MIN + 3 the subtraction would overflow, which is undefined for signed
  // integers, so that case is handled before it.
  r(0) = placedNpc(p, p->CreateNpc(n < INT32_MIN + 3 ? INT32_MIN : n - 3, r(1), r(2), r(3), radians(r(4))));
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeNpc(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t n = ri(0);
  // The number is shifted by three as in SetNpc, so both commands mean the same NPC by the same
  // script number.
  r(0) = placedNpc(p, p->CreateNpcFromArchive(n < INT32_MIN + 3 ? INT32_MIN : n - 3, ri(1), ri(2)));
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
  // The position is required and the direction is optional. Without a position nothing is created
  // and the script reads -1; without a direction the object gets angle 0. Only the second
  // direction value is used, converted from degrees.
  r(0) = at != nullptr ? static_cast<float>(p->CreateObjectSurface(ri(0), at[0], at[1], at[2],
                                                                    dir != nullptr ? radians(dir[1]) : 0.0f))
                       : -1.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::ClearItemAll(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_objects != nullptr) {
    // The path table lets go of the items first: it must not keep pointers to deleted objects.
    for (int path = 1; path < ScriptProcessor::kPathNum; ++path) {
      // The loop starts at 1 because entry 0 belongs to the player. Entries holding other kinds of
      // object are left as they are.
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
  // Registers 0 to 11 hold the four corners, three values each, and register 12 the flag. The
  // corners are copied out before register 0 is overwritten with the result.
  const Vector3 c[4] = {Vector3(r(0), r(1), r(2)), Vector3(r(3), r(4), r(5)), Vector3(r(6), r(7), r(8)),
                        Vector3(r(9), r(10), r(11))};
  r(0) = static_cast<float>(p->CreateNoEntryObject(c[0], c[1], c[2], c[3], flag(12), last));
}

void arrangeNoEntry(ScriptProcessor* p, bool last) {
  Vector3 c[4];
  for (int i = 0; i < 4; ++i) {
    // Register 0 is read again on each turn of the loop, so nothing may be stored in it until the
    // corners are complete. The failure case below can write to it only because it returns
    // straight afterwards.
    const float* at = p->GetNoEntryPositionData(ri(0), i);
    // A wall whose corners the arrange data lacks is not added.
    if (at == nullptr) {
      r(0) = -1.0f;
      return;
    }
    c[i] = Vector3(at[0], at[1], at[2]);
  }
  // Only here is the wall created, so missing corner data never leaves a partly built one. The
  // flag is in register 1, not 12 as in addNoEntry, because the corners take up no registers.
  r(0) = static_cast<float>(p->CreateNoEntryObject(c[0], c[1], c[2], c[3], flag(1), last));
}

}  // namespace

void ExtendScriptCommands::SetNoEntry2(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The plain names, SetNoEntry and ArrangeNoEntry, pass true for the last argument, and the names
  // ending in 2 pass false. That is the only difference within each pair.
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

// --- motions, scale and alpha ---

namespace {

// Sound ids of the scripts are cue numbers above the cue base.
constexpr int32_t kCueBase = 0x1000000;

// Sets a motion as every motion command does; a mode of 0 or more is first stored as the
// object's motion mode, which the commands that pass -1 leave alone.
void setMotionCommon(ScriptProcessor* p, int path, int motion, int mode) {
  FieldObject* o = object(p, path);
  if (o == nullptr) return;
  // The mode is stored before the motion number is checked, so a number outside the range still
  // changes the mode.
  if (mode >= 0) o->setMotionMode(mode);
  if (motion < 0 || motion > 100) return;
  // Numbers from 72 to 100 are added motions and are counted from zero in their own table: 72
  // becomes 0 and 100 becomes 28. They skip the mapping below and are open to any kind of object.
  if (motion >= 72) {
    o->setAnimStepFrame(1.0f);
    o->setExtMotion(motion - 72);
    return;
  }
  int mapped = motion;
  const FieldNpc* n = npc(p, path);
  // The same script number can mean a different motion for each kind of object. Players and
  // sub-players use one table, other NPCs another that takes numbers only up to 8, and the
  // remaining kinds use the number unchanged. For an ordinary NPC, 9 to 71 give -1.
  if (o->getType() == FieldObject::OBJECT_TYPE_PLAYER || (n != nullptr && n->IsSubPlayer())) {
    mapped = E::GetPlayerMotionId(motion);
  } else if (n != nullptr) {
    mapped = motion <= 8 ? E::GetNpcMotionId(motion) : -1;
  }
  // With no matching motion the function ends before the animation step is reset, so an ignored
  // request leaves the running motion and its speed alone.
  if (mapped == -1) return;
  o->setAnimStepFrame(1.0f);
  o->setMotion(mapped);
}

}  // namespace

void ExtendScriptCommands::ReadMotion(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // The resource is loaded before the motion is added from it. The load is requested for any
    // motion number, but only numbers from 72 up are entered in the object's table.
    if (FieldResManager* res = p->m_objects->GetResManager()) res->LoadAddMotion(ri(2));
    const int32_t motion = ri(1);
    // The same offset of 72 is used by setMotionCommon, so a motion entered as 75 goes to index 3
    // and is played by SetMotion with 75. Changing one place without the other would play the
    // wrong motion.
    if (motion >= 72) o->addExtMotion(motion - 72, ri(2));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetPlayerPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* pl = player(p)) pl->initPos(Vector3(r(0), r(1), r(2)), true);
  p->Advance(rec);
}

void ExtendScriptCommands::SetPlayerDir(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* pl = player(p)) pl->setDir(Vop::WrapAngle(radians(r(0))));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMotion(ScriptProcessor* p, SCROPR_STRC* rec) {
  setMotionCommon(p, ri(0), ri(1), -1);
  p->Advance(rec);
}

void ExtendScriptCommands::SetDirectMotion(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Mode 0 is stored on the object along with the motion, whereas SetMotion passes -1 and keeps
  // the mode the object already has.
  setMotionCommon(p, ri(0), ri(1), 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetDirectMotion_UnChangeModelMode(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // The switch is off only while the motion is being set. It is turned back on here and not in
    // setMotionCommon, because that function has several early returns. Afterwards it is on,
    // whatever it was before.
    o->setUseModelMode(false);
    setMotionCommon(p, ri(0), ri(1), -1);
    o->setUseModelMode(true);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetScale(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setScale(Vector3(r(1), r(2), r(3)));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCharAlpha(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Scripts count alpha in steps of 1/31: 31 is fully opaque, 0 invisible and 16 about 0.52.
  // Values outside that range are not limited here.
  if (FieldObject* o = object(p, ri(0))) o->setAlpha(static_cast<float>(ri(1)) / 31.0f, true, true);
  p->Advance(rec);
}

void ExtendScriptCommands::SetAlpha(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // The lock comes before the new value and remains set after the command. DemoSetCharAlpha uses
    // the same scale without locking.
    o->setAlphaLocked(true);
    o->setAlpha(static_cast<float>(ri(1)) / 31.0f, true, false);
  }
  p->Advance(rec);
}

// The six values mean what the object makes of them (a crate reads its contents from them).
void ExtendScriptCommands::SetParam_Gene(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setParamGene(r(1), r(2), r(3), r(4), r(5), r(6));
  p->Advance(rec);
}

void ExtendScriptCommands::SetObjCamDistFade(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // Near fading is turned on in either case, while a non-zero register 1 turns far fading off.
    // The flag therefore has the opposite sense for setFarFade.
    o->setNearFade(true);
    o->setFarFade(!flag(1));
    // With far fading off, the alpha is put back to full, so an object that was already partly
    // faded by distance does not keep that value.
    if (flag(1)) o->setAlpha(1.0f, true, false);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetStartObjCamNearFade(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setNearFadeStartDist(r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCharShadowDisp(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setShadowCaster(flag(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetObjectAnimation(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The register says whether the animation runs, and pause() takes the opposite: 0 pauses it and
  // any other whole number lets it run.
  if (FieldObject* o = object(p, ri(0))) o->pause(ri(1) == 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetAnimFrame(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // The frame is set before update is called, so the update works from the new frame within this
    // same command.
    o->setAnimFrame(r(1));
    o->update();
  }
  p->Advance(rec);
}

// --- positions ---

void ExtendScriptCommands::DemoMovChar(ScriptProcessor* p, SCROPR_STRC* rec) {
  // One step a frame: the slot's frame ends on every run.
  p->Current().m_stop = 1;
  // Nothing about the walk is kept between frames: the object and the target are looked up on each
  // run, so an object that disappears on the way ends the command on the next run.
  FieldObject* o = object(p, ri(0));
  const float* at = p->GetDemoPositionData(ri(1));
  // Nothing to walk, or nowhere to walk to: the walk is over.
  if (o == nullptr || at == nullptr) {
    p->Advance(rec);
    return;
  }
  const Vector3 target(at[0], at[1], at[2]);
  // Only x and z count for the walk, so a target above or below the object does not tilt the step.
  Vector3 way(target.x - o->getPos().x, 0.0f, target.z - o->getPos().z);
  const float length = std::sqrt(way.x * way.x + way.z * way.z);
  if (length > 0.0f) o->movePos(way * (1.0f / length), true);
  // The remaining way is measured after the step, from the new position, so arrival is noticed in
  // the same run as the step that reaches the target.
  const Vector3 d = target - o->getPos();
  const Vector3 f = o->getDirection();
  // Arrival means being within about 0.71 units (a squared distance below 0.5) or having the
  // target behind. Facing (0, 0, 1), a step that ends 0.9 past the target gives 0.81, too far for
  // the first test, but the product is -0.9 and ends the walk. Without the second test, long steps
  // could go back and forth over the point.
  const bool arrived = d.x * d.x + d.z * d.z < 0.5f || f.x * d.x + f.z * d.z < 0.0f;
  if (arrived) {
    // The object stays where the last step left it and is not placed exactly on the target.
    p->Advance(rec);
  } else {
    // Without Advance the same record runs again next frame and makes the next step.
    p->Current().m_step = 1;
  }
}

void ExtendScriptCommands::TransDirToVec(ScriptProcessor* p, SCROPR_STRC* rec) {
  // (0, 0, 1) turned about the vertical axis.
  const float a = radians(r(0));
  // The angle was read before this store, which replaces it. In degrees, 0 gives (0, 0, 1) and 90
  // gives (1, 0, 0), apart from rounding.
  r(0) = std::sin(a);
  r(1) = 0.0f;
  r(2) = std::cos(a);
  p->Advance(rec);
}

void ExtendScriptCommands::SetPosAwayObject(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldObject* o = object(p, ri(0));
  const FieldObject* from = object(p, ri(1));
  if (o != nullptr && from != nullptr) {
    // The object is put at the distance in register 2 from the reference, along the line on which
    // it already stands, nearer or farther. With the reference at the origin, the object at (3, 0,
    // 4) and a distance of 10, the length is 5 and the new place is (6, 0, 8). Height is part of
    // the line here.
    const Vector3 d = o->getPos() - from->getPos();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // On top of the reference there is no line to follow: the object stays.
    if (length > 0.0f) o->initPos(from->getPos() + d * (r(2) / length), true);
  }
  p->Advance(rec);
}

// --- NPC talk, chase and sounds ---

void ExtendScriptCommands::SetNpcTalkTurn(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) {
    // The present direction is saved as the one to return to, and only when turning is switched
    // on. Switching it off leaves the saved direction as it was.
    if (flag(1)) n->SetReturnDir(n->getRot().y);
    n->SetTalkTurn(flag(1));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetTalkActionEnd(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) {
    n->SetTalkCameraKind(4);
    n->SetTalkEndRequest();
  }
  p->Advance(rec);
}

void ExtendScriptCommands::ChangeTalkCamera(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetTalkCameraKind(ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetHitObjLine(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) o->setHitObjLine(Vector3(r(1), r(2), r(3)), Vector3(r(4), r(5), r(6)), r(7));
  p->Advance(rec);
}

void ExtendScriptCommands::SetTalkAction(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetTalkAction(player(p), -1);
  p->Advance(rec);
}

void ExtendScriptCommands::SetTalkActionKeep(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetTalkActionKeep(player(p), -1);
  p->Advance(rec);
}

void ExtendScriptCommands::SetStepSE(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldObject* o = object(p, ri(0))) {
    // Positive numbers get the cue base added, so 5 becomes 0x1000005; zero and negative numbers
    // pass through unchanged. The limit is tested by subtraction, because adding first could
    // already overflow.
    const int32_t sound = ri(1);
    // A sound past the cue range is silence rather than a wrapped cue.
    const int32_t cue = sound <= 0 ? sound : sound <= INT32_MAX - kCueBase ? kCueBase + sound : 0;
    // The interval is read from the object and handed back, so the command changes the sound and
    // not its timing.
    o->setStepSE(cue, static_cast<float>(o->getStepSeInterval()));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::PlayNpcPositionSe(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) {
    // The sound is first left with the NPC, and the host is then told to play. The host's call
    // names neither NPC nor sound, so the order matters.
    n->SetNpcSE_Script(E::ToU32(r(1)));
    p->m_objects->PlayNpcSE();
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetNpcChasePlayer(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetChasePlayer(ri(1) != 0, ri(2) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetNpcAutoDisappear(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetAutoDisappear(flag(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetCheckPlGesture(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetCheckGesture(flag(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetNpcBackupFlag(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldNpc* n = npc(p, ri(0))) n->SetBackupOverBattle(flag(1));
  p->Advance(rec);
}

void ExtendScriptCommands::PauseAllNpcStepSE(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (const FieldObjectManager* objects = p->m_objects != nullptr ? p->m_objects->GetObjectManager() : nullptr) {
    // The loop runs over the enumeration values from the NPC list to the player list, both
    // included, and so depends on their order. A list added between them would be covered too.
    // Register 0 is the flag itself, since no path ID is passed.
    for (int list = FieldObjectScene::LIST_NPC; list <= FieldObjectScene::LIST_PLAYER; ++list) {
      const auto kind = static_cast<FieldObjectScene::ObjectList>(list);
      for (std::size_t i = 0; i < objects->GetObjectCount(kind); ++i) {
        if (FieldObject* o = objects->GetObject(kind, i)) o->pauseStepSE(flag(0));
      }
    }
  }
  p->Advance(rec);
}

// --- bone bindings ---

void ExtendScriptCommands::AttachObject(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldObject* parent = object(p, ri(0));
  FieldObject* child = object(p, ri(2));
  const char* bone = FieldObjectConstrainCallback::BoneName(ri(1));
  // An object bound to itself would hold its own model for ever.
  if (parent != nullptr && child != nullptr && parent != child && bone != nullptr && parent->getModel() != nullptr &&
      child->getModel() != nullptr) {
    // A bone name that the parent's model lacks gives a negative index, and the child is then left
    // unbound.
    const int index = parent->getModel()->getBonesIndex(bone);
    if (index >= 0) {
      // The child's model takes ownership of the callback and keeps it in its update slot.
      // DetachObject empties that same slot, so the two commands must go on using the same one.
      child->getModel()->connectUpdateSlot(
          std::make_unique<FieldObjectConstrainCallback>(parent->getModel(), index, child));
    }
  }
  p->Advance(rec);
}

void ExtendScriptCommands::DetachObject(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldObject* parent = object(p, ri(0));
  FieldObject* child = object(p, ri(1));
  if (child != nullptr && child->getModel() != nullptr) {
    // The child's place in the world is read while it is still bound, and its own position is set
    // from it, so it stays where the bone last held it. Elements 12 to 14 are the matrix's
    // translation; the rotation is not carried over.
    const tovix2d::Mat4 world = child->getModel()->getNodeToWorldTransform();
    child->initPos(Vector3(world.m[12], world.m[13], world.m[14]), true);
    // The binding lives on the child's model: it goes, or the child would stay on the bone.
    child->getModel()->connectUpdateSlot(nullptr);
  }
  // The parent's callback is cleared on its own condition, even if the child is missing, and the
  // child is released even if the parent is gone.
  if (parent != nullptr && parent->getModel() != nullptr) parent->getModel()->setPostCalcMatrixCallback(nullptr);
  p->Advance(rec);
}

// --- gimmicks ---

namespace {

// The gimmick of a path entry; null for an empty entry or an object of another kind.
FieldGimmick* gimmick(ScriptProcessor* p, int path) { return dynamic_cast<FieldGimmick*>(object(p, path)); }

FieldGimmickGenerator* gimmicks(ScriptProcessor* p) {
  return p->m_objects != nullptr ? p->m_objects->GetGimmickGenerator() : nullptr;
}

}  // namespace

void ExtendScriptCommands::SetObject(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateGimmick(ri(0), r(1), r(2), r(3), radians(r(4))));
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeObject(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateGimmickFromArchive(ri(0), ri(1), ri(2)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetVisible(ScriptProcessor* p, SCROPR_STRC* rec) {
  // A dynamic_cast of a null pointer gives null, so an empty entry and an object that is no
  // gimmick both end at this one test.
  if (FieldGimmick* g = gimmick(p, ri(0))) {
    if (ri(1) != 0) {
      g->Enable();
    } else {
      g->Disable();
    }
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetState(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Only the low eight bits are kept as the state: 256 becomes 0 and -1 becomes 255.
  if (FieldGimmick* g = gimmick(p, ri(0))) g->ChangeState(static_cast<uint8_t>(ri(1) & 0xff));
  p->Advance(rec);
}

void ExtendScriptCommands::RemoveObjectAtari(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldGimmick* g = gimmick(p, ri(0))) g->RemoveToMapHit(false);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetVisibleObj(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldGimmickGenerator* g = gimmicks(p)) {
    // Register 0 is a gimmick ID and not a path ID. It is translated to the definition number and
    // applied by type through the generator, so no path entry is looked up.
    g->DemoSetVisibleGimmickType(GimmickUtil::GimmickIDToDef(ri(0)), ri(1) != 0);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetObjAnimStatus(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldGimmickGenerator* g = gimmicks(p)) g->SetAnimationGimmickType(GimmickUtil::GimmickIDToDef(ri(0)), ri(1));
  p->Advance(rec);
}

// --- field items ---

void ExtendScriptCommands::SetItem(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateItem(ri(0), r(1), r(2), r(3), radians(r(4)), ri(5), ri(6), 1));
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeItem(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(p->CreateItemFromArchive(ri(0), ri(1), ri(2), ri(3), ri(4), 1));
  p->Advance(rec);
}

void ExtendScriptCommands::ArrangeItemEx(ScriptProcessor* p, SCROPR_STRC* rec) {
  // This is ArrangeItem with the last argument taken from register 5, where ArrangeItem passes a
  // fixed 1.
  r(0) = static_cast<float>(p->CreateItemFromArchive(ri(0), ri(1), ri(2), ri(3), ri(4), ri(5)));
  p->Advance(rec);
}

// --- field monsters ---

// A roaming monster of a path entry; the giant monster shares the object kind but is none.
FieldMonster* fieldMonster(ScriptProcessor* p, int path) {
  FieldObject* o = object(p, path);
  // The type tag alone is not enough here, so the cast is checked at run time, unlike the
  // static_cast in npc().
  return o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_MONSTER ? dynamic_cast<FieldMonster*>(o) : nullptr;
}

void ExtendScriptCommands::DropMonstersItem(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldMonster* m = fieldMonster(p, ri(0))) m->DropItemSub(Vector3(r(1), r(2), r(3)), false);
  p->Advance(rec);
}

void ExtendScriptCommands::DeleteFieldMonsterEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Path ID 0 is the player's entry, so it and negative numbers are turned away before any lookup.
  if (ri(0) > 0)
    if (FieldMonster* m = fieldMonster(p, ri(0))) m->deleteAllEffect();
  p->Advance(rec);
}

void ExtendScriptCommands::DeleteFieldMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (const FieldObjectManager* objects = p->m_objects != nullptr ? p->m_objects->GetObjectManager() : nullptr) {
    // A path ID of 1 or more names one monster to leave alone. With 0, a negative number or an
    // empty entry this stays null, and no monster is spared.
    const FieldObject* kept = ri(0) >= 1 ? object(p, ri(0)) : nullptr;
    for (std::size_t slot = 0; slot < objects->GetMonsterGroupCount(); ++slot) {
      const FieldMonsterGroup* group = objects->GetMonsterGroup(static_cast<int>(slot));
      // Groups that are missing or not active are passed over, so their monsters keep the display
      // setting they have.
      if (group == nullptr || !group->IsGroupActive()) continue;
      for (std::size_t i = 0; i < group->GetMonsterCount(); ++i) {
        FieldObject* monster = group->GetMonster(i);
        // The monsters are only hidden: they stay in their groups, and path entries that point to
        // them remain valid.
        if (monster != nullptr && monster != kept) monster->setDisp(false);
      }
    }
  }
  p->Advance(rec);
}
