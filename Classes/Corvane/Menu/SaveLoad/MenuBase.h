#pragma once

#include <memory>
#include <string>

#include "Corvane/Menu/SaveLoad/SaveInfo.h"
#include "Corvane/Menu/WindowBase.h"

namespace Corvane {
namespace System {
class BackKeyCallback;
}
namespace Menu {
namespace Title {
class Main;
}
namespace Modal {
class ButtonSet;
class Help;
}  // namespace Modal
namespace SaveLoad {

// The window of the save and load screens: title bar, save panel, help window and the yes and
// no buttons, with the back key at level 3.
class MenuBase : public WindowBase {
public:
  ~MenuBase() override;

  InitializationParameter initializationParameter() override { return "2D/scene/save/kz_menu_save.ccreator"; }
  void initializeCallback() override {}
  void setup() override;
  void enable(bool enable) override;

  virtual void onCancelBack() = 0;
  virtual void setupCallback() {}
  virtual void enableCallback(bool enable);
  virtual bool hasCloseButton() const { return false; }
  virtual std::string titleName() const = 0;
  virtual std::string message() const = 0;

  Title::Main* getTitle() const { return m_title.get(); }
  Modal::ButtonSet* getButtonSet() const { return m_buttonSet.get(); }
  Modal::Help* getHelp() const { return m_help.get(); }
  SaveInfo* getSaveInfo() const { return m_saveInfo.get(); }

protected:
  explicit MenuBase(SaveInfo::eLayoutType layout);

  System::BackKeyCallback& backKey() const { return *m_backKey; }

private:
  std::unique_ptr<Title::Main> m_title;
  tovix2d::RefPtr<Modal::ButtonSet> m_buttonSet;
  tovix2d::RefPtr<Modal::Help> m_help;
  tovix2d::RefPtr<SaveInfo> m_saveInfo;
  SaveInfo::eLayoutType m_layout;
  std::unique_ptr<System::BackKeyCallback> m_backKey;
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
