#pragma once

#include <memory>

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The online battle connection object. The online battle menus are not built yet: this one
// never connects, so no online battle is ever in its battle state.
class QenBattleBasic {
public:
  static std::unique_ptr<QenBattleBasic> create() { return std::unique_ptr<QenBattleBasic>(new QenBattleBasic()); }

  virtual ~QenBattleBasic() = default;
  QenBattleBasic(const QenBattleBasic&) = delete;
  QenBattleBasic& operator=(const QenBattleBasic&) = delete;

  // Whether a monster kind belongs to the opponent of the running online battle.
  virtual bool isEnemyMonsterKind(int /*kind*/) const { return false; }

protected:
  QenBattleBasic() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
