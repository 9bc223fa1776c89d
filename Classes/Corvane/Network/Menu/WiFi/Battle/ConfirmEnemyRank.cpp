#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemyRank.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

class ConfirmEnemyRankImpl final : public ConfirmEnemyRank {
public:
  bool pointsAtStake() const override { return false; }
};

}  // namespace

tovix2d::RefPtr<ConfirmEnemyRank> ConfirmEnemyRank::create() {
  return Tovix2dEx::createNode<ConfirmEnemyRankImpl, ConfirmEnemyRank>();
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
