#pragma once

#include <string>

#include "Corvane/Menu/ChoiceTop.h"

namespace Corvane {
namespace KeyShop {
namespace Top {

// A key shop window of a header, a list of choices and the gold carried.
class Base : public Corvane::Menu::ChoiceTop {
public:
  using Corvane::Menu::ChoiceTop::setup;
  using Corvane::Menu::ChoiceTop::refreshStatus;
  void setup(bool closeButton) override;
  virtual bool canSelectIcon() const { return true; }

  void returnSetup() override;
  void noticeWindow(const std::string& text);

  static std::string getTextTitleName();
  static std::string getTextKeyCreate();
  static std::string getTextKeyBuy();
  static std::string getTextKeyRestor();
  static std::string getTextKeySell();

protected:
  Base() : ChoiceTop(true) {}
  ~Base() override;
};

}  // namespace Top
}  // namespace KeyShop
}  // namespace Corvane
