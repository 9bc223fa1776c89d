#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterSelect {

// The item under consideration with the player's count of it, over a node of the pick window.
class ItemInfomation : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ItemInfomation> create(InitializationParameter parameter);
  virtual void setItemInfo(int item, int count) = 0;

protected:
  ItemInfomation() = default;
};

// The recovery effect over one plate of the pick window; it stays visible after playing.
class RecoveryEffect : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<RecoveryEffect> create();
  virtual void play() = 0;
  // How often it was played, for the owners' checks.
  virtual int playCount() const = 0;

protected:
  RecoveryEffect() = default;
};

}  // namespace MonsterSelect
}  // namespace Menu
}  // namespace Corvane
