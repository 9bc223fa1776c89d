#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The strength of a group of monsters as 0 to 7 stars; the owner hands in the group's power.
class PartyRank : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<PartyRank> create();
  static tovix2d::RefPtr<PartyRank> create(Tovix2dEx::CreatorHelper::InitializationParameter parameter);

  virtual void setPower(int32_t power) = 0;

protected:
  PartyRank() = default;
};

}  // namespace Menu
}  // namespace Corvane
