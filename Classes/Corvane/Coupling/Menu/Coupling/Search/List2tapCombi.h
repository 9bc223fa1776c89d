#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Corvane/Menu/List/Item/Panel.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterPlateEasy;
namespace List {
namespace Item {

// One row of a list of parent pairs: father left, mother right, each a light plate with rank,
// plus value and level that can be tapped by itself.
class List2tapCombi : public Panel {
public:
  enum PARENT : int32_t { Papa = 0, Mama = 1 };
  using DecideCallback = std::function<void(MonsterPlateEasy&)>;

  // Empty when the row cannot be initialised.
  static std::shared_ptr<List2tapCombi> create();
  ~List2tapCombi() override;

  tovix2d::Node* getResource() override;
  void load() override;
  bool onInitSub() override;
  void onSetupSub() override;
  void onEnableSub(bool on) override;
  void onSelectSub(bool on) override;

  void monsterSet(const MONSTER_INFO& papa, const MONSTER_INFO& mama);
  void monsterSet_unit(PARENT side, tovix2d::Node& node, const MONSTER_INFO& monster);
  // A false side stays as it is: nothing removes a grey-out.
  void setGrayOut(bool left, bool right);
  void canSelect(bool on) { m_selectable = on; }
  bool isSelectable() const { return m_selectable; }
  void enableButtonMonsterPlate(bool left, bool right);
  void setDecideCallback(DecideCallback f) { m_decide = std::move(f); }

  static std::string getRankStr(const MONSTER_INFO& monster);
  static std::string getTextHatena2();
  static bool isJoinedMonster(const MONSTER_INFO& monster);

  MonsterPlateEasy* plate(PARENT side) const;
  tovix2d::Node* sideNode(PARENT side) const { return side == Papa ? m_left : m_right; }

protected:
  List2tapCombi() = default;

private:
  bool m_selectable = false;
  DecideCallback m_decide;
  tovix2d::Node* m_left = nullptr;
  tovix2d::Node* m_right = nullptr;
  tovix2d::RefPtr<MonsterPlateEasy> m_plates[2];
  bool m_plateEnabled[2] = {false, false};
  bool m_enabled = true;
};

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
