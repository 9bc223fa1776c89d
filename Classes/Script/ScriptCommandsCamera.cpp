// Camera, map display and time commands: they drive the field camera, the map's level of
// detail, colour tone, clock and shadow camera. Without a field each does nothing and reads 0.
#include <cmath>

#include "GameData/SynGamePlayer.h"
#include "Graphics/ShadowCamera.h"
#include "Math/Angle.h"
#include "Mobile/MathIntersect.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/AreaModelManager.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldColorToneManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObject.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;
using Vop::Mobile::Vector3;

// m_reg belongs to the Process type, not to one slot, so every command works on the same
// registers. The reference lets a command read its operands and write its answer back, usually
// over operand 0. The index is not checked.
float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
Vector3 r3(int first) { return Vector3(r(first), r(first + 1), r(first + 2)); }

FieldCamera* camera(ScriptProcessor* p) { return p->m_field.camera; }
// The map is asked for through a callable on each use, so a command works with the map of that
// moment. Both the callable and its answer may be null. Environment and area models are reached
// through here and pass that null on.
FieldMap* map(ScriptProcessor* p) { return p->m_field.map ? p->m_field.map() : nullptr; }
FieldEnvironment* environment(ScriptProcessor* p) {
  FieldMap* m = map(p);
  return m != nullptr ? m->GetEnvironment() : nullptr;
}
AreaModelManager* areaModels(ScriptProcessor* p) {
  FieldMap* m = map(p);
  return m != nullptr ? m->GetAreaModelManager() : nullptr;
}

// Reads three consecutive floats. On null it returns false and leaves *out untouched, so callers
// test the result before they use the vector.
bool point(const float* data, Vector3* out) {
  if (data == nullptr) return false;
  *out = Vector3(data[0], data[1], data[2]);
  return true;
}

// The area models prepare the detail for a view from the target toward the eye's side.
void forceAreaLod(ScriptProcessor* p, const Vector3& eye, const Vector3& target) {
  // The angle between the two positions on the XZ plane is negated when target.x * eye.z -
  // target.z * eye.x is positive. With target (1,0,0) and eye (0,0,1) that value is 1, so a
  // becomes -a; with the two swapped it is -1 and a stays as it is.
  AreaModelManager* area = areaModels(p);
  if (area == nullptr) return;
  float a = Vop::Mobile::Math::VEC3RotateXZ(target, eye);
  if (target.x * eye.z - target.z * eye.x > 0.0f) a = -a;
  area->ForceChangeAreaLod(target, a);
}

}  // namespace

// Register 0 numbers an eye point in the demo data. An unknown point leaves the camera alone, yet
// the record still advances, so a script never hangs on missing data. The 0 asks for no travel
// time, and UpdateMatrix follows at once, which DemoMovCameraEyePoint leaves out.
void ExtendScriptCommands::DemoSetCameraEyePoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  Vector3 at;
  if (FieldCamera* c = camera(p); c != nullptr && point(p->GetDemoEyePointData(ri(0)), &at)) {
    c->SetLinearCameraEye(at, 0);
    c->UpdateMatrix();
  }
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCameraTgtPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  Vector3 at;
  if (FieldCamera* c = camera(p); c != nullptr && point(p->GetDemoTargetPointData(ri(0)), &at)) {
    c->SetLinearCameraTarget(at, 0);
    c->UpdateMatrix();
  }
  p->Advance(rec);
}

// Takes the same point lookup as DemoSetCameraEyePoint but hands register 1 on as the length of
// the move and does not rebuild the matrix here.
void ExtendScriptCommands::DemoMovCameraEyePoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  Vector3 at;
  if (FieldCamera* c = camera(p); c != nullptr && point(p->GetDemoEyePointData(ri(0)), &at)) c->SetLinearCameraEye(at, ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoMovCameraTgtPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  Vector3 at;
  if (FieldCamera* c = camera(p); c != nullptr && point(p->GetDemoTargetPointData(ri(0)), &at))
    c->SetLinearCameraTarget(at, ri(1));
  p->Advance(rec);
}

// Registers 0 to 2 are an offset from the present eye, not a place. With the eye at (10,5,0) and
// registers (1,0,2) the new eye is (11,5,2). The second argument is 1 here, while DemoAddCameraTgt
// passes 0.
void ExtendScriptCommands::DemoAddCameraEye(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetLinearCameraEye(c->m_eye + r3(0), 1);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoAddCameraTgt(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetLinearCameraTarget(c->m_target + r3(0), 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetCameraRot(ScriptProcessor* p, SCROPR_STRC* rec) {
  // One wrap brings 450 degrees to 90; the wrap is applied to the turn in radians.
  if (FieldCamera* c = camera(p)) c->SetDir(Vop::Deg2Rad(r(0)));
  p->Advance(rec);
}

// Registers 0 and 1 are truncated to integers, register 2 stays a float, and register 3 is a
// switch tested as a float, so 0.5 counts as on.
void ExtendScriptCommands::EarthQuake(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->StartEarthQuake(ri(0), ri(1), r(2), r(3) != 0.0f);
  p->Advance(rec);
}

// Writes the eye directly, with no linear move and no matrix update, unlike the Demo commands
// above. SetCameraTgt does the same for the target.
void ExtendScriptCommands::SetCameraEye(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->m_eye = r3(0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetCameraTgt(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->m_target = r3(0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetCamMode(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetCameraMode(ri(0));
  p->Advance(rec);
}

// Binds the camera's default target to the object that path entry register 0 holds now. If the
// host, the camera or the object is missing, the earlier default target stays in force.
void ExtendScriptCommands::SetCamDefTgt_Obj(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldCamera* c = camera(p);
  ScriptObjectHost* host = p->m_objects;
  const int path = ri(0);
  FieldObject* o = host != nullptr ? host->GetPathObject(path) : nullptr;
  if (c != nullptr && o != nullptr) {
    // The entry is asked again every frame: once it no longer holds this object the camera
    // keeps the last place instead of reading a deleted object.
    c->SetDefTargetObject([host, path, o](Vector3* at) {
      // o serves only for comparison and is not dereferenced. The callback keeps host as a plain
      // pointer, so the host has to live as long as the camera may still call this.
      FieldObject* now = host->GetPathObject(path);
      if (now != o) return false;
      *at = now->getPos();
      return true;
    });
  }
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCameraFov(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetCameraFov(Vop::Deg2Rad(r(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoRotCameraEye(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->CalcRotCamera(Vop::Deg2Rad(r(0)));
  p->Advance(rec);
}

// ResetFixCamera takes the target first and the eye second, so registers 0 to 2 are the target and
// 3 to 5 the eye.
void ExtendScriptCommands::SetCamModeFix(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->ResetFixCamera(r3(0), r3(3));
  p->Advance(rec);
}

// Mode and type are both set before MoveDirect, so the direct move already works with the normal
// settings. SetCamTypeNormal changes the type alone.
void ExtendScriptCommands::SetCamModeNormal(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) {
    c->SetCameraMode(FieldCamera::MODE_NORMAL);
    c->SetCameraType(FieldCamera::TYPE_NORMAL);
    c->MoveDirect();
  }
  p->Advance(rec);
}

// Uses ResetDir where SetCameraRot uses SetDir; both take degrees from the script and pass
// radians.
void ExtendScriptCommands::SetCameraRotEx(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->ResetDir(Vop::Deg2Rad(r(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetCamModeFix_CamPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) {
    // The two vectors are copied first, so the arguments keep their values whatever ResetFixCamera
    // writes into the camera. The effect is to fix the camera where it stands now.
    const Vector3 target = c->m_target, eye = c->m_eye;
    c->ResetFixCamera(target, eye);
  }
  p->Advance(rec);
}

// Converts the camera's radians back to the degrees scripts use: a direction of pi reads as 180.
void ExtendScriptCommands::GetCameraRot(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldCamera* c = camera(p);
  r(0) = c != nullptr ? Vop::Rad2Deg(c->m_dir) : 0.0f;
  p->Advance(rec);
}

// --- second range ---

void ExtendScriptCommands::DemoSetPlayerCamera(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) {
    // The target sits above the player's position: 8 units for player type 0, 10 for other types.
    // A player at height 5 gives a target height of 13 or 15.
    const float lift = SynGame_GetPlayerType() == 0 ? 8.0f : 10.0f;
    c->SetLinearCameraTarget(c->Player().pos + Vector3(0.0f, lift, 0.0f), 0);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetBgBlack(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldMap* m = map(p)) {
    const bool black = r(0) != 0.0f;
    m->SetBgBlack(black);
    // Going black also detaches the sky, the ground model and all areas. Passing 0 clears the
    // black setting alone; nothing is attached again here, so the command is not its own inverse.
    if (black) {
      if (FieldEnvironment* env = m->GetEnvironment()) env->DetachSky();
      if (AreaModelManager* area = m->GetAreaModelManager()) {
        area->DetachGroundModel();
        area->DetachAllArea();
      }
    }
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetCamCalcNormal(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) {
    // Position and direction come from one PlayerView copy, so both describe the same moment.
    const FieldCamera::PlayerView player = c->Player();
    c->SetCalcNormCamera(player.pos, player.dir);
  }
  p->Advance(rec);
}

// Stores the present distance from eye to target as the rotation radius; an eye at (3,4,0) with
// the target at the origin gives 5. Eye and target must therefore be in place before this runs.
void ExtendScriptCommands::DemoInitRotCamEye(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->m_rotRadius = (c->m_eye - c->m_target).length();
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetChangeAreaLod(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Register 0 picks the eye point and register 1 the target point. Both must exist, otherwise no
  // change of detail is forced.
  Vector3 eye, target;
  if (point(p->GetDemoEyePointData(ri(0)), &eye) && point(p->GetDemoTargetPointData(ri(1)), &target))
    forceAreaLod(p, eye, target);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetChangeAreaLodNowCamera(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) forceAreaLod(p, c->m_eye, c->m_target);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoWaitChangeAreaLod(ScriptProcessor* p, SCROPR_STRC* rec) {
  AreaModelManager* area = areaModels(p);
  // Without area models in level-of-detail mode nothing is prepared (the manager answers
  // false there for ever), so there is nothing to wait for.
  if (area != nullptr && area->IsLodMode() && !area->ForceWaitChangeAreaLod()) {
    p->Current().m_stop = 1;
    return;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSwitchChangeAreaLod(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (AreaModelManager* area = areaModels(p)) area->ForceSwitchChangeAreaLod();
  p->Advance(rec);
}

void ExtendScriptCommands::SetTime(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldEnvironment* env = environment(p)) env->SetTime(r(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetTime(ScriptProcessor* p, SCROPR_STRC* rec) {
  const FieldEnvironment* env = environment(p);
  r(0) = env != nullptr ? env->GetShownTime() : 0.0f;
  p->Advance(rec);
}

// Registers 0 to 2 go in as floats and register 3 as a truncated integer. The tone manager hangs
// off the map, so either one may be absent.
void ExtendScriptCommands::DemoSetColorTone(ScriptProcessor* p, SCROPR_STRC* rec) {
  FieldMap* m = map(p);
  if (FieldColorToneManager* tone = m != nullptr ? m->GetColorToneManager() : nullptr)
    tone->ForceChangeColorTone(r(0), r(1), r(2), ri(3));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMoveLinearCameraEye(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetLinearCameraEye(r3(0), ri(3));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMoveLinearCameraTgt(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetLinearCameraTarget(r3(0), ri(3));
  p->Advance(rec);
}

void ExtendScriptCommands::SetCamTypeNormal(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetCameraType(FieldCamera::TYPE_NORMAL);
  p->Advance(rec);
}

// Works on the shadow camera lent through m_field, which is checked separately from the map.
// ShadowCameraSetHeight goes through the map instead, so one of the two can act while the other
// does nothing.
void ExtendScriptCommands::ShadowCameraUpdate(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (ShadowCamera* s = p->m_field.shadowCamera) s->UpdateProjection();
  p->Advance(rec);
}

void ExtendScriptCommands::ShadowCameraSetHeight(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldMap* m = map(p)) m->SetupShadowCamera(r(0), false);
  p->Advance(rec);
}

void ExtendScriptCommands::ShadowCameraSetOffset(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Changes the offset of the default updater in place. No projection update is made here;
  // ShadowCameraUpdate is the command that asks for one.
  if (ShadowCamera* s = p->m_field.shadowCamera) s->GetDefaultUpdater().m_offset = r3(0);
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCameraNear(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetCameraNear(r(0));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoSetCameraFar(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldCamera* c = camera(p)) c->SetCameraFar(r(0));
  p->Advance(rec);
}
