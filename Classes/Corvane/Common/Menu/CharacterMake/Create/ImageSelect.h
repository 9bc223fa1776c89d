#pragma once

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Common {
namespace Menu {
namespace CharacterMake {
class Main;
namespace Create {

// The choice of the image (cool, strong, cute) whose candidates the next window draws.
class ImageSelect : public SequenceWindowBase {
public:
  static constexpr int kImageNum = 3;

  static tovix2d::RefPtr<ImageSelect> create(Main* main);

  virtual ::Corvane::Menu::Choice::Main* getChoice() const = 0;
  virtual void decide(int image) = 0;

protected:
  explicit ImageSelect(Main* main) : SequenceWindowBase(main) {}
};

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
