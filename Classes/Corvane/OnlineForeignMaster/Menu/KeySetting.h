#pragma once

#include <functional>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
class KeyList;
namespace Detail {
class PageControl;
}
}  // namespace Door
}  // namespace Menu
}  // namespace Field
namespace OnlineForeignMaster {
namespace Menu {

// The key chosen for the master profile: its uid, as the game's key functions take it.
struct ResultInfo {
  int number = 0;
};

// The held keys with the selected key's details: choosing the custom key the own master offers
// (choose mode), or throwing a key away to make room for a new one (throw-away mode).
class KeySetting : public Corvane::Menu::WindowBase {
public:
  struct Config {
    // Null without a result; may be empty.
    std::function<void(const ResultInfo*)> callback;
  };

  static tovix2d::RefPtr<KeySetting> create(const Config& config);
  // True: the throw-away mode; false: the choose mode without a callback.
  static tovix2d::RefPtr<KeySetting> create(bool throwAway);

  virtual bool isThrowAway() const = 0;
  virtual Corvane::Field::Menu::Door::KeyList& keyList() const = 0;
  virtual Corvane::Field::Menu::Door::Detail::PageControl& pages() const = 0;
  // The use or throw-away button takes taps only once a key is selected.
  virtual bool isActionEnabled() const = 0;

protected:
  KeySetting() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
