#pragma once

#include <functional>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The two parent slots of a breeding.
enum eParentType : int { Father = 0, Mother = 1 };

// The plate that shows one kept monster as a possible parent: level, maxima, name, type, rank,
// skills and crest, with buttons to take it as father or mother, to close, and one the owner
// gives its own meaning. Built on a node of the owner's scene; hidden until filled.
class ParentDetail : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ParentDetail> create(InitializationParameter parameter);

  ~ParentDetail() override = default;

  // The kept monster of that uid; uid 0 only shows the plate. `withheld` is the side not offered.
  virtual void setMonsterInfo(unsigned uid, const eParentType* withheld) = 0;
  // A record that is not a kept monster: it can be closed, not released.
  virtual void setMonsterInfo(const MONSTER_INFO& monster) = 0;
  virtual void close() = 0;
  // false: father and mother buttons; true: close and the owner's button, with the
  // make-parent caption when `makeParent`.
  virtual void setButtonSet(bool second, bool makeParent) = 0;
  virtual void setCloseCallback(std::function<void()> callback) = 0;
  virtual void setSelectCallback(std::function<void(eParentType)> callback) = 0;
  virtual void setParentCallback(std::function<void()> callback) = 0;

protected:
  ParentDetail() = default;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
