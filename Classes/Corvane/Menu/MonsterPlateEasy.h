#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The light plate of long lists: icon, frame, size layout, three marks and one tap. Its layout
// follows the kind's size alone, without the traits that can enlarge a monster.
class MonsterPlateEasy : public Tovix2dEx::CreatorHelper {
public:
  enum class eChildNode : int32_t { SizeIcon, GenderIcon, PartyStandbyIcon, Num };
  using TouchCallback = std::function<void(MonsterPlateEasy&)>;

  static tovix2d::RefPtr<MonsterPlateEasy> create(const MonsterPlateInfo& info);

  virtual const MonsterPlateInfo& monsterPlateInfo() const = 0;
  virtual void resetMonsterPlateInfo(const MonsterPlateInfo& info) = 0;
  virtual void resetMonsterPlateInfo(const MonsterPlateInfo& info, bool question) = 0;
  virtual void setVisibleSizeIcon(bool show) = 0;
  virtual void setVisibleGenderIcon(bool show) = 0;
  // Shown only for a monster in the party or on standby.
  virtual void setVisiblePartyStandbyIcon(bool show) = 0;
  virtual void enableTouch(bool on) = 0;
  virtual void setTouchCallback(TouchCallback f) = 0;
  // 0 for a plate without a record.
  virtual uint32_t uid() const = 0;
  virtual tovix2d::Node& sizeNode() = 0;
  virtual void setGrayOut(bool gray) = 0;
  virtual void enablePause(bool on) = 0;
  // The hibernation mark takes the party/standby place; answers whether the monster hibernates.
  virtual bool updateHibernateIcon(bool show) = 0;

protected:
  MonsterPlateEasy() = default;
};

}  // namespace Menu
}  // namespace Corvane
