/*
 * Common body of the bank windows: builds the header, choice list and decision button, and moves
 * gold on a working copy of the two amounts. Derived windows supply texts, item count, lock rule
 * and the reaction to a choice. A choice changes the copy and calls delayRefreshStatus; update
 * then redraws the labels some frames later. The save is written by onDecideButton alone, so
 * leaving by another way drops the moves.
 */
#include "Corvane/Bank/Base.h"

#include <algorithm>

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Bank {

namespace {

using Corvane::Menu::Choice::Item::Basic;

// A node hung directly on the scene keeps its position; under another parent it is adjusted, which
// has to follow addChild.
void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

// The label among the window node's direct children.
tovix2d::Node* valueLabel(tovix2d::Node& root, const char* window) {
  tovix2d::Node* node = Tovix2dEx::findChild<tovix2d::Node>(root, window);
  return node != nullptr ? node->getChildByName("lab_value") : nullptr;
}

}  // namespace

Base::~Base() = default;

Base::InitializationParameter Base::initializationParameter() { return "2D/scene/bank/kz_menu_bank.ccreator"; }

int32_t Base::savedDeposit() {
  const int32_t deposit = SynGame_GetPlayerInfo()->deposit;
  // A saved -5 is read as 0 and 1,000,000,000 as 999,999,999.
  return std::clamp<int32_t>(deposit, 0, kDepositMax);
}

void Base::readSaved() {
  // The gold is held like the deposit: the save keeps it within 0..999,999 when written.
  m_gold = std::clamp<int32_t>(SynGame_GetGold(), 0, kGoldMax);
  m_deposit = savedDeposit();
}

void Base::setup(bool closeButton) {
  setupCloseButton(closeButton, false);
  tovix2d::Node& root = nodeTree();
  m_header = Corvane::Menu::Header::create();
  m_header->setTitleName(getHeaderText());
  addAdjusted(VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "header")), *m_header);

  // The amounts and texts must be in place before the list is built, because the row callback
  // reads m_itemTexts and asks canSelectIcon, which the derived windows answer from the amounts.
  readSaved();

  setItemList();
  Corvane::Menu::List::Basic::Config config;
  makeConfig(config);
  m_choice = Corvane::Menu::Choice::Main::create(config);
  m_choice->setup(
      [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
        auto* row = dynamic_cast<Basic*>(info.item.get());
        if (row == nullptr || info.index >= m_itemTexts.size()) return;
        row->setTitle(m_itemTexts[info.index]);
        // The lock is one flag for the whole list and the last row filled decides it. That works
        // while canSelectIcon gives the same answer for each row, as the overrides that ignore
        // info do.
        const bool locked = !canSelectIcon(info);
        row->setTitleGrayOut(locked);
        m_locked = locked;
        // A row filled before the decision button exists only records the lock; pausing starts
        // once setup has created the button.
        if (m_decision) m_choice->setPause(locked);
      },
      nullptr);
  m_choice->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
  m_choice->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
    if (isEnable()) onDecided(info);
  });
  addAdjusted(VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "node_win_list")),
              VOP_REF_OF_THROW(m_choice->getRootNode()));
  m_choice->setEnable(true);

  m_decision = Corvane::Menu::Button::Basic::create();
  m_decision->setup(Tovix2dEx::findChild<tovix2d::Node>(root, "node_btn_decision"), 0,
                    [this](const Corvane::Menu::Button::CallbackInfo&) {
                      Corvane::Menu::Se::playDecide();
                      onDecideButton();
                    });

  refreshStatus();
  // Both arrows start hidden; a derived setup shows its own after this one has run.
  VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "spr_icon_arrow")).setVisible(false);
  VOP_REF_OF_THROW(Tovix2dEx::findChild<tovix2d::Node>(root, "spr_icon_arrow_up")).setVisible(false);
}

void Base::makeConfig(Corvane::Menu::List::Basic::Config& config) const {
  config.itemNum = getItemNum();
  config.columnNum = 1;
  config.rowNum = getItemNum();
  config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Basic::create()); };
}

void Base::refreshStatus() {
  tovix2d::Node& root = nodeTree();
  Ui::Utils::setLabelNum(VOP_REF_OF_THROW(valueLabel(root, "node_win_possession")), m_gold);
  Ui::Utils::setLabelNum(VOP_REF_OF_THROW(valueLabel(root, "node_win_deposit")), m_deposit);
  if (m_choice) m_choice->filtering(getItemNum());
}

// frames must be at least 1, since update acts on a nonzero counter only. With 5 the fifth update
// redraws, and until then the pause keeps further choices out.
void Base::delayRefreshStatus(unsigned frames) {
  m_refreshDelay = frames;
  if (m_choice) m_choice->setPause(true);
}

int32_t Base::update() {
  const int32_t r = WindowBase::update();
  if (m_refreshDelay != 0 && --m_refreshDelay == 0) {
    // The redraw comes before the pause is set, so a lock that the row callback changes meanwhile
    // is the one applied.
    refreshStatus();
    if (m_choice) m_choice->setPause(m_locked);
  }
  return r;
}

void Base::returnSetup() {
  enable(true);
  refreshStatus();
}

void Base::enable(bool on) {
  WindowBase::enable(on);
  // Enabling the window must not wake a locked list, while the decision button follows the window
  // alone.
  if (m_choice) m_choice->setPause(!(on && !m_locked));
  if (m_decision) m_decision->setEnableInput(on);
}

void Base::onDecideButton() {
  // Both amounts are written together, before the auto save is reserved, so that gold is neither
  // lost nor doubled between pocket and deposit.
  SynGame_SetGold(m_gold);
  SynGame_GetPlayerInfo()->deposit = m_deposit;
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->setReserveAutoSaveContinue(true);
  setBackProc();
}

std::string Base::getTextTitleName() { return Ui::Utils::message(4, 6, 0); }
std::string Base::getTextDeposit() { return Ui::Utils::message(4, 6, 1); }
std::string Base::getTextWithdraw() { return Ui::Utils::message(4, 6, 2); }
std::string Base::getTextGold1K() { return Ui::Utils::message(4, 6, 4); }
std::string Base::getTextGold10K() { return Ui::Utils::message(4, 6, 5); }
std::string Base::getTextGoldAll() { return Ui::Utils::message(4, 6, 6); }
std::string Base::getTextInfoPocket() { return Ui::Utils::message(4, 6, 7); }
std::string Base::getTextInfoDeposited() { return Ui::Utils::message(4, 6, 8); }

std::string Base::getArrowIconPath(eArrowIcon icon) {
  return icon == ArrowDown ? "icon_arrow_03.png" : "icon_arrow_01.png";
}

}  // namespace Bank
}  // namespace Corvane
