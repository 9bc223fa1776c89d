/*
 * Owns one fade per screen and drives the three by a shared index. create hands out a manager only
 * when all fades exist, which is why the other methods use them without a null check. The
 * rectangles and the draw states are saved on separate stacks, so the two kinds of save can be
 * nested independently; each restore takes the newest entry.
 */
#include "Corvane/System/FadeManager.h"

#include <vector>

namespace Corvane {
namespace System {

class FadeManager::Impl {
public:
  static constexpr int kFadeNum = 3;
  std::unique_ptr<Common::GameFade> fades[kFadeNum];
  // One stack per fade; pushRect pushes to all three and popRect pops from all three, so their
  // depths stay equal.
  std::vector<Common::GameFade::DrawInfo> rects[kFadeNum];
  std::vector<Common::GameFade::State> states[kFadeNum];
};

FadeManager::FadeManager() : m_impl(std::make_unique<Impl>()) {}

FadeManager::~FadeManager() = default;

std::unique_ptr<FadeManager> FadeManager::create() {
  std::unique_ptr<FadeManager> manager(new FadeManager());
  if (!manager->initialize()) return nullptr;
  return manager;
}

bool FadeManager::initialize() {
  // The order fixes the indexes that the getters use: 0 for main, 1 for sub, 2 for 3D.
  const Common::GameFade::eScreen screens[Impl::kFadeNum] = {Common::GameFade::eScreen_Main,
                                                            Common::GameFade::eScreen_Sub,
                                                            Common::GameFade::eScreen_Main3D};
  for (int i = 0; i < Impl::kFadeNum; ++i) {
    m_impl->fades[i] = Common::GameFade::create(screens[i]);
    if (!m_impl->fades[i]) return false;
  }
  return true;
}

void FadeManager::update(int frames) {
  for (auto& fade : m_impl->fades) fade->update(frames);
}

Common::GameFade* FadeManager::getFadeMain() const { return m_impl->fades[0].get(); }

Common::GameFade* FadeManager::getFadeSub() const { return m_impl->fades[1].get(); }

Common::GameFade* FadeManager::getFadeMain3D() const { return m_impl->fades[2].get(); }

void FadeManager::pushRect() {
  for (int i = 0; i < Impl::kFadeNum; ++i) m_impl->rects[i].push_back(m_impl->fades[i]->getRect());
}

void FadeManager::popRect() {
  for (int i = 0; i < Impl::kFadeNum; ++i) {
    auto& stack = m_impl->rects[i];
    if (stack.empty()) continue;
    const Common::GameFade::DrawInfo r = stack.back();
    m_impl->fades[i]->setRect(r.x, r.y, r.width, r.height);
    stack.pop_back();
  }
}

void FadeManager::saveFadeStates() {
  for (int i = 0; i < Impl::kFadeNum; ++i) m_impl->states[i].push_back(m_impl->fades[i]->getState());
}

void FadeManager::restoreFadeStates() {
  for (int i = 0; i < Impl::kFadeNum; ++i) {
    auto& stack = m_impl->states[i];
    if (stack.empty()) continue;
    // Applied before the pop, since back() refers to the entry inside the stack.
    m_impl->fades[i]->setState(stack.back());
    stack.pop_back();
  }
}

}  // namespace System
}  // namespace Corvane
