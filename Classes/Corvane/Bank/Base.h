#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Button {
class Basic;
}
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Bank {

// The bank's windows share one scene: a header, a list of choices, the gold carried and kept,
// and a decision button. Moves work on a copy of the two amounts; only the decision writes it.
class Base : public Corvane::Menu::WindowBase {
public:
  enum eArrowIcon : int { ArrowDown = 0, ArrowUp = 1 };
  static constexpr int32_t kGoldMax = 999999;
  static constexpr int32_t kDepositMax = 999999999;
  static constexpr unsigned kMoveDelay = 5;

  using Corvane::Menu::WindowBase::setup;
  virtual void setup(bool closeButton);
  virtual void setItemList() = 0;
  virtual std::string getHeaderText() const = 0;
  virtual unsigned getItemNum() const { return 1; }
  virtual void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& /*info*/) {}
  virtual bool canSelectIcon(const Corvane::Menu::List::ItemCallbackInfo& /*info*/) const { return true; }
  virtual void onDecideButton();

  InitializationParameter initializationParameter() override;
  void returnSetup() override;
  int32_t update() override;
  void enable(bool on) override;

  void refreshStatus();
  void delayRefreshStatus(unsigned frames);
  void makeConfig(Corvane::Menu::List::Basic::Config& config) const;

  int32_t getGold() const { return m_gold; }
  int32_t getDeposit() const { return m_deposit; }
  bool isLocked() const { return m_locked; }
  Corvane::Menu::Choice::Main* getChoice() const { return m_choice.get(); }
  Corvane::Menu::Button::Basic* getDecisionButton() const { return m_decision.get(); }

  static std::string getTextTitleName();
  static std::string getTextDeposit();
  static std::string getTextWithdraw();
  static std::string getTextGold1K();
  static std::string getTextGold10K();
  static std::string getTextGoldAll();
  static std::string getTextInfoPocket();
  static std::string getTextInfoDeposited();
  static std::string getArrowIconPath(eArrowIcon icon);

  // The saved deposit, held to 0..999,999,999 (a damaged save would carry the sums past 32 bits).
  static int32_t savedDeposit();

protected:
  Base() = default;
  ~Base() override;

  // The working copy from the save.
  void readSaved();
  void setGold(int32_t gold) { m_gold = gold; }
  void setDeposit(int32_t deposit) { m_deposit = deposit; }

  std::vector<std::string> m_itemTexts;

private:
  int32_t m_gold = 0;
  int32_t m_deposit = 0;
  bool m_locked = false;
  unsigned m_refreshDelay = 0;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_choice;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decision;
};

}  // namespace Bank
}  // namespace Corvane
