#pragma once

#include <functional>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The plate that shows one monster in detail: a status page and the resistance sub-pages,
// paged by arrows or swipes, with a close and a decision button. Its owner fills it and
// listens to the buttons; it is hidden until filled.
class ChildDetail : public Tovix2dEx::CreatorHelper {
public:
  // Own scene; only innate traits that are no duplicates are listed.
  static tovix2d::RefPtr<ChildDetail> create();
  static tovix2d::RefPtr<ChildDetail> createForCouplingBefore();
  // The child after the breeding choices: every trait is listed, chosen ones too.
  static tovix2d::RefPtr<ChildDetail> createForCouplingAfter(InitializationParameter parameter);
  static tovix2d::RefPtr<ChildDetail> create(InitializationParameter parameter);

  ~ChildDetail() override = default;

  virtual void setButtonEnable(bool enable) = 0;
  virtual void setMonster(const MONSTER_INFO& monster, bool withButtons) = 0;
  // Back to the status page, hidden.
  virtual void close() = 0;
  virtual void setDecideCallback(std::function<void()> callback) = 0;
  virtual void setCloseCallback(std::function<void()> callback) = 0;

  // 0 the status page, 1 a resistance sub-page.
  virtual int getPage() const = 0;
  virtual int getSubPage() const = 0;

protected:
  ChildDetail() = default;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
