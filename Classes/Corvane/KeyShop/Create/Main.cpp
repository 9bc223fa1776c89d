/*
 * Runs the screen on which a material and two keywords are picked from three tabs that share one
 * list widget. Candidate ids are gathered and sorted per tab, and the rows are refilled from the
 * current tab's ids whenever the tab or the order changes. A selected row is first held as
 * pending, and a decision turns it into the tab's choice and moves on to a tab still lacking one.
 * With three choices made, the confirmation window is created from them and pushed, and the
 * choices are cleared. The window itself returns Back once that confirmation reports a made key.
 */
#include "Corvane/KeyShop/Create/Main.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "Base/Exception.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/KeyShop/Create/Confirm.h"
#include "Corvane/KeyShop/Create/KeyIcon.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace KeyShop {
namespace Create {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;

// Both the number of row objects in the list and the limit on gathered materials. Keyword
// candidates come from ids 1 to 255, so they fit without a check of their own.
constexpr int kListMax = 256;
constexpr int kItemNum = 1024;
constexpr int kKeyRing = 484;
constexpr int kKindNoMaterial = 6;
constexpr int kCategoryNoMaterial = 6;
constexpr float kTabDrop = 15.0f;
const char* const kTabNodes[3] = {"node_pnl_key", "node_pnl_name01", "node_pnl_name02"};
const char* const kRowNodes[3] = {"node_list_01", "node_list_02", "node_list_03"};
const unsigned short kNoneText[3] = {26, 27, 28};
const char* const kRankIcons[3] = {"icon_title_bronze.png", "icon_title_silver.png", "icon_title_gold.png"};

const Key::TrophyData* trophy(int id) { return Key::GetTrophyData(id); }

// Name order of a trophy's keyword. A missing record, or a side other than 0 and 1, gives 10000,
// which places the id behind those with a smaller name_sort.
int keywordSortKey(int id) {
  const Key::TrophyData* t = trophy(id);
  if (t == nullptr) return 10000;
  if (t->side == 0) {
    const Key::FirstKeywordData* k = Key::GetFirstKeywordData(t->keyword);
    return k == nullptr ? 10000 : k->name_sort;
  }
  if (t->side == 1) {
    const Key::SecondKeywordData* k = Key::GetSecondKeywordData(t->keyword);
    return k == nullptr ? 10000 : k->name_sort;
  }
  return 10000;
}

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/key/kz_menu_create.ccreator"; }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    for (int i = 0; i < 3; ++i) {
      tovix2d::Node& tab = Tovix2dEx::child(tree, kTabNodes[i]);
      // The resting height has to be stored before stackTab runs, because stackTab positions the
      // tab from this value.
      m_tabHeights[static_cast<std::size_t>(i)] = tab.getPositionY();
      stackTab(i);
      Tovix2dEx::EventListenerTouchOneByOne* l =
          Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(tab, "spr_tab"), 0);
      l->setCallbackEnded([this, i](tovix2d::Touch*, tovix2d::Node*) {
        Corvane::Menu::Se::playPageFeed();
        selectTab(static_cast<LIST_TYPE>(i));
      });
      m_tabListeners[static_cast<std::size_t>(i)] = l;
    }
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "spr_text"), "btn_txt_material.png");
    m_sortButton = Corvane::Menu::Button::Basic::create();
    m_sortButton->setup(&Tovix2dEx::child(tree, "node_win", "node_btn_sort"), 0,
                        [this](const Corvane::Menu::Button::CallbackInfo&) {
                          Corvane::Menu::Se::playDecide();
                          onSortButton();
                        });
    Tovix2dEx::child(tree, "node_win_button").setVisible(false);
  }

  void setup() override {
    tovix2d::Node& tree = nodeTree();
    setupCloseButton(true, true);
    Tovix2dEx::child<tovix2d::Label>(tree, "spr_win_left", "lab_index").setString(Ui::Utils::message(21, 0, 1));
    for (int i = 0; i < 3; ++i) setMaterialName(m_chosen[static_cast<std::size_t>(i)], static_cast<LIST_TYPE>(i), false, true);
    Tovix2dEx::EventListenerTouchOneByOne* block =
        Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(tree, "spr_plt_black"), 0);
    block->setSwallowTouches(true);
    // The hit test ignores where the touch lands and asks only whether this window is showing.
    block->setCallbackCheckHit([this](tovix2d::Touch*, tovix2d::Node*) { return Tovix2dEx::isShowing(*this); });
    setVisibleDetails(false);
    Tovix2dEx::child(tree, "node_win_text").setVisible(false);
    Tovix2dEx::child(tree, "lab_txt_none").setVisible(false);
    // The three id lists must be filled before the list widget is set up below, since filtering
    // sorts them and takes its row count from them.
    settingMaterialKeyList();
    settingKeyWordList(0);
    settingKeyWordList(1);

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(tree, "node_list_view");
    config.itemNum = kListMax;
    config.rowNum = kListMax;
    config.columnNum = 1;
    // One set of 256 rows serves the three tabs. Filtering tells the list how many of them the
    // current tab uses, and setUpRow looks at m_tab when it is called, so the same callback fits
    // each tab.
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
    config.isScroll = true;
    m_list = Corvane::Menu::List::RadioButton::create(config);
    VOP_THROW_IF(!m_list, "the creation list");
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setUpRow(info); }, nullptr);
    filtering(m_tab);
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      // Deselection is ignored on purpose: onDecided calls selectAll(false) before it reads
      // m_pending, and clearing the pending id on a deselect could lose the decision.
      if (info.isSelect) onSelected(info.index);
    });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo&) { onDecided(); });
    updateMaterialNoneText();
    refreshStatus();
  }

  void returnSetup() override {
    enable(true);
    refreshStatus();
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    for (Tovix2dEx::EventListenerTouchOneByOne* l : m_tabListeners) {
      // The entries are null until initializeCallback has made the listeners, so enable can run
      // earlier than that.
      if (l != nullptr) l->setDisable(!on, ~0);
    }
  }

  int32_t update() override {
    const int32_t r = WindowBase::update();
    // m_confirm keeps its reference after the window was pushed, so it can still be asked here. A
    // made key overrides whatever the base class returned.
    return m_confirm && m_confirm->isCreate() ? Back : r;
  }

  void selectTab(LIST_TYPE tab) override {
    if (tab == m_tab) return;
    const LIST_TYPE left = m_tab;
    // m_tab must change before the calls below, as stackTab and setUpRow read it. The old tab is
    // kept in left because its row may have to be cleared.
    m_tab = tab;
    for (int i = 0; i < 3; ++i) stackTab(i);
    filtering(tab);
    // An undecided candidate discards the decision of the tab it was made on.
    if (m_pending != 0) {
      setMaterialName(0, left, false, true);
      // Example: material 12 is decided, the player comes back to tab 0, selects 15 without
      // deciding and touches tab 1. m_chosen[0] then goes from 12 to 0, and the material must be
      // picked again.
      m_chosen[static_cast<std::size_t>(left)] = 0;
    }
    updateMaterialNoneText();
    m_pending = 0;
  }

  void onSelected(uint32_t row) override {
    const std::vector<int32_t>& list = m_lists[static_cast<std::size_t>(m_tab)];
    // Rows past the end of the tab's candidates have no id behind them.
    if (row >= list.size()) return;
    m_pending = static_cast<unsigned>(list[row]);
    Tovix2dEx::child(nodeTree(), "node_win_text").setVisible(true);
    setMaterialName(m_pending, m_tab, false, false);
  }

  void onDecided() override {
    Corvane::Menu::Se::playDecide();
    m_list->selectAll(false);
    if (m_pending != 0) {
      m_chosen[static_cast<std::size_t>(m_tab)] = m_pending;
      setMaterialName(m_pending, m_tab, true, false);
    }
    // This has to be cleared before selectTab, which takes a pending id for an undecided one and
    // would wipe the choice just stored.
    m_pending = 0;
    const LIST_TYPE next = nextTab();
    if (next != m_tab) selectTab(next);
    // With three choices made nextTab stays on the current tab, so the confirmation opens without
    // a tab change in between.
    if (allChosen()) onCreateButton();
  }

  void onSortButton() override {
    // The mode is shared by the three tabs. Those not on show are sorted by it when selectTab next
    // brings them up through filtering.
    m_sortMode = !m_sortMode;
    sortList(m_tab);
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_win", "node_btn_sort", "lab_sort_category")
        .setString(Ui::Utils::message(4, 38, m_sortMode ? 25 : 24));
    filtering(m_tab);
    if (m_pending != 0) {
      setMaterialName(0, m_tab, false, true);
      m_pending = 0;
    }
    Tovix2dEx::child(nodeTree(), "node_win_text").setVisible(false);
  }

  LIST_TYPE getCurrentTab() const override { return m_tab; }
  std::vector<int32_t> getCandidates(LIST_TYPE tab) const override { return m_lists.at(static_cast<std::size_t>(tab)); }
  unsigned getChosen(LIST_TYPE tab) const override { return m_chosen.at(static_cast<std::size_t>(tab)); }
  Confirm* getConfirm() const override { return m_confirm.get(); }
  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }

private:
  bool allChosen() const { return m_chosen[0] != 0 && m_chosen[1] != 0 && m_chosen[2] != 0; }

  // The tab a decision moves to, by which choices are made and the tab decided on: after a
  // choice it is the next missing one in the cycle 0, 1, 2; a decide with nothing pending
  // mostly stays. -1 stays.
  LIST_TYPE nextTab() const {
    // Rows are indexed by a bit mask of the choices made: 4 for the material, 2 for the first
    // keyword, 1 for the second. Columns are the current tab. Example: material and second keyword
    // chosen give 4 + 1 = 5, whose row {1, 1, 1} leads to the first keyword from each tab. With
    // only the first keyword just decided on tab 1, row 2 gives tab 2.
    static const int kNext[8][3] = {
        {0, 1, 0}, {0, 1, 0}, {0, 2, 2}, {0, 0, 0}, {1, 1, 2}, {1, 1, 1}, {2, 2, 2}, {-1, -1, -1},
    };
    const int made = (m_chosen[0] != 0 ? 4 : 0) | (m_chosen[1] != 0 ? 2 : 0) | (m_chosen[2] != 0 ? 1 : 0);
    const int next = kNext[made][static_cast<int>(m_tab)];
    return next < 0 ? m_tab : static_cast<LIST_TYPE>(next);
  }

  void stackTab(int i) {
    tovix2d::Node& tab = Tovix2dEx::child(nodeTree(), kTabNodes[i]);
    const float h = m_tabHeights[static_cast<std::size_t>(i)];
    const bool current = i == static_cast<int>(m_tab);
    tab.setLocalZOrder(current ? 1 : -1);
    // The position is worked out from the stored height and not from the current one, so repeated
    // calls don't push a tab further down. A tab stored at 300 rests at 285 while it isn't
    // current.
    tab.setPositionY(current ? h : h - kTabDrop);
  }

  // Collects the held items that can serve as material, in id order. An item is left out when its
  // count, read as a signed 16-bit number, is below 1, when its kind or category is 6, when it is
  // id 484, or when it has no key icon code.
  void settingMaterialKeyList() {
    std::vector<int32_t>& list = m_lists[0];
    list.clear();
    for (int id = 0; id < kItemNum && list.size() < kListMax; ++id) {
      if (static_cast<int16_t>(SynGame_GetItemNum(id)) < 1 || Item_GetKind(id) == kKindNoMaterial) continue;
      if (id == kKeyRing || Item_GetCategory0(id) == kCategoryNoMaterial || !isKeyIconCode(id)) continue;
      list.push_back(id);
    }
  }

  // Side 0 fills m_lists[1] and side 1 fills m_lists[2]. The entries are trophy ids, not keyword
  // numbers; the keyword is looked up through the trophy record when a row or name is shown. When
  // isLibraryAllFree holds, trophies not yet earned are offered too, but invalid ones and those
  // with keyword 0 still are not.
  void settingKeyWordList(int side) {
    std::vector<int32_t>& list = m_lists[static_cast<std::size_t>(1 + side)];
    list.clear();
    for (int id = 1; id <= 255; ++id) {
      const Key::TrophyData* t = trophy(id);
      if (t == nullptr || !Key::IsValidTrophyData(id)) continue;
      // The second trophy set is what counts as earned here, as in the trophy lists; the first
      // can be cleared again while that one stays.
      if (!SynGame_GetTrophyBitFlg_new(id) && !Corvane::Field::Menu::Library::Helper::isLibraryAllFree()) continue;
      if (t->side != side || t->keyword == 0) continue;
      list.push_back(id);
    }
  }

  // With m_sortMode off, materials go by kind and keywords by trophy grade; with it on, both go by
  // name.
  int sortKey(LIST_TYPE tab, int id) const {
    if (tab == Material) return m_sortMode ? Item_GetNameSortId(id) : Item_GetItemInfo(id)->kind_sort_id;
    if (!m_sortMode) {
      const Key::TrophyData* t = trophy(id);
      return t == nullptr ? 0 : t->grade;
    }
    return keywordSortKey(id);
  }

  // Ascending by key, ties by id.
  void sortList(LIST_TYPE tab) {
    std::vector<int32_t>& list = m_lists[static_cast<std::size_t>(tab)];
    // Compares each pair and looks up both keys again each time, at most 256 * 255 / 2 = 32640
    // pairs. Ids don't repeat within a list, so the tie rule leaves just one possible order: equal
    // keys with ids 9 and 4 end as 4, 9.
    for (std::size_t i = 0; i < list.size(); ++i) {
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        const int a = sortKey(tab, list[i]);
        const int b = sortKey(tab, list[j]);
        if (a > b || (a == b && list[i] > list[j])) std::swap(list[i], list[j]);
      }
    }
  }

  // Puts a tab's candidates into the shared list. It needs m_list, so it can't run before setup
  // has created it. The rows are filled again at the end because they may still show another tab's
  // entries or the former order.
  void filtering(LIST_TYPE tab) {
    sortList(tab);
    m_list->selectAll(false);
    m_list->filtering(static_cast<uint32_t>(m_lists[static_cast<std::size_t>(tab)].size()));
    m_list->setItemParamAll([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setUpRow(info); });
  }

  void setUpRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    const std::vector<int32_t>& list = m_lists[static_cast<std::size_t>(m_tab)];
    if (row == nullptr || info.index >= list.size()) return;
    const int id = list[info.index];
    row->setBtn(TwoTap::Decision, true);
    row->setVisible(TwoTap::IconMale, true);
    if (m_tab == Material) {
      row->setTitleRightOfIcon(Ui::Utils::message(3, 0, static_cast<unsigned short>(id)), 1);
      row->setTitleLeftOfBtn(std::to_string(static_cast<int16_t>(SynGame_GetItemNum(id))));
      row->setGeneralIcon(getKeyIconPath(id));
    } else {
      const Key::TrophyData* t = trophy(id);
      row->setTitleRightOfIcon(Ui::Utils::message(21, m_tab == FirstKeyword ? 6 : 7, t ? t->keyword : 0), 1);
      // Grades 0, 1 and 2 give bronze, silver and gold. A higher grade or a missing record falls
      // back to bronze.
      row->setGeneralIcon(t != nullptr && t->grade < 3 ? kRankIcons[t->grade] : kRankIcons[0]);
    }
  }

  // Writes a name into one of the three choice rows. The label is picked by row but the text by
  // m_tab, so a call that doesn't clear must pass the current tab as row. A candidate still
  // undecided is green with its description shown; a decided one is white with the box hidden.
  void setMaterialName(unsigned id, LIST_TYPE row, bool noDescription, bool clear) {
    tovix2d::Label& label =
        Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_win_key", "node_win_list", kRowNodes[row], "lab_material");
    tovix2d::Node& box = Tovix2dEx::child(nodeTree(), "node_win_text");
    if (clear || id == 0) {
      label.setString("");
      box.setVisible(false);
      return;
    }
    std::string text;
    std::string description;
    if (m_tab == Material) {
      text = Ui::Utils::message(3, 0, static_cast<unsigned short>(id));
      description = Ui::Utils::message(10, 0, static_cast<unsigned short>(id));
    } else {
      const Key::TrophyData* t = trophy(static_cast<int>(id));
      text = Ui::Utils::message(21, m_tab == FirstKeyword ? 6 : 7, t ? t->keyword : 0);
      description = Ui::Utils::message(21, 3, static_cast<unsigned short>(id)) + "\n" +
                    Ui::Utils::message(21, 4, static_cast<unsigned short>(id));
    }
    if (noDescription) {
      box.setVisible(false);
      label.setTextColor(tovix2d::Color4B::WHITE);
    } else {
      box.setVisible(true);
      Tovix2dEx::child<tovix2d::Label>(box, "lab_description").setString(description);
      label.setTextColor(tovix2d::Color4B(0, 255, 0, 255));
    }
    label.setVisible(true);
    label.setString(text);
  }

  void updateMaterialNoneText() {
    tovix2d::Label& none = Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_txt_none");
    const bool empty = m_lists[static_cast<std::size_t>(m_tab)].empty();
    none.setVisible(empty);
    if (empty) none.setString(Ui::Utils::message(21, 0, kNoneText[m_tab]));
  }

  void onCreateButton() {
    if (!allChosen()) return;
    m_list->selectAll(false);
    if (m_pending != 0) {
      m_chosen[static_cast<std::size_t>(m_tab)] = m_pending;
      setMaterialName(m_pending, m_tab, true, false);
    }
    m_pending = 0;
    if (m_confirm) m_confirm->removeAll();
    // The ids are passed on before the loop below resets them. The reset lets the next round start
    // with three empty rows.
    m_confirm = Confirm::create(m_chosen[0], m_chosen[1], m_chosen[2]);
    m_confirm->m_openEffect = 1;
    m_confirm->m_closeEffect = 1;
    m_confirm->m_ownTouchBlock = true;
    for (int i = 0; i < 3; ++i) {
      m_chosen[static_cast<std::size_t>(i)] = 0;
      setMaterialName(0, static_cast<LIST_TYPE>(i), true, true);
    }
    // Returns at once if the last choice was made on the material tab. Nothing is pending by now,
    // so no choice is discarded on the way.
    selectTab(Material);
    if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(m_confirm);
  }

  void refreshStatus() {
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "spr_win_right", "lab_index").setString(std::to_string(SynGame_GetGold()));
    // Passes only the row count on, without sorting or refilling, and needs m_list, which is why
    // setup calls this last.
    m_list->filtering(static_cast<uint32_t>(m_lists[static_cast<std::size_t>(m_tab)].size()));
  }

  void setVisibleDetails(bool on) {
    tovix2d::Node& black = Tovix2dEx::child(nodeTree(), "spr_plt_black");
    black.setVisible(on);
    Tovix2dEx::child(nodeTree(), "node_win_details").setVisible(on);
    black.setLocalZOrder(on ? 2 : -2);
    Tovix2dEx::child(nodeTree(), "node_win_details").setLocalZOrder(3);
  }

  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::array<std::vector<int32_t>, 3> m_lists;
  std::array<float, 3> m_tabHeights{};
  // Decided ids by tab: an item id, then two trophy ids. 0 means no decision yet.
  std::array<unsigned, 3> m_chosen{};
  std::shared_ptr<Corvane::Menu::Button::Basic> m_sortButton;
  bool m_sortMode = false;
  std::array<Tovix2dEx::EventListenerTouchOneByOne*, 3> m_tabListeners{};
  tovix2d::RefPtr<Confirm> m_confirm;
  LIST_TYPE m_tab = Material;
  // The id selected on the current tab but not decided, or 0. It never belongs to another tab,
  // because selectTab clears it.
  unsigned m_pending = 0;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Create
}  // namespace KeyShop
}  // namespace Corvane
