#pragma once

#include <string>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The search by player ID: asks the service to match exactly that player and tells the
// outcome; a match stays on screen a little over two seconds before the entry goes on.
class SearchID : public Corvane::Menu::Base {
public:
  static constexpr const char* kSceneFile = "2D/scene/network/kz_win_id_search.ccreator";
  enum eProcess : int32_t { StartSearch = 0, Matching = 1, Matched = 2, NotMatched = 3, Leave = 4 };

  static tovix2d::RefPtr<SearchID> create(const std::string& playerId, const std::string& name);

protected:
  SearchID() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
