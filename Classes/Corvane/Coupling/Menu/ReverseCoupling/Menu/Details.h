#pragma once

#include <functional>

#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {
namespace Menu {

class GrandSiresPlate;

// One recipe of reverse breeding in detail: the child and its four grandparents, with a close
// button and a decide button that only a recipe of known grandparents enables. The owner
// gives both buttons their meaning.
class Details : public Tovix2dEx::CreatorHelper {
public:
  static constexpr int kPlateNum = 4;

  static tovix2d::RefPtr<Details> create();

  ~Details() override = default;

  virtual void setCloseCallback(std::function<void()> callback) = 0;
  virtual void setDecideCallback(std::function<void(COUPLING_INFO)> callback) = 0;
  virtual void show(const COUPLING_INFO& info) = 0;
  // Forgets the recipe.
  virtual void hide() = 0;

  // Read-only, for the owner and tests.
  virtual const COUPLING_INFO& getInfo() const = 0;
  virtual GrandSiresPlate& getPlate(int k) = 0;

protected:
  Details() = default;
};

}  // namespace Menu
}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
