#pragma once

#include "Corvane/Common/Menu/ViewPlayer/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Top {

// The hero as a turnable figure in the 3D player window; each tap plays the next of poses 1-5.
class ViewPlayer : public Common::Menu::ViewPlayer::Base {
public:
  static tovix2d::RefPtr<ViewPlayer> create(tovix2d::Node& parent);

  // Shows the player's avatar in the outfit and starts the poses again at 1.
  virtual void changeClothes(int outfit) = 0;

protected:
  ViewPlayer() = default;
};

}  // namespace Top
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
