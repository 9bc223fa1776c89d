#pragma once

#include <cstdint>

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

// The key door: the held keys with their details, the sort switch, the gold that ends a key's
// rest, the play choice of custom keys and the renewal of the post-game key from the server's
// clock. Taking a key other than a custom one selects it and closes the door.
class Top : public Corvane::Menu::WindowBase {
public:
  // Where the post-game key's validity check stands.
  enum eTimeCheck : int32_t {
    TimeIdle = 0,
    TimeExpired = 1,
    TimeAsking = 2,
    TimeReceived = 3,
    TimeFailed = 4,
    TimeNotice = 5,
  };

  static tovix2d::RefPtr<Top> create();

  // The use button's press.
  virtual void onUseButton() = 0;
  // The sort button's press.
  virtual void onSortButton() = 0;
  virtual KeyList* getKeyList() const = 0;
  virtual Detail::PageControl* getPageControl() const = 0;
  virtual eTimeCheck getTimeCheckState() const = 0;

protected:
  Top() = default;
};

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
