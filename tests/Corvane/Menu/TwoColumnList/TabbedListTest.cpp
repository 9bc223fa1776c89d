#include "Corvane/Menu/TwoColumnList/TabbedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "Corvane/Shop/Menu/Internal/Sell/Base.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace {

using Corvane::Menu::TwoColumnList::Tab;
using Corvane::Menu::TwoColumnList::TabbedList;
using Row = Corvane::Menu::TwoColumnList::Item::Basic;
namespace TwoColumnList = Corvane::Menu::TwoColumnList;
namespace Se = Corvane::Menu::Se;

// Rows are the ids the test lists; the sorts asked for are recorded.
class TestAdapter final : public ItemMenuAdapterEx {
public:
  // Membership in ids alone makes an id a row. The adapter does not look at what the save owns, so
  // tests keep the two in step themselves.
  bool Check(int id) override { return ids.count(id) != 0; }
  int GetTblNum() const override { return 64; }
  int getListItemKind() override { return kind; }
  void SortKind(SORT_MODE mode) override { sorts.push_back(mode); }
  bool isNewItemId(int id) override { return newIds.count(id) != 0; }
  // Without uids a row gives the base adapter's id; with them it gives an equipment record. There
  // must be one uid per row, since at() throws when a row has none.
  unsigned GetListId(int row) override { return uids.empty() ? ItemMenuAdapterEx::GetListId(row) : uids.at(row); }

  std::set<int> ids;
  std::vector<unsigned> uids;  // equipment records of the rows, when given
  std::set<int> newIds;
  int kind = 0;
  std::vector<int> sorts;
};

class TabbedListTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-tabbed-list-",
                                            {"scenes", "fonts", "param", "messages", "keys", "textures"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    ASSERT_TRUE(Item_ReadItemTbl(0)) << "the sample item table";
    adapter = std::make_shared<TestAdapter>();
    // Each list made from this config gets the same adapter object, so a test can keep steering a
    // list after it was created.
    config.createAdapter = [this] { return adapter; };
    config.tabs = {Tab::ItemAll, Tab::ItemRecovery, Tab::ItemField};
  }
  void TearDown() override {
    // Tests that build no list, or have already dropped theirs, leave this null. The list goes
    // before the item table and messages that its rows were built from.
    if (list) list->removeFromParent();
    list = nullptr;
    Item_ReleaseTbl();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  TabbedList& make() {
    // Replaces only the fixture's own reference. A list made earlier stays in the scene unless it
    // is removed first, which is why loops call removeFromParent before the next make().
    list = TabbedList::create(config);
    scene->addChild(list.get());
    frame();
    return *list;
  }
  // Puts one unit of each item into the save. For a row to appear, the id must also be in the
  // adapter's ids.
  static void own(std::initializer_list<int> items) {
    for (int id : items) SynGame_AddItem(id, 1);
  }
  std::string sortCaption() const {
    return Tovix2dEx::child<tovix2d::Label>(*list, "lab_sort_category").getString();
  }
  static std::string msg(unsigned short n) { return Corvane::Ui::Utils::message(4, 38, n); }
  // Collects the visible markers over all six slots. Comparing the result with a one-element
  // vector therefore also catches a second marker left on.
  std::vector<Tab::eIcon> shownMarkers() const {
    std::vector<Tab::eIcon> out;
    tovix2d::Node& select = Tovix2dEx::child(*list, "node_pnl_select");
    for (int i = 1; i <= 6; ++i) {
      tovix2d::Node& slot = Tovix2dEx::child(select, String::format("node_pnl_%02d", i));
      for (tovix2d::Node* c : slot.getChildren()) {
        if (auto* tab = dynamic_cast<Tab*>(c); tab != nullptr && tab->isVisible()) out.push_back(tab->getIcon());
      }
    }
    return out;
  }
  // Slots count from 1 in the order of config.tabs. The slot has to hold a tab, because the first
  // child is taken without a check.
  Tab& unselectedTab(int slot) const {
    tovix2d::Node& n = Tovix2dEx::child(Tovix2dEx::child(*list, "node_pnl_unselected"), String::format("node_pnl_%02d", slot));
    return *dynamic_cast<Tab*>(n.getChildren().front());
  }
  // One finger, starting in the middle of the list view, with a frame after each step. For (80,
  // 10) it moves to (40, 5) from the start and lifts at (80, 10).
  void swipe(float dx, float dy) {
    const tovix2d::Vec2 start = middle(Tovix2dEx::child(*list, "node_list_view"));
    down(7, start);
    frame();
    move(7, start + tovix2d::Vec2(dx / 2, dy / 2));
    frame();
    up(7, start + tovix2d::Vec2(dx, dy));
    frame();
  }
  // Counts everything started so far, so tests take a count beforehand and compare the difference.
  int sounds(Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == Se::getSeId(id) ? 1 : 0;
    return n;
  }

  std::shared_ptr<TestAdapter> adapter;
  TabbedList::Config config;
  tovix2d::RefPtr<TabbedList> list;
};

TEST_F(TabbedListTest, SortButtonCyclesThroughTheEnabledKinds) {
  // The position in kinds is the sort kind. With 0 and 3 enabled, the first tap skips 1 and 2 and
  // lands on 3, and the next wraps to 0. A single enabled kind is chosen again on every tap, and
  // with none enabled the sort stays at 0.
  struct Case {
    std::array<bool, 4> kinds;
    std::vector<int> afterTaps;
  } cases[] = {
      {{true, true, false, false}, {1, 0, 1}},
      {{false, false, true, false}, {2, 2}},
      {{false, false, false, false}, {0, 0}},
      {{true, false, false, true}, {3, 0, 3}},  // the last kind, then round to the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.afterTaps));
    config.sortKinds = c.kinds;
    make();
    for (int expected : c.afterTaps) {
      tapNode(Tovix2dEx::child(*list, "node_btn_sort"));
      // A tap must reach the adapter even when the kind doesn't change. Only the last entry is
      // read, because sorts keeps growing over all the cases.
      EXPECT_EQ(adapter->sorts.back(), expected);
      // Captions follow the kind from message 24 onwards, so kind 3 expects message 27.
      EXPECT_EQ(sortCaption(), msg(static_cast<unsigned short>(24 + expected)));
    }
    list->removeFromParent();
    list = nullptr;
  }
  own({1});
  adapter->ids = {1};
  config.sortKinds = {true, true, false, false};
  // A description has to be showing first; otherwise the check that sorting hides it would pass
  // without proving anything.
  make().getList().select(0, true);
  ASSERT_TRUE(list->getDescription().isVisible());
  tapNode(Tovix2dEx::child(*list, "node_btn_sort"));
  EXPECT_FALSE(list->getDescription().isVisible()) << "a new sort drops the selection's description";
}

TEST_F(TabbedListTest, SwipesMoveToTheNeighbouringTabAndWrap) {
  own({1, 2, 3});
  adapter->ids = {1, 2, 3};
  std::vector<Tab::eIcon> reported;
  // Set after make(), so the choice of the first tab during creation is not among the reported
  // ones.
  make().setCallbackOnSelectTab([&reported](const TwoColumnList::SelectTabCallbackInfo& i) { reported.push_back(i.tab); });
  EXPECT_EQ(shownMarkers(), std::vector<Tab::eIcon>{Tab::ItemAll}) << "the first tab by default";
  struct Case {
    float dx, dy;
    Tab::eIcon after;
  } cases[] = {
      {50, 0, Tab::ItemAll},        // not beyond 50
      {-60, 70, Tab::ItemAll},      // more vertical than horizontal
      {80, 10, Tab::ItemField},     // right from the first wraps to the last
      {-80, -10, Tab::ItemAll},     // left from the last wraps to the first
      {-80, 0, Tab::ItemRecovery},
  };
  // The cases build on each other: every swipe starts from the tab the one before it left.
  // Reordering them changes the expected results.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    swipe(c.dx, c.dy);
    EXPECT_EQ(list->getCurrentTab(), c.after);
    EXPECT_EQ(shownMarkers(), std::vector<Tab::eIcon>{c.after});
  }
  // Three entries for five swipes: the one that is too short and the mostly vertical one must not
  // report a tab either.
  EXPECT_EQ(reported, (std::vector<Tab::eIcon>{Tab::ItemField, Tab::ItemAll, Tab::ItemRecovery}));
}

TEST_F(TabbedListTest, TheConfiguredInitialTabComesFirstAndBack) {
  // The last of the three configured tabs, so falling back to the first tab would be noticed.
  config.initialTab = Tab::ItemField;
  TabbedList& l = make();
  EXPECT_EQ(l.getCurrentTab(), Tab::ItemField);
  EXPECT_EQ(shownMarkers(), std::vector<Tab::eIcon>{Tab::ItemField});
  l.selectTab(Tab::ItemRecovery);
  EXPECT_EQ(shownMarkers(), std::vector<Tab::eIcon>{Tab::ItemRecovery});
  l.selectInitialTab();
  EXPECT_EQ(l.getCurrentTab(), Tab::ItemField);
  EXPECT_EQ(shownMarkers(), std::vector<Tab::eIcon>{Tab::ItemField});
}

// Choosing a tab names the list above it: keys, weapons to equip or forge, or items.
TEST_F(TabbedListTest, SelectingATabSetsTheCaptionOfItsKindOfList) {
  namespace MiniPlate = Corvane::Menu::MiniPlate;
  // Kinds 0 and 5 share one picture and kinds 1 and 7 the other, while kind 8, the key list, has
  // one of its own.
  struct Case {
    int kind;
    std::string picture;
  } cases[] = {
      {0, MiniPlate::getIconPath(1)}, {1, MiniPlate::getIconPath(0)}, {5, MiniPlate::getIconPath(1)},
      {7, MiniPlate::getIconPath(0)}, {8, "btn_txt_matome_item_level.png"},
  };
  // If both paths were the same, the cases below could not tell the item caption from the weapon
  // caption.
  ASSERT_NE(MiniPlate::getIconPath(0), MiniPlate::getIconPath(1));
  // Has to outlive the loop, since the caption and the expected sprite are both looked up while it
  // exists.
  const Corvane::Menu::Texture::ResidentTexturePack pack;  // the caption pictures are frames of its sheets
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    adapter->kind = c.kind;
    make().selectInitialTab();
    const auto& caption = Tovix2dEx::child<tovix2d::Sprite>(*list, "spr_text");
    const tovix2d::RefPtr<tovix2d::Sprite> expected = Corvane::Ui::Utils::createSprite(c.picture);
    ASSERT_NE(expected->getTexture(), nullptr);
    EXPECT_EQ(caption.getTexture(), expected->getTexture());
    // Pictures on the same sheet share a texture, so the rectangle is what tells one caption from
    // another.
    EXPECT_TRUE(caption.getTextureRect() == expected->getTextureRect());
    list->removeFromParent();
    list = nullptr;
  }
}

TEST_F(TabbedListTest, TabsSwitchOnTapExceptTheCurrentAndDisabledOnes) {
  // With the default tabs this is slot 3; slot 1 is the current tab and slot 2 the only one left
  // that may switch.
  config.disabledTabs = {Tab::ItemField};
  int switches = 0;
  make().setCallbackOnSelectTab([&switches](const TwoColumnList::SelectTabCallbackInfo&) { ++switches; });
  tapNode(unselectedTab(1));
  EXPECT_EQ(switches, 0) << "the current tab";
  tapNode(unselectedTab(3));
  EXPECT_EQ(switches, 0) << "a disabled tab";
  EXPECT_NE(Tovix2dEx::child(unselectedTab(3), "node_icon").getColor(), tovix2d::Color3B::WHITE);
  // Taken after the two refused taps, so exactly one more page sound has to come from the tap that
  // switches.
  const int feeds = sounds(Se::PageFeed);
  tapNode(unselectedTab(2));
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(list->getCurrentTab(), Tab::ItemRecovery);
  EXPECT_EQ(sounds(Se::PageFeed), feeds + 1);
}

TEST_F(TabbedListTest, TooManyTabsForTheSlotsRaise) {
  // One more than the six slots the scene offers, so the seventh tab finds no node.
  config.tabs.assign(7, Tab::ItemAll);
  try {
    TabbedList::create(config);
    FAIL() << "seven tabs fit six slots";
  } catch (const std::exception& e) {
    // Checks the text as well, so that an exception from some other cause doesn't pass for this
    // one.
    EXPECT_NE(std::string(e.what()).find("findTabNode(type, index)"), std::string::npos) << e.what();
  }
  // Back to a tab count that fits, so creation gets past the slots and reaches the empty adapter
  // factory. Calling an empty std::function throws bad_function_call.
  config.tabs = {Tab::ItemAll};
  config.createAdapter = nullptr;
  EXPECT_THROW(TabbedList::create(config), std::bad_function_call);
}

TEST_F(TabbedListTest, DecidingAsksWhetherTheItemCanBeUsed) {
  own({1, 2});
  adapter->ids = {1, 2};
  TabbedList& l = make();
  std::vector<int> decided, refused;
  l.setCallbackOnDecide([&decided](const TwoColumnList::DecideCallbackInfo& i) { decided.push_back(i.itemId); });
  l.setCallbackOnDecideCannotUse([&refused](const TwoColumnList::DecideCallbackInfo& i) { refused.push_back(i.itemId); });
  // Row 0 holds item 1. With no callback to call it usable, its description is shown but disabled,
  // and deciding goes to the refusal callback with the Ng sound.
  l.getList().select(0, true);
  frame();
  EXPECT_TRUE(l.getDescription().isVisible());
  EXPECT_FALSE(l.getDescription().isEnable()) << "nobody said it can be used";
  const int ng = sounds(Se::Ng);
  l.getList().decide();
  EXPECT_EQ(refused, std::vector<int>{1});
  EXPECT_EQ(sounds(Se::Ng), ng + 1);
  // Row 1 holds item 2, the only usable item from here on.
  l.setCallbackCanUseItem([](const TwoColumnList::CanUseItemCallbackInfo& i) { return i.itemId == 2; });
  l.getList().select(1, true);
  frame();
  EXPECT_TRUE(l.getDescription().isEnable());
  bool mayDecide = false;
  // Captured by reference, so the test can change the answer later. This gate comes on top of
  // usability: while it says no, a usable item triggers neither the decide nor the refusal
  // callback.
  l.setCallbackCanDecide([&mayDecide](unsigned int, ItemMenuAdapterEx&) { return mayDecide; });
  l.getList().decide();
  EXPECT_TRUE(decided.empty()) << "the owner held the decision back";
  EXPECT_EQ(refused, std::vector<int>{1});
  mayDecide = true;
  l.getList().decide();
  EXPECT_EQ(decided, std::vector<int>{2});
  // One unit is still left: the rows are set up again and the description of the same item stays.
  l.refreshDecidedItem();
  EXPECT_EQ(l.getList().getActiveNum(), 2u);
  EXPECT_TRUE(l.getDescription().isVisible());
  // Using up the decided item rebuilds the list and hides the description.
  SynGame_AddItem(2, -1);
  adapter->ids = {1};
  l.refreshDecidedItem();
  EXPECT_EQ(l.getList().getActiveNum(), 1u);
  EXPECT_FALSE(l.getDescription().isVisible());
}

// Every row takes the configured decide sound; the unselected tabs sit 10 below their markers.
TEST_F(TabbedListTest, RowsTakeTheConfiguredDecideSoundAndTabsSitBelowTheirMarkers) {
  own({1, 2});
  adapter->ids = {1, 2};
  // The switch and the sound are separate settings, and this test sets both.
  config.useDecideSe = true;
  config.decideSe = Se::Equip;
  TabbedList& l = make();
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(static_cast<Row&>(*l.getList().getItems()[i]).m_decideSeId, Se::Equip) << i;
  }
  // Stops at 3 because only three tabs are configured; front() needs a slot that has a child.
  // Markers are found even when hidden, since visibility isn't asked for.
  for (int slot = 1; slot <= 3; ++slot) {
    tovix2d::Node& marker = *Tovix2dEx::child(Tovix2dEx::child(l, "node_pnl_select"), String::format("node_pnl_%02d", slot))
                                 .getChildren()
                                 .front();
    EXPECT_FLOAT_EQ(unselectedTab(slot).getPositionY(), marker.getPositionY() - 10.0f) << slot;
  }
}

TEST_F(TabbedListTest, SelectionIsReportedOnceUntilUnselected) {
  own({1, 2});
  adapter->ids = {1, 2};
  TabbedList& l = make();
  std::vector<uint32_t> selected;
  int unselected = 0;
  l.setCallbackOnSelect([&selected](const TwoColumnList::SelectCallbackInfo& i) { selected.push_back(i.index); });
  l.setCallbackOnUnselect([&unselected](ItemMenuAdapterEx&) { ++unselected; });
  // Refuses only the description of row 1. Its selection must still be reported.
  l.setCallbackCanShowDescription([](unsigned int index, ItemMenuAdapterEx&) { return index != 1; });
  l.getList().select(0, true);
  l.getList().select(1, true);
  EXPECT_EQ(selected, (std::vector<uint32_t>{0, 1}));
  // Moving straight from row 0 to row 1 counts as one unselection.
  EXPECT_EQ(unselected, 1);
  EXPECT_FALSE(l.getDescription().isVisible()) << "row 1 may not show its description";
  // After an explicit unselect the same row counts as newly selected, which adds the third entry.
  l.getList().select(1, false);
  l.getList().select(1, true);
  EXPECT_EQ(selected, (std::vector<uint32_t>{0, 1, 1}));
}

TEST_F(TabbedListTest, AnEmptyListShowsTheNoItemText) {
  TabbedList& l = make();
  l.setNoItemText("nothing here");
  auto& label = Tovix2dEx::child<tovix2d::Label>(l, "lab_no_item");
  EXPECT_TRUE(label.isVisible());
  EXPECT_EQ(label.getString(), "nothing here");
  EXPECT_EQ(l.getList().getActiveNum(), 0u);
  EXPECT_FALSE(l.getDescription().isVisible());
  // Both the save and the adapter get the item, but the list notices only with the refresh.
  own({5});
  adapter->ids = {5};
  l.refreshList();
  EXPECT_FALSE(label.isVisible());
  EXPECT_EQ(l.getList().getActiveNum(), 1u);
  adapter->ids.clear();
  l.refreshList();
  EXPECT_TRUE(label.isVisible()) << "the last item went";
  adapter->ids = {5};
  l.refreshList();
  // The list has a single row, for item 5, so 9 matches nothing and must raise instead of being
  // ignored.
  EXPECT_THROW(l.updateItem(9), std::out_of_range);
}

TEST_F(TabbedListTest, KeyListsGreyEveryRowAndNameTheirSorts) {
  ASSERT_TRUE(Key::ReadAllData());
  const unsigned a = SynGame_AddKey(Key::kScenario, 0);
  const unsigned b = SynGame_AddKey(Key::kEndContents, 0);
  // In a key list the row ids are the uids of the keys, not item ids.
  adapter->ids = {static_cast<int>(a), static_cast<int>(b)};
  adapter->kind = 8;
  config.sortKinds = {true, true, false, false};
  TabbedList& l = make();
  // Key lists have sort captions of their own, starting at message 29 where other lists start at
  // 24. One tap moves on to 30.
  EXPECT_EQ(sortCaption(), msg(29));
  ASSERT_EQ(l.getList().getActiveNum(), 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    auto& row = static_cast<Row&>(*l.getList().getItems()[i]);
    EXPECT_TRUE(row.getLayout(Row::Key)->isVisible());
    EXPECT_NE(row.getLayout(Row::Key)->getColor(), tovix2d::Color3B::WHITE) << "greyed";
  }
  tapNode(Tovix2dEx::child(l, "node_btn_sort"));
  EXPECT_EQ(sortCaption(), msg(30));
  // Keys stay greyed however usable the owner calls them.
  l.setCallbackCanUseItem([](const TwoColumnList::CanUseItemCallbackInfo&) { return true; });
  // For item rows the same answer and refresh would leave the rows white.
  l.refreshItemState();
  for (uint32_t i = 0; i < 2; ++i) {
    const auto& row = static_cast<Row&>(*l.getList().getItems()[i]);
    EXPECT_NE(row.getLayout(Row::Key)->getColor(), tovix2d::Color3B::WHITE) << i;
  }
}

TEST_F(TabbedListTest, RefreshingTheItemStateGreysWhatCannotBeUsed) {
  own({1, 2});
  adapter->ids = {1, 2};
  TabbedList& l = make();
  auto grey = [&l](uint32_t i) {
    const auto& row = static_cast<Row&>(*l.getList().getItems()[i]);
    return row.getLayout(Row::ItemType)->getColor() != tovix2d::Color3B::WHITE;
  };
  EXPECT_FALSE(grey(0)) << "usable while nobody says otherwise";
  l.setCallbackCanUseItem([](const TwoColumnList::CanUseItemCallbackInfo& i) { return i.itemId == 2; });
  // Setting the callback does not repaint the rows; they change only when refreshItemState asks it
  // for each item.
  EXPECT_FALSE(grey(0)) << "not before the owner asks";
  l.refreshItemState();
  EXPECT_TRUE(grey(0));
  EXPECT_FALSE(grey(1));
}

// A disabled panel still reports selections but shows no description, decides nothing and ignores swipes.
TEST_F(TabbedListTest, ADisabledPanelOnlyReportsSelections) {
  own({1, 2});
  adapter->ids = {1, 2};
  TabbedList& l = make();
  std::vector<uint32_t> selected;
  int decisions = 0;
  l.setCallbackOnSelect([&selected](const TwoColumnList::SelectCallbackInfo& i) { selected.push_back(i.index); });
  l.setCallbackCanUseItem([](const TwoColumnList::CanUseItemCallbackInfo&) { return true; });
  l.setCallbackOnDecide([&decisions](const TwoColumnList::DecideCallbackInfo&) { ++decisions; });
  // Shares the counter with the decide callback, so zero at the end means that the panel neither
  // accepted nor refused.
  l.setCallbackOnDecideCannotUse([&decisions](const TwoColumnList::DecideCallbackInfo&) { ++decisions; });
  l.setEnable(false);
  l.getList().select(0, true);
  EXPECT_EQ(selected, std::vector<uint32_t>{0});
  EXPECT_FALSE(l.getDescription().isVisible());
  l.setEnable(true);
  // Selects with the panel enabled and only then disables it, so the decision below has a
  // selected, usable row and can be stopped only by the panel's state.
  l.getList().select(0, true);
  l.setEnable(false);
  l.getList().decide();
  EXPECT_EQ(decisions, 0);
  // On an enabled panel this swipe would move from the first tab to the second.
  swipe(-80, 0);
  EXPECT_EQ(l.getCurrentTab(), Tab::ItemAll);
}

TEST_F(TabbedListTest, SwipesAndDecisionsDoNotShareAFrame) {
  own({1, 2});
  adapter->ids = {1, 2};
  TabbedList& l = make();
  std::vector<uint32_t> selected;
  int decisions = 0;
  l.setCallbackOnSelect([&selected](const TwoColumnList::SelectCallbackInfo& i) { selected.push_back(i.index); });
  l.setCallbackCanUseItem([](const TwoColumnList::CanUseItemCallbackInfo&) { return true; });
  l.setCallbackOnDecide([&decisions](const TwoColumnList::DecideCallbackInfo&) { ++decisions; });
  l.getList().select(0, true);
  frame();
  // A decision earlier in the frame keeps the swipe that ends in it from turning the tab.
  const tovix2d::Vec2 start = middle(Tovix2dEx::child(l, "node_list_view"));
  // The steps are written out because swipe() runs a frame after lifting the finger, and here the
  // frame must still be open when the finger goes up.
  down(7, start);
  frame();
  move(7, start + tovix2d::Vec2(-40, 0));
  frame();
  // No frame() between this and the lift below: the decision and the end of the swipe have to fall
  // into the same frame.
  l.getList().decide();
  EXPECT_EQ(decisions, 1);
  up(7, start + tovix2d::Vec2(-80, 0));
  EXPECT_EQ(l.getCurrentTab(), Tab::ItemAll);
  // Ends the frame of the decision, so the same swipe can turn the tab the next time.
  frame();
  // A swipe that turned the tab makes the panel ignore rows for the rest of that frame.
  down(7, start);
  frame();
  move(7, start + tovix2d::Vec2(-40, 0));
  frame();
  up(7, start + tovix2d::Vec2(-80, 0));
  ASSERT_EQ(l.getCurrentTab(), Tab::ItemRecovery);
  // Drops the selection from the start of the test, so anything found below comes from this frame.
  selected.clear();
  l.getList().select(1, true);
  EXPECT_TRUE(selected.empty());
  // The block lasts one frame only; the next selection is reported again.
  frame();
  l.getList().select(0, true);
  EXPECT_EQ(selected, std::vector<uint32_t>{0});
}

// A weapon on the forge list is greyed once every forging slot its grade gives is taken.
TEST_F(TabbedListTest, ForgeRowsGreyWhenTheirGradeHasNoSlotLeft) {
  constexpr int kWeapon = 40;
  // The grade is the number of slots, and a non-zero effect takes one wherever it stands: grade 1
  // with {0, 0, 5} is full, grade 3 with two effects has one left. Grade 0 has no slot at all, so
  // it is greyed even without effects.
  struct Case {
    int grade;
    std::vector<uint8_t> effects;
    bool greyed;
  } cases[] = {
      {2, {3, 0, 0}, false},
      {2, {3, 4, 0}, true},
      {1, {0, 0, 5}, true},
      {0, {0, 0, 0}, true},
      {3, {3, 4, 0}, false},
  };
  adapter->kind = 7;
  adapter->ids = {kWeapon};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    // Prints the number of taken slots beside the grade, since two cases share grade 2.
    SCOPED_TRACE(static_cast<int>(c.effects[0] != 0) + (c.effects[1] != 0) + (c.effects[2] != 0));
    const unsigned uid = SynGame_AddEquip(kWeapon, c.grade, false);
    ASSERT_NE(uid, 0u);
    EQUIP_INFO& piece = *SynGame_GetEquipInfo(uid);
    // The cases rest on the grade, so a piece that came out with another one stops the test here.
    ASSERT_EQ(piece.grade, c.grade);
    for (int i = 0; i < 3; ++i) piece.effect[i] = c.effects[static_cast<std::size_t>(i)];
    // The row's id says which weapon it is, but grade and effects belong to the single piece, so
    // the row has to lead to this uid.
    adapter->uids = {uid};
    TabbedList& l = make();
    ASSERT_EQ(l.getList().getActiveNum(), 1u);
    auto& row = static_cast<Row&>(*l.getList().getItems()[0]);
    EXPECT_EQ(row.getLayout(Row::Weapon)->getColor() != tovix2d::Color3B::WHITE, c.greyed);
    list->removeFromParent();
    list = nullptr;
    // Deleted only after the list that shows it is gone, so each case starts without the piece of
    // the one before.
    ASSERT_TRUE(SynGame_DelEquip(uid));
  }
}

// Item rows of the shops: selling or buying, the count held and the new mark.
TEST_F(TabbedListTest, ShopRowsShowTheirPriceCountAndNewMark) {
  namespace Shop = Corvane::Shop::Menu::Internal;
  // The sample table has no item that may be sold, so a selling row shows that instead of a price.
  constexpr int kItem = 1;
  // Three units, the number the count label is checked against in both cases.
  SynGame_AddItem(kItem, 3);
  struct Case {
    int kind, item;
    bool sell, isNew;
  } cases[] = {
      {3, kItem, true, false},
      {5, kItem, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    adapter->kind = c.kind;
    adapter->ids = {c.item};
    // The adapter is shared by the cases, so a new mark set in one would carry over into the next.
    adapter->newIds.clear();
    if (c.isNew) adapter->newIds.insert(c.item);
    // make() has no way to pass a shop type, so its steps are repeated here with the longer form
    // of create.
    list = TabbedList::create(TabbedList::kSceneFile, config, SHOP_TYPE_ITEM_W);
    scene->addChild(list.get());
    frame();
    ASSERT_EQ(list->getList().getActiveNum(), 1u);
    auto& row = static_cast<Row&>(*list->getList().getItems()[0]);
    tovix2d::Node& layout = *row.getLayout(Row::Shop);
    ASSERT_TRUE(layout.isVisible());
    const std::string price = c.sell ? Corvane::Ui::Utils::message(4, 42, 19)
                                     : std::to_string(Shop::Buy::Base::getBuyPrice(c.item, SHOP_TYPE_ITEM_W));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(layout, "lab_item_number").getString(), price);
    // The count text takes its number from this macro buffer. The 3 must be set before the message
    // is fetched, or the expected text would contain whatever number was left there.
    SetMcrMesBuf_Num(3, 0);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(layout, "lab_item_have").getString(),
              Corvane::Ui::Utils::message(4, 42, 11));
    // The badge may not exist at all on a row that was never new, so a null icon counts as hidden.
    EXPECT_EQ(row.getNewIcon() != nullptr && row.getNewIcon()->isVisible(), c.isNew);
    list->removeFromParent();
    list = nullptr;
  }
}

}  // namespace
