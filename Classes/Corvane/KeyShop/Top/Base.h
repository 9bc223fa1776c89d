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
namespace KeyShop {
namespace Top {

// A key shop window of a header, a list of choices and the gold carried.
class Base : public Corvane::Menu::WindowBase {
public:
  using Corvane::Menu::WindowBase::setup;
  virtual void setup(bool closeButton);
  virtual void setItemList() = 0;
  virtual std::string getHeaderText() const = 0;
  virtual unsigned getItemNum() const { return 1; }
  virtual void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& /*info*/) {}
  virtual bool canSelectIcon() const { return true; }

  void returnSetup() override;
  void enable(bool on) override;
  void refreshStatus();
  void makeConfig(Corvane::Menu::List::Basic::Config& config) const;
  void noticeWindow(const std::string& text);
  Corvane::Menu::Choice::Main* getChoice() const { return m_choice.get(); }

  static std::string getTextTitleName();
  static std::string getTextKeyCreate();
  static std::string getTextKeyBuy();
  static std::string getTextKeyRestor();
  static std::string getTextKeySell();

protected:
  Base() = default;
  ~Base() override;

  std::vector<std::string> m_itemTexts;

private:
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_choice;
};

}  // namespace Top
}  // namespace KeyShop
}  // namespace Corvane
