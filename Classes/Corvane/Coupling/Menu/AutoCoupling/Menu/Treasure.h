#pragma once

#include <functional>
#include <vector>

#include "GameData/KeyRecords.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Menu {

// The list of prizes an automatic breeding brought back, read-only, with one button to go on.
class Treasure : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/present_box/kz_present_box.ccreator";

  // Copies the filled prize entries of the record, ordered by their items' kind order.
  static tovix2d::RefPtr<Treasure> create(const AUTOCOUPLING_INFO& info);

  InitializationParameter initializationParameter() override { return kSceneFile; }
  virtual void setCallbackClose(std::function<void()> f) = 0;

  // The entries shown, for the owner and tests.
  virtual const std::vector<AUTOCOUPLING_INFO::COMPENSATION_INFO>& entries() const = 0;

protected:
  Treasure() = default;
};

}  // namespace Menu
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
