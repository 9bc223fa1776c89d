#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Ui {

// The overlay screens lay over a running demo: a menu whose clear layer swallows the touches
// meant for what lies below it.
class DemoUi : public Corvane::Menu::Base {
public:
  class SkipButton;
  class NoticeWindow;

  static tovix2d::RefPtr<DemoUi> create();
  InitializationParameter initializationParameter() override { return "2D/scene/demo/kz_menu_demo.ccreator"; }

protected:
  DemoUi() = default;
};

}  // namespace Ui
}  // namespace Corvane
