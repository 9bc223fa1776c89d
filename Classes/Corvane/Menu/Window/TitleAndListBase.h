#pragma once

#include <memory>
#include <string>

#include "Corvane/Menu/TwoColumnList/TabbedList.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Field/Menu/Equip/Button.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// What the equipment and item windows share: a tabbed list bound to the hooks below and the
// equipment button row. The subclass names the title, configures the list and hears it.
class TitleAndListBase : public WindowBase {
public:
  ~TitleAndListBase() override;

  void enable(bool on) override;
  // After a menu above closes: the decided item may be used up.
  void returnSetup() override;

  virtual std::string titleName() const = 0;
  virtual void selectCallback(const TwoColumnList::SelectCallbackInfo& /*info*/) {}
  virtual void decideCallback(const TwoColumnList::DecideCallbackInfo& /*info*/) {}
  virtual bool canUseItemCallback(const TwoColumnList::CanUseItemCallbackInfo& /*info*/) const { return true; }
  virtual void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& /*info*/) {}
  virtual void deleteDescriptionCallback() {}
  virtual void onEnableSub(bool /*on*/) {}
  virtual TwoColumnList::TabbedList::Config& listConfig(TwoColumnList::TabbedList::Config& config) = 0;
  virtual bool useCloseButton() const { return true; }
  virtual void setupCallback() {}
  // The mini plate of the list's caption picture.
  virtual int captionKind() const = 0;
  virtual void resetList();

  TwoColumnList::TabbedList* getList() const { return m_list.get(); }
  Field::Menu::Equip::Button* getButtonSet() const { return m_buttons.get(); }
  unsigned int getMonsterUid() const { return m_monsterUid; }

protected:
  TitleAndListBase() = default;
  explicit TitleAndListBase(unsigned int monsterUid) : m_monsterUid(monsterUid) {}

  // Steps 3 to 5 of set-up; answers the configuration the list was made with.
  TwoColumnList::TabbedList::Config makeList();
  // Steps 7 to 10.
  void finishSetup(const TwoColumnList::TabbedList::Config& config, const std::string& noItemText);

private:
  tovix2d::RefPtr<TwoColumnList::TabbedList> m_list;
  tovix2d::RefPtr<Field::Menu::Equip::Button> m_buttons;
  unsigned int m_monsterUid = 0;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
