/*
 * Plays camera moves built from setting files, each in a numbered slot. The manager has the
 * resource manager read an id's files, builds a BattleAnimCamera from the chosen one and steps the
 * held slots on Update. A new camera stands still until SetActive(true). m_cameras and the bits of
 * m_held must change together, because Update finds the cameras through the bits alone and calls
 * them without a null check.
 */
#include "BattleView/BattleAnimCamera.h"

#include <algorithm>

#include "Battle/Btl.h"
#include "BattleView/BattleCameraResManager.h"
#include "Mobile/Animation/CameraAnim.h"
#include "Resource/EnvSettingAnalysis.h"

class BattleAnimCamera::Impl {
public:
  Vop::Mobile::CameraAnimManager anim;
  std::string name;
  bool loop = false;
  bool active = false;
};

std::unique_ptr<BattleAnimCamera> BattleAnimCamera::create(Resource::CameraAnimSettingAnalysis* setting) {
  if (setting == nullptr) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->name = setting->cameraName;
  impl->anim.reset();
  impl->anim.eye = Vop::Mobile::Vector3(setting->position.x, setting->position.y, setting->position.z);
  impl->anim.target =
      Vop::Mobile::Vector3(setting->targetPosition.x, setting->targetPosition.y, setting->targetPosition.z);
  for (const auto& curve : setting->animSettings) {
    impl->anim.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(curve.get(), false));
  }
  return std::unique_ptr<BattleAnimCamera>(new BattleAnimCamera(std::move(impl)));
}

BattleAnimCamera::BattleAnimCamera(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
BattleAnimCamera::~BattleAnimCamera() = default;

Vop::Mobile::Vector3 BattleAnimCamera::GetEye() const { return m_impl->anim.eye; }
Vop::Mobile::Vector3 BattleAnimCamera::GetTarget() const { return m_impl->anim.target; }
const std::string& BattleAnimCamera::GetName() const { return m_impl->name; }
bool BattleAnimCamera::CheckAnimEnd() const { return m_impl->anim.isEnd(); }

void BattleAnimCamera::SetLoop(bool loop) {
  m_impl->loop = loop;
  m_impl->anim.setLoop(loop);
}

void BattleAnimCamera::SetActive(bool on) {
  if (m_impl->active == on) return;
  // The loop setting is read before the reset and put back afterwards, so switching a camera on or
  // off keeps it.
  const bool loop = m_impl->anim.isLoop();
  m_impl->anim.reset();
  m_impl->anim.setFrame(0.0f);
  m_impl->anim.update(0.0f);
  m_impl->anim.setLoop(loop);
  m_impl->loop = loop;
  m_impl->active = on;
}

bool BattleAnimCamera::IsActive() const { return m_impl->active; }

void BattleAnimCamera::CameraReset() { m_impl->anim.reset(); }

void BattleAnimCamera::Update(float seconds) {
  if (m_impl->active) m_impl->anim.update(seconds * Btl_GetQuickLevelToFrame());
}

BattleAnimCameraManager::~BattleAnimCameraManager() = default;

BattleAnimCamera* BattleAnimCameraManager::create(int slot, int resId, int animIndex) {
  if (slot < 0 || slot >= kSlotNum) return nullptr;
  auto& held = m_cameras[static_cast<std::size_t>(slot)];
  // The old camera goes and its bit is cleared before anything can fail, so each early return
  // below leaves the slot properly empty.
  held.reset();
  setHeld(slot, false);
  if (m_resources == nullptr || !m_resources->Read(resId)) return nullptr;
  const BattleCameraResManager::Slots* files = m_resources->Get(resId);
  // An index out of range takes the nearest file: -1 uses entry 0, and kAnimNum or more uses the
  // last entry.
  const int index = std::clamp(animIndex, 0, BattleCameraResManager::kAnimNum - 1);
  held = BattleAnimCamera::create((*files)[static_cast<std::size_t>(index)].get());
  setHeld(slot, held != nullptr);
  return held.get();
}

BattleAnimCamera* BattleAnimCameraManager::Get(int slot) const {
  return slot >= 0 && slot < kSlotNum ? m_cameras[static_cast<std::size_t>(slot)].get() : nullptr;
}

void BattleAnimCameraManager::Delete(int slot) {
  if (slot < 0 || slot >= kSlotNum) return;
  m_cameras[static_cast<std::size_t>(slot)].reset();
  setHeld(slot, false);
}

void BattleAnimCameraManager::setHeld(int slot, bool held) {
  // Slot 70 is bit 6 of word 1. The one must be 64 bits wide, as shifting a 32-bit int that far is
  // undefined.
  const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
  std::uint64_t& word = m_held[static_cast<std::size_t>(slot / 64)];
  word = held ? word | bit : word & ~bit;
}

void BattleAnimCameraManager::Update(float seconds) {
  // The held slots in order, as a walk over all of them would meet them.
  for (std::size_t w = 0; w < m_held.size(); ++w) {
    // Each round clears the lowest set bit, whose place ctz gives: binary 10100 visits slots 2 and
    // 4 of its word. It works on a copy, so m_held itself is unchanged.
    for (std::uint64_t bits = m_held[w]; bits != 0; bits &= bits - 1) {
      m_cameras[w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))]->Update(seconds);
    }
  }
}

void BattleAnimCameraManager::Exit() {
  for (int slot = kSlotNum - 1; slot >= 0; --slot) m_cameras[static_cast<std::size_t>(slot)].reset();
  m_held.fill(0);
}
