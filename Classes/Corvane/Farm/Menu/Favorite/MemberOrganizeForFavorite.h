#pragma once

#include <functional>

#include "Corvane/Farm/Menu/Favorite.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterFormation;
}
namespace Farm {
namespace Menu {

class FavoritePartySet;

namespace Favorite {

// The member choice of a favourite: the farm formation over the favourite's one row and the
// kept monsters outside it. Only the working copy changes; deciding goes on to the name input.
class MemberOrganizeForFavorite : public Corvane::Menu::WindowBase {
public:
  using MessageCallback = std::function<void(eMessage, int)>;

  static tovix2d::RefPtr<MemberOrganizeForFavorite> create(FavoritePartySet& set);

  virtual void setMessageCallback(const MessageCallback& f) = 0;
  virtual Corvane::Menu::MonsterFormation& formation() = 0;

protected:
  MemberOrganizeForFavorite() = default;
};

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
