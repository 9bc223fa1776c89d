#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Tovix2dEx {
class EventListenerTouchOneByOne;
}

namespace Corvane {
namespace Menu {

namespace Title {
class Main;
}
namespace Window {
class Information;
class MonsterSkill;
}  // namespace Window

namespace MonsterSelect {

class ItemInfomation;
class RecoveryEffect;

struct SelectCallbackInfo {
  uint32_t uid = 0;
};

// The window on which the player picks one of the party or standby monsters. What a pick does,
// who may be picked or is greyed out, and the texts belong to the derived window.
class Base : public WindowBase {
public:
  enum eWindowType : int32_t { Large = 0, Small = 1, SkillWindow = 2 };
  enum eInfomation : int32_t { Infomation01 = 0, Infomation02 = 1 };
  enum eFormation : int32_t { Party = 0, Standby = 1 };

  ~Base() override;

  InitializationParameter initializationParameter() override {
    return "2D/scene/field_monster_select/kz_menu_monster_select.ccreator";
  }
  using WindowBase::setVisible;

  void setup() override;
  void returnSetup() override;
  void enable(bool on) override;

  virtual void setLeaveButtonCallback(std::function<void()> callback) { m_leaveCallback = std::move(callback); }
  virtual void selectCallback(const SelectCallbackInfo& info) = 0;
  virtual bool canSelectIcon(uint32_t /*uid*/) const { return true; }
  virtual bool grayOutIcon(uint32_t /*uid*/) const { return false; }
  virtual void setupCallback() {}
  virtual void enableCallback(bool /*on*/) {}
  virtual std::string titleName() const = 0;
  virtual std::string headlineName() const = 0;
  virtual bool isEnableLeaveButton() const { return true; }
  virtual bool useCloseButton() const { return true; }
  virtual int32_t selectMonsterIconSeId() const { return 0; }
  virtual bool isDispRecoveryEffect() const { return false; }
  virtual bool isRecoveryEffectAll() const { return false; }
  virtual bool isDispRecoveryEffectAliveOnly() const { return false; }

  // Fills the four plates of a row; uid 0, or one without a kept record, hides its plate.
  void setStatusVisible(eFormation row, const std::array<uint32_t, 4>& uids);
  void refreshStatus();
  void updateLeaveButtonState();
  void setVisible(eInfomation which, bool visible);
  void setInfo(eInfomation which, int item);
  void setInfo_mp(eInfomation which, MONSTER_INFO* info);
  void setInfo_skill(eInfomation which, MONSTER_INFO* info, int action);
  void setInfo_MonsterSkill(MONSTER_INFO* info, int action);
  void setInfo(int item);
  void setVisibleItemInfo(bool visible);

  // Plate k of 0 to 7 (party 0 to 3, then standby) and its effect, for owners' checks.
  MonsterPlateAndSimpleStatus& plate(int k) const { return *m_plates.at(static_cast<size_t>(k)); }
  RecoveryEffect& recoveryEffect(int k) const { return *m_effects.at(static_cast<size_t>(k)); }
  tovix2d::Node* layout() const { return m_layouts.at(static_cast<size_t>(m_windowType)); }

protected:
  Base(eWindowType windowType, MonsterPlateAndSimpleStatus::eType plateType);

  int32_t m_itemId = 0;

private:
  void picked(uint32_t uid, int slot);
  void openStatus(uint32_t uid);
  bool isGray(uint32_t uid) const { return !canSelectIcon(uid) || grayOutIcon(uid); }
  uint32_t rowUid(int slot) const;

  eWindowType m_windowType;
  MonsterPlateAndSimpleStatus::eType m_plateType;
  Tovix2dEx::EventListenerTouchOneByOne* m_leaveListener = nullptr;
  std::unique_ptr<Title::Main> m_title;
  std::array<tovix2d::Node*, 3> m_layouts{};
  std::array<tovix2d::RefPtr<Window::Information>, 2> m_infomations;
  tovix2d::RefPtr<Window::MonsterSkill> m_monsterSkill;
  std::array<tovix2d::RefPtr<MonsterPlateAndSimpleStatus>, 8> m_plates;
  std::array<tovix2d::RefPtr<RecoveryEffect>, 8> m_effects;
  std::function<void()> m_leaveCallback;
  tovix2d::RefPtr<ItemInfomation> m_itemInfo;
  float m_centerX = 0;
  float m_spacing = 0;
};

}  // namespace MonsterSelect
}  // namespace Menu
}  // namespace Corvane
