#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Menu/WindowBase.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

// The altar frame inside the demo overlay, made when the overlay has none.
tovix2d::Node& altarFrameOf(tovix2d::Node& overlay);
// The demo overlay with its altar frame.
tovix2d::RefPtr<tovix2d::Node> createDemoOverlay();

// The hatching of the chosen offering: the ritual demo, the new monster joining (or, with a full
// keep, the farm to free room or giving the egg up), then the question of another ritual.
class Ritual : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Ritual> create(Cross::Egg::InfoUtil::OfferingData& offerings,
                                        const tovix2d::RefPtr<tovix2d::Node>& overlay);
  virtual void setCallback(std::function<void()> anotherRitual) = 0;
  virtual int step() const = 0;
  // The touch that ends the help; shown once the musical effect is over.
  virtual void touch() = 0;
  // The uid of the hatched monster, 0 before or without one.
  virtual uint32_t hatchedUid() const = 0;

protected:
  Ritual() = default;
};

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
