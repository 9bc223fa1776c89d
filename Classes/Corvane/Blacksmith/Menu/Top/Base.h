#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Blacksmith {
namespace Menu {
namespace Top {

// The blacksmith's choice window: a header and a list of choices, greyed while the player owns
// no equipment at all.
class Base : public Corvane::Menu::WindowBase {
public:
  using Corvane::Menu::WindowBase::setup;
  virtual void setup(bool closeButton);
  virtual void setItemList() = 0;
  virtual std::string getHeaderText() const = 0;
  virtual unsigned getItemNum() const { return 1; }
  virtual void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& /*info*/) {}
  virtual bool canSelectIcon() const { return true; }

  InitializationParameter initializationParameter() override {
    return "2D/scene/blacksmith/kz_menu_blacksmith_top.ccreator";
  }
  void returnSetup() override;
  void enable(bool on) override;

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const;
  // A plain box with the decision button; nothing follows its closing.
  void noticeWindow(const std::string& text);
  Corvane::Menu::Choice::Main* getChoice() const { return m_choice.get(); }

  static std::string getTextTitleName();
  static std::string getTextForge();
  static std::string getTextEquip();
  static std::string getTextNoEquip();

protected:
  Base() = default;
  ~Base() override;

  std::vector<std::string> m_itemTexts;

private:
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_choice;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
