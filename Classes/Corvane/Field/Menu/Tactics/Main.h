#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {

// The tactics menu's top screen: tactics, AI skill use and displayed skills, each opening its
// monster pick window.
class Main : public Corvane::Menu::WindowBase {
public:
  enum eChoice : int { Tactics = 0, AIUseSkill = 1, DispSkill = 2 };

  static tovix2d::RefPtr<Main> create();

  // What a decided choice does; ignored while the screen is disabled.
  virtual void decideChoice(int choice) = 0;

protected:
  Main() = default;
};

}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
