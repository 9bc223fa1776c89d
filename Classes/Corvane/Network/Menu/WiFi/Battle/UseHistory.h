#pragma once

#include <functional>

#include "Corvane/Network/Menu/HistoryListBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The recent opponents as the player ID entry offers them: a pick hands the entry over and
// goes back.
class UseHistory : public HistoryListBase {
public:
  using PickAction = std::function<void(const NetworkHistory&)>;
  static tovix2d::RefPtr<UseHistory> create(PickAction onPicked);

protected:
  UseHistory();
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
