#pragma once

#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemy.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The confirmation of a ranked battle: a loss is booked on discovery, a decline is asked
// again (with a warning when it costs points), recorded, applied to the rank stage and saved;
// against the computer the battle is announced to the service first.
class ConfirmEnemyRank : public ConfirmEnemy {
public:
  static tovix2d::RefPtr<ConfirmEnemyRank> create();

  Profile::MainData::eDataType getDataType() const override { return Profile::MainData::RankedOpponent; }

  // Whether declining now costs rank points.
  virtual bool pointsAtStake() const = 0;

protected:
  ConfirmEnemyRank() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
