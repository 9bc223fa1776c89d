#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"

struct CUSTOMMONSTER_PARAM;

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace Parts {

// One tappable plate of the maker: a pattern icon, a part icon or a colour swatch.
class Plate : public Tovix2dEx::CreatorHelper {
public:
  enum eDispType : int32_t { eDispType_Pattern = 0, eDispType_Parts = 1, eDispType_Color = 2 };
  static constexpr int kSwatchNum = 12;

  // The tap function runs when the plate's "node_parts" is tapped.
  static tovix2d::RefPtr<Plate> create(eDispType type, std::function<void(tovix2d::Node&)> onTap);

  virtual void setHighlightOn() = 0;
  virtual void setHighlightOff() = 0;
  // The custom-monster icon of the body type at a display index with a pattern's variant.
  virtual void setPatternIcon(int displayIndex, int pattern, int colour) = 0;
  virtual void setPartsIcon(int kind, int variant, int slot) = 0;
  virtual void setNoneIcon() = 0;
  // The node's own tint stays callable beside the swatch colour below.
  using Tovix2dEx::CreatorHelper::setColor;
  // Colour index 0 is the table colour of the slot's variant; 1 to 11 the fixed swatches.
  virtual void setColor(const CUSTOMMONSTER_PARAM& record, int slot, int colour) = 0;

  virtual bool isHighlighted() const = 0;
  virtual eDispType getDispType() const = 0;
  // The node that takes the icon or the tint.
  virtual tovix2d::Node* getIconNode() const = 0;

  // The swatch of a colour index 1 to 11 (index 0 and others: white).
  static tovix2d::Color3B swatch(int colour);
  // Components of 0.0 to 1.0 as bytes (times 255, truncated).
  static tovix2d::Color3B byteColor(float r, float g, float b);
  static std::string partsIconName(int kind, int variant, int slot);
  static const char* const kNoneIconName;

protected:
  Plate() = default;
};

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
