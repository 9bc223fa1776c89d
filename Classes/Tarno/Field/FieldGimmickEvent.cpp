/*
 * Controls field pieces whose presence or look depends on event flags, the clock or a script. The
 * basic piece compares one flag with the wanted value at init() and again on each visible update.
 * The pirate ship adds a time condition and a second flag that remembers whether it was shown,
 * with InitFloor() making the first decision after init(). The door picks its setup from four
 * flags, the window picks a frame by the hour, and the wireless ties an animation and an effect to
 * its state.
 */
#include "Tarno/Field/FieldGimmickEvent.h"

#include <cmath>

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldGimmickGenerator.h"

namespace {

constexpr float kLate = 15120.0f;

bool isLate(const FieldGimmick& g) {
  const FieldGimmickGenerator* gen = g.GetGenerator();
  // Exactly 15120 already counts as late; without a clock it is never late.
  return gen != nullptr && gen->links().clock && gen->links().clock() >= kLate;
}

bool flag(int n) { return SynGame_GetEvtBitFlg(n) != 0; }

}  // namespace

FieldGimmickEvent::FieldGimmickEvent(uint32_t flag, bool shownWhileSet, uint8_t hitType)
    : FieldGimmick(hitType, 2), m_flag(flag), m_shownWhileSet(shownWhileSet ? 1 : 0) {}

// The comparison lets one test serve both kinds: with m_shownWhileSet at 0, a clear flag means
// shown.
bool FieldGimmickEvent::CheckFlag() const { return flag(static_cast<int>(m_flag)) == (m_shownWhileSet != 0); }

void FieldGimmickEvent::init(int resource) {
  SetUp(resource);
  setActiveFlagOnly();
  // Children are set up before Enable() or Disable() runs.
  SetUpChild();
  if (CheckFlag())
    Enable();
  else
    Disable();
  UpdatePos();
}

void FieldGimmickEvent::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  if (CheckFlag() && IsViewModel())
    Enable();
  else
    Disable();
}

// --- pirate ship ---

FieldGimmickPirateShip::FieldGimmickPirateShip() : FieldGimmickEvent(1502, true, 1) {}

bool FieldGimmickPirateShip::GetStateEvtFlag() { return flag(kShownFlag); }
void FieldGimmickPirateShip::SetStateEvtFlag(bool on) { SynGame_SetEvtBitFlg(kShownFlag, on ? 1 : 0); }
bool FieldGimmickPirateShip::CheckVisible() const { return isLate(*this) && CheckFlag(); }

void FieldGimmickPirateShip::init(int resource) {
  SetUp(resource);
  setActiveFlagOnly();
  UpdatePos();
  // The null info added here is taken off again by InitFloor(), so init() must run first. Whether
  // the ship is present is also left to InitFloor().
  AddNullInfo();
  SetUpNullInfo();
  setNearFade(true);
  setFarFade(true);
}

bool FieldGimmickPirateShip::InitFloor() {
  RemoveNullInfo();
  Vop::Mobile::Vector3 entry;
  const FieldGimmickGenerator* gen = GetGenerator();
  const bool entryNear = gen != nullptr && gen->links().entryPos && gen->links().entryPos(&entry) && IsNear(entry);
  // A ship that was already shown stays, whatever the hour or entry point. Otherwise it needs a
  // late clock, its event flag and an entry that is not near; a late arrival right beside it finds
  // it absent.
  if (!GetStateEvtFlag() && (entryNear || !isLate(*this) || !CheckFlag()))
    Disable();
  else
    Enable();
  return true;
}

void FieldGimmickPirateShip::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  // The remembered flag is not consulted here, so a ship kept by InitFloor() leaves at the first
  // visible update that is not late.
  if (!isLate(*this) || !CheckFlag()) {
    Disable();
  } else if (!IsViewModel()) {
    Enable();
  }
}

void FieldGimmickPirateShip::Enable() {
  FieldGimmick::Enable();
  // Remembered for the next InitFloor(); Disable() clears it again.
  SetStateEvtFlag(true);
}

void FieldGimmickPirateShip::Disable() {
  FieldGimmick::Disable();
  SetStateEvtFlag(false);
}

float FieldGimmickPirateShip::camDistFade() {
  if (!IsEnable()) return 0.0f;
  const Vop::Mobile::Vector3 eye = scene() != nullptr ? scene()->GetCameraEye() : Vop::Mobile::Vector3();
  // GetLength() is squared, so the root is taken to compare it with 750 and the view distance in
  // plain units.
  return calcAlphaByFarCamera(750.0f, GetViewDistance(), std::sqrt(GetLength(eye)));
}

// --- door, window, wireless, demo ---

void FieldGimmickUltimateDoor::init(int resource) {
  // All four flags are needed for the special setup below; with three of them set the door still
  // gets the ordinary init().
  if (!(flag(1549) && flag(1550) && flag(1551) && flag(1552))) {
    FieldGimmick::init(resource);
    return;
  }
  SetUp(resource);
  setActive(true);
  AddToMapHit(true);
  AddNullInfo();
  SetUpNullInfo();
  UpdatePos();
  ChangeMotion(1);
}

void FieldGimmickWindow::init(int resource) {
  FieldGimmick::init(resource);
  setLoop(false);
  // A zero step stops the animation from advancing by itself, leaving update() to choose the
  // frame.
  setAnimStepFrame(0.0f);
}

void FieldGimmickWindow::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  // Visibility and material share this frame, 1 when late and 0 otherwise, so the two change
  // together.
  m_frame = isLate(*this) ? 1 : 0;
  if (Vop::Mobile::ModelBasic* m = getModel()) {
    m->setVisibilityAnimFrame(static_cast<float>(m_frame), 0);
    m->setMaterialAnimFrame(static_cast<float>(m_frame), -1);
  }
}

void FieldGimmickWireless::init(int resource) {
  FieldGimmick::init(resource);
  ChangeMotion(0);
  SetState(0);
}

void FieldGimmickWireless::SetState(uint8_t state) {
  if (state == 1) {
    setAnimStepFrame(1.0f);
    // Without this test a repeated state 1 would attach another effect and lose the handle of the
    // first.
    if (m_effect == -1) SetEffect();
  } else if (state == 0) {
    Stop();
  }
  FieldGimmick::SetState(state);
}

void FieldGimmickWireless::SetEffect() {
  const FieldGimmickGenerator* gen = GetGenerator();
  // A missing link leaves -1, so the next SetState(1) tries again.
  m_effect = gen != nullptr && gen->links().attachEffect ? gen->links().attachEffect(kEffect, *this, 1) : -1;
}

void FieldGimmickWireless::DeleteEffect() {
  const FieldGimmickGenerator* gen = GetGenerator();
  if (m_effect != -1 && gen != nullptr && gen->links().deleteEffect) gen->links().deleteEffect(m_effect);
  // Resetting the handle makes a repeated call harmless: Stop() and exit() can both come here.
  m_effect = -1;
}

void FieldGimmickWireless::Stop() {
  setAnimStepFrame(0.0f);
  DeleteEffect();
}

void FieldGimmickWireless::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  const FieldGimmickGenerator* gen = GetGenerator();
  const bool script = gen != nullptr && gen->links().scriptRunning && gen->links().scriptRunning();
  const int state = gen != nullptr && gen->links().getPlayerState ? gen->links().getPlayerState() : 0;
  // State 0 is requested on each visible update unless a script runs or the player state is 9, so
  // state 1 lasts only under one of those conditions.
  if (!script && state != 9) ChangeState(0);
}

void FieldGimmickWireless::exit() {
  // The effect is attached to this object, so it is removed before the base class shuts down.
  DeleteEffect();
  FieldGimmick::exit();
}

void FieldGimmickDemo::init(int resource) {
  // No flag or clock is tested: a demo piece is active from the start.
  SetUp(resource);
  setActive(true);
  SetUpChild();
  AddToMapHit(true);
  UpdatePos();
}
