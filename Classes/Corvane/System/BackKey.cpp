/*
 * Turns key events into at most one handler call per frame. The key listener only records a
 * release of the back key; the hook that the director runs before its scheduler then picks the
 * handler to invoke. Handlers are borrowed pointers, one slot per level, so whoever registers one
 * has to clear it before it is destroyed.
 */
#include "Corvane/System/BackKey.h"

#include <array>

#include "App/StaticInstance.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventKeyboard.h"
#include "tovix2d/base/EventListenerKeyboard.h"

namespace Corvane {
namespace System {

class BackKey::Impl {
public:
  std::array<BackKeyCallback*, kLevelNum> slots{};
  bool backPressed = false;
  tovix2d::RefPtr<tovix2d::EventListenerKeyboard> listener;
  // 0 stands for no hook registered, which is the case when create found no layer.
  tovix2d::Director::HookId hook = 0;
};

BackKey::BackKey() : m_impl(std::make_unique<Impl>()) {}

std::unique_ptr<BackKey> BackKey::create() {
  std::unique_ptr<BackKey> key(new BackKey());
  SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
  tovix2d::Node* layer = tree != nullptr ? tree->getLayer(SceneRenderTree::eLAYER_2D) : nullptr;
  if (layer == nullptr) return key;
  BackKey* self = key.get();
  auto* listener = tovix2d::EventListenerKeyboard::create();
  listener->onKeyReleased = [self](tovix2d::EventKeyboard::KeyCode code, tovix2d::Event*) {
    self->onKeyReleased(static_cast<int>(code));
  };
  key->m_impl->listener = listener;
  layer->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
  key->m_impl->hook = tovix2d::Director::getInstance()->addPreSchedulerHook([self] { self->onFrame(); });
  return key;
}

// The listener and the hook both hold a raw pointer to this object, so they have to go with it;
// the director may already be gone by then.
BackKey::~BackKey() {
  tovix2d::Director* director = tovix2d::Director::getInstanceOrNull();
  if (director != nullptr) {
    if (m_impl->hook != 0) director->removePreSchedulerHook(m_impl->hook);
    if (m_impl->listener) director->getEventDispatcher()->removeEventListener(m_impl->listener.get());
  }
}

void BackKey::set(BackKeyCallback* handler, int level) { m_impl->slots.at(static_cast<std::size_t>(level)) = handler; }

void BackKey::clear(BackKeyCallback* handler, int level, bool force) {
  BackKeyCallback*& slot = m_impl->slots.at(static_cast<std::size_t>(level));
  if (force || slot == handler) slot = nullptr;
}

void BackKey::clearAll() {
  for (int level = 0; level < kLevelNum; ++level) clear(nullptr, level, true);
}

void BackKey::onKeyReleased(int keyCode) {
  if (keyCode == static_cast<int>(tovix2d::EventKeyboard::KeyCode::KEY_BACK)) m_impl->backPressed = true;
}

void BackKey::onFrame() {
  if (Tovix2dEx::EventListenerTouchOneByOne::hasUniqueTouch()) {
    m_impl->backPressed = false;
    return;
  }
  if (!m_impl->backPressed) return;
  // Cleared before the handler runs, so one press is answered once; several releases between two
  // frames also count as one.
  m_impl->backPressed = false;
  // Top down: with handlers at levels 1 and 3, only the one at level 3 is called.
  for (int level = kLevelNum - 1; level >= 0; --level) {
    if (BackKeyCallback* handler = m_impl->slots[static_cast<std::size_t>(level)]) {
      handler->invoke();
      return;
    }
  }
}

}  // namespace System
}  // namespace Corvane
