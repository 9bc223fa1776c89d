#pragma once

#include <cstdint>
#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace KeyShop {
namespace Create {

class Confirm;

// The key shop's creation screen: a material and two keywords chosen on three tabs of one
// list; the third choice opens the confirmation that makes the key.
class Main : public Corvane::Menu::WindowBase {
public:
  enum LIST_TYPE : int32_t { Material = 0, FirstKeyword = 1, SecondKeyword = 2 };

  static tovix2d::RefPtr<Main> create();

  // A tab's touch.
  virtual void selectTab(LIST_TYPE tab) = 0;
  // The list's select and decide, by row.
  virtual void onSelected(uint32_t row) = 0;
  virtual void onDecided() = 0;
  virtual void onSortButton() = 0;
  virtual LIST_TYPE getCurrentTab() const = 0;
  // The candidates of a tab in their shown order: item ids or trophy ids.
  virtual std::vector<int32_t> getCandidates(LIST_TYPE tab) const = 0;
  // 0 while not chosen.
  virtual unsigned getChosen(LIST_TYPE tab) const = 0;
  virtual Confirm* getConfirm() const = 0;
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;

protected:
  Main() = default;
};

}  // namespace Create
}  // namespace KeyShop
}  // namespace Corvane
