/*
 * Runs a price window that slides in and out over a darkened list. The slides are actions that the
 * owner has to poll through update, which finishes them and reports what ended. The window takes
 * no button input while it slides in. The black layer goes up with slideIn but stays until the
 * owner calls hideLayer.
 */
#include "Corvane/Menu/NumericalSelectSlide.h"

#include <utility>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {

void NumericalSelectSlide::build(tovix2d::Node& listSlot, tovix2d::Node& windowSlot, std::optional<int> windowZ,
                                 std::function<void()> closed) {
  m_blackLayer = Utils::createInvalidateTouchLayerBlack();
  // Turns the world origin into the slot's space, so the layer starts at the screen corner
  // wherever the slot lies. An unscaled slot at (100, 50) gives (-100, -50).
  m_blackLayer->setPosition(listSlot.convertToNodeSpace(tovix2d::Vec2::ZERO));
  listSlot.addChild(m_blackLayer.get(), 1);
  m_blackLayer->setVisible(false);

  m_window = NumericalSelectWindow::create(NumericalSelectWindow::Price);
  if (windowZ) {
    windowSlot.addChild(m_window.get(), *windowZ);
  } else {
    windowSlot.addChild(m_window.get());
  }
  m_window->setVisible(false);
  m_window->setCallbackClosed(std::move(closed));
  // The resting position, kept because the slides move the window.
  m_home = m_window->getPosition();
}

void NumericalSelectSlide::slideIn() {
  m_blackLayer->setVisible(true);
  // Put back to rest first, so a new slide does not start from where the last one left it.
  m_window->setPosition(m_home);
  m_window->setVisible(true);
  m_window->enable(false);
  m_slideIn = tovix2d::RefPtr<tovix2d::Action>(Ui::Utils::createActionSlide(*m_window, true, tovix2d::Vec2::ZERO));
}

void NumericalSelectSlide::show(const NumericalSelectWindow::Data& data) {
  // Both nodes are optional; without either one the centring is skipped. setData fills in only
  // numbers, so the item's name should be set on the window beforehand.
  if (auto* name = Tovix2dEx::findChild<tovix2d::Node>(*m_window, "lab_item_name")) {
    if (auto* icon = Tovix2dEx::findChild<tovix2d::Node>(*m_window, "spr_icon_item")) {
      Utils::centeringNameAndIcon(*name, *icon, false);
    }
  }
  m_window->setData(data);
}

void NumericalSelectSlide::slideOut() {
  m_slideOut = tovix2d::RefPtr<tovix2d::Action>(Ui::Utils::createActionSlide(*m_window, false, tovix2d::Vec2::ZERO));
}

// Bits are combined, so if both slides end in one call the result is 1 | 2 = 3. Test it with &,
// not ==.
unsigned NumericalSelectSlide::update() {
  unsigned finished = kNone;
  if (m_slideIn && m_slideIn->isDone()) {
    // Dropping the action makes each end reported once.
    m_slideIn = nullptr;
    m_window->enable(true);
    m_window->setVisible(true);
    finished |= kSlideIn;
  }
  if (m_slideOut && m_slideOut->isDone()) {
    m_slideOut = nullptr;
    m_window->setVisible(false);
    m_window->enable(false);
    finished |= kSlideOut;
  }
  return finished;
}

}  // namespace Menu
}  // namespace Corvane
