/*
 * Window that moves gold from the deposit back to the pocket. It mirrors the deposit window:
 * choices change the base's working copy, and the decision button saves it.
 */
#include "Corvane/Bank/Withdrawal.h"

#include <algorithm>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Bank {

namespace {

class BankWithdrawalImpl final : public Withdrawal {
public:
  using Bank::Base::setup;
  void setup() override {
    // Runs first because the base setup hides the arrow that this window then shows.
    Base::setup(false);
    tovix2d::Node& root = nodeTree();
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "spr_icon_arrow")).setVisible(false);
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "spr_icon_arrow_up")).setVisible(true);
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "node_win_button")).setVisible(true);
  }

  void setItemList() override { m_itemTexts = {getTextGoldAll(), getTextGold1K(), getTextGold10K()}; }
  std::string getHeaderText() const override { return getTextWithdraw(); }
  unsigned getItemNum() const override { return 3; }

  bool canSelectIcon(const Corvane::Menu::List::ItemCallbackInfo& /*info*/) const override {
    // A full pocket or an empty deposit leaves nothing to move, so the list locks.
    return getGold() != kGoldMax && getDeposit() != 0;
  }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    const int32_t gold = getGold();
    const int32_t deposit = getDeposit();
    int32_t amount = 0;
    switch (info.index) {
      // The window only lowers the working copy: this is the whole working deposit.
      case 0: amount = std::min(deposit, savedDeposit()); break;
      case 1: amount = std::min(deposit, 1000); break;
      case 2: amount = std::min(deposit, 10000); break;
      default: break;
    }
    if (info.index <= 2) {
      // The pocket's limit cuts the amount and the rest stays deposited: with 995,000 gold and a
      // deposit of 50,000, the 10,000 choice moves 4,999, which gives 999,999 and 45,001.
      if (gold + amount > kGoldMax) amount = kGoldMax - gold;
      setGold(gold + amount);
      setDeposit(deposit - amount);
    }
    delayRefreshStatus(kMoveDelay);
  }
};

}  // namespace

tovix2d::RefPtr<Withdrawal> Withdrawal::create() { return Tovix2dEx::createNode<BankWithdrawalImpl, Withdrawal>(); }

}  // namespace Bank
}  // namespace Corvane
