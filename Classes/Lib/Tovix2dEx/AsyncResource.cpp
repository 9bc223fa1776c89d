/*
 * Polls a resource until it is ready and then hands it to a callback. A ready resource is served
 * inside the call; otherwise the two callbacks move into a shared block and a scheduler entry
 * polls every frame. The entry ends once the resource has loaded, failed or been released.
 */
#include "AsyncResource.h"

#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"

namespace Tovix2dEx {

namespace {

const char kPollKey[] = "Tovix2dEx::runWithLoaded()";

struct Functions {
  std::function<void(std::shared_ptr<AsyncResourceBase>)> onLoaded;
  std::function<void(std::exception_ptr)> onFailed;
};

}  // namespace

void runWithLoadedBase(std::shared_ptr<AsyncResourceBase> resource,
                       std::function<void(std::shared_ptr<AsyncResourceBase>)> onLoaded,
                       std::function<void(std::exception_ptr)> onFailed) {
  if (resource->isReady()) {
    try {
      onLoaded(std::move(resource));
    } catch (...) {
      onFailed(std::current_exception());
    }
    return;
  }

  auto functions = std::make_shared<Functions>();
  functions->onLoaded = std::move(onLoaded);
  functions->onFailed = std::move(onFailed);
  tovix2d::Scheduler* scheduler = tovix2d::Director::getInstance()->getScheduler();
  // Held weakly so that waiting does not keep the resource alive; a failed lock() is how the poll
  // learns that it was released.
  std::weak_ptr<AsyncResourceBase> weak = resource;
  // The block's address tells this poll from others under the same key, so two pending calls do
  // not collide.
  void* target = functions.get();
  scheduler->schedule(
      [weak, functions, scheduler, target](float) {
        // Unscheduling drops this poll's captures with the scheduler's entry; keep them here.
        const std::shared_ptr<Functions> keep = functions;
        try {
          std::shared_ptr<AsyncResourceBase> locked = weak.lock();
          if (!locked) {
            scheduler->unschedule(kPollKey, target);
            return;
          }
          if (!locked->isReady()) return;
          scheduler->unschedule(kPollKey, target);
          keep->onLoaded(std::move(locked));
        } catch (...) {
          scheduler->unschedule(kPollKey, target);
          keep->onFailed(std::current_exception());
        }
      },
      target, 0.0f, false, kPollKey);
}

}  // namespace Tovix2dEx
