#pragma once

#include <functional>
#include <optional>

#include "Corvane/Menu/NumericalSelectWindow.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Menu {

// The number window of a goods list: it slides in over a black layer that shuts the list off and
// slides back out when closed. The owner turns its own buttons and list back on when a slide ends.
class NumericalSelectSlide {
public:
  enum Finished : unsigned { kNone = 0, kSlideIn = 1, kSlideOut = 2 };

  // Lays the black layer over the list slot and puts the window, hidden, in its own slot (at
  // windowZ, else at its own order).
  void build(tovix2d::Node& listSlot, tovix2d::Node& windowSlot, std::optional<int> windowZ,
             std::function<void()> closed);
  // Shows the layer and starts the window sliding in, still disabled.
  void slideIn();
  // Centres the item's name and icon and hands the window its data.
  void show(const NumericalSelectWindow::Data& data);
  void slideOut();
  void hideLayer() { m_blackLayer->setVisible(false); }
  // Ends the slides that are done and says which.
  unsigned update();

  NumericalSelectWindow* window() const { return m_window.get(); }

private:
  tovix2d::RefPtr<NumericalSelectWindow> m_window;
  tovix2d::RefPtr<tovix2d::Action> m_slideIn;
  tovix2d::RefPtr<tovix2d::Action> m_slideOut;
  tovix2d::Vec2 m_home;
  tovix2d::RefPtr<tovix2d::Node> m_blackLayer;
};

}  // namespace Menu
}  // namespace Corvane
