#pragma once

#include <functional>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace TermsOfService {

// The terms of service as scrolling text: the start button lives once the check button has
// been ticked, which the game record keeps for good.
class Main : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Main> create();
  // Runs after start closes the window; replaces the one before.
  virtual void setStartCallback(std::function<void()> callback) = 0;

  // The game record's mark of accepted terms.
  static constexpr int kAcceptedFlag = 1750;

protected:
  Main() = default;
};

}  // namespace TermsOfService
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
