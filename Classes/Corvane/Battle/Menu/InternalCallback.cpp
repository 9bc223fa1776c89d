/*
 * Turns the battle engine's reports into calls on the status panel. A report that acts on one
 * plate has its side mapped by `Status::toMenuValue` first and is dropped when that yields nothing
 * or no panel is set. Per-slot gauges and target lines are touched for the player's side alone,
 * plate clips for both. `setStatus` stores the panel and registers the object with the engine; the
 * base destructor takes the registration back.
 */
#include "Corvane/Battle/Menu/InternalCallback.h"

#include <optional>
#include <utility>

#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/Status.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace {

using Object::Status;

class InternalCallbackImpl final : public InternalCallback {
public:
  void MnsActMagic(uint8_t side, uint8_t slot) override { acted(side, slot, true); }
  void MnsActAtack(uint8_t side, uint8_t slot) override { acted(side, slot, false); }
  // Scouting ends every planned line, whichever side was scouted.
  void MnsActScout(uint8_t) override {
    if (m_status) m_status->hideAllArrows();
  }
  void MnsChgStatus(uint8_t, uint8_t) override {}
  void ClearItemIcon() override {
    if (m_status) m_status->setItemWaitAll(false);
  }
  void ClearLeaderIcon() override {}

  // `change` counts loss as positive: 12 plays the damage clip, -12 the recovery clip, and 0
  // refreshes the gauges without a clip.
  void MnsActDamage(uint8_t side, uint8_t slot, int32_t change) override {
    const std::optional<Status::eSide> s = Status::toMenuValue(side);
    if (!m_status || !s) return;
    if (*s == Status::Player) {
      if (BTLMNS* m = BtlMns_GetBtlMns(side, slot)) {
        // A living dead keeps its shown HP while its death-effect step is still 0.
        const bool heldHp = BtlMain_IsLivingDeadMns(m) && m->death_state == 0;
        if (!heldHp) m_status->setHp(slot, BtlMns_GetPrmHp(m), BtlMns_GetPrmHpMax(m, true, true));
        // MP has no such hold and is refreshed even while HP is held.
        m_status->setMp(slot, BtlMns_GetPrmMp(m), BtlMns_GetPrmMpMax(m, true, true));
      }
    }
    if (change > 0) m_status->playDamage(*s, slot);
    if (change < 0) m_status->playRecovery(*s, slot);
  }

  void MnsActDead(uint8_t side, uint8_t slot) override {
    const std::optional<Status::eSide> s = Status::toMenuValue(side);
    if (!m_status || !s) return;
    if (*s == Status::Player) m_status->hideArrows(slot);
    m_status->refreshDown(*s, slot);
    m_status->playDeath(*s, slot);
  }

  void MnsActRebirth(uint8_t side, uint8_t slot) override {
    const std::optional<Status::eSide> s = Status::toMenuValue(side);
    if (m_status && s) m_status->refreshDown(*s, slot);
  }
  void PreAttack() override {}

  void setStatus(std::shared_ptr<Status> status) override {
    // A null panel is allowed: the handlers test it and do nothing.
    m_status = std::move(status);
    BattleCallback::SetCallbackClass(this);
  }

private:
  // Shared by magic and attack. `gauges` is true for magic only, so an attack leaves the shown HP
  // and MP alone.
  void acted(uint8_t side, uint8_t slot, bool gauges) {
    const std::optional<Status::eSide> s = Status::toMenuValue(side);
    if (!m_status || !s) return;
    if (*s == Status::Player) {
      m_status->hideArrows(slot);
      if (gauges) {
        if (BTLMNS* m = BtlMns_GetBtlMns(side, slot)) {
          m_status->setHp(slot, BtlMns_GetPrmHp(m), BtlMns_GetPrmHpMax(m, true, true));
          m_status->setMp(slot, BtlMns_GetPrmMp(m), BtlMns_GetPrmMpMax(m, true, true));
        }
      }
    }
    m_status->playAction(*s, slot);
  }

  std::shared_ptr<Status> m_status;
};

}  // namespace

InternalCallback::~InternalCallback() {
  // Another hub may have registered since; the comparison keeps this one from clearing that
  // registration.
  if (BattleCallback::mCallback == this) BattleCallback::ClearCallbackClass();
}

std::shared_ptr<InternalCallback> InternalCallback::create() { return std::make_shared<InternalCallbackImpl>(); }

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
