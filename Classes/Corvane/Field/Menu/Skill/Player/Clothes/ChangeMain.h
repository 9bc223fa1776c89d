#pragma once

#include "Corvane/Common/Menu/ViewPlayer/Base.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Player {
namespace Clothes {

// The hero in a chosen outfit; taps on the preview cycle its animations.
class ViewPlayer : public Common::Menu::ViewPlayer::Base {
public:
  static tovix2d::RefPtr<ViewPlayer> create(tovix2d::Node& area);
  virtual void changeClothes(unsigned char outfit) = 0;

protected:
  ViewPlayer() = default;
};

// The outfit change: the owned outfits with a preview; deciding one dresses the hero at once.
class ChangeMain : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<ChangeMain> create();

  virtual ViewPlayer* getPreview() const = 0;

protected:
  ChangeMain() = default;
};

}  // namespace Clothes
}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
