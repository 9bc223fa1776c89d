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

  // The break-off checks of the battle scene: an error code (0: none) and the opponent's end.
  // This object keeps what it is told and records what the battle asks of it.
  virtual int errorCode() const { return m_errorCode; }
  virtual bool isOpponentFinished() const { return m_opponentFinished; }
  virtual void showNetworkErrorNotice() { ++m_notices; }
  virtual void setBattleKind(int kind) { m_battleKind = kind; }
  virtual void finishBattle() { m_finished = true; }

  void setErrorCode(int code) { m_errorCode = code; }
  void setOpponentFinished(bool finished) { m_opponentFinished = finished; }
  int noticesShown() const { return m_notices; }
  int battleKind() const { return m_battleKind; }
  bool battleFinished() const { return m_finished; }

protected:
  QenBattleBasic() = default;

private:
  int m_errorCode = 0;
  bool m_opponentFinished = false;
  int m_notices = 0;
  int m_battleKind = -1;
  bool m_finished = false;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
