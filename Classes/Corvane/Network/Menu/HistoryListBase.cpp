/*
 * Fills a one-column list from the save's network history and lets a button switch the row titles
 * between user names and converted user IDs. A row's index is also its history index, both for the
 * title and for the pick. The first set-up and each switch go through the same setupTapTitle and
 * changeButtonText, which read m_dispType. A pick hands the entry to the derived window through
 * onSelectHistory.
 */
#include "Corvane/Network/Menu/HistoryListBase.h"

#include <cstring>

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Network/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameOnline.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace {

using Corvane::Menu::Choice::Item::TwoTap;

// The save's fields are fixed arrays: a missing terminator ends the text at the field's end.
template <size_t N>
std::string fieldText(const char (&field)[N]) {
  // The length is capped at N: four chars "abcd" without a terminator give "abcd", while a NUL in
  // third place gives "ab".
  return std::string(field, strnlen(field, N));
}

}  // namespace

HistoryListBase::HistoryListBase(std::string title) : m_title(std::move(title)) {}
HistoryListBase::~HistoryListBase() = default;

void HistoryListBase::setup() { HeaderAndBase::setup(); }

void HistoryListBase::setupCallback() {
  // Comes first because it sets m_buttonText, which changeButtonText needs at the end of
  // setupUserList.
  setupChangeDispTypeButton();
  setupUserList();
}

void HistoryListBase::setupChangeDispTypeButton() {
  tovix2d::Node& button = Tovix2dEx::child(nodeTree(), "node_default");
  Corvane::Menu::Button::Utility::createAndAddEventListener(button, Tovix2dEx::child(button, "spr_btn_long_01"),
                                                            [this](tovix2d::Node&) { changeList(); });
  m_buttonText = &Tovix2dEx::child<tovix2d::Sprite>(button, "spr_txt");
}

void HistoryListBase::setupUserList() {
  const int count = SynGame_GetEnableNetworkHistoryNum();
  // A negative count becomes 0; cast directly, -1 would ask for 4294967295 rows.
  const uint32_t n = count > 0 ? static_cast<uint32_t>(count) : 0u;
  Corvane::Menu::List::Basic::Config config;
  config.listViewNode = &Tovix2dEx::child(nodeTree(), "node_list_view");
  config.itemNum = n;
  config.columnNum = 1;
  config.rowNum = n;
  config.isScroll = true;
  config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
  m_list = Corvane::Menu::List::RadioButton::create(config);
  if (m_list) {
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<TwoTap*>(info.item.get());
          if (row == nullptr) return;
          const uint32_t index = info.index;
          // Shared by the decide request and the tap on the row's button, so both act alike. The
          // index is captured by value because info belongs to this callback.
          auto pick = [this, index] {
            if (!isEnable()) return;
            // Looked up at the time of the pick; without an entry nothing is played and the rows
            // stay enabled.
            const NetworkHistory* entry = SynGame_GetNetworkHistory(index);
            if (entry == nullptr) return;
            Corvane::Menu::Se::playDecide();
            onSelectHistory(*entry);
            // Runs after onSelectHistory returns, so rows enabled inside that handler would be
            // disabled again here.
            m_list->setEnableItemAll(false, false);
          };
          row->setCallbackOnDecideRequest(pick);
          row->setBtn(TwoTap::Decision, true);
          row->setBtnVisible(TwoTap::Decision, true);
          row->setCallbackTap(TwoTap::Decision, [pick](const Corvane::Menu::Button::CallbackInfo&) { pick(); });
        },
        nullptr);
  }
  setupTapTitle();
  changeButtonText();
}

void HistoryListBase::setupTapTitle() {
  if (!m_list) return;
  const auto& items = m_list->getItems();
  for (size_t i = 0; i < items.size(); ++i) {
    auto* row = dynamic_cast<TwoTap*>(items[i].get());
    const NetworkHistory* entry = SynGame_GetNetworkHistory(static_cast<unsigned>(i));
    // A row without a history entry keeps the title it has.
    if (row == nullptr || entry == nullptr) continue;
    const std::string title =
        m_dispType == 1 ? fieldText(entry->user_name) : Utils::convertUserIDToMessage(fieldText(entry->user_id));
    row->setTitle(title, TwoTap::TitleLeft, 0);
  }
}

void HistoryListBase::changeButtonText() {
  if (m_buttonText == nullptr) return;
  // The sprite follows the current mode: the starting value 1 gives the name sprite, 0 the ID
  // sprite.
  Corvane::Ui::Utils::changeSprite(*m_buttonText, m_dispType == 0 ? "btn_txt_id_display.png" : "btn_txt_name_display.png");
}

void HistoryListBase::changeList() {
  // Starting from 1, the first press gives 0 and shows IDs, the second returns to names.
  m_dispType = m_dispType == 0 ? 1 : 0;
  setupTapTitle();
  changeButtonText();
  Corvane::Menu::Se::playDecide();
}

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
