#pragma once

#include <cstdint>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace Result {

// The banner of a won, lost, cleared or failed outcome. Kept here until the result banners
// have their own area: it draws nothing and only keeps the banner's time, which ends at
// kLength seconds.
class WinLoseSuccessFailed : public tovix2d::Node {
public:
  enum eType : int32_t { Win = 0, Lose = 1, Success = 2, Failed = 3 };
  static constexpr float kLength = 1.5f;

  static tovix2d::RefPtr<WinLoseSuccessFailed> create(eType type, int32_t playerType, int32_t clothes);

  virtual void start() = 0;
  // Once a frame by the owner; the time runs only after start.
  virtual void updateBanner(float seconds) = 0;
  virtual float getTime() const = 0;
  virtual bool isFinished() const = 0;
  virtual eType getType() const = 0;

protected:
  WinLoseSuccessFailed() = default;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
