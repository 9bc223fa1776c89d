#include "tovix2d/2d/Scene.h"

#include "tovix2d/base/Director.h"

namespace tovix2d {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene* Scene::createWithSize(const Size& size) {
  return createAutoreleasedBy<Scene>([&](Scene& s) { return s.initWithSize(size); });
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(size);
  return true;
}

}  // namespace tovix2d
