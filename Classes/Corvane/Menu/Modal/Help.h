#pragma once

#include <string>

#include "Corvane/Menu/Icon/Chara.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Modal {

// A help balloon with a text and an animated character portrait.
class Help : public Tovix2dEx::CreatorHelper {
public:
  // With the current hero's portrait.
  static tovix2d::RefPtr<Help> create();
  static tovix2d::RefPtr<Help> create(Icon::eChara chara);
  static tovix2d::RefPtr<Help> create(const InitializationParameter& parameter);

  virtual void setText(const std::string& text) = 0;
  virtual void playChara() = 0;
  virtual void stopChara() = 0;
  virtual void setVisibleChara(bool visible) = 0;

protected:
  Help() = default;
};

}  // namespace Modal
}  // namespace Menu
}  // namespace Corvane
