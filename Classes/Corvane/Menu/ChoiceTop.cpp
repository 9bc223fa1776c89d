/*
 * Builds a menu window from a header and a one-column choice list, both hung on named nodes of the
 * scene. setup asks the subclass for the titles first, then creates the list, whose callbacks
 * title each row and pass a decision to onDecided. enable switches the window and its rows
 * together and draws the grey again afterwards.
 */
#include "Corvane/Menu/ChoiceTop.h"

#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {

namespace {

// The position is adjusted only after the node has its parent, and not at all when the slot is a
// scene itself.
void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

}  // namespace

ChoiceTop::~ChoiceTop() = default;

void ChoiceTop::setup(bool closeButton) {
  setupCloseButton(closeButton, false);
  m_header = Header::create();
  m_header->setTitleName(getHeaderText());
  addAdjusted(Tovix2dEx::child(nodeTree(), "prefab_header"), *m_header);

  // Runs before makeConfig, so a subclass may let getItemNum depend on the titles it fills in
  // here.
  setItemList();
  List::Basic::Config config;
  makeConfig(config);
  m_choice = Choice::Main::create(config);
  m_choice->setup(
      [this](const List::ItemCallbackInfo& info) {
        auto* row = dynamic_cast<Choice::Item::Basic*>(info.item.get());
        // A row beyond the titles stays untitled: with three rows and two texts, index 2 returns
        // here.
        if (row == nullptr || info.index >= m_itemTexts.size()) return;
        row->setTitle(m_itemTexts[info.index]);
        if (m_grayWithoutEquipment && SynGame_GetEquipNum() == 0) row->setGrayOutAll(true);
      },
      nullptr);
  m_choice->setCallbackOnSelect([](const List::SelectCallbackInfo&) {});
  m_choice->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) {
    if (isEnable()) onDecided(info);
  });
  addAdjusted(Tovix2dEx::child(nodeTree(), "node_win_list"), VOP_REF_OF_THROW(m_choice->getRootNode()));
  m_choice->setEnable(true);
}

void ChoiceTop::makeConfig(List::Basic::Config& config) const {
  config.itemNum = getItemNum();
  config.columnNum = 1;
  config.rowNum = getItemNum();
  config.createItem = [] { return std::shared_ptr<List::Item::Basic>(Choice::Item::Basic::create()); };
}

void ChoiceTop::refreshStatus() {
  Ui::Utils::setLabelNum(Tovix2dEx::child(nodeTree(), "node_win_down", "lab_index"), SynGame_GetGold());
}

void ChoiceTop::enable(bool on) {
  WindowBase::enable(on);
  // enable may run before setup has created the list.
  if (!m_choice) return;
  m_choice->setEnableItemAll(on, true);
  if (m_grayWithoutEquipment && SynGame_GetEquipNum() == 0) {
    for (const auto& row : m_choice->getItems()) row->setGrayOutAll(true);
  }
  redrawGray();
}

}  // namespace Menu
}  // namespace Corvane
