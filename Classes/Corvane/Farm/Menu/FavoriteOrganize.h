#pragma once

#include <cstdint>

#include "Corvane/Farm/Menu/Favorite.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

class FavoritePartySet;
namespace Favorite {
class MenuFavorite;
}

// The window around the favourite screen. It owns the favourite being edited, opens the member
// choice for a registration or an edit and hears the notes of the screen and the editors.
class FavoriteOrganize : public Corvane::Menu::WindowBase {
public:
  // 1: the player's rows, set members woken; 2: the player's rows in the free battle set-up;
  // 3: the other side's rows of the free battle.
  enum eMenuType : int32_t { eMenuType_Farm = 1, eMenuType_FreeBattle = 2, eMenuType_FreeBattleOther = 3 };

  static tovix2d::RefPtr<FavoriteOrganize> create(eMenuType type);

  virtual void onDontSave() = 0;

  // For owners' and tests' checks.
  virtual Favorite::MenuFavorite& screen() = 0;
  virtual FavoritePartySet& favorite() = 0;
  virtual int32_t organizeState() const = 0;

protected:
  FavoriteOrganize() = default;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
