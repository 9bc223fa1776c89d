#include "Corvane/Shop/Menu/Top/Base.h"

#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Shop/Menu/Top/ShopTable.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

namespace {

using Corvane::Menu::Choice::Item::Basic;

void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

}  // namespace

Base::~Base() = default;

void Base::setup(bool closeButton) {
  setupCloseButton(closeButton, false);
  m_header = Corvane::Menu::Header::create();
  m_header->setTitleName(getHeaderText());
  addAdjusted(Tovix2dEx::child(nodeTree(), "prefab_header"), *m_header);

  setItemList();
  m_gray.assign(getItemNum(), false);
  Corvane::Menu::List::Basic::Config config;
  makeConfig(config);
  m_choice = Corvane::Menu::Choice::Main::create(config);
  // Greyed rows can still be chosen: they answer with their refusal.
  m_choice->setup(
      [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
        auto* row = dynamic_cast<Basic*>(info.item.get());
        if (row == nullptr || info.index >= m_itemTexts.size()) return;
        row->setTitle(m_itemTexts[info.index]);
      },
      nullptr);
  m_choice->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
  m_choice->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
    if (isEnable()) onDecided(info);
  });
  addAdjusted(Tovix2dEx::child(nodeTree(), "node_win_list"), VOP_REF_OF_THROW(m_choice->getRootNode()));
  m_choice->setEnable(true);

  tovix2d::Node& left = Tovix2dEx::child(nodeTree(), "spr_win_left");
  const std::string leftText = getWinLeftText();
  if (leftText.empty()) {
    left.setVisible(false);
  } else {
    Tovix2dEx::child<tovix2d::Label>(left, "lab_index").setString(leftText);
  }
  refreshStatus();
}

void Base::makeConfig(Corvane::Menu::List::Basic::Config& config) const {
  config.itemNum = getItemNum();
  config.columnNum = 1;
  config.rowNum = getItemNum();
  config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Basic::create()); };
}

void Base::refreshStatus() {
  Ui::Utils::setLabelNum(Tovix2dEx::child(nodeTree(), "node_win_down", "lab_index"), SynGame_GetGold());
}

void Base::returnSetup() {
  enable(true);
  refreshStatus();
}

void Base::enable(bool on) {
  WindowBase::enable(on);
  if (!m_choice) return;
  m_choice->setEnableItemAll(on, true);
  // Enabling a row's button restores its look, so the grey is drawn again.
  for (unsigned row = 0; row < m_gray.size(); ++row) {
    if (m_gray[row]) setGrayOut(row, true);
  }
}

void Base::setGrayOut(unsigned row, bool on) {
  if (!m_choice || row >= m_choice->getItems().size()) return;
  if (row < m_gray.size()) m_gray[row] = on;
  m_choice->getItems()[row]->setGrayOutAll(on);
}

bool Base::isGrayOut(unsigned row) const { return row < m_gray.size() && m_gray[row]; }

std::string Base::getTextTitleName(SHOP_ITEM_TYPE type) { return Top::getTextTitleName(type); }
std::string Base::getTextBuy() { return Ui::Utils::message(4, 42, 0); }
std::string Base::getTextSell() { return Ui::Utils::message(4, 42, 1); }
std::string Base::getTextNotSell() { return Ui::Utils::message(4, 42, 2); }
std::string Base::getTextEquip() { return Ui::Utils::message(4, 42, 15); }
std::string Base::getTextDontEquip() { return Ui::Utils::message(4, 42, 16); }
std::string Base::getTextSellItem() { return Ui::Utils::message(4, 42, 70); }
std::string Base::getTextSellWeapon() { return Ui::Utils::message(4, 42, 71); }
std::string Base::getTextBuyConfirm() { return Ui::Utils::message(4, 42, 72); }

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
