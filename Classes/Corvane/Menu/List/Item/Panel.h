#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Corvane/Menu/List/Item/Basic.h"
#include "Corvane/Menu/Panel/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Express/Visible.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace Item {

// A row whose whole area is a touch panel, with a selection marker; in mode 1 the first tap
// selects and the second decides.
class Panel : public Basic {
public:
  enum eDecideMode : int32_t { OneTapDecides = 0, SecondTapDecides = 1 };

  void setEnable(bool on, bool inputOnly) override;
  void setPause(bool paused) override;
  void canceled() override;
  void setListenerCheckExtend(CheckCallback fn) override;
  void resetSelectVisible() override;
  bool onInit() override;
  void onSetup() override;
  void onSelect(bool on) override;

  virtual bool onInitSub() { return true; }
  virtual void onSetupSub() {}
  virtual void onEnableSub(bool /*on*/) {}
  virtual void onSelectSub(bool /*on*/) {}

  bool initPanelObject(std::optional<std::shared_ptr<Menu::Panel::Basic>> panel = std::nullopt);
  void setDecideMode(eDecideMode mode) { m_decideMode = mode; }
  eDecideMode getDecideMode() const { return m_decideMode; }
  bool isSelected() const { return m_selected; }
  void responseTap(const Menu::Panel::CallbackInfo& info);
  Menu::Panel::Basic* getPanel() const { return m_panel.get(); }
  Ui::Express::Visible* getSelectExpress() const { return m_selectExpress.get(); }

  // -1 plays nothing.
  Se::eID m_selectSeId = Se::Select;
  Se::eID m_decideSeId = Se::Decide;

protected:
  Panel() = default;

private:
  std::shared_ptr<Menu::Panel::Basic> m_panel;
  std::shared_ptr<Ui::Express::Visible> m_selectExpress;
  bool m_selected = false;
  eDecideMode m_decideMode = OneTapDecides;
};

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
