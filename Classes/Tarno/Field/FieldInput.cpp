/*
 * Turns one frame of touch input into player movement, gestures and camera turns. Update checks a
 * game flag, picks a branch by m_state and, under normal control, a handler by the player's own
 * state. GetMoveInput gives the direction that the walking, ladder and hole handlers share, while
 * the camera pad is read separately. Display, player and camera are reached through optional
 * links, so the code checks them for null before use. The search and gesture questions at the end
 * change nothing and can be asked by other objects during the frame.
 */
#include "Tarno/Field/FieldInput.h"

#include <cmath>

#include "Corvane/Field/Menu/Top/Main.h"
#include "GameData/SynGameFlag.h"
#include "Math/Angle.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldPlayer.h"

using Vop::Mobile::Vector3;
using Gesture = Corvane::Field::Menu::Top::Gesture::Base;
using GestureKind = Corvane::Field::Menu::Top::Gesture::eGesture;

namespace {

constexpr int kFlagFieldInput = 1620;
constexpr int kFlagNoMenu = 401;
constexpr int kFlagInvertVertical = 1701;
constexpr int kFlagInvertTurn = 1702;
constexpr int kIdleFrames = 901;
constexpr int kIdleMotion = 2;
constexpr int kJumpMotion = 31;
// Drag strength that counts as a height change. setInputCameraMove and cameraHightControl compare
// with the same value, so the latch releases exactly where the control stops reacting.
constexpr float kHeightDrag = 0.3f;
constexpr float kPi = 3.14159265358979f;

enum : int32_t {
  ACT_STAND = 0, ACT_WALK = 4, ACT_LADDER = 5, ACT_SLIDE = 7, ACT_DANCE = 10, ACT_SHOCK = 11, ACT_WHISTLE = 12,
  ACT_SIT = 13, ACT_RUN_JUMP = 14, ACT_JUMP_TOUCH = 15, ACT_HOLE = 16, ACT_SWIM = 18, ACT_BRIDGE = 19,
  ACT_AIR_PLATE = 20, ACT_WATERFALL = 21
};

bool flag(int bit) { return SynGame_GetEvtBitFlg(bit) != 0; }

// Turns v about the vertical axis. An angle of 0 leaves (0, 0, 1) as it is and a quarter turn
// makes it (1, 0, 0), so angles here run from +z toward +x.
Vector3 rotY(const Vector3& v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

bool isZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// A zero vector comes back unchanged, which avoids the division by zero and lets callers test the
// result with isZero.
Vector3 normalised(const Vector3& v) {
  const float length = v.length();
  return length > 0.0f ? Vector3(v * (1.0f / length)) : v;
}

// Pairs a gesture of the wheel with the player state it starts. SetGestureBrunch takes the first
// row that fits, so the order of the table decides if several gestures are reported at once.
struct GestureRow {
  GestureKind gesture;
  int32_t state;
};
constexpr GestureRow kGestures[] = {{Corvane::Field::Menu::Top::Gesture::eGESTURE_DANCE, ACT_DANCE},
                                    {Corvane::Field::Menu::Top::Gesture::eGESTURE_SIT, ACT_SIT},
                                    {Corvane::Field::Menu::Top::Gesture::eGESTURE_SHOCK, ACT_SHOCK},
                                    {Corvane::Field::Menu::Top::Gesture::eGESTURE_WHISTLE, ACT_WHISTLE}};

}  // namespace

// Null both when the hook is empty and when the hook itself returns none, so callers need one
// check only.
Corvane::Field::Menu::Top::Main* FieldInput::Display() const { return m_links.display ? m_links.display() : nullptr; }
FieldCamera* FieldInput::Camera() const { return m_links.camera ? m_links.camera() : nullptr; }
// Without a hook the field counts as running.
bool FieldInput::FieldRuns() const { return !m_links.running || m_links.running(); }
// Screenshot mode 0 pauses like a full stop.
bool FieldInput::ScreenshotOpen() const { return m_links.screenshotMode && m_links.screenshotMode() == 0; }

void FieldInput::Update() {
  // Both marks are cleared before the flag is tested, so a locked or otherwise idle frame cannot
  // leave last frame's permission standing.
  m_menuReady = false;
  m_gestureReady = false;
  if (!flag(kFlagFieldInput)) return;
  switch (m_state) {
    case STATE_SCREENSHOT: UpdateScreenShot(); break;
    case STATE_NAVI: UpdateNaviMap(); break;
    case STATE_NORMAL: UpdatePlayer(); break;
    default: break;
  }
}

// Runs for a single update: it undoes the screenshot mode and the stop, then returns to normal
// control, so player input resumes with the next Update.
void FieldInput::UpdateScreenShot() {
  if (m_links.setScreenShotMode) m_links.setScreenShotMode(-1);
  if (m_links.stop) m_links.stop(-1);
  m_state = STATE_NORMAL;
}

// Ignored while a message is open. A running gesture is ended with its effect and sound before the
// field is stopped, as the menu state no longer runs the player update that would clean them up.
void FieldInput::OpenMenu() {
  if (m_links.messageOpen && m_links.messageOpen()) return;
  if (FieldPlayer* p = m_links.player; p != nullptr && p->CheckGestureMove()) {
    p->ResetPlayerAction();
    p->DeleteGestureEffect();
    p->StopNowGesutureSe();
  }
  if (m_links.stop) m_links.stop(0);
  m_state = STATE_MENU;
}

// The special states replace the default handling completely. Sliding takes no input here, not
// even for the camera; the air plate and the waterfall still let the pad turn the camera, even
// while the field does not run.
void FieldInput::UpdatePlayer() {
  FieldPlayer* p = m_links.player;
  if (p == nullptr) return;
  const bool runs = FieldRuns();
  switch (p->mState) {
    case ACT_LADDER:
      if (runs && !ScreenshotOpen()) UpdatePlayerLadder();
      break;
    case ACT_HOLE:
      if (runs && !ScreenshotOpen()) UpdatePlayerDownWalk();
      break;
    case ACT_SLIDE: break;
    case ACT_AIR_PLATE:
    case ACT_WATERFALL: setInputCameraMove(0, 0, Vector3()); break;
    default:
      if (runs) UpdatePlayerDef();
      break;
  }
}

Vector3 FieldInput::GetMoveInput() {
  if (m_state != STATE_NORMAL || !FieldRuns() || ScreenshotOpen()) return Vector3();
  Corvane::Field::Menu::Top::Main* top = Display();
  if (top == nullptr) return Vector3();
  Vector3 move;
  const Corvane::Field::Menu::Top::ControllerStick* stick = top->getControllerStick();
  if (stick != nullptr && stick->isStickEnabled()) {
    const tovix2d::Vec2 v = stick->getStickVector();
    // The stick's y points up and z points toward the viewer, hence the sign: a push straight up,
    // (0, 1), becomes (0, 0, -1).
    move = Vector3(v.x, 0.0f, -v.y);
  }
  FieldPlayer* p = m_links.player;
  FieldCamera* camera = Camera();
  if (top->isAutoRun()) {
    // With auto-run on and the stick at rest, the player is turned to the camera's direction, so
    // the run goes where the camera looks.
    if (isZero(move) && camera != nullptr && p != nullptr && camera->m_dir != p->GetDir())
      p->setDir(Vop::AdjustAngle(camera->m_dir));
    // a is the angle of a push straight up and b that of the actual push. A resting stick takes b
    // = a, which makes the steering difference zero and keeps the run straight.
    const float a = Vop::Mobile::Math::Atan2Deg(0.0f, -1.0f);
    const float b = isZero(move) ? a : Vop::Mobile::Math::Atan2Deg(move.x, move.z);
    if (b >= -20.0f && b <= 20.0f) {
      // Pulled toward the viewer: the run stops and the stick walks.
      top->setAutoRun(false, false);
    } else {
      Vector3 run;
      const int32_t state = p != nullptr ? p->mState : ACT_STAND;
      // The hole and the ladder get a direction in the stick's frame instead of the world's,
      // because their handlers read it that way: the hole handler applies the camera turn itself,
      // and the ladder handler looks only at the sign of z, where negative climbs.
      if (state == ACT_HOLE) run = Vector3(0.0f, 0.0f, -1.0f);
      else if (state == ACT_LADDER) run = Vector3(0.0f, 0.0f, p->mLadderReversed ? -1.0f : 1.0f);
      else run = rotY(Vector3(0.0f, 0.0f, 1.0f), (p != nullptr ? p->GetDir() : 0.0f) + 0.05f * Vop::AdjustAngle(Vop::Deg2Rad(b - a)));
      return normalised(run);
    }
  }
  // The stick's strength is not used: a half push walks as a full one.
  return normalised(move);
}

// Order matters here. GetMoveInput can switch auto-run off, so it is called once and first; the
// camera follow and SetPlayerMoveParameter then agree on which frame the vector is in. The ready
// marks must be set before SetGestureBrunch, and SetGestureParameter comes last so that a gesture
// chosen in this frame also starts in it.
void FieldInput::UpdatePlayerDef() {
  FieldPlayer* p = m_links.player;
  if (p == nullptr) return;
  const Vector3 move = GetMoveInput();
  followCameraToMovePlayer(move);
  FieldCamera* camera = Camera();
  // The close camera is left as soon as the player moves.
  if (!isZero(move) && camera != nullptr && camera->GetCameraType() == FieldCamera::TYPE_CLOSE) camera->ReturnNormalCamera();
  // Contact with an event mine ends the frame's control here, after the camera has already
  // followed the move.
  if (p->IsEventMineCollision()) return;
  Corvane::Field::Menu::Top::Main* top = Display();
  if (top != nullptr) CheckNoInput();
  const bool encountWait = m_links.encountWait && m_links.encountWait();
  const bool warpEnded = !m_links.warpEffectEnded || m_links.warpEffectEnded();
  if (!flag(kFlagNoMenu) && !encountWait && warpEnded) {
    m_menuReady = true;
    if (p->CheckDoGesture()) m_gestureReady = true;
  }
  if (top != nullptr) SetJumpParameter();
  if (isZero(move)) {
    // CheckNoInput has run above, so a touch in this frame has already reset the count and the
    // idle motion is not restarted.
    if (m_idleCount >= kIdleFrames && p->mState == ACT_STAND) {
      p->setMotion(kIdleMotion);
      p->mState = ACT_STAND;
    } else if (SetGestureBrunch(0, 0)) {
      p->StopNowGesutureSe();
      p->NpcDoAction();
      if (m_links.gestureAtMine) m_links.gestureAtMine();
    } else {
      p->EndOfMove();
    }
  } else {
    // Leaving a sitting or dancing pose by walking ends its sub action before the state is changed
    // to walking.
    if (p->mState == ACT_SIT || p->mState == ACT_DANCE) p->SetSubAction(0);
    p->CheckEventCollision_RunJump();
    SetPlayerMoveParameter(move);
  }
  // Checked after the movement, since walking off may just have ended the gesture.
  if (!p->CheckGestureMove()) p->DeleteGestureEffect();
  if (!CheckLoopMotionState()) p->SetSubAction(0);
  setInputCameraMove(0, 0, Vector3());
  SetGestureParameter();
}

// Counts updates without a touch; a touch starts again from 0. Auto-run also resets the count, in
// followCameraToMovePlayer, so a hands-off run does not build up idle time.
void FieldInput::CheckNoInput() {
  Corvane::Field::Menu::Top::Main* top = Display();
  if (top == nullptr) return;
  if (top->isScreenTouched()) m_idleCount = 0;
  else ++m_idleCount;
}

// A jump needs the same permission as a gesture, CheckDoGesture. Setting ACT_RUN_JUMP before the
// movement step lets SetPlayerMoveParameter carry the player on without turning the state back
// into walking.
void FieldInput::SetJumpParameter() {
  FieldPlayer* p = m_links.player;
  Corvane::Field::Menu::Top::Main* top = Display();
  const Corvane::Field::Menu::Top::ControllerStick* stick = top != nullptr ? top->getControllerStick() : nullptr;
  if (p == nullptr || stick == nullptr || !p->CheckDoGesture() || !stick->isJumpRequested()) return;
  p->setMotion(kJumpMotion);
  p->setMotionLoop(false);
  p->mState = ACT_RUN_JUMP;
  p->PlayMoveSE(false, 0);
}

// Brings a stick vector into the world. The extra half turn makes a push up, (0, 0, -1), come out
// as (0, 0, 1) for a camera direction of 0, that is, straight ahead of the camera. Without a
// camera the direction counts as 0.
void FieldInput::CameraTransformInput(Vector3* v) const {
  const float dir = Camera() != nullptr ? Camera()->m_dir : 0.0f;
  *v = rotY(*v, dir + kPi);
}

// An auto-run move is already in the world, so only a stick move is turned by the camera. Run-jump
// and swimming move but keep their state, a touch jump ignores the input, and other states are
// turned into walking.
void FieldInput::SetPlayerMoveParameter(Vector3 move) {
  FieldPlayer* p = m_links.player;
  if (p == nullptr) return;
  Corvane::Field::Menu::Top::Main* top = Display();
  if (top != nullptr && !top->isAutoRun()) CameraTransformInput(&move);
  switch (p->mState) {
    case ACT_RUN_JUMP:
    case ACT_SWIM: p->Move(move.x, move.y, move.z); break;
    case ACT_JUMP_TOUCH: break;
    default:
      p->StopNowGesutureSe();
      p->Move(move.x, move.y, move.z);
      p->mState = ACT_WALK;
      break;
  }
}

// Swings the camera while the player moves sideways, by up to about 2.83 degrees a frame for a
// full stick: x = 0.5 gives about -1.42 degrees. In auto-run the world move is brought into the
// camera's view first, and its sideways part is added to the stick's share.
void FieldInput::followCameraToMovePlayer(const Vector3& move) {
  Corvane::Field::Menu::Top::Main* top = Display();
  FieldCamera* camera = Camera();
  if (top == nullptr || camera == nullptr) return;
  const float step = Vop::Deg2Rad(2.8333333f);
  float r = 0.0f;
  const Corvane::Field::Menu::Top::ControllerStick* stick = top->getControllerStick();
  if (stick != nullptr && stick->isStickEnabled() && stick->getStickVector().x != 0.0f) r = -step * stick->getStickVector().x;
  if (top->isAutoRun()) {
    const Vop::Mobile::Base::CameraBase* base = camera->GetCameraBase();
    const Vector3 v = base != nullptr ? Vector3(base->GetViewMatrix().transformVector(move)) : move;
    r -= step * v.x;
    m_idleCount = 0;
    // Running toward the viewer the camera only drifts.
    if (v.z > 0.99f) r = r > 0.0f ? 0.01f : -0.01f;
  }
  if (r != 0.0f) camera->Rot(r);
}

void FieldInput::cameraHightControl(float w) {
  FieldCamera* camera = Camera();
  if (std::fabs(w) > kHeightDrag) {
    if (camera != nullptr && !m_heightLatch) {
      const int32_t type = camera->GetCameraType();
      int32_t next;
      if (type == FieldCamera::TYPE_HIGH) next = w > 0.0f ? FieldCamera::TYPE_NORMAL : FieldCamera::TYPE_HIGH;
      else if (type == FieldCamera::TYPE_LOW) next = w < 0.0f ? FieldCamera::TYPE_NORMAL : FieldCamera::TYPE_LOW;
      else next = w > 0.0f ? FieldCamera::TYPE_LOW : FieldCamera::TYPE_HIGH;
      camera->SetCameraType(next);
      m_heightLatch = true;
    }
  } else {
    m_heightLatch = false;
  }
}

void FieldInput::cameraResetPlayerDir() {
  Corvane::Field::Menu::Top::Main* top = Display();
  if (Camera() != nullptr && m_links.player != nullptr) Camera()->resetPositionWithPlayerDir(m_links.player->GetDir());
  // The tap is cleared after use, even if camera or player was missing, so one tap does not reset
  // the camera again in later frames.
  if (top != nullptr && top->getControllerCamera() != nullptr) top->getControllerCamera()->clearTapped();
}

// Applies the pad to player and camera together, turning both by the same angle. A drag of x = 1
// gives h = -1 and t = 4.25 degrees; the turn flag reverses that to -4.25.
void FieldInput::setInputCameraMove(int, int, Vector3) {
  Corvane::Field::Menu::Top::Main* top = Display();
  if (top == nullptr) return;
  Corvane::Field::Menu::Top::ControllerCamera* pad = top->getControllerCamera();
  float h = 0.0f, w = 0.0f;
  if (pad != nullptr) {
    const tovix2d::Vec2 d = pad->getDragVector();
    h = -d.x;
    w = d.y;
  }
  if (flag(kFlagInvertTurn)) h = -h;
  const float wDir = flag(kFlagInvertVertical) ? -w : w;
  float t = 0.0f;
  FieldPlayer* p = m_links.player;
  if (h != 0.0f) {
    t = -Vop::Deg2Rad(4.25f) * h;
    if (p != nullptr) p->setDir(Vop::AdjustAngle(p->GetDir() + t));
  }
  // The latch is kept by the plain drag; the choice of type follows the inverted one.
  if (std::fabs(w) > kHeightDrag) cameraHightControl(wDir);
  else m_heightLatch = false;
  if (pad != nullptr && pad->isTapped()) cameraResetPlayerDir();
  if (t != 0.0f && Camera() != nullptr) Camera()->Rot(t);
}

// Switches the player to the gesture chosen on the wheel and tells whether it did. Needs
// m_gestureReady from the same frame. A gesture whose state is already active is skipped, so it is
// not restarted.
bool FieldInput::SetGestureBrunch(int, int) {
  FieldPlayer* p = m_links.player;
  Corvane::Field::Menu::Top::Main* top = Display();
  const Gesture* wheel = top != nullptr ? top->getGesture() : nullptr;
  if (p == nullptr || !p->CheckDoGesture() || wheel == nullptr || !m_gestureReady) return false;
  for (const GestureRow& g : kGestures) {
    if (!wheel->isDidGesture(g.gesture) || p->mState == g.state) continue;
    p->mState = g.state;
    // Sitting starts its motion here and marks itself as set. The others leave m_gestureSet false,
    // which is the signal for SetGestureParameter to start them.
    if (g.state == ACT_SIT) {
      p->SetSubAction(1);
      p->setMotion(48);
      p->DeleteGestureEffect();
      p->setMotionLoop(false);
      m_gestureSet = true;
    } else {
      m_gestureSet = false;
    }
    return true;
  }
  return false;
}

// Starts the motion, sound and effect of a new gesture once; m_gestureSet keeps later frames from
// restarting them. When no gesture runs any more, a suspended auto-run is taken up again.
void FieldInput::SetGestureParameter() {
  FieldPlayer* p = m_links.player;
  if (p == nullptr) return;
  if (p->CheckGestureMove()) {
    if (m_gestureSet) return;
    const int32_t state = p->mState;
    if ((state == ACT_DANCE || state == ACT_WHISTLE) && Camera() != nullptr) {
      // Half a turn from the camera's direction, so the player faces the viewer while dancing or
      // whistling.
      const float facing = Vop::AdjustAngle(Camera()->m_dir - kPi);
      if (facing != p->GetDir()) p->setDir(facing);
    }
    if (state == ACT_DANCE) {
      p->SetSubAction(1);
      p->setMotion(p->GetDanceMotionNum());
      p->PlayMoveSE(true, 0);
      p->SetGestureEffect(true);
    } else if (state == ACT_SHOCK || state == ACT_WHISTLE) {
      p->setMotion(state == ACT_SHOCK ? 46 : 47);
      p->DeleteGestureEffect();
      p->SetGestureEffect(false);
    }
    p->setMotionLoop(false);
    m_gestureSet = true;
    return;
  }
  Corvane::Field::Menu::Top::Main* top = Display();
  if (top != nullptr && top->isAutoRunSuspended()) {
    top->setAutoRun(true, false);
    top->setAutoRunSuspended(false);
  }
}

void FieldInput::UpdatePlayerLadder() {
  FieldPlayer* p = m_links.player;
  Corvane::Field::Menu::Top::Main* top = Display();
  // Resumed before GetMoveInput is called, so the run already drives the ladder in this frame.
  if (top != nullptr && top->isAutoRunSuspended()) {
    top->setAutoRun(true, false);
    top->setAutoRunSuspended(false);
  }
  Vector3 move = GetMoveInput();
  // Only up and down count on a ladder. A purely sideways push becomes zero and freezes the
  // climbing motion below.
  move.x = 0.0f;
  if (p == nullptr || p->mSubStep != 2) return;
  if (isZero(move)) {
    p->setAnimStepFrame(0.0f);
    return;
  }
  p->setAnimStepFrame(1.0f);
  if (move.z < 0.0f) {
    p->setMotion(4);
    p->Move(0.0f, 1.0f, 0.0f);
  } else {
    p->setMotion(7);
    p->Move(0.0f, -1.0f, 0.0f);
  }
}

// Walks along the fixed step of the hole; the input only chooses the direction along it. With a
// step of (0, 0, 2) and an input of (0.6, 0, 0.8) the dot product is 1.6, so the player goes
// forward by the full step. Zero or less means backward.
void FieldInput::UpdatePlayerDownWalk() {
  FieldPlayer* p = m_links.player;
  if (p == nullptr || p->mSubStep != 2) return;
  Vector3 c = GetMoveInput();
  if (isZero(c)) {
    p->setAnimStepFrame(0.0f);
    return;
  }
  CameraTransformInput(&c);
  Vector3 s(p->mHoleStep[0], p->mHoleStep[1], p->mHoleStep[2]);
  const bool forward = c.x * s.x + c.y * s.y + c.z * s.z > 0.0f;
  if (!forward) s = s * -1.0f;
  p->setAnimSpeed(1.5f);
  const Vector3 at = p->getPos() + s;
  // A point the map refuses leaves position, motion and walking direction as they were.
  if (m_links.standPos && !m_links.standPos(at)) return;
  p->setMotion(forward ? 20 : 50);
  // The hole's end reached next is the one the player walks toward.
  p->mHoleForward = forward ? 1 : 0;
  p->Move(s.x, s.y, s.z);
}

void FieldInput::forcePlayerDirToCamera(bool force) {
  FieldPlayer* p = m_links.player;
  if (force && p != nullptr && Camera() != nullptr && Camera()->m_dir != p->GetDir())
    p->setDir(Vop::AdjustAngle(Camera()->m_dir));
}

bool FieldInput::CheckStateMoveInit() const {
  const FieldPlayer* p = m_links.player;
  return p != nullptr && (p->mState == ACT_DANCE || p->mState == ACT_SIT);
}

// States that keep their sub action from frame to frame. UpdatePlayerDef resets it to 0 for the
// rest.
bool FieldInput::CheckLoopMotionState() const {
  const FieldPlayer* p = m_links.player;
  if (p == nullptr) return false;
  switch (p->mState) {
    case ACT_WALK: case ACT_SLIDE: case ACT_DANCE: case ACT_SIT: case ACT_SWIM: case ACT_BRIDGE: return true;
    default: return false;
  }
}

// Common conditions for a search: normal control, a running field, no message or area change, and
// a player who is neither gesturing nor jumping. A missing player does not forbid it.
bool FieldInput::SearchBase() const {
  if (m_state != STATE_NORMAL || !FieldRuns() || ScreenshotOpen()) return false;
  if (m_links.messageOpen && m_links.messageOpen()) return false;
  if (m_links.areaChangeMove && m_links.areaChangeMove()) return false;
  const FieldPlayer* p = m_links.player;
  return p == nullptr || (!p->CheckGestureMove() && !p->CheckJumpMove());
}

// A driver's press wins before the conditions are tested. The fallback is the caller's own answer,
// used when neither a tap nor auto-run decides; it cannot override a failed SearchBase.
bool FieldInput::IsSearchInput(bool allowAutoRun, bool fallback) const {
  if (m_search) return true;
  if (!SearchBase()) return false;
  Corvane::Field::Menu::Top::Main* top = Display();
  if (top == nullptr) return fallback;
  // A tap on the stick is a search for every asker; each decides by its own reach.
  if (const Corvane::Field::Menu::Top::ControllerStick* stick = top->getControllerStick(); stick != nullptr && stick->isTapped())
    return true;
  if (allowAutoRun && top->isAutoRun()) return true;
  return fallback;
}

// An icon decided on this object is handed on as the fallback, so it still has to pass SearchBase.
bool FieldInput::IsSearchInputFromFieldObject(bool allowAutoRun, const FieldObject* obj) const {
  bool aimed = false;
  for (int i = 0; i < 3 && m_links.actionIcon; ++i) {
    const Corvane::Field::ActionIcon* icon = m_links.actionIcon(i);
    if (icon != nullptr && icon->isDecided() && icon->isTargetObject(obj)) {
      aimed = true;
      break;
    }
  }
  return IsSearchInput(allowAutoRun, aimed);
}

// Tests the driver's press itself because IsSearchInput would accept it without looking at its
// target. A press without a target reaches each mine that asks.
bool FieldInput::IsSearchInputFromEventMine(bool allowAutoRun, const EventMine* mine) const {
  if (m_search && (m_searchMine == nullptr || m_searchMine == mine)) return true;
  bool aimed = false;
  for (int i = 0; i < 3 && m_links.actionIcon; ++i) {
    const Corvane::Field::ActionIcon* icon = m_links.actionIcon(i);
    if (icon != nullptr && icon->isDecided() && icon->isTargetMine(mine)) {
      aimed = true;
      break;
    }
  }
  // A driver's press aimed at another mine does not reach this one.
  if (m_search) return false;
  return IsSearchInput(allowAutoRun, aimed);
}

// Unlike SetGestureBrunch, this only reports the wheel or a driver's press; it asks neither the
// player's state nor m_gestureReady.
bool FieldInput::IsGestureInput() const {
  if (m_gesture) return true;
  Corvane::Field::Menu::Top::Main* top = Display();
  const Gesture* wheel = top != nullptr ? top->getGesture() : nullptr;
  if (wheel == nullptr) return false;
  for (const GestureRow& g : kGestures) {
    if (wheel->isDidGesture(g.gesture)) return true;
  }
  return false;
}
