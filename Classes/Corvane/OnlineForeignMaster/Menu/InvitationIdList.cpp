/*
 * Lists the network history in radio rows and hands the index of the decided row to its creator's
 * callback. The setup copies the history once, makes one row per entry and then labels them, so
 * the toggle between names and player IDs rewrites texts without reading the game data again. A
 * decision runs from the row through the list to onDecide, which reports the index, starts the way
 * back and disables the window.
 */
#include "Corvane/OnlineForeignMaster/Menu/InvitationIdList.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameOnline.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

class InvitationIdListImpl final : public InvitationIdList {
public:
  explicit InvitationIdListImpl(Config config) : m_config(std::move(config)) {}
  // The toggle's handler captures this window, so it leaves the event listener before the members
  // go. Without a setup there is no toggle to remove.
  ~InvitationIdListImpl() override {
    if (m_toggle) m_toggle->removeFromEventListener();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_win_id.ccreator"; }
  uint8_t displayMode() const override { return m_mode; }
  Corvane::Menu::List::RadioButton& list() const override { return *m_list; }
  // An index past the rows throws from at, and a row of another class throws from the reference
  // cast.
  ListRow& row(unsigned index) const override { return dynamic_cast<ListRow&>(*m_list->getItems().at(index)); }

  void setup() override {
    setupCloseButton(true, false);
    tovix2d::Node& tree = nodeTree();
    m_header = addHeader(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 74, 88));

    tovix2d::Node& outer = Tovix2dEx::child(tree, "node_btn_display");
    m_toggleNode = &Tovix2dEx::child(outer, "node_btn_display");
    m_toggle = Corvane::Menu::Button::Basic::create();
    m_toggle->setup(m_toggleNode, 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      Corvane::Menu::Se::playDecide();
      m_mode = m_mode == 0 ? 1 : 0;
      relabel();
    });
    m_toggle->setEnable(true);

    const int count = SynGame_GetEnableNetworkHistoryNum();
    // The entries are copied in history order, so row 2 shows history entry 2 and its index can be
    // handed back unchanged.
    for (int i = 0; i < count; ++i) m_history.push_back(*SynGame_GetNetworkHistory(static_cast<unsigned>(i)));

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(tree, "node_win_search", "node_list_view");
    config.itemNum = static_cast<uint32_t>(m_history.size());
    config.columnNum = 1;
    // One column with a row per entry: 5 entries give 5 rows, an empty history gives none.
    config.rowNum = config.itemNum;
    config.isScroll = true;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(ListRow::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto& row = dynamic_cast<ListRow&>(*info.item);
          // Only a first text: the mode starts at 0, so relabel at the end of setup puts the name
          // here.
          row.label().setString(fieldText(m_history.at(info.index).user_id));
          row.setDecide([this] { m_list->decide(); });
        },
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          dynamic_cast<ListRow&>(*info.item).setDecideMode(Corvane::Menu::List::Item::Panel::SecondTapDecides);
        });
    m_list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { onDecide(info.index); });
    // Comes last because it needs both the list and the toggle's node.
    relabel();
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The list and the toggle are null until setup has made them, so both are checked.
    if (m_list) m_list->setEnableItemAll(on, false);
    if (m_toggle) m_toggle->setEnable(on);
  }

private:
  void relabel() {
    const std::vector<std::shared_ptr<Corvane::Menu::List::Item::Basic>>& rows = m_list->getItems();
    // Bounded by both sizes, since rows and history entries are paired by index.
    for (size_t i = 0; i < rows.size() && i < m_history.size(); ++i) {
      dynamic_cast<ListRow&>(*rows[i]).label().setString(m_mode == 0 ? fieldText(m_history[i].user_name)
                                                                        : fieldText(m_history[i].user_id));
    }
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*m_toggleNode, "node_default", "spr_txt"),
                            m_mode == 0 ? "btn_txt_name_display.png" : "btn_txt_id_display.png");
  }

  void onDecide(uint32_t index) {
    // The first decision disables the window below, so a further one ends here and the callback is
    // not run twice.
    if (!isEnable()) return;
    if (m_config.callback) {
      // The result lives only for the call, so the receiver has to copy the index and not keep the
      // pointer.
      const IdResult result{static_cast<int>(index)};
      m_config.callback(&result);
    }
    Corvane::Menu::Se::playDecide();
    setBackProc();
    enable(false);
  }

  Config m_config;
  uint8_t m_mode = 0;
  std::vector<NetworkHistory> m_history;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::Node* m_toggleNode = nullptr;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_toggle;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
};

}  // namespace

tovix2d::RefPtr<InvitationIdList> InvitationIdList::create(const Config& config) {
  return Tovix2dEx::createNode<InvitationIdListImpl, InvitationIdList>(config);
}

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
