#pragma once

#include <memory>

#include "Battle/BattleCallback.h"

namespace Corvane {
namespace Battle {
namespace Menu {

namespace Object {
class Status;
}

// The engine's reports during a turn, turned into operations of the status panel: gauges
// refreshed from the battle monster, the plates' reaction clips, the actor's target lines
// cleared. Registered with the engine by `setStatus`.
class InternalCallback : public BattleCallbackFunc {
public:
  static std::shared_ptr<InternalCallback> create();
  // Leaves the engine's registration when it still names this hub, so that no report reaches
  // a destroyed one.
  ~InternalCallback() override;

  virtual void setStatus(std::shared_ptr<Object::Status> status) = 0;
  virtual void detach() {}

protected:
  InternalCallback() = default;
};

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
