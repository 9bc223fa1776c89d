#pragma once

#include <cstdint>
#include <optional>

// What the battle drives of the HUD that the command menus keep over the 3D battle: the field
// status, the round counter, the judge points and result, the game-result banner, the info
// and the speed button. Sides: 0 is the player's, any other the opponent's.
class BtlHud {
public:
  virtual ~BtlHud() = default;

  // Shown when value > 0, naming message `message` of section (5, 0) and the value.
  virtual void setFieldStatus(int32_t message, int32_t value) = 0;
  virtual void setInfoVisible(bool visible) = 0;
  virtual void setRoundTotal(bool shown, std::optional<int32_t> round) = 0;
  // Only in judged battles, only for 1 point or more; totals stop at 999999.
  virtual void addJudgePoint(int32_t side, int32_t points) = 0;
  virtual void resetJudgePoints() = 0;
  virtual int32_t getJudgePoint(int32_t side) const = 0;
  virtual void startResultGame() = 0;
  virtual bool isResultGameDone() = 0;
  virtual void showJudgePointPanel() = 0;
  virtual void startJudgeResult() = 0;
  virtual bool isJudgeResultDone() const = 0;
  virtual void setSpeedButtonVisible(bool visible) = 0;
};
