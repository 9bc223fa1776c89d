#pragma once

#include <cstdint>
#include <vector>

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

// The bonus banner's request: shown flag and bonus kind (0 fine count, 1 combo, 2 both).
struct BonusDisp {
  bool shown = false;
  int32_t kind = 0;
};

// What the battle result flow asks of the result screen (`Main`), which derives from this
// beside its menu base: the flow and this type live with the battle, the screen above it. The
// flow finds the screen among the HUD manager's open menus by this type.
class Screen {
public:
  virtual ~Screen();

  virtual bool isOpenAnimEnd() = 0;
  // True in the one frame in which the player touched anywhere or pressed the back key.
  virtual bool isTouch() = 0;
  virtual void setExp(int32_t exp) = 0;
  virtual void setGold(int32_t gold) = 0;
  virtual void dispBonus(const BonusDisp& bonus) = 0;
  virtual void dispBonusEnd() = 0;
  virtual void closeWindow() = 0;
  virtual void closeBonus() = 0;
  virtual void dispGetItemMessage(const std::vector<uint16_t>& items) = 0;
  virtual void startExpGauge(int32_t exp) = 0;
  virtual void skipExpGauge() = 0;
  virtual void openGrowth(bool showWindow) = 0;
  virtual void closeGrowth(bool instant) = 0;
  virtual void setVisibleExpGold(bool visible) = 0;
  virtual void setVisibleNextTap(bool visible) = 0;
  virtual void dispStandbyLevelUp() = 0;
  virtual void dispLevelUpParams() = 0;
  virtual bool isGetSkillPoint() = 0;
  virtual void dispSkillPoint() = 0;
  virtual bool isLevelUp() = 0;
  virtual bool isExpGaugeMoving() = 0;
  virtual bool isNextTapAnimEnd() = 0;
  virtual void setVisibleWall(bool visible) = 0;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
