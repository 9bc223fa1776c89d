#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The player's records on a node of the farm menu's scene: play time, wins, scouts, breedings,
// free places of the monster box, encyclopedia completion and kept kinds per family. Filled
// once when built; the owner calls the two refreshes again when it wants newer values.
class FarmGameInfo : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<FarmGameInfo> create(const InitializationParameter& parameter);

  virtual void refreshRecords() = 0;
  virtual void refreshPlayTime() = 0;

protected:
  FarmGameInfo() = default;
};

}  // namespace Menu
}  // namespace Corvane
