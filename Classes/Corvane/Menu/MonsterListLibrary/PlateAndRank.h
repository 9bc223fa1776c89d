#pragma once

#include <cstdint>
#include <functional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {

class MonsterPlate;
struct MonsterPlateInfo;

namespace MonsterListLibrary {

// One cell of the encyclopedia's monster grid: a monster plate with the kind's library number
// and rank, a question-mark mode and its own tap, blocked while the kind may not be looked at.
class PlateAndRank : public Tovix2dEx::CreatorHelper {
public:
  // 0 is the encyclopedia cell (number and rank); any other value shows the name only.
  enum eType : int32_t { Library = 0 };
  using MonsterSetCallback = std::function<void(PlateAndRank&, const MONSTER_INFO&)>;
  using TouchCallback = std::function<void(MonsterPlate&)>;

  static tovix2d::RefPtr<PlateAndRank> create(eType type);
  static tovix2d::RefPtr<PlateAndRank> create(const InitializationParameter& param, eType type);

  virtual void setMonsterSetCallback(MonsterSetCallback f) = 0;
  virtual void setTouchCallback(TouchCallback f) = 0;
  virtual void setMonsterInfo(uint32_t uid) = 0;
  virtual void setMonsterInfo(const MONSTER_INFO& record) = 0;
  // The operations below need a plate, made by the first setMonsterInfo.
  virtual void resetMonsterPlateInfo(const MonsterPlateInfo& info) = 0;
  virtual void updateMonster() = 0;
  virtual void setGrayOut(bool gray) = 0;
  virtual void resetGrayscale(uint32_t uid) = 0;
  virtual void setVisibleSizeIcon(bool show) = 0;
  virtual const MonsterPlateInfo& monsterPlateInfo() const = 0;
  virtual void setButtonMode(bool on) = 0;
  virtual void enablePause(bool on) = 0;
  virtual void enablePauseTouch(bool on) = 0;
  virtual void setVisiblePartyStandbyIcon(bool show) = 0;
  virtual void setVisibleStar(bool show) = 0;
  // Takes effect at the next resetMonsterPlateInfo.
  virtual void setQuestion(bool question) = 0;

protected:
  PlateAndRank() = default;
};

}  // namespace MonsterListLibrary
}  // namespace Menu
}  // namespace Corvane
