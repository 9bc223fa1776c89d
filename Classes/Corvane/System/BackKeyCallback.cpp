/*
 * Keeps a handler and its level together and registers itself with the shared back key, whose slot
 * then points to this object until it is disabled or replaced.
 */
#include "Corvane/System/BackKeyCallback.h"

#include "App/StaticInstance.h"
#include "Corvane/System/BackKey.h"

namespace Corvane {
namespace System {

BackKeyCallback::BackKeyCallback() = default;

std::unique_ptr<BackKeyCallback> BackKeyCallback::create() {
  return std::unique_ptr<BackKeyCallback>(new BackKeyCallback());
}

BackKeyCallback::~BackKeyCallback() {
  // A level outside the slots was refused when it was set; nothing can hold it.
  if (m_level >= 0 && m_level < BackKey::kLevelNum) disable();
}

void BackKeyCallback::set(Handler handler, int level) {
  // Runs before m_level changes, because disable clears the slot of the level stored here.
  if (m_handler && level != m_level && m_level >= 0 && m_level < BackKey::kLevelNum) disable();
  m_handler = std::move(handler);
  m_level = level;
}

void BackKeyCallback::enable() {
  if (BackKey* key = StaticInstance::m_back_key.get()) key->set(this, m_level);
}

void BackKeyCallback::disable() {
  // Without force, another handler that has since taken the slot stays there.
  if (BackKey* key = StaticInstance::m_back_key.get()) key->clear(this, m_level, false);
}

void BackKeyCallback::invoke() {
  if (m_handler) m_handler();
}

int BackKeyCallback::level() const { return m_level; }

}  // namespace System
}  // namespace Corvane
