#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Corvane/Menu/StrategySkillSelect/ListItem.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

namespace List {
class RadioButton;
}
namespace MonsterStatusMini {
class MainPage;
}
namespace Window {
namespace Modal {
class NodeHelpS;
}
}  // namespace Window

namespace StrategySkillSelect {

struct MenuEntry {
  // 1 an action row; 0 a group's place holder while the list is built.
  int32_t kind = 1;
  uint16_t action = 0;
  uint16_t group = 0;
};

// A choice per mastered action of one monster (how the AI may use it, or whether it shows),
// beside the monster's compact status. The derived window gives each row's first choice and
// keeps what the player changes.
class Base : public WindowBase {
public:
  enum eType : int32_t { AiUse = 0, Display = 1 };

  InitializationParameter initializationParameter() override {
    return "2D/scene/field_strategy/kz_menu_strategy_skill.ccreator";
  }

  // Derived windows call this one from the menu's set-up.
  using Menu::Base::setup;
  virtual void setup(bool closeButton);
  virtual int getInitValueInItem(unsigned /*index*/) { return 0; }
  virtual void onSelectInItem(const CallbackInfo& /*info*/) {}

  void makeMenuList();
  void selectList(bool show, unsigned index);
  void setStatus();
  ListItem::eType getItemType() const { return m_type == Display ? ListItem::Display : ListItem::AiUse; }
  const std::vector<MenuEntry>& getMenuEntries() const { return m_entries; }
  List::RadioButton* getList() const { return m_list.get(); }

  // The listed actions of a mastered set (512 bits): ids 8 to 511, grouped 22, 21, 24, 23 by
  // their name-icon code, each group ascending; actions of other groups are left out.
  static std::vector<MenuEntry> makeEntries(const uint32_t* mastered, const std::function<int(int)>& groupOf);

protected:
  Base(uint32_t uid, eType type);
  ~Base() override;

private:
  uint32_t m_uid;
  eType m_type;
  std::shared_ptr<List::RadioButton> m_list;
  tovix2d::RefPtr<MonsterStatusMini::MainPage> m_status;
  tovix2d::RefPtr<Window::Modal::NodeHelpS> m_help;
  std::vector<MenuEntry> m_entries;
};

}  // namespace StrategySkillSelect
}  // namespace Menu
}  // namespace Corvane
