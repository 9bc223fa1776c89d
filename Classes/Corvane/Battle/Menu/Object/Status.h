#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Battle {
namespace Menu {
class Member;

namespace Object {

// Both parties' plates of the command menus, tied to the engine's monsters: the sequences and
// the engine callback hub enable, select and grey members, draw and clear the target arrows,
// refresh HP and MP and play the plates' short clips through it. Index is a member index
// within its side (0 to 3).
class Status {
public:
  enum eSide : int32_t { Player = 0, Enemy = 1 };
  using TouchCallback = std::function<void(eSide, int)>;

  // The engine numbers its sides the same way; other values are no side.
  static int toSynGameValue(eSide side) { return side == Player ? 0 : side == Enemy ? 1 : -1; }
  static std::optional<eSide> toMenuValue(int side) {
    if (side == 0) return Player;
    if (side == 1) return Enemy;
    return std::nullopt;
  }

  // Builds both parties' plates under `parent` from the engine's monsters, with the arrows
  // and the window base "spr_win_base".
  static std::shared_ptr<Status> create(tovix2d::Node* parent, std::function<Member*()> factory);

  virtual ~Status() = default;

  virtual void setCallback(TouchCallback callback) = 0;
  virtual void setEnable(bool enable, bool keepColour) = 0;
  virtual void setEnable(eSide side, bool enable, bool keepColour) = 0;
  virtual void setEnable(eSide side, int index, bool enable, bool keepColour) = 0;
  virtual void setCanSelect(bool canSelect, bool keep) = 0;
  virtual void setCanSelect(eSide side, bool canSelect, bool keep) = 0;
  virtual void setCanSelect(eSide side, int index, bool canSelect, bool keep) = 0;
  virtual void setSelected(bool selected) = 0;
  virtual void setSelected(eSide side, bool selected) = 0;
  virtual void setSelected(eSide side, int index, bool selected) = 0;
  virtual void showArrow(int actor, eSide side, int target) = 0;
  virtual void showArrowsToEnemy(int target) = 0;
  virtual void showArrowsToSide(int actor, eSide side, bool presentOnly) = 0;
  virtual void hideArrows(int actorSlot) = 0;
  virtual void hideAllArrows() = 0;
  virtual void setArrowsGray(bool gray) = 0;
  virtual void refreshDown(eSide side, int index) = 0;
  virtual void setTactics(eSide side, int index, std::optional<int32_t> tactics) = 0;
  virtual void setHp(int index, int hp, int hpMax) = 0;
  virtual void setMp(int index, int mp, int mpMax) = 0;
  virtual void setItemWait(eSide side, int index, bool wait) = 0;
  virtual void setItemWaitAll(bool wait) = 0;
  virtual void playDeath(eSide side, int index) = 0;
  virtual void playDamage(eSide side, int index) = 0;
  virtual void playRecovery(eSide side, int index) = 0;
  virtual void playAction(eSide side, int index) = 0;
  virtual void setWindowGray(bool gray) = 0;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
