#include "Corvane/Menu/Base.h"

#include <utility>

#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"

namespace Corvane {
namespace Menu {

void Base::listenForTaps(std::function<void()> onTap) {
  tovix2d::EventListenerTouchOneByOne* listener = tovix2d::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](tovix2d::Touch*, tovix2d::Event*) { return Tovix2dEx::isShowing(*this); };
  listener->onTouchEnded = [onTap = std::move(onTap)](tovix2d::Touch*, tovix2d::Event*) { onTap(); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

}  // namespace Menu
}  // namespace Corvane
