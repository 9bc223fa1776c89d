#pragma once

#include <functional>

#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/Modal/Help.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The wait window of both search screens: help text 4/13/192 without its portrait, one
// button (the cancel) and a touch-blocking black layer, on "win_modals" and "spr_plt_black".
class WaitWindow {
public:
  WaitWindow(tovix2d::Node& modals, tovix2d::Node& black, std::function<void()> cancel);
  void show(bool on);
  bool isShown() const;

private:
  tovix2d::Node& m_modals;
  tovix2d::Node& m_black;
  tovix2d::RefPtr<Corvane::Menu::Modal::Help> m_help;
  tovix2d::RefPtr<Corvane::Menu::Modal::ButtonSet> m_buttons;
  tovix2d::RefPtr<tovix2d::Node> m_layer;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
