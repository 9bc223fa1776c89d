#pragma once

#include <memory>
#include <vector>

#include "GameData/OnlineRecords.h"

namespace Corvane {
namespace OnlineForeignMaster {

// The masters shipped with the game, met when the online service returns too few:
// "Param/OnlineForeignMaster/default_00.bin", default_01.bin, ... without gaps, one serialised
// profile each. Read synchronously on the calling thread (a worker of the online client).
class DefaultMaster {
public:
  virtual ~DefaultMaster() = default;

  // The first missing file ends the list, as does a file too short for a profile (logged);
  // a profile that fails the check of outside records is logged and left out.
  static std::unique_ptr<DefaultMaster> create();

  // In file-number order.
  virtual const std::vector<Data::Profile>& profiles() const = 0;
};

}  // namespace OnlineForeignMaster
}  // namespace Corvane
