#pragma once

#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

struct NetworkMarriageMeetingMonster;
struct NetworkMarriageMeetingSaveData;

namespace Corvane {
namespace Menu {
class MonsterPlate;
}
namespace Coupling {
namespace Menu {
namespace Coupling {

// The online marriage meeting: up to five partners the online service offered; the one the
// player decides on becomes a parent of a breeding flow opened on top of this screen.
class NetworkMarriageMeetingPartnerSelect : public Corvane::Menu::WindowBase {
public:
  static constexpr int kSlotNum = 5;

  // The partners of the save's network marriage-meeting record.
  static tovix2d::RefPtr<NetworkMarriageMeetingPartnerSelect> create();
  static tovix2d::RefPtr<NetworkMarriageMeetingPartnerSelect> create(std::vector<MONSTER_INFO> partners);

  // An offered entry as a healed breeding partner. The entry came from the online service: one
  // that is not a plain monster of a known kind and sex answers false; values out of range are
  // held to it and unknown skills dropped.
  static bool convertPartner(const NetworkMarriageMeetingMonster& entry, MONSTER_INFO& out);
  // Every usable entry of the record, in order; empty kinds and bad entries are skipped.
  static std::vector<MONSTER_INFO> partnersOf(const NetworkMarriageMeetingSaveData& record);

  // What a tap on the plate of that slot does.
  virtual void selectPlate(int slot) = 0;
  // What the decision button does.
  virtual void decide() = 0;

  // Read-only views for the owner and tests.
  virtual const std::vector<MONSTER_INFO>& partners() const = 0;
  virtual int selectedSlot() const = 0;
  virtual Corvane::Menu::MonsterPlate* plate(int slot) const = 0;

protected:
  NetworkMarriageMeetingPartnerSelect() = default;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
