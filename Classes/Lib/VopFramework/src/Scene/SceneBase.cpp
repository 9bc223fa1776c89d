/*
 * Keeps the one flag that decides whether Update still tries OnInitialize or goes straight to
 * OnUpdate; once set, it is never cleared.
 */
#include "Scene/SceneBase.h"

namespace Vop {

class SceneBase::Impl {
public:
  bool initialized = false;
};

SceneBase::SceneBase() : m_impl(std::make_unique<Impl>()) {}

SceneBase::~SceneBase() = default;

bool SceneBase::OnInitialize() { return true; }

void SceneBase::Update() {
  if (!m_impl->initialized) {
    m_impl->initialized = OnInitialize();
    if (!m_impl->initialized) return;
  }
  OnUpdate();
}

bool SceneBase::IsInitialized() const { return m_impl->initialized; }

}  // namespace Vop
