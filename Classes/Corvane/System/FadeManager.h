#pragma once

#include <memory>

#include "Corvane/Common/GameFade.h"

namespace Corvane {
namespace System {

// The three screen fades (main screen, sub screen, 3D), stepped together once per frame by
// the screens, each with a stack of saved draw rectangles.
class FadeManager {
public:
  // None if the fades cannot be made.
  static std::unique_ptr<FadeManager> create();

  virtual bool initialize();
  virtual ~FadeManager();
  FadeManager(const FadeManager&) = delete;
  FadeManager& operator=(const FadeManager&) = delete;

  // Main, sub, then 3D.
  virtual void update(int frames);
  virtual Common::GameFade* getFadeMain() const;
  virtual Common::GameFade* getFadeSub() const;
  virtual Common::GameFade* getFadeMain3D() const;
  virtual void pushRect();
  // A fade whose stack is empty keeps its rectangle.
  virtual void popRect();
  // Pushes the draw state of the three fades; restore pops and re-applies the last one of
  // each, leaving a fade whose stack is empty alone.
  virtual void saveFadeStates();
  virtual void restoreFadeStates();

private:
  class Impl;
  FadeManager();
  std::unique_ptr<Impl> m_impl;
};

}  // namespace System
}  // namespace Corvane
