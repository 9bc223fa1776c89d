#pragma once

#include <functional>

#include "Corvane/Menu/Win2ListDescriptionBtn.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace Favorite {

// The ten favourite parties as a two-column list above a description and one button.
class Win2ListFavoriteTeam : public Corvane::Menu::Win2ListDescriptionBtn {
public:
  using IndexCallback = std::function<void(int)>;

  static tovix2d::RefPtr<Win2ListFavoriteTeam> create(const InitializationParameter& parameter);

  virtual void setSelectCallback(IndexCallback f) = 0;
  virtual void setDecideCallback(IndexCallback f) = 0;

protected:
  Win2ListFavoriteTeam() = default;
};

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
