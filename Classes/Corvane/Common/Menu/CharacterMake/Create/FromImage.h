#pragma once

#include <cstdint>

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Button {
class Basic;
}
}  // namespace Menu
namespace Common {
namespace Menu {
namespace CharacterMake {
class Main;
namespace Create {

struct FromImageResult {
  // The candidate positions: image models 0 to 2 of the stage.
  enum eChoices : int32_t { eChoices_0 = 0, eChoices_1 = 1, eChoices_2 = 2, eChoices_Num = 3 };
};

// Three candidates of one image side by side: each may be kept while a redraw replaces the
// others, zoomed into, or chosen by its row or by a touch on its model; the decision goes on to
// the parts list with the chosen one.
class FromImage : public SequenceListWindowBase {
public:
  // The candidate windows of the scene, by position.
  static const char* const kWindows[FromImageResult::eChoices_Num];
  static const char* const kTapAreas[3];

  static tovix2d::RefPtr<FromImage> create(Main* main, unsigned image);

  virtual unsigned getImage() const = 0;
  virtual ::Corvane::Menu::Button::Basic* getDecideButton() const = 0;
  virtual void tapRedraw() = 0;
  virtual void tapDecide() = 0;
  virtual void openZoom(int position) = 0;
  virtual void closeZoom() = 0;
  virtual bool isZoomShown() const = 0;
  // -1 until a candidate is chosen.
  virtual int getChosen() const = 0;

protected:
  explicit FromImage(Main* main) : SequenceListWindowBase(main) {}
};

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
