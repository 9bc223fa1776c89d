#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Menu/Base.h"
#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndBase.h"
#include "Corvane/Network/Qen.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
namespace List {
class Basic;
}
}  // namespace Menu
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The root menu of the online battle scene: runs the connection's error handling each frame,
// shows the result of a battle just fought, then the top window, and leaves for the field
// when the top window closes.
class Top : public Corvane::Menu::Base {
public:
  enum eMode : int32_t { WaitClient = 0, OpenTop = 1, ShowResult = 2, WaitEnd = 3 };

  static tovix2d::RefPtr<Top> create();

  virtual eMode mode() const = 0;
  virtual Corvane::Menu::Manager& manager() const = 0;

protected:
  Top() = default;
};

// The top window: the player's own ID with a copy button and the four buttons (battle by
// player ID, any opponent, ranked, profile). It checks at the service that online battles
// are open before the buttons answer, and after a battle re-opens the search of its kind.
class TopHelper : public HeaderAndBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/network/kz_menu_top_battle.ccreator";
  enum eState : int32_t { Halted = 0, Connect, WaitConfig, TestConfig, CheckService, Resume, TakeConfig, Usable };
  enum eButton : int32_t { ById = 0, Anybody = 1, Ranked = 2, OwnProfile = 3 };

  static tovix2d::RefPtr<TopHelper> create(eState first);

  virtual eState state() const = 0;
  virtual const Qen::Config& config() const = 0;
  virtual Corvane::Menu::List::Basic& buttons() const = 0;
  // What a button's decision does, as the list would.
  virtual void press(eButton button) = 0;

protected:
  TopHelper() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
