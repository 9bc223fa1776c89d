#pragma once

#include <cstdint>

#include "Corvane/Battle/Menu/Member.h"
#include "tovix2d/base/RefPtr.h"

struct BTLMNS;

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

// HP, MP, attack, defence, agility and wisdom gained by the last level-ups.
struct LevelUpParam {
  int16_t prm[6] = {};
};

// One party monster's plate on the growth window: the monster, its level and an experience
// bar, run frame by frame with its level-ups, then the gains and skill points.
class Monster : public Member {
public:
  static tovix2d::RefPtr<Monster> create();

  virtual Monster* getMemberNode() = 0;
  virtual void setMonster(const BTLMNS* monster) = 0;
  // 100 shows the star instead of the number.
  virtual void setLevel(int level) = 0;
  virtual void setExpBar(int value, int max) = 0;
  virtual void dispLevelMax() = 0;
  virtual void setVisibleLevelUp(bool visible) = 0;
  // Nothing unless the plate rose a level.
  virtual void dispLevelUpParams(const LevelUpParam& gains) = 0;
  virtual void dispSkillPoint(int16_t points) = 0;
  virtual void setLevelUpFlag(bool on) = 0;
  virtual bool isLevelUp() const = 0;
  virtual void setLevelMaxFlag(bool on) = 0;
  virtual bool isLevelMax() const = 0;
  // Every level takes 30 gauge frames, whatever its experience span.
  virtual void startExpGauge(int experience, int levelExperience, int nextLevelExperience, int gain, int level,
                             uint8_t partySlot) = 0;
  virtual void updateExpGauge() = 0;
  virtual bool isExpGaugeEnd() const = 0;

  // What the gauge shows now, for the host's digest and tests.
  virtual float gaugeFrame() const = 0;
  virtual int shownLevel() const = 0;

protected:
  Monster() = default;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
