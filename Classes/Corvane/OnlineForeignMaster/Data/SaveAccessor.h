#pragma once

#include "GameData/OnlineRecords.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace SaveAccessor {

// The foreign-masters section of the save image.
class Root {
 public:
  Root();
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  // Another player's master 0-9; null for any other number.
  OtherPlayer* otherPlayer(int n) const;

 private:
  Save* m_save;
};

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
