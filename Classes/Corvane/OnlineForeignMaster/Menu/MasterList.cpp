/*
 * Shows the ten saved masters in a one-column radio list next to the profile of the selected one,
 * and turns a confirmed choice into event flags. Setup copies the save's slots into the rows and
 * fills the list; selecting a row reads its profile from the save again and marks the page for a
 * redraw, which the next update carries out. Deciding an unfought row opens a Yes/No box, and Yes
 * writes the flags and starts the close. When the screen closes without a choice, update clears
 * the bit that would bring the player back here.
 */
#include "Corvane/OnlineForeignMaster/Menu/MasterList.h"

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/OnlineForeignMaster/Menu/Main.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::Profile::MainData;

constexpr int kSlots = 10;
constexpr int kFlagMaster = 31;
constexpr int kBitBackToList = 1852;

// The save's slot now, not the copy the rows were made from.
const Data::OtherPlayer& savedSlot(uint32_t index) {
  // The index is unsigned, so this one comparison covers every bad value before the array is
  // touched.
  if (index >= kSlots) throw std::out_of_range("array::at");
  return SynGame_GetGameData()->online_foreign_master.other_players[index];
}

// 0 not fought, 1 won, 2 lost.
int statusOf(const Data::OtherPlayer& other) {
  // The won mark counts only once a battle was fought, so it is not looked at before this test.
  if (other.is_battled == 0) return 0;
  return other.is_won != 0 ? 1 : 2;
}

class MasterListImpl final : public MasterList {
public:
  ~MasterListImpl() override {
    // A box still open goes with the screen and calls nothing back.
    if (m_box) {
      // The callback is emptied before the close, because it captures this screen, which is being
      // destroyed.
      m_box->setCallback({});
      m_box->close();
    }
  }

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_menu_visit.ccreator"; }
  // The list and the page exist only after setup has run; calling these accessors earlier would
  // dereference null.
  Corvane::Menu::List::RadioButton& list() const override { return *m_list; }
  ListRow& row(unsigned index) const override {
    // A cast to a reference throws std::bad_cast on a row of another type instead of giving null.
    return dynamic_cast<ListRow&>(*m_list->getItems().at(index));
  }
  const Data::Profile& shownProfile() const override { return m_shown; }
  MainData& page() const override { return *m_page; }

  void setup() override {
    setupCloseButton(true, false);
    addBackButton();
    tovix2d::Node& tree = nodeTree();
    m_header = addHeader(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 74, 0));
    m_page = MainData::create(MainData::Master, Tovix2dEx::child(tree, "node_win_profile"),
                              Tovix2dEx::child(tree, "node_profile_details"));
    for (uint32_t i = 0; i < kSlots; ++i) m_rows[i] = savedSlot(i);
    m_shown = m_rows[0].profile;
    // The page is filled by the first update, not here. Several selections between two updates
    // cost one page setup, with the last profile.
    m_refresh = true;

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(tree, "node_win_list", "node_list_view");
    config.itemNum = kSlots;
    config.columnNum = 1;
    config.rowNum = kSlots;
    config.isScroll = true;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(ListRow::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { fillRow(info); },
                  [](const Corvane::Menu::List::ItemCallbackInfo& info) {
                    auto& row = dynamic_cast<ListRow&>(*info.item);
                    row.setDecideMode(Corvane::Menu::List::Item::Panel::SecondTapDecides);
                    tovix2d::Node& online = row.node("node_online");
                    online.setVisible(true);
                    // The online node takes the height of the second detail line and replaces the
                    // row's normal label, since fillRow writes the name into the online node.
                    online.setPositionY(row.node("lab_list_details_02").getPositionY());
                    row.label().setVisible(false);
                  });
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      // Deselecting the old row also reports here and must not change the shown profile.
      if (!info.isSelect) return;
      m_shown = savedSlot(info.index).profile;
      m_refresh = true;
    });
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { onDecide(info.index); });

    m_decided = false;
    if (SynGame_GetEvtBitFlg(kBitBackToList) != 0 && getMenuManager() != nullptr) {
      // The hub hid itself to open this list at once: it shows again underneath.
      for (int i = 0; i < getMenuManager()->getMenuCount(); ++i) {
        // The cast gives null for menus of other kinds; the search ends at the first hub.
        if (auto* hub = dynamic_cast<Main*>(getMenuManager()->getMenu(i))) {
          hub->setVisibleAlsoToFadeNode(true);
          break;
        }
      }
    }
  }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    if (m_refresh) {
      m_refresh = false;
      m_page->setup(m_shown);
    }
    // A close without a choice clears the return bit. After a choice it must stay set, which is
    // why select sets m_decided before it starts the close.
    if (proc == Close && !m_decided) SynGame_SetEvtBitFlg(kBitBackToList, 0);
    return proc;
  }

private:
  void fillRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto& row = dynamic_cast<ListRow&>(*info.item);
    const Data::OtherPlayer& record = m_rows.at(info.index);
    Tovix2dEx::child<tovix2d::Label>(row.node("node_online"), "lab_name").setString(fieldText(record.profile.name));
    const int status = statusOf(record);
    row.node("lab_result_01").setVisible(status == 1);
    row.node("lab_result_02").setVisible(status == 2);
    // Only status 0 can be decided; onDecide tests the battle mark again for itself.
    row.setDecidable(status == 0);
    row.setDecide([this] { m_list->decide(); });
  }

  void onDecide(uint32_t index) {
    Corvane::Menu::Se::playOpenWindow();
    // The sound has already played, so a refused decision is still heard. A disabled screen or a
    // fought master ends here.
    if (!isEnable() || m_rows.at(index).is_battled != 0) return;
    // An earlier box still holds a callback with its own index; it is emptied so that only the
    // newest box can choose.
    if (m_box) m_box->setCallback({});
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No},
                                                     false, true);
    m_box->setText(fieldText(m_shown.name) + Ui::Utils::message(4, 74, 29));
    m_box->setCallback([this, index](NoticeWindow&, NoticeWindow::eButton b) {
      if (b == NoticeWindow::Yes) select(index);
    });
  }

  void select(uint32_t index) {
    m_decided = true;
    SynGame_SetEvtBitFlg(kBitBackToList, 1);
    // The slot is stored with 10 added: slot 0 becomes 10 and slot 9 becomes 19, so a choice never
    // equals 0, the value the single-profile screen writes to clear this number.
    SynGame_SetEvtNumFlg(kFlagMaster, static_cast<unsigned char>(index + 10));
    setCloseProc();
    // Disabling the screen makes onDecide refuse further taps while it closes.
    enable(false);
  }

  // Copies made in setup; a later change of the save does not reach the rows.
  std::array<Data::OtherPlayer, kSlots> m_rows{};
  Data::Profile m_shown{};
  bool m_refresh = false;
  bool m_decided = false;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::unique_ptr<MainData> m_page;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<MasterList> MasterList::create() { return Tovix2dEx::createNode<MasterListImpl, MasterList>(); }

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
