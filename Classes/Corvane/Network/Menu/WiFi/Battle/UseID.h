#pragma once

#include <cstdint>
#include <string>

#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class Basic;
}
}  // namespace Menu
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The entry of a battle by player ID: the own profile and two commands, type a player ID or
// pick a recent opponent. A valid ID leads to the search; after a match the parent side opens
// the rule selection and the child side the rule wait.
class UseID : public HeaderAndBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/network/kz_menu_invite_master.ccreator";
  enum eEntryState : int32_t {
    EntryIdle = 0,
    EntryChosen = 1,
    EntryNGWordNotice = 2,
    EntryCheckWait = 3,
    EntryCheck = 4,
    EntrySearching = 5,
    EntryMatched = 6,
    EntryPicked = 7,
  };
  enum eCommand : int32_t { TypeId = 0, PickHistory = 1 };

  static tovix2d::RefPtr<UseID> create();

  virtual eEntryState entryState() const = 0;
  virtual const std::string& playerId() const = 0;
  virtual const std::string& opponentName() const = 0;
  virtual Corvane::Menu::List::Basic& commands() const = 0;
  // What choosing a command does, as the list would.
  virtual void choose(eCommand command) = 0;

protected:
  UseID() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
