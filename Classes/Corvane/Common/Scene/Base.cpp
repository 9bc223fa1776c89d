/*
 * Prepares a scene and passes its frames on to onUpdate; the sprite sheet and tap effect are in
 * place before onInitialize runs, and that hook's result becomes the result of init.
 */
#include "Corvane/Common/Scene/Base.h"

#include "Corvane/Common/TapEffect.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Common {
namespace Scene {

bool Base::init() {
  if (!tovix2d::Scene::init()) return false;
  scheduleUpdate();
  tovix2d::SpriteFrameCache* frames = tovix2d::SpriteFrameCache::getInstance();
  // The sprite frame cache is shared, so a sheet loaded earlier is not read again.
  if (!frames->isSpriteFramesWithFileLoaded(kStartupSpriteSheet)) frames->addSpriteFramesWithFile(kStartupSpriteSheet);
  if (isValidTapEffect()) addChild(TapEffect::create(), 2000);
  return onInitialize();
}

void Base::update(float /*dt*/) { onUpdate(); }

bool runScene(tovix2d::Scene* scene) {
  tovix2d::Director::getInstance()->runWithScene(scene);
  return true;
}

}  // namespace Scene
}  // namespace Common
}  // namespace Corvane
