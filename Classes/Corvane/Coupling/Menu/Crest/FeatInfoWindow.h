#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

// Name and help of one trait, built on a node of the owner's scene; the owner decides when
// it shows.
class FeatInfoWindow : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<FeatInfoWindow> create(InitializationParameter parameter);

  ~FeatInfoWindow() override = default;

  virtual void showFeat(unsigned feat) = 0;
  // The strengthened form of that base trait.
  virtual void showSpFeat(unsigned feat) = 0;
  // The trait shown last, 0 before any.
  virtual unsigned getFeat() const = 0;

protected:
  FeatInfoWindow() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
