#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The party or the standby monsters as a centred row of up to four plates with a short status,
// two tabs (touched or swiped across the window), an optional slot strip and an empty text.
class PartyAndStandbyWindow : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<PartyAndStandbyWindow> create(MonsterPlateAndSimpleStatus::eType type);
  static tovix2d::RefPtr<PartyAndStandbyWindow> create(InitializationParameter parameter,
                                                       MonsterPlateAndSimpleStatus::eType type);

  virtual void setPartyAndStandby(std::vector<uint32_t> party, std::vector<uint32_t> standby) = 0;
  // With a callback the plates react to touches; without one they are paused.
  virtual void setMonsterSelectCallback(std::function<void(unsigned)> f) = 0;
  virtual void setTabChangedCallback(std::function<void(bool partyShown)> f) = 0;
  virtual void setCompareItem(int32_t item) = 0;
  virtual void setTouchEnable(bool on) = 0;

  // 0 party, 1 standby; for owners' and tests' checks.
  virtual int32_t currentTab() const = 0;

protected:
  PartyAndStandbyWindow() = default;
};

}  // namespace Menu
}  // namespace Corvane
