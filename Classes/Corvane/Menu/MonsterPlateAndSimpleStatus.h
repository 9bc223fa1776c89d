#pragma once

#include <cstdint>
#include <functional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {

class MonsterPlate;

// A kept monster as a plate beside a few facts chosen by the variant (HP and MP, weapon, skill
// points, a seed parameter, level, tactics, a weapon or skill comparison). A tap and a long
// press answer the monster's uid.
class MonsterPlateAndSimpleStatus : public Tovix2dEx::CreatorHelper {
public:
  enum eType : int32_t {
    HpMp = 0,
    Weapon = 1,
    SkillPoint = 2,
    SeedAttack = 3,
    SeedDefense = 4,
    SeedQuick = 5,
    SeedWise = 6,
    Level = 7,
    Strategy = 8,
    FieldMenu = 9,
    Farm = 10,
    ShopAttack = 11,
    ShopEquip = 12,
    WeaponCompare = 13,
    SkillRemember = 14,
  };
  using UidCallback = std::function<void(uint32_t)>;

  // Another value gives the large panel with the name only.
  static tovix2d::RefPtr<MonsterPlateAndSimpleStatus> create(eType type);

  virtual void setTapCallback(UidCallback f) = 0;
  virtual void setLongPressCallback(UidCallback f) = 0;
  // No kept record with the uid is a run-time error.
  virtual void setMonsterInfo(uint32_t uid) = 0;
  virtual void setMonsterInfo(const MONSTER_INFO& record) = 0;
  virtual void updateMonster() = 0;
  virtual void setGrayOut(bool gray) = 0;
  virtual void resetGrayscale(uint32_t uid) = 0;
  virtual void setCompareItem(int32_t item) = 0;
  virtual void setTouchSe(int32_t se) = 0;
  virtual void setTouchEnabled(bool on) = 0;
  virtual void enablePause(bool on) = 0;
  virtual bool isAlive() const = 0;
  virtual void setStatus(const MONSTER_INFO& record) = 0;
  virtual tovix2d::Node& plateNode() = 0;
  virtual tovix2d::Node& touchAreaNode() = 0;
  // Null before the first monster.
  virtual MonsterPlate* plate() const = 0;

protected:
  MonsterPlateAndSimpleStatus() = default;
};

}  // namespace Menu
}  // namespace Corvane
