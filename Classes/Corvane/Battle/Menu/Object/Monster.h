#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Corvane/Battle/Menu/Member.h"
#include "tovix2d/base/RefPtr.h"

struct BTLMNS;

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// One monster's plate in the command menus' status area: its monster plate and, for the
// player's monsters only, the HP and MP bars with their numbers and the tactics icon.
class Monster : public Member {
public:
  static tovix2d::RefPtr<Monster> create();

  bool isCalcRootPosition() const override { return false; }

  virtual void setTapCallback(std::function<void()> callback) = 0;
  virtual tovix2d::Node* getParentNode() const = 0;
  // False for no monster, building nothing.
  virtual bool setup(const BTLMNS* monster) = 0;
  using Member::setup;
  // The plate's own grey rule for its monster.
  virtual void applyGray() = 0;
  virtual void setGray(bool gray) = 0;
  virtual void setHp(int current, int maximum) = 0;
  virtual void setMp(int current, int maximum) = 0;
  // None hides the icon.
  virtual void setTactics(std::optional<int32_t> kind) = 0;
  virtual void setCursorFrame(bool shown, bool blinking) = 0;
  virtual void setChosen(bool chosen) = 0;
  virtual void playDeath() = 0;
  virtual void setItemHighlight(bool on) = 0;
  virtual void playDamage() = 0;
  virtual void playRecovery() = 0;
  virtual void playAction() = 0;

  virtual bool isTapEnabled() const = 0;

protected:
  Monster() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
