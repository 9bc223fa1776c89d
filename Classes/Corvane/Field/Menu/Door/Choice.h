#pragma once

#include <memory>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Field {
namespace Menu {
namespace Door {

namespace Detail {
class PageControl;
}

// How to play a custom key before its world is entered: normally or in free mode. Deciding
// starts the key's rest, selects it and closes; leaving changes nothing.
class Choice : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Choice> create(unsigned uid);

  virtual unsigned getUid() const = 0;
  // The two options, row 0 normal and row 1 free mode; null before the set-up.
  virtual Corvane::Menu::List::RadioButton* getOptionList() const = 0;
  virtual Detail::PageControl* getPageControl() const = 0;

protected:
  Choice() = default;
};

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
