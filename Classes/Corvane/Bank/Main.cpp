/*
 * Top window of the bank, which moves no gold itself. A choice creates the deposit or withdrawal
 * window, pushes it on the same manager and disables this one; returnSetup reads the save again
 * and enables it.
 */
#include "Corvane/Bank/Main.h"

#include "Base/Exception.h"
#include "Corvane/Bank/Deposit.h"
#include "Corvane/Bank/Withdrawal.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Bank {

namespace {

class BankMainImpl final : public Main {
public:
  using Bank::Base::setup;
  // The first menu of the field's manager: a close button; its scene's back slot stays empty.
  void setup() override {
    Base::setup(true);
    hideButtonWindow();
  }
  void addBackButton() override {}
  void addBackButton(bool /*force*/) override {}

  void setItemList() override { m_itemTexts = {getTextDeposit(), getTextWithdraw()}; }
  std::string getHeaderText() const override { return getTextTitleName(); }
  unsigned getItemNum() const override { return 2; }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (info.index) {
      case 0: next = tovix2d::RefPtr<Corvane::Menu::Base>(Deposit::create().get()); break;
      case 1: next = tovix2d::RefPtr<Corvane::Menu::Base>(Withdrawal::create().get()); break;
      // An unknown index leaves before next is used, which would still be null.
      default: return;
    }
    // A touch-blocking layer of the manager's beneath the window.
    next->m_ownTouchBlock = true;
    if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(next);
    // Stops this window's list and button from taking input beneath the pushed one until
    // returnSetup enables them again.
    enable(false);
  }

  void returnSetup() override {
    // The pushed window may have saved new amounts while this one still holds its old copy, so the
    // save is read before the base redraws the labels.
    readSaved();
    hideButtonWindow();
    Base::returnSetup();
  }

private:
  void hideButtonWindow() {
    tovix2d::Node& root = nodeTree();
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "spr_icon_arrow")).setVisible(false);
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "node_win_button")).setVisible(false);
  }
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<BankMainImpl, Main>(); }

}  // namespace Bank
}  // namespace Corvane
