#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Corvane/Menu/Button/Basic.h"
#include "Tovix2dEx/CreatorHelper.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The seven command buttons of a turn and the two AUTO buttons. Six buttons lie in two groups
// of three, one behind the other; a tap on the uncovered part of the group behind swaps them.
// The panel only reports taps; which commands are usable is its owner's behaviorOf.
class MainCommand {
public:
  // Also the button's tag and its index.
  enum eCommandType : int32_t {
    Fight = 0,
    Scout = 1,
    Item = 2,
    Escape = 3,
    Order = 4,
    Strategy = 5,
    Change = 6,
    None = 7,
  };
  using Callback = std::function<void(const Corvane::Menu::Button::CallbackInfo&)>;
  using BehaviorOf = std::function<Corvane::Menu::Button::eBehavior(eCommandType)>;

  // The player's three-way layout option: 2 with event flag 1707, else 1 with 1706, else 0.
  static int layoutOfSave();
  // layout 0..2 names the root "node_command_01".."03" under the parent's tree (missing: a
  // run-time error); the other two roots are hidden.
  static std::shared_ptr<MainCommand> create(Tovix2dEx::CreatorHelper* parent, Callback onTap, Callback onReject,
                                             BehaviorOf behaviorOf, int layout);
  virtual ~MainCommand();

  virtual void setup(Tovix2dEx::CreatorHelper* owner, Callback onTap, Callback onReject, BehaviorOf behaviorOf) = 0;
  // While a swap runs the request waits for its end, and then wins over the normal re-enable.
  virtual void setEnable(bool enable) = 0;
  virtual void hideCursorAll() = 0;
  virtual void setSelectedAll(bool selected) = 0;
  virtual void setSelected(eCommandType type, bool selected) = 0;
  virtual void select(eCommandType type) = 0;
  virtual bool isNone(eCommandType type) const = 0;
  virtual bool isRandomBattle() const = 0;
  virtual bool isAutoDecideIdle() const = 0;
  virtual void lockRandomBattle(bool lock) = 0;
  virtual void requestAutoDecide() = 0;
  virtual bool isAllDisabled() const = 0;
  virtual void setCursor(eCommandType type, bool visible) = 0;
  virtual void update() = 0;
  virtual void setAutoDecideCallback(std::function<void()> callback) = 0;
  virtual void setRandomBattle(bool on) = 0;

  // For tests and the owner's checks: the button of a type 0..6, the group in front, a swap
  // running.
  virtual Corvane::Menu::Button::Select& button(eCommandType type) const = 0;
  virtual int frontGroup() const = 0;
  virtual bool isSwapping() const = 0;

protected:
  MainCommand() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
