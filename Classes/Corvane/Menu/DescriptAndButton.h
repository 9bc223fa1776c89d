#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// A description text with one action button, below lists to describe the selected row and act
// on it.
class DescriptAndButton : public Tovix2dEx::CreatorHelper {
public:
  enum eButton : int32_t { Decision = 0, Use = 1, Wear = 2, Remove = 3, Choice = 4 };
  using Callback = std::function<void()>;

  static tovix2d::RefPtr<DescriptAndButton> create(eButton button);
  static tovix2d::RefPtr<DescriptAndButton> create(const InitializationParameter& parameter, eButton button);

  virtual void setDescription(const std::string& text) = 0;
  virtual void setDescriptionMessage(uint8_t group, uint8_t section, uint16_t number) = 0;
  virtual void setButtonType(eButton button) = 0;
  // Only the look and the highlight: the button still reacts unless its touch is disabled.
  virtual void setEnable(bool enable) = 0;
  virtual void setButtonVisible(bool visible) = 0;
  virtual bool isEnable() const = 0;
  virtual void setCallback(Callback callback) = 0;
  // Without a value the kind's own sound.
  virtual void setDecideSe(std::optional<Se::eID> se) = 0;
  virtual void setTouchDisabled(bool disabled) = 0;

protected:
  DescriptAndButton() = default;
};

}  // namespace Menu
}  // namespace Corvane
