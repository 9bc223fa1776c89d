/*
 * Places the field camera each frame from the player's position, a direction and an offset pair
 * chosen by camera type. Setters record a mode and the wanted eye and target in m_eye and
 * m_target. Update then turns the direction, moves the real camera towards the wanted place as the
 * mode asks, adds the quake and refreshes the base camera. The real camera therefore often lags
 * behind the wanted values, and the steps start from its current place. InitFloor sets the lens
 * and builds the culling, and InitArea then sets the first view.
 */
#include "Tarno/Field/FieldCamera.h"

#include <cmath>

#include "Math/Angle.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldObject.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kFieldFovDeg = 62.5f;
constexpr float kTitleFovDeg = 70.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 16000.0f;
constexpr float kStereoDepthLevel = 15.5f;
constexpr float kStereoDepthRange = 0.3f;
constexpr int kMoveDirectSteps = 48;
constexpr int kTalkState = 9;
const Vector3 kSlideEye(0.0f, 60.0f, -25.0f);

// Turns v about the vertical axis and leaves its height alone. With a = pi/2 the offset (0, 20,
// -40) becomes (-40, 20, 0), so the eye stays behind someone facing +x.
Vector3 rotY(const Vector3& v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

}  // namespace

// Indexed by camera type together with TARGET_POS. Only the eye offset is rotated by the
// direction; the target offset is added as it stands.
const Vector3 FieldCamera::EYE_POS[kTypeNum] = {{0, 20, -40}, {0, 5, -65}, {0, 40, -60},
                                                {0, 5, -30},  {0, 20, -30}, {0, 7, -44}};
const Vector3 FieldCamera::TARGET_POS[kTypeNum] = {{0, 15, 0}, {0, 28, 0}, {0, 20, 0},
                                                   {0, 10, 0}, {0, 12, 0}, {0, -3, 0}};

// The camera object exists from the start: the title and the blur use it before any floor.
FieldCamera::FieldCamera() : m_camera(std::make_unique<Vop::Mobile::CameraStereo>()) {}
FieldCamera::FieldCamera(Links links) : FieldCamera() { m_links = std::move(links); }
FieldCamera::~FieldCamera() = default;

// A type outside the table falls back to type 0 instead of reading past the array.
const Vector3* FieldCamera::GetOfsEye(int32_t type) { return &EYE_POS[type >= 0 && type < kTypeNum ? type : 0]; }
const Vector3* FieldCamera::GetOfsTarget(int32_t type) { return &TARGET_POS[type >= 0 && type < kTypeNum ? type : 0]; }

// The camera object is kept across floors: the blur, the depth of field and the effects hold
// it, so a new one would leave them on a freed camera.
bool FieldCamera::InitFloor() {
  if (!m_camera) m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
  const float aspect = m_links.viewAspect ? m_links.viewAspect() : 16.0f / 9.0f;
  GetCameraBase()->SetPerspective(Vop::Deg2Rad(kFieldFovDeg), aspect, kNear, kFar);
  m_camera->SetDepthLevel(kStereoDepthLevel);
  m_camera->SetDepthRange(kStereoDepthRange);
  if (m_links.attach) m_links.attach(GetCameraBase());
  // Comes after SetPerspective, so the culling is built from a camera that already has the field's
  // lens.
  RebuildCulling();
  return true;
}

bool FieldCamera::InitArea() {
  m_mode = MODE_NORMAL;
  const PlayerView p = Player();
  // ResetDir jumps straight to the view, so a new area doesn't open with the camera gliding in
  // from its old place.
  ResetDir(Vop::AdjustAngle(p.dir + (m_links.mapCameraAngle ? m_links.mapCameraAngle() : 0.0f)));
  return true;
}

void FieldCamera::ExitArea() {
  m_mode = 0;
  m_type = 0;
  m_dir = 0.0f;
  m_eye = Vector3();
  m_target = Vector3();
  m_fixTarget = Vector3();
  // This may point at a vector owned by the caller of SetDefTarget, so it is dropped with the
  // area.
  m_defTarget = nullptr;
  m_defTargetObject = nullptr;
  m_linEyeStep = Vector3();
  m_linEyeFrames = 0;
  m_linTgtStep = Vector3();
  m_linTgtFrames = 0;
  m_goalDir = 0.0f;
  m_turnFrames = 0;
  m_quake.Stop();
  m_hitCheck = true;
}

// Until the next RebuildCulling the visibility tests answer true for everything. The camera object
// itself stays.
void FieldCamera::ExitFloor() { m_culling.reset(); }

void FieldCamera::RebuildCulling() {
  m_culling = GetCameraBase() != nullptr ? std::make_unique<Vop::Mobile::FrustumCullingFunctor>(GetCameraBase()) : nullptr;
}

Vector3 FieldCamera::CameraEye() const { return GetCameraBase() != nullptr ? GetCameraBase()->GetPosition() : Vector3(); }
Vector3 FieldCamera::CameraTarget() const { return GetCameraBase() != nullptr ? GetCameraBase()->GetTarget() : Vector3(); }
void FieldCamera::SetCameraEye(const Vector3& eye) {
  if (GetCameraBase() != nullptr) GetCameraBase()->transform.SetTranslate(eye);
}
void FieldCamera::SetCameraTarget(const Vector3& target) {
  if (GetCameraBase() != nullptr) GetCameraBase()->SetTargetPosition(target);
}

// Writes the wanted place and the real camera together, which leaves the limited move nothing to
// catch up.
void FieldCamera::SetAtOnce(const Vector3& eye, const Vector3& target) {
  m_eye = eye;
  m_target = target;
  SetCameraEye(eye);
  SetCameraTarget(target);
}

// --- direction ---

void FieldCamera::SetDir(float dir) { m_dir = Vop::AdjustAngle(dir); }
void FieldCamera::Rot(float delta) { m_dir = Vop::AdjustAngle(m_dir + delta); }

void FieldCamera::SetDirFrame(float dir, int frames) {
  m_goalDir = Vop::AdjustAngle(dir);
  m_turnFrames = frames;
}

void FieldCamera::resetPositionWithPlayerDir(float dir) {
  m_goalDir = Vop::AdjustAngle(dir);
  m_turnFrames = 8;
  m_type = TYPE_NORMAL;
}

void FieldCamera::UpdateRotate() {
  if (m_turnFrames < 1) return;
  // Dividing what is left by the frames left lands on the goal in the last frame, even if m_dir
  // was changed midway. From 0 to 0.8 in 4 frames each step is 0.2. The difference is wrapped too,
  // so a turn across the wrap point doesn't run the long way round.
  m_dir = Vop::AdjustAngle(m_dir + Vop::AdjustAngle(m_goalDir - m_dir) / static_cast<float>(m_turnFrames));
  --m_turnFrames;
}

void FieldCamera::ResetDir(float dir) {
  Vector3 eye, target;
  // May replace dir with the talk partner's camera direction, so m_dir is taken from the result
  // and not from the argument.
  CalcNormalCamera(&dir, &eye, &target);
  m_dir = Vop::AdjustAngle(dir);
  SetAtOnce(eye, target);
}

void FieldCamera::ReturnNormalCamera() {
  m_type = TYPE_NORMAL;
  m_mode = MODE_NORMAL;
  m_dir = Player().dir;
}

// --- placing ---

void FieldCamera::ResetEye(float x, float y, float z) {
  m_eye = Vector3(x, y, z);
  SetCameraEye(m_eye);
}

void FieldCamera::ResetTarget(float x, float y, float z) {
  m_target = Vector3(x, y, z);
  SetCameraTarget(m_target);
}

// Keeps the pointer, not a copy: the vector must outlive its use here. With null, DefTarget falls
// back to m_target.
void FieldCamera::SetDefTarget(const Vector3* target) {
  m_defTarget = target;
  m_defTargetObject = nullptr;
}

void FieldCamera::SetDefTargetObject(std::function<bool(Vector3*)> position) {
  Vector3 at;
  // Seeds the place at once; if the callback is empty or fails, m_fixTarget keeps its earlier
  // value.
  if (position && position(&at)) m_fixTarget = at;
  m_defTarget = &m_fixTarget;
  m_defTargetObject = std::move(position);
}

Vector3 FieldCamera::DefTarget() {
  // The object's place is copied while it lives; once it is gone the last place stays.
  if (m_defTargetObject) {
    Vector3 at;
    if (m_defTargetObject(&at)) m_fixTarget = at;
    else m_defTargetObject = nullptr;
  }
  return m_defTarget != nullptr ? *m_defTarget : m_target;
}

// Sets goals only, and the camera glides there over the following updates. Any followed target is
// dropped, so SetDefTarget or SetDefTargetObject has to come after this call to take effect.
void FieldCamera::SetFixCamera(const Vector3& target, const Vector3& eye) {
  m_mode = MODE_FIX;
  m_fixTarget = target;
  m_defTarget = &m_fixTarget;
  m_defTargetObject = nullptr;
  m_target = target;
  m_eye = eye;
}

void FieldCamera::ResetFixCamera(const Vector3& target, const Vector3& eye) {
  SetFixCamera(target, eye);
  SetCameraTarget(target);
  SetCameraEye(eye);
}

// Eye and target have separate frame counts and can finish at different times. The mode stays
// linear afterwards, with the camera at rest.
void FieldCamera::SetLinearCameraEye(const Vector3& eye, int frames) {
  m_mode = MODE_LINEAR;
  m_linEyeFrames = frames;
  m_eye = eye;
  if (frames == 0) {
    SetCameraEye(eye);
  } else {
    // Measured from where the camera is now, not from the old m_eye. A distance of 30 over 60
    // frames gives 0.5 per update.
    m_linEyeStep = (eye - CameraEye()) * (1.0f / static_cast<float>(frames));
  }
}

void FieldCamera::SetLinearCameraTarget(const Vector3& target, int frames) {
  m_mode = MODE_LINEAR;
  m_linTgtFrames = frames;
  m_target = target;
  if (frames == 0) {
    SetCameraTarget(target);
  } else {
    m_linTgtStep = (target - CameraTarget()) * (1.0f / static_cast<float>(frames));
  }
}

void FieldCamera::SetCalcNormCamera(const Vector3& base, float dir) {
  Vector3 eye, target;
  // Uses the offsets of type 0 whatever m_type is, and the given base instead of the player.
  CalcNormalCamera(dir, base, EYE_POS[0], TARGET_POS[0], &eye, &target, m_hitCheck);
  m_dir = Vop::AdjustAngle(dir);
  SetAtOnce(eye, target);
}

void FieldCamera::CalcRotCamera(float angle) {
  Vector3 v = m_eye - m_target;
  const float length = v.length();
  // Skipped when eye and target coincide, which would divide by zero.
  if (length > 0.0f) v = v * (1.0f / length);
  const Vector3 turned = rotY(v, angle);
  // The height stays that of m_eye; only x and z move round the target. The result is stored in
  // m_eye, so another call turns on from there.
  const Vector3 eye(m_target.x + m_rotRadius * turned.x, m_eye.y, m_target.z + m_rotRadius * turned.z);
  m_dir = Vop::AdjustAngle(angle);
  m_eye = eye;
  SetCameraEye(eye);
}

// Runs many moves in one go so that a gliding camera can arrive. At the limit of 10 units a step
// this covers at most 480 units. UpdateRotate isn't called, so a pending turn doesn't advance.
void FieldCamera::MoveDirect() {
  for (int i = 0; i < kMoveDirectSteps; ++i) UpdateMove();
}

void FieldCamera::SetCameraFov(float fov) {
  Vop::Mobile::Base::CameraBase* base = GetCameraBase();
  if (base == nullptr) return;
  float oldFov = 0.0f, aspect = 0.0f, n = 0.0f, f = 0.0f;
  base->GetPerspective(&oldFov, &aspect, &n, &f);
  // The angle is passed on in radians, unlike the constants in degrees above. Near and far return
  // to their defaults, so SetCameraNear and SetCameraFar must be called after this.
  base->SetPerspective(fov, aspect, kNear, kFar);
  RebuildCulling();
}

void FieldCamera::SetCameraNear(float nearPlane) {
  if (GetCameraBase() == nullptr) return;
  GetCameraBase()->SetNear(nearPlane);
  UpdateMatrix();
}

void FieldCamera::SetCameraFar(float farPlane) {
  if (GetCameraBase() == nullptr) return;
  GetCameraBase()->SetFar(farPlane);
  UpdateMatrix();
}

void FieldCamera::resetCameraForTitle() {
  if (GetCameraBase() == nullptr) return;
  const float aspect = m_links.screenAspect ? m_links.screenAspect() : 16.0f / 9.0f;
  GetCameraBase()->SetPerspective(Vop::Deg2Rad(kTitleFovDeg), aspect, kNear, kFar);
  RebuildCulling();
}

void FieldCamera::StartEarthQuake(int frames, int period, float amplitude, bool decay) {
  m_quake.Start(frames, period, amplitude, decay);
}

void FieldCamera::UpdateMatrix() {
  if (!m_camera) return;
  m_camera->UpdateMatrix();
  GetCameraBase()->Update(0.0f);
}

// --- computation ---

void FieldCamera::CalcNormalCamera(float* dir, Vector3* eye, Vector3* target) {
  const PlayerView p = Player();
  Vector3 base = p.pos;
  Vector3 eyeOfs = *GetOfsEye(m_type);
  Vector3 tgtOfs = *GetOfsTarget(m_type);
  float d = *dir;
  if (p.actionState == kTalkState) {
    const int k = p.talkKind;
    if ((k == 0 || k == 2 || k == 3) && p.talkPartner != nullptr) {
      const FieldObject* partner = p.talkPartner;
      d = partner->getCameraDir();
      base = partner->getCameraTarget();
      eyeOfs = partner->getCameraOfsEye();
      tgtOfs = partner->getCameraOfsTarget();
      const float m = k == 3 ? 2.5f : 1.0f;
      // Scales the eye offset about the target's height, so the camera backs away along the same
      // line of sight. For kind 3, an eye height of 20 over a target height of 12 becomes 12 + 2.5
      // * 8 = 32.
      eyeOfs = Vector3(m * eyeOfs.x, tgtOfs.y + m * (eyeOfs.y - tgtOfs.y), m * eyeOfs.z);
    } else if (k != 4 && k != 0 && k != 2 && k != 3) {
      // The remaining kinds except 4 move closer: (0, 20, -40) becomes (0, 12, -24).
      eyeOfs = eyeOfs * 0.6f;
    }
  }
  *dir = d;
  CalcNormalCamera(d, base, eyeOfs, tgtOfs, eye, target, m_hitCheck);
}

void FieldCamera::CalcNormalCamera(float dir, const Vector3& base, const Vector3& eyeOfs, const Vector3& tgtOfs,
                                   Vector3* eye, Vector3* target, bool hitCheck) {
  *eye = base + rotY(eyeOfs, dir);
  *target = base + tgtOfs;
  if (hitCheck && m_links.mapHit) {
    // Runs on the finished positions and gets both by pointer, so the map can shift them.
    if (FieldMapHit* hit = m_links.mapHit()) hit->MoveCameraHit(eye, target);
  }
}

void FieldCamera::LimitMove(const Vector3& from, const Vector3& to, Vector3* out, float rate) {
  const Vector3 d = to - from;
  const float length = d.length();
  // Close enough to snap; this also keeps the division by length below away from zero.
  if (length <= 0.7f) {
    *out = to;
    return;
  }
  // The speed grows with the square of the distance. At rate 1 a gap of 20.7 gives 0.7 + 400 *
  // 0.016 = 7.1 units, and the limit of 10 is reached at about 24.8. At that rate a step doesn't
  // overshoot.
  float speed = 0.7f + (length - 0.7f) * (length - 0.7f) * (rate * 0.016f);
  if (speed > 10.0f) speed = 10.0f;
  *out = from + d * (speed / length);
}

void FieldCamera::UpdateLimitMove(Vector3 eye, Vector3 target, float rate) {
  m_eye = eye;
  m_target = target;
  Vector3 t, e;
  LimitMove(CameraTarget(), target, &t, rate);
  LimitMove(CameraEye(), eye, &e, rate);
  SetCameraTarget(t);
  SetCameraEye(e);
}

void FieldCamera::UpdateLinearMove() {
  if (m_linEyeFrames >= 1) {
    SetCameraEye(CameraEye() + m_linEyeStep);
    --m_linEyeFrames;
  }
  if (m_linTgtFrames >= 1) {
    SetCameraTarget(CameraTarget() + m_linTgtStep);
    --m_linTgtFrames;
  }
}

void FieldCamera::UpdateMove() {
  Vector3 eye, target;
  switch (m_mode) {
    case MODE_NORMAL: {
      float dir = m_dir;
      CalcNormalCamera(&dir, &eye, &target);
      m_dir = Vop::AdjustAngle(dir);
      // Follows a turn without lag. Update counts the frame down first, so the last frame of a
      // turn already uses the limited move.
      if (m_turnFrames > 0) {
        SetAtOnce(eye, target);
        const PlayerView p = Player();
        m_talkPartner = p.actionState == kTalkState && p.talkKind != 1 ? p.talkPartner : nullptr;
      } else {
        UpdateLimitMove(eye, target, 1.0f);
      }
      break;
    }
    // The target is fetched again each update, so a moving default target is followed while the
    // eye keeps its place.
    case MODE_FIX: UpdateLimitMove(m_eye, DefTarget(), 1.0f); break;
    case MODE_LINEAR: UpdateLinearMove(); break;
    case MODE_PLAYER_DIR:
    case MODE_JUMP_OUT: {
      // The player's direction replaces m_dir on each update, so a Rot has no lasting effect in
      // these modes.
      float dir = Player().dir;
      CalcNormalCamera(&dir, &eye, &target);
      m_dir = Vop::AdjustAngle(dir);
      UpdateLimitMove(eye, target, 1.0f);
      break;
    }
    case MODE_EYE_HEIGHT: {
      float dir = m_dir;
      CalcNormalCamera(&dir, &eye, &target);
      m_dir = Vop::AdjustAngle(dir);
      // Set after the map hit has run, so the height is 20 above the player's position whatever
      // the hit did to it.
      eye.y = Player().pos.y + 20.0f;
      SetAtOnce(eye, target);
      break;
    }
    case MODE_DIRECT: {
      float dir = m_dir;
      CalcNormalCamera(&dir, &eye, &target);
      m_dir = Vop::AdjustAngle(dir);
      SetAtOnce(eye, target);
      break;
    }
    case MODE_SLIDE: {
      // Calls the explicit form with the player's position, which leaves out the talk adjustments.
      CalcNormalCamera(m_dir, Player().pos, kSlideEye, *GetOfsTarget(m_type), &eye, &target, m_hitCheck);
      m_dir = Vop::AdjustAngle(m_dir);
      UpdateLimitMove(eye, target, 1.0f);
      break;
    }
    default: break;
  }
}

void FieldCamera::UpdateEarthQuake() {
  m_quake.Update();
  const float shake = m_quake.mOffset;
  // Eye and target shift by the same amount, so the view direction holds. m_eye and m_target stay
  // unshaken.
  SetCameraTarget(CameraTarget() + Vector3(0.0f, shake, 0.0f));
  SetCameraEye(CameraEye() + Vector3(0.0f, shake, 0.0f));
}

void FieldCamera::Update() {
  // An unset link counts as running.
  const bool running = !m_links.running || m_links.running();
  if (running && m_mode != MODE_FREE) {
    UpdateRotate();
    UpdateMove();
    UpdateEarthQuake();
  }
  // Also runs while paused or in free mode, so positions set directly from outside still reach the
  // base camera.
  if (GetCameraBase() != nullptr) GetCameraBase()->Update(0.0f);
}

// --- visibility ---

bool FieldCamera::IsVisible(const Vop::Mobile::ModelBasic* model) const {
  // Without culling everything counts as visible, so nothing vanishes before a floor is set up.
  return m_culling == nullptr || m_culling->IsVisible(model);
}

bool FieldCamera::IsVisibleSphere(const Vector3& centre, float radius) const {
  return m_culling == nullptr || m_culling->IsVisibleSphere(centre, radius);
}
