#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Farm/Menu/Favorite.h"
#include "Corvane/Farm/Menu/FavoriteOrganize.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Farm {
namespace Menu {
namespace Favorite {

class Win2ListFavoriteTeam;
class WinFavorite;

// The favourite screen: the ten favourites, and for a chosen one a sub-menu to set it as the
// party or the standby row (after a before-and-after preview and a question) or to edit it.
class MenuFavorite : public Tovix2dEx::CreatorHelper {
public:
  using ManagerGetter = std::function<Corvane::Menu::Manager*()>;
  using MessageCallback = std::function<void(eMessage, int)>;

  static tovix2d::RefPtr<MenuFavorite> create(ManagerGetter getter, FavoriteOrganize::eMenuType type);

  virtual void restart() = 0;
  virtual void returnSubMenu() = 0;
  virtual void setMessageCallback(const MessageCallback& f) = 0;
  // 0 keeps the organize window (the sub-menu goes back to the list); -200 leaves it.
  virtual int32_t onTouchBackButton() = 0;
  virtual void setPause(bool pause) = 0;

  // For owners' and tests' checks.
  virtual int32_t state() const = 0;
  virtual Win2ListFavoriteTeam& list() = 0;
  virtual WinFavorite& preview(int k) = 0;
  virtual Corvane::Menu::Choice::Main& subMenu() = 0;

protected:
  MenuFavorite() = default;
};

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
