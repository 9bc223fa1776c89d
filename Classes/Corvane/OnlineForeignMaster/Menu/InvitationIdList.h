#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace OnlineForeignMaster {
namespace Menu {

class ListRow;

// The chosen entry of the network history.
struct IdResult {
  int index = 0;
};

// The players met recently, by name or by player ID; deciding a row hands its index back.
class InvitationIdList : public Corvane::Menu::WindowBase {
public:
  struct Config {
    // Null without a result; may be empty.
    std::function<void(const IdResult*)> callback;
  };

  static tovix2d::RefPtr<InvitationIdList> create(const Config& config);

  // 0 the names, 1 the player IDs.
  virtual uint8_t displayMode() const = 0;
  virtual Corvane::Menu::List::RadioButton& list() const = 0;
  virtual ListRow& row(unsigned index) const = 0;

protected:
  InvitationIdList() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
