#pragma once

#include <functional>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace OnlineForeignMaster {
namespace Menu {

namespace LooksResult {
struct ResultInfo {
  int value = 0;  // 0 the player's figure, 1 the other look
};
}  // namespace LooksResult

// How the own master shows to other players: the player's figure or the other look, with its
// preview. Deciding reports the look and goes back.
class LooksSetting : public Corvane::Menu::WindowBase {
public:
  struct Config {
    std::function<void(const LooksResult::ResultInfo*)> callback;
  };
  // A configuration without a callback raises the system's run-time error.
  static tovix2d::RefPtr<LooksSetting> create(const Config& config, unsigned char look);

  virtual unsigned char look() const = 0;
  virtual Corvane::Menu::List::RadioButton& list() const = 0;

protected:
  LooksSetting() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
