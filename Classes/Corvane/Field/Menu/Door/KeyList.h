#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Corvane/Field/Menu/Door/Door.h"
#include "Corvane/Menu/List/Basic.h"
#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

// The scrolling single-selection list of held keys that the key door, the key shop's sell and
// restore tabs and the master-key setting show; the type decides which keys it holds.
class KeyList : public Corvane::Menu::List::RadioButton {
public:
  using eCreateType = Door::eCreateType;
  using eSortMode = Door::eSortMode;
  static constexpr unsigned kNoKey = 0xFFFFFFFFu;

  // parent is the screen's "node_list_view"; empty when the list cannot be made. With
  // decideMode a tap on the selected row calls onDecide.
  static std::shared_ptr<KeyList> create(tovix2d::Node* parent, eCreateType type, std::function<void()> onDecide,
                                         bool decideMode);

  // Rank order and acquisition order in turn; the rows are filled again.
  virtual void changeSortMode() = 0;
  virtual void setCallbackOnCancel(std::function<void()> fn) = 0;
  // kNoKey without a selection.
  virtual unsigned getSelectKeyUid() const = 0;
  // The index must be below getKeyNum().
  virtual unsigned getKeyUid(unsigned index) const = 0;
  // Collects the keys again, after keys were sold, restored or deleted.
  virtual void updateList() = 0;
  virtual unsigned getKeyNum() const = 0;
  // Lifts the grey of the remembered resting row once its key may be used.
  virtual void updateGrayOut() = 0;
  virtual eSortMode getSortMode() const = 0;

protected:
  KeyList() = default;
};

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
