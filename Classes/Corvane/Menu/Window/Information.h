#pragma once

#include <cstdint>
#include <memory>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The information pane of item and monster pick screens: one of four panes at a time (an
// item with its count, a monster's MP, a field skill with its cost, a weapon comparison).
class Information : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_win_information.ccreator";
  enum ePane : int32_t { Item = 0, Mp = 1, Skill = 2, Weapon = 3, PaneNum = 4 };

  static tovix2d::RefPtr<Information> create();
  static tovix2d::RefPtr<Information> create(const InitializationParameter& param);
  ~Information() override;

  void initializeCallback() override;
  InitializationParameter initializationParameter() override;

  virtual void setItemInfo(int32_t item, int32_t count);
  virtual void setMpInfo(uint32_t uid);
  virtual void setSkillInfo(MONSTER_INFO* info, int32_t action);
  virtual void setWeaponInfo(uint32_t uid, int32_t weapon, bool compare, bool attack);
  void setMonsterInfo(uint32_t uid);

  tovix2d::Node& getPane(ePane pane) const;

protected:
  explicit Information(const InitializationParameter& param);

private:
  void showOnly(ePane pane);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
