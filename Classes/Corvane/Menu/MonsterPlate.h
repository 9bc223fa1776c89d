#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Menu {

// The monster icon plate: icon in a side-coloured frame, one of four layouts by size class,
// eleven marks, touch (select, drag, double touch, button mode), grey-out and the battle clips.
// Marks are requests: they stay when the plate is switched to another monster.
class MonsterPlate : public Tovix2dEx::CreatorHelper {
public:
  enum class eChildNode : int32_t {
    SizeIcon,
    StatusIcon,
    CheckIcon,
    ItemIcon,
    WaltzChangeIcon,
    DeathBg,
    Effect,
    DeathEffect,
    GenderIcon,
    PartyStandbyIcon,
    StarIcon,
    Num
  };
  using Callback = std::function<void(MonsterPlate&)>;
  using ReleaseCallback = std::function<void(MonsterPlate&, const tovix2d::Vec2&)>;
  using ResetCallback = std::function<void(MonsterPlate&, const MonsterPlateInfo&)>;

  static tovix2d::RefPtr<MonsterPlate> create(const MonsterPlateInfo& info);
  static tovix2d::RefPtr<MonsterPlate> create(const MonsterPlateInfo& info, ResetCallback reset);

  virtual const MonsterPlateInfo& monsterPlateInfo() const = 0;
  virtual void resetMonsterPlateInfo(const MonsterPlateInfo& info) = 0;
  virtual void setVisibleSizeIcon(bool show) = 0;
  virtual void setVisibleStatusIcon(bool show) = 0;
  virtual void setVisibleCheckIcon(bool show) = 0;
  virtual void setVisibleItemIcon(bool show) = 0;
  virtual void setVisibleEffect(bool show) = 0;
  virtual void setVisibleGenderIcon(bool show) = 0;
  virtual void setVisiblePartyStandbyIcon(bool show) = 0;
  virtual void setVisibleStarIcon(bool show) = 0;
  virtual bool isVisibleEffect() const = 0;
  virtual void setQuestion(bool question) = 0;
  // Another player's monster: no size layout, and the icon drawn as theirs.
  virtual void setOtherPlayer(bool other) = 0;
  virtual void setVisibleDeath(bool show, bool force) = 0;
  virtual void enableTapAnimation(bool on) = 0;
  virtual void enableSound(bool on) = 0;
  virtual void setEnable(bool on) = 0;
  virtual void enableDrag(bool on) = 0;
  virtual void enableTouch(bool on) = 0;
  virtual bool isEnableDrag() const = 0;
  virtual void enableTouchInput(bool on) = 0;
  virtual void setButtonMode(bool on) = 0;
  virtual void playIconEffect() = 0;
  virtual void playDeathEffect() = 0;
  virtual void setSelectCallback(Callback f) = 0;
  virtual void setDragCallback(Callback f) = 0;
  virtual void setReleaseCallback(ReleaseCallback f) = 0;
  virtual void setDoubleTouchCallback(Callback f) = 0;
  // The plate held down without release for the listener's long-touch time.
  virtual void setLongPressCallback(Callback f) = 0;
  virtual void setButtonCallback(Callback f) = 0;
  virtual bool isTouching() const = 0;
  virtual std::optional<tovix2d::Vec2> touchMovedPosition() const = 0;
  virtual tovix2d::Node& touchNode() = 0;
  virtual void setBlink(bool show, bool blink) = 0;
  virtual void setItemIconAnimation(bool on) = 0;
  virtual void playActionAnimation() = 0;
  virtual void playDamageAnimation() = 0;
  virtual void playRecoveryAnimation() = 0;
  // 0 for a plate without a record (spare plates of lists).
  virtual uint32_t uid() const = 0;
  virtual tovix2d::Node& sizeNode() = 0;
  virtual void setGrayOut(bool gray) = 0;
  virtual void enablePause(bool on) = 0;
  virtual void setResetCallback(ResetCallback f) = 0;
  virtual bool updateHibernateIcon(bool show) = 0;
  virtual void updateLockIcon() = 0;

protected:
  MonsterPlate() = default;
};

}  // namespace Menu
}  // namespace Corvane
