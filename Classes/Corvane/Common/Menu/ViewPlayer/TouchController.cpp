#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"

#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {

TouchController::TouchController(tovix2d::Node& area, float shortTouchLimit) : m_shortTouchLimit(shortTouchLimit) {
  m_listener = Tovix2dEx::EventListenerTouchOneByOne::create(area, 0);
  // Turning must not keep the window's other touches from their own.
  m_listener->setUnique(false);
  m_listener->setCallbackBegan([this](tovix2d::Touch* t, tovix2d::Node*) {
    m_previous = t->getLocation();
    m_drag = tovix2d::Vec2();
  });
  m_listener->setCallbackMoved([this](tovix2d::Touch* t, tovix2d::Node*) {
    const tovix2d::Vec2 at = t->getLocation();
    m_drag = tovix2d::Vec2((at.x - m_previous.x) / kPointsPerUnit, (at.y - m_previous.y) / kPointsPerUnit);
    m_previous = at;
  });
}

TouchController::~TouchController() {
  if (m_listener) m_listener->removeFromEventDispatcher();
}

void TouchController::update(float) { m_drag = tovix2d::Vec2(); }

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
