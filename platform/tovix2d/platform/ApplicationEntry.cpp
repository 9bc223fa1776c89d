/*
 * Holds one maker function pointer and calls it on request.
 */
#include "tovix2d/platform/ApplicationEntry.h"

#include "tovix2d/platform/Application.h"

namespace tovix2d {

namespace {
// A function-local static is ready on first use, whatever order the registrars' sources are
// initialised in.
ApplicationMaker& makerSlot() {
  static ApplicationMaker maker = nullptr;
  return maker;
}
}  // namespace

void registerApplicationMaker(ApplicationMaker maker) { makerSlot() = maker; }

bool hasApplicationMaker() { return makerSlot() != nullptr; }

std::unique_ptr<Application> createApplication() {
  ApplicationMaker maker = makerSlot();
  return maker ? maker() : nullptr;
}

}  // namespace tovix2d
