#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Menu/List/Item/Panel.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace TwoColumnList {
namespace Item {

// The row of the two-column lists: one cell with six alternative layouts (an item with its
// count, a skill with its cost, a centred text, a shop entry, a weapon, a key), one shown at
// a time, each with its own filling operation.
class Basic : public List::Item::Panel {
public:
  enum eType : int32_t { ItemType = 0, Skill = 1, Center = 2, Shop = 3, Weapon = 4, Key = 5, TypeNum = 6 };
  static constexpr const char* kSceneFile = "2D/scene/common/kz_list_item.ccreator";

  // Empty when the row cannot be made.
  static std::shared_ptr<Basic> create();
  ~Basic() override;

  void setGrayOutAll(bool on) override;
  tovix2d::Node* getResource() override;
  void load() override;
  void onSetupSub() override;
  void onSelectSub(bool selected) override;

  virtual void setType(eType type);
  virtual void setItem(int itemId, int count);
  virtual void setTextCenter(std::string& text);
  virtual void setGrayOutCenter(bool on);
  virtual void setTextSkill(const std::string& name, int cost, int actionId);
  virtual void setGrayOutSKill(bool on);
  // The uid must name a kept monster.
  virtual void setWeapon(unsigned int monsterUid, int itemId, unsigned int equipUid);
  virtual void setShop(int itemId, int count, int price, bool flag, bool isSell);
  virtual void setWeaponWithGrade(unsigned int monsterUid, unsigned int equipUid, int grade, int price, bool showPrice,
                                  bool colourDiff);
  virtual void setWeaponWithGrade_Star(int grade);
  virtual void setVisibleNewIcon(bool on);
  virtual void setDisableDeleteNew_OnSelect(bool on);
  // The kept key of that uid; a uid that names none raises the run-time error.
  virtual void setKey(unsigned int keyUid);

  tovix2d::Node* getLayout(eType type) const { return m_layouts[static_cast<std::size_t>(type)]; }
  tovix2d::Node* getNewIcon() const { return m_newIcon.get(); }

protected:
  Basic() = default;

private:
  void setItemIcon(tovix2d::Node& layout, int itemId, bool shop);

  std::array<tovix2d::Node*, TypeNum> m_layouts{};
  tovix2d::RefPtr<tovix2d::Node> m_newIcon;
  bool m_grayOut = false;
  bool m_keepNew = false;
};

}  // namespace Item
}  // namespace TwoColumnList
}  // namespace Menu
}  // namespace Corvane
