#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {

class ViewCharacter;

// The hero and name choice of a new game. It writes the player type, the name and the result
// (1 decided, 2 back to the title) into PlayerSetting and then closes. Its 2D screens are not
// built: the hero viewer shows both heroes, and a tap on it chooses the first hero with a
// fixed sample name.
class Main : public ::Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<Main> create();

  // The room and hero figures behind the choice, made with the screen.
  virtual ViewCharacter* getViewer() const = 0;

protected:
  Main() = default;
};

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
