#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

struct ResultInfo {
  int32_t trophy = 0;
};

// The trophy picker: the trophies the player has earned, by grade tab and one of two orders,
// the description of the row under the cursor; a decision hands its number to the caller and
// closes. The save is not touched.
class TrophySetting : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/network/kz_menu_title_setting.ccreator";
  enum eOrder : int32_t { ByNumber = 1, BySortKey = 2 };

  struct Config {
    std::function<void(const std::optional<std::reference_wrapper<const ResultInfo>>&)> decided;
  };

  static tovix2d::RefPtr<TrophySetting> create(const Config& config);

  // The numbers in list order (the shown ones lead), the rows shown, the tab and the order.
  virtual const std::vector<int32_t>& trophies() const = 0;
  virtual uint32_t shownNum() const = 0;
  virtual int32_t tab() const = 0;
  virtual eOrder order() const = 0;
  virtual Corvane::Menu::List::RadioButton& list() const = 0;

protected:
  TrophySetting() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
