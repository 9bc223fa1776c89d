/*
 * Builds a node that fills the window, taking the window size once, when init runs.
 */
#include "tovix2d/2d/Layer.h"

#include "tovix2d/base/Director.h"

namespace tovix2d {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace tovix2d
