#include "Corvane/Blacksmith/Menu/Top/Base.h"

#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameEquip.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Blacksmith {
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
  Corvane::Menu::List::Basic::Config config;
  makeConfig(config);
  m_choice = Corvane::Menu::Choice::Main::create(config);
  m_choice->setup(
      [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
        auto* row = dynamic_cast<Basic*>(info.item.get());
        if (row == nullptr || info.index >= m_itemTexts.size()) return;
        row->setTitle(m_itemTexts[info.index]);
        if (SynGame_GetEquipNum() == 0) row->setGrayOutAll(true);
      },
      nullptr);
  m_choice->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
  m_choice->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
    if (isEnable()) onDecided(info);
  });
  addAdjusted(Tovix2dEx::child(nodeTree(), "node_win_list"), VOP_REF_OF_THROW(m_choice->getRootNode()));
  m_choice->setEnable(true);
}

void Base::makeConfig(Corvane::Menu::List::Basic::Config& config) const {
  config.itemNum = getItemNum();
  config.columnNum = 1;
  config.rowNum = getItemNum();
  config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Basic::create()); };
}

void Base::returnSetup() { enable(true); }

void Base::enable(bool on) {
  WindowBase::enable(on);
  if (!m_choice) return;
  m_choice->setEnableItemAll(on, true);
  // Enabling a row's button restores its look, so the grey is drawn again.
  if (SynGame_GetEquipNum() == 0) {
    for (const auto& row : m_choice->getItems()) row->setGrayOutAll(true);
  }
}

void Base::noticeWindow(const std::string& text) {
  using Corvane::Menu::Window::NoticeWindow;
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
  box->setText(text);
}

std::string Base::getTextTitleName() { return Ui::Utils::message(4, 41, 0); }
std::string Base::getTextForge() { return Ui::Utils::message(4, 41, 4); }
std::string Base::getTextEquip() { return Ui::Utils::message(4, 41, 5); }
std::string Base::getTextNoEquip() { return Ui::Utils::message(4, 41, 10); }

}  // namespace Top
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
