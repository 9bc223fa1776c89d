#pragma once

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// A monster's rank with its plus value, or the star mark at the highest rank; built from a
// prefab of another scene or a scene file.
class Rank : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Rank> create(InitializationParameter parameter, const MONSTER_INFO& info);
  // Shows the scene's defaults until setup.
  static tovix2d::RefPtr<Rank> create(InitializationParameter parameter);

  Rank(InitializationParameter parameter, const MONSTER_INFO& info);
  InitializationParameter initializationParameter() override { return m_parameter; }
  void initializeCallback() override;
  // A kind below 1 changes nothing.
  virtual void setup(const MONSTER_INFO& info);

private:
  InitializationParameter m_parameter;
  MONSTER_INFO m_info;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
