#pragma once

#include <memory>

#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/Window/Information.h"
#include "Corvane/Menu/Window/TitleAndListBase.h"
#include "Corvane/Menu/Window/ValueWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The item window: a title, the tabbed list of items, the information pane and the value
// window, the equipment button row, and on request a key-detail page and a dump button.
class TitleAndItemListBase : public TitleAndListBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_menu_item_command.ccreator";

  ~TitleAndItemListBase() override;

  InitializationParameter initializationParameter() override { return kSceneFile; }
  void setup() override;
  virtual void dumpTapCallback(const Button::CallbackInfo& /*info*/) {}

  void setupKeyPageNode();
  void setVisibleKeyPage(bool on);
  void setupDumpNode();
  // The dump button rejects taps (with the NG sound) until made active.
  void setEnableDumpActive(bool active);
  tovix2d::Node& getDumpRootNode();

  Information* getInformation() const { return m_information.get(); }
  ValueWindow* getValueWindow() const { return m_value.get(); }
  Field::Menu::Door::Detail::PageControl* getKeyPage() const { return m_keyPage.get(); }

protected:
  TitleAndItemListBase() = default;
  explicit TitleAndItemListBase(unsigned int monsterUid) : TitleAndListBase(monsterUid) {}

private:
  std::unique_ptr<Title::Main> m_title;
  tovix2d::RefPtr<Information> m_information;
  tovix2d::RefPtr<ValueWindow> m_value;
  tovix2d::RefPtr<Field::Menu::Door::Detail::PageControl> m_keyPage;
  std::shared_ptr<Button::Basic> m_dump;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
