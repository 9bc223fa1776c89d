#pragma once

#include <functional>
#include <vector>

#include "Corvane/Blacksmith/Menu/Internal/Forge/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {

// The effects the blacksmith offers at this stage for one weapon: short materials or an
// effect the weapon carries grey a row; effects new at this stage carry a badge.
class Select : public Forge::Base {
public:
  static tovix2d::RefPtr<Select> create(unsigned int uid);

  virtual void setDecideCallback(std::function<void()> f) = 0;
  virtual void setSelectCallback(std::function<void()> f) = 0;
  virtual void setBackCallback(std::function<void()> f) = 0;
  virtual void setCloseCallback(std::function<void()> f) = 0;
  virtual void setMarkNewSeenOnClose(bool on) = 0;
  virtual int getSelectEffect() const = 0;
  virtual void refreshList() = 0;

  // The offered effects in row order and a row's look, for owners' checks.
  virtual const std::vector<int>& getEffects() const = 0;
  virtual bool isRowGray(unsigned row) const = 0;
  virtual bool hasBadge(unsigned row) const = 0;
  // Selects the row and decides it, as the row's taps do.
  virtual void selectRow(unsigned row) = 0;
  virtual void decideRow(unsigned row) = 0;

protected:
  Select() = default;
};

}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
