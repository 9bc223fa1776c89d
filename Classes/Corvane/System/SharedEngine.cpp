#include "Corvane/System/SharedFunctions.h"

#include "App/StaticInstance.h"
#include "Lib/Resource/Manager.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/Application.h"

// The shared functions that reach the engine and the game-wide singletons.
namespace Corvane {

void deleteUnusedCache() {
  if (tovix2d::Director* director = tovix2d::Director::getInstanceOrNull()) director->purgeCachedData();
  if (Resource::Manager* settings = StaticInstance::mResourceMgr.get()) settings->deleteUnusedCache();
  // The engine keeps no 3D animations here.
}

// The engine here has no particle system, so there is no particle cache to clear.
void deleteParticleCache() {}

namespace Common {
namespace AppVersion {

std::string getString() {
  const tovix2d::Application* app = tovix2d::Application::getInstance();
  return app == nullptr ? std::string() : app->getVersion();
}

}  // namespace AppVersion
}  // namespace Common

}  // namespace Corvane
