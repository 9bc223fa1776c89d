#pragma once

#include "Corvane/Farm/Menu/MemberOrganize.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// The farm's member organisation before an online battle: no close button, and deciding writes
// the party, with writeStandby the standby row too, in plate order.
class NetworkBattleMemberOrganize : public Corvane::Farm::Menu::MemberOrganize {
public:
  static tovix2d::RefPtr<NetworkBattleMemberOrganize> create(bool writeStandby);

  void setup() override;
  void decide() override;

  explicit NetworkBattleMemberOrganize(bool writeStandby) : m_writeStandby(writeStandby) {}

private:
  bool m_writeStandby;
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
