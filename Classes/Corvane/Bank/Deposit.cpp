/*
 * Window that moves gold from the pocket to the deposit. Each choice changes the working copy held
 * by the base, which redraws it after a short delay and saves it on the decision button.
 */
#include "Corvane/Bank/Deposit.h"

#include <algorithm>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Bank {

namespace {

class BankDepositImpl final : public Deposit {
public:
  using Bank::Base::setup;
  void setup() override {
    // The base setup hides both arrows, so it has to run before this window shows its own.
    Base::setup(false);
    tovix2d::Node& root = nodeTree();
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "spr_icon_arrow")).setVisible(true);
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "spr_icon_arrow_up")).setVisible(false);
    VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "node_win_button")).setVisible(true);
  }

  void setItemList() override { m_itemTexts = {getTextGoldAll(), getTextGold1K(), getTextGold10K()}; }
  std::string getHeaderText() const override { return getTextDeposit(); }
  unsigned getItemNum() const override { return 3; }

  bool canSelectIcon(const Corvane::Menu::List::ItemCallbackInfo& /*info*/) const override {
    // With an empty pocket or a full deposit no choice could move anything, so the list locks.
    return getGold() != 0 && getDeposit() != kDepositMax;
  }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    const int32_t gold = getGold();
    const int32_t deposit = getDeposit();
    int32_t amount = 0;
    switch (info.index) {
      case 0: amount = gold; break;
      case 1: amount = std::min(gold, 1000); break;
      case 2: amount = std::min(gold, 10000); break;
      default: break;
    }
    // What does not fit stays in the pocket: with 3,000 gold and a deposit of 999,999,500, the
    // 10,000 choice is first cut to 3,000, then to 499, leaving 2,501.
    if (info.index <= 2) {
      // Both are held in range, so the sum stays within 32 bits.
      if (deposit + amount > kDepositMax) amount = kDepositMax - deposit;
      setDeposit(deposit + amount);
      setGold(gold - amount);
    }
    delayRefreshStatus(kMoveDelay);
  }
};

}  // namespace

tovix2d::RefPtr<Deposit> Deposit::create() { return Tovix2dEx::createNode<BankDepositImpl, Deposit>(); }

}  // namespace Bank
}  // namespace Corvane
