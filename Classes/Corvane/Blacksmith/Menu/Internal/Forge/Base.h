#pragma once

#include <string>

#include "Corvane/Menu/WindowBase.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

// The small window base of the forge's effect list and material window: always a close button.
class Base : public Corvane::Menu::WindowBase {
public:
  using Corvane::Menu::WindowBase::setup;
  virtual void setup(bool closeButton);
  virtual std::string getMiniPlateTxt() const = 0;
  virtual int getEquipEffectNum() const { return 128; }
  virtual tovix2d::Node& getNodeRoot();

  InitializationParameter initializationParameter() override {
    return "2D/scene/blacksmith/kz_menu_effect_select.ccreator";
  }
  // A plain box with the decision button; nothing follows its closing.
  void noticeWindow(const std::string& text);

protected:
  Base() = default;
  // Hides the left caption and the help pane of the root when the scene has them.
  void hideSidePanes();
};

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
