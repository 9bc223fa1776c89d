#pragma once

#include <functional>
#include <string>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterPlateAndSimpleStatus;
}
namespace Farm {
namespace Menu {
namespace Favorite {

// One favourite (or any four monsters) as up to four plates, centred in their row, under a
// name line with an optional party or standby icon.
class WinFavorite : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<WinFavorite> create();
  static tovix2d::RefPtr<WinFavorite> create(const InitializationParameter& parameter);

  // A used record of 0-9; anything else leaves the preview as it was.
  virtual void setTeam(int index) = 0;
  // Four uids; only those naming a kept monster are shown, from the left.
  virtual void setTeamMember(const unsigned int* uids) = 0;
  // The 36 message-coded bytes of a record's name, with or without a terminator.
  virtual void setTeamName(const unsigned char* name) = 0;
  virtual void setTeamName(const std::string& text) = 0;
  // Kind 1 the standby icon, else the party icon.
  virtual void setIconAndText(int kind, const std::string& text) = 0;
  virtual void setTouchedCallback(const std::function<void(unsigned int)>& f) = 0;

  // For owners' and tests' checks.
  virtual Corvane::Menu::MonsterPlateAndSimpleStatus& plate(int k) = 0;
  virtual tovix2d::Node& holder(int k) = 0;

protected:
  WinFavorite() = default;
};

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
