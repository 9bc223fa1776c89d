#pragma once

#include <functional>

#include "Corvane/Farm/Menu/Favorite.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Input {
class SingleTextInput;
}
}  // namespace Menu
namespace Farm {
namespace Menu {

class FavoritePartySet;

namespace Favorite {

// The name input of a favourite. A finished name is written into the game record at once;
// then the game may be saved and the boxes tell the player what happened.
class MenuTeamName : public Corvane::Menu::WindowBase {
public:
  using MessageCallback = std::function<void(eMessage, int)>;

  static tovix2d::RefPtr<MenuTeamName> create(FavoritePartySet& set);

  virtual void setMessageCallback(const MessageCallback& f) = 0;

  // For owners' and tests' checks.
  virtual Corvane::Menu::Input::SingleTextInput& textInput() = 0;
  virtual Corvane::Menu::Manager& ownManager() = 0;
  virtual int32_t step() const = 0;

protected:
  MenuTeamName() = default;
};

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
