/*
 * Tests the menu lists from the outside: rows are made by a factory, placed in a view and tapped
 * or selected, and the callbacks record what the list reports. Selections, decisions, fills and
 * inits land in vectors of the fixture, in the order they arrive, so the tests can check sequence
 * as well as content. Most geometry rests on one set of numbers: a parent 300 high with its top at
 * 600, and rows 60 high, so five rows fill it. Several tests run extra frames because row markers
 * fade and scrolling takes time.
 */
#include "Corvane/Menu/List/Basic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/List/Item/Button.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/List/View/Base.h"
#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/Texture2D.h"
#include "tovix2d/ui/ListView.h"

namespace {

namespace List = Corvane::Menu::List;
namespace Choice = Corvane::Menu::Choice;
namespace Se = Corvane::Menu::Se;

// One report of the select callback; on is false for an unselect. The comparison lets whole
// sequences of reports be checked at once.
struct Selection {
  uint32_t index;
  bool on;
  bool operator==(const Selection& o) const { return index == o.index && on == o.on; }
};

// Owns one list at a time under a parent node of 580 by 300. The parent is placed with its lower
// left corner at (80, 300), so its top edge lies at y 600, which the touch tests rely on.
class ListTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    parent = tovix2d::Node::create();
    parent->setContentSize(tovix2d::Size(580, 300));
    parent->setPosition(80, 300);
    scene->addChild(parent);
  }
  // The list is dropped before its parent node leaves the scene, since its rows hang below that
  // node. The scene keeps the parent alive until then, as the fixture holds only a plain pointer.
  void TearDown() override {
    list = nullptr;
    parent->removeFromParent();
    MenuWidgetTest::TearDown();
  }
  // Builds a list of type L with rows of type Row and wires every callback before setup, so no
  // report is missed. The reference returned stays good until the next make() or the tear-down,
  // because the fixture's shared pointer owns the list. The recording vectors are not cleared
  // here.
  template <class L, class Row>
  L& make(uint32_t rows, bool scroll = false, uint32_t columns = 1) {
    List::Basic::Config config;
    config.listViewNode = parent;
    config.itemNum = rows;
    config.columnNum = columns;
    // Rounds up, so a last group that is not full still counts: 5 rows in 2 columns give 2 + 1 = 3
    // groups, 4 rows give 2.
    config.rowNum = rows / columns + (rows % columns != 0 ? 1 : 0);
    // Each row type's create() gives a pointer of its own type; the cast brings them to the one
    // type the factory must return.
    config.createItem = [] { return std::static_pointer_cast<List::Item::Basic>(Row::create()); };
    config.isScroll = scroll;
    std::shared_ptr<L> made = L::create(config);
    list = made;
    made->setCallbackOnSelect([this](const List::SelectCallbackInfo& i) { selections.push_back({i.index, i.isSelect}); });
    made->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& i) { singles.push_back(i.index); });
    made->setCallbackOnDecideMulti([this](const List::DecideMultiCallbackInfo& i) {
      multis.push_back(i.selectIndices);
      maxSelects.push_back(i.maxSelect);
    });
    // The first callback fills a row with content and may run again on every filter; the second
    // runs once for each row when it is wired.
    made->setup([this](const List::ItemCallbackInfo& i) { filled.push_back(i.index); },
                [this](const List::ItemCallbackInfo& i) { inits.push_back(i.index); });
    return *made;
  }
  tovix2d::Node& rowRoot(uint32_t i) { return *list->getItems()[i]->getRootNode(); }

  tovix2d::Node* parent = nullptr;
  std::shared_ptr<List::Basic> list;
  std::vector<Selection> selections;
  std::vector<uint32_t> singles;
  std::vector<std::vector<uint32_t>> multis;
  std::vector<uint32_t> maxSelects;
  std::vector<uint32_t> filled;
  std::vector<uint32_t> inits;
};

TEST_F(ListTest, ARadioListReportsTheUnselectBeforeTheSelect) {
  auto& radio = make<List::RadioButton, Choice::Item::Basic>(5);
  radio.select(1, true);
  radio.select(3, true);
  EXPECT_EQ(selections, (std::vector<Selection>{{1, true}, {1, false}, {3, true}}));
  // One decide() runs both callbacks: the single one with index 3 and the multi one, whose maximum
  // is 1 for a radio list however many rows it has.
  radio.decide();
  EXPECT_EQ(singles, std::vector<uint32_t>{3});
  EXPECT_EQ(maxSelects, std::vector<uint32_t>{1});
  selections.clear();
  radio.select(3, true);
  EXPECT_EQ(selections, (std::vector<Selection>{{3, false}, {3, true}})) << "again: unselect, then select";
  // Five rows end at index 4, so 9 neither selects anything nor disturbs the selection of row 3.
  radio.select(9, true);
  EXPECT_EQ(radio.getSelectIndices(), std::vector<uint32_t>{3}) << "an index past the rows is ignored";
}

// A plain list allows several selections and remembers the order they were made in, not the row
// order. Selecting row 0 twice or unselecting row 1, which was never selected, changes nothing and
// so reports nothing.
TEST_F(ListTest, ABasicListKeepsEverySelectionInOrderAndReportsOnlyChanges) {
  auto& basic = make<List::Basic, Choice::Item::Basic>(5);
  basic.decide();
  EXPECT_TRUE(singles.empty() && multis.empty()) << "nothing selected, nothing decided";
  EXPECT_FALSE(basic.getFirstSelectIndex().has_value());
  basic.select(4, true);
  basic.select(0, true);
  basic.select(2, true);
  basic.select(0, true);
  basic.select(1, false);
  EXPECT_EQ(selections, (std::vector<Selection>{{4, true}, {0, true}, {2, true}}));
  basic.decide();
  ASSERT_EQ(multis.size(), 1u);
  EXPECT_EQ(multis[0], (std::vector<uint32_t>{4, 0, 2}));
  EXPECT_EQ(maxSelects, std::vector<uint32_t>{5}) << "the active count";
  EXPECT_EQ(singles, std::vector<uint32_t>{4}) << "the oldest";
  std::vector<std::string> order;
  basic.setCallbackOnDecideMulti([&order](const List::DecideMultiCallbackInfo&) { order.push_back("multi"); });
  basic.setCallbackOnDecideSingle([&order](const List::DecideSingleCallbackInfo&) { order.push_back("single"); });
  basic.decide();
  EXPECT_EQ(order, (std::vector<std::string>{"multi", "single"})) << "the whole selection first";
  // Unselecting reports each row as it goes; the last report is for row 2, the newest selection.
  basic.unselectAll();
  EXPECT_TRUE(basic.getSelectIndices().empty());
  EXPECT_EQ(selections.back(), (Selection{2, false}));
}

// Each row is first wired and filled once, in index order. A tap on a one-tap row then does both
// steps at once, selecting and deciding, with a single sound.
TEST_F(ListTest, RowsAreFilledInOrderAndAOneTapRowSelectsAndDecidesWithItsSound) {
  auto& radio = make<List::RadioButton, Choice::Item::Basic>(5);
  EXPECT_EQ(inits, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(filled, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  crikit::clearCalls();
  tapNode(rowRoot(2));
  EXPECT_EQ(selections, (std::vector<Selection>{{2, true}}));
  EXPECT_EQ(singles, std::vector<uint32_t>{2});
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Decide)});
  // A sound set on the row replaces the usual decide sound for that row alone.
  dynamic_cast<List::Item::Button&>(*list->getItems()[3]).m_seId = Se::Equip;
  crikit::clearCalls();
  tapNode(rowRoot(3));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Equip)}) << "the row's own sound";
  EXPECT_EQ(radio.getSelectIndices(), std::vector<uint32_t>{3}) << "a tap on another row moves the selection";
}

// A panel row set to decide on one tap selects, decides and plays its select sound.
TEST_F(ListTest, AOneTapPanelRowDecidesWithTheSelectSound) {
  make<List::RadioButton, Choice::Item::TwoTap>(3);
  // Panel rows normally need a second tap to decide, so the mode is changed on the row under test.
  dynamic_cast<List::Item::Panel&>(*list->getItems()[2]).setDecideMode(List::Item::Panel::OneTapDecides);
  crikit::clearCalls();
  tapNode(rowRoot(2));
  EXPECT_EQ(selections, (std::vector<Selection>{{2, true}}));
  EXPECT_EQ(singles, std::vector<uint32_t>{2});
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Select)});
}

// Pausing panel rows outlasts enabling them, and resuming lets them answer again.
TEST_F(ListTest, PausedPanelRowsStayDeafWhenEnabled) {
  make<List::RadioButton, Choice::Item::TwoTap>(3);
  list->setPause(true);
  // Enabling and pausing are separate switches: this call turns input on, but the pause set before
  // it still holds.
  list->setEnableItemAll(true, true);
  tapNode(rowRoot(1));
  EXPECT_TRUE(selections.empty());
  list->setPause(false);
  tapNode(rowRoot(1));
  EXPECT_EQ(selections, (std::vector<Selection>{{1, true}}));
}

// Cells are placed by their middle, counted down from the top of the 300 high parent: row 0 sits
// at 270 and row 4 at 30, with x at 290, half of the width of 580.
TEST_F(ListTest, TheStaticViewStacksGroupsFromTheTop) {
  auto& basic = make<List::Basic, Choice::Item::Basic>(5);
  for (uint32_t i = 0; i < 5; ++i) {
    tovix2d::Node* cell = basic.getView().getListItem(static_cast<int32_t>(i));
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->getPositionY(), 300.0f - 30.0f - 60.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(cell->getPositionX(), 290.0f);
  }
  // Indices on either side of the rows give null instead of failing, and so does index 0 in a view
  // that was given no rows.
  EXPECT_EQ(basic.getView().getListItem(-1), nullptr);
  EXPECT_EQ(basic.getView().getListItem(5), nullptr);
  std::unique_ptr<List::View::Basic> empty = List::View::Basic::create(parent, 3);
  empty->refreshList();
  EXPECT_EQ(empty->getListItem(0), nullptr);
}

TEST_F(ListTest, EveryRowFillsItsPlaceInTheListWhateverItsAnchor) {
  const tovix2d::Vec2 anchors[] = {tovix2d::Vec2(0, 0), tovix2d::Vec2(0.5f, 0.5f), tovix2d::Vec2(1, 1)};
  auto& basic = make<List::Basic, Choice::Item::Basic>(5);
  const tovix2d::Rect listBox = worldBox(*parent);
  for (const tovix2d::Vec2& anchor : anchors) {
    SCOPED_TRACE(testing::Message() << "anchor " << anchor.x << "," << anchor.y);
    for (uint32_t i = 0; i < 5; ++i) rowRoot(i).setAnchorPoint(anchor);
    // Filtering to the same five rows lays them out again, this time with the new anchor. Each row
    // must still cover the full width and its own strip of 60, so the anchor must not shift it.
    basic.filtering(5);
    for (uint32_t i = 0; i < 5; ++i) {
      const tovix2d::Rect box = worldBox(rowRoot(i));
      EXPECT_FLOAT_EQ(box.size.height, 60.0f) << i;
      EXPECT_FLOAT_EQ(box.getMinX(), listBox.getMinX()) << i;
      EXPECT_FLOAT_EQ(box.getMaxX(), listBox.getMaxX()) << i;
      EXPECT_FLOAT_EQ(box.getMaxY(), listBox.getMaxY() - 60.0f * static_cast<float>(i)) << i;
    }
  }
}

TEST_F(ListTest, FilteringHidesRefillsAndReturnsToTheTopUnlessAskedToKeep) {
  auto& basic = make<List::Basic, Choice::Item::Basic>(8, true);
  basic.select(1, true);
  // No active rows is a valid state: the selection is dropped, the view has no cells, and the rows
  // still exist but are hidden.
  basic.filtering(0);
  EXPECT_TRUE(basic.getSelectIndices().empty());
  EXPECT_EQ(basic.getView().getListItem(0), nullptr) << "the view is empty";
  for (uint32_t i = 0; i < 8; ++i) EXPECT_FALSE(rowRoot(i).isVisible()) << i;
  filled.clear();
  basic.filtering(6);
  // Only the six active rows are filled again; rows 6 and 7 stay hidden with what they had.
  EXPECT_EQ(filled, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rowRoot(i).isVisible(), i < 6) << i;
  EXPECT_EQ(basic.getDispTopItemIndex(), 0);
  // Six rows of 60 make 360 in a view of 300, so the list can scroll by one row at most and a jump
  // to 3 ends with row 1 on top.
  basic.jump(3);
  EXPECT_EQ(basic.getDispTopItemIndex(), 1) << "clamped at the bottom of six rows in five";
  // With the flag set a filter leaves the scroll where it was; without it, the next filter goes
  // back to the top.
  basic.keepScrollOnFilter = true;
  basic.filtering(6);
  EXPECT_EQ(basic.getDispTopItemIndex(), 1);
  basic.keepScrollOnFilter = false;
  basic.filtering(6);
  EXPECT_EQ(basic.getDispTopItemIndex(), 0);
  // The list was made with 8 rows, so 8 is the first index past the end and 40 is far beyond it.
  for (const uint32_t past : {8u, 40u}) {
    basic.jump(past);
    EXPECT_EQ(basic.getDispTopItemIndex(), 0) << past << " is past the rows: nothing";
  }
  selections.clear();
  frames(2);
  tapNode(rowRoot(2));
  EXPECT_EQ(selections, (std::vector<Selection>{{2, true}})) << "a refilled row still takes taps";
}

TEST_F(ListTest, GrowingTheListWiresOnlyTheNewRows) {
  auto& basic = make<List::Basic, Choice::Item::Basic>(3, true);
  inits.clear();
  // Asking for the size the list already has does nothing. Growing from 3 to 6 wires rows 3 to 5
  // only, so the older rows do not get their callbacks a second time.
  basic.expansionList(3, [this](const List::ItemCallbackInfo& i) { inits.push_back(i.index); });
  EXPECT_TRUE(inits.empty());
  basic.expansionList(6, [this](const List::ItemCallbackInfo& i) { inits.push_back(i.index); });
  EXPECT_EQ(inits, (std::vector<uint32_t>{3, 4, 5}));
  ASSERT_EQ(basic.getItems().size(), 6u);
  EXPECT_EQ(basic.getRowNum(), 6u);
  basic.select(5, true);
  EXPECT_EQ(basic.getSelectIndices(), std::vector<uint32_t>{5});
}

// Two columns: a group is two rows wide with the second row right of the first, and growing by
// an odd count adds a group for the last row.
TEST_F(ListTest, TwoColumnsPairTheRowsInGroupsAndAnOddRowGetsAGroupOfItsOwn) {
  auto& basic = make<List::Basic, Choice::Item::Basic>(4, true, 2);
  const float width = basic.getItems()[0]->getSize().width;
  // The parent of a row's top node is its group, so two rows share a group exactly when these
  // pointers are equal.
  auto groupOf = [&basic](uint32_t i) { return basic.getItems()[i]->getTopNode()->getParent(); };
  tovix2d::Node* group = groupOf(1);
  EXPECT_EQ(group, groupOf(0));
  EXPECT_NE(group, groupOf(2));
  EXPECT_FLOAT_EQ(group->getContentSize().width, width * 2);
  EXPECT_FLOAT_EQ(middle(rowRoot(1)).x - middle(rowRoot(0)).x, width);
  EXPECT_FLOAT_EQ(middle(rowRoot(0)).y, middle(rowRoot(1)).y);
  // Seven rows in pairs need four groups, the last holding row 6 alone. The init callback may be
  // left null.
  basic.expansionList(7, nullptr);
  EXPECT_EQ(basic.getRowNum(), 4u);
}

// Filling the active rows only or every row; filtering drops the highlights of the selection at once.
TEST_F(ListTest, FillingTakesTheActiveRowsOrAllAndFilteringDropsHighlightsAtOnce) {
  auto& basic = make<List::Basic, Choice::Item::TwoTap>(4);
  basic.select(1, true);
  // The marker fades in, so a few frames pass before it is checked.
  frames(12);
  tovix2d::Node* marker = Tovix2dEx::findChild(rowRoot(1), "node_select");
  ASSERT_TRUE(marker->isVisible());
  basic.filtering(2);
  EXPECT_FALSE(marker->isVisible()) << "no fade left running";
  for (const bool activeOnly : {true, false}) {
    std::vector<uint32_t> seen;
    // With activeOnly false the hidden rows 2 and 3 are visited too; with true only the two left
    // by the filter.
    basic.setItemParam([&seen](const List::ItemCallbackInfo& i) { seen.push_back(i.index); }, activeOnly);
    EXPECT_EQ(seen, activeOnly ? (std::vector<uint32_t>{0, 1}) : (std::vector<uint32_t>{0, 1, 2, 3}));
  }
  std::vector<uint32_t> seen;
  basic.setItemParamAll([&seen](const List::ItemCallbackInfo& i) { seen.push_back(i.index); });
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1})) << "filling all means the active rows";
  basic.selectAll(true);
  EXPECT_EQ(basic.getSelectIndices(), (std::vector<uint32_t>{0, 1})) << "selecting all means the active rows";
}

TEST_F(ListTest, AScrollThatCancelsATouchClearsTheSelectionAndTheHighlights) {
  auto& basic = make<List::Basic, Choice::Item::TwoTap>(6, true);
  basic.select(0, true);
  basic.select(2, true);
  tovix2d::Node* marker = Tovix2dEx::findChild(rowRoot(2), "node_select");
  ASSERT_NE(marker, nullptr);
  frames(12);
  EXPECT_TRUE(marker->isVisible());
  Corvane::Ui::TouchCallBackInfo info;
  info.kind = 3;
  info.index = -1;
  // The touch record goes straight to the list, without a real touch. Both selections are dropped
  // and row 2, selected last, is also reported last; the marker still needs some frames to fade.
  basic.response(&info);
  EXPECT_TRUE(basic.getSelectIndices().empty());
  EXPECT_EQ(selections.back(), (Selection{2, false}));
  frames(12);
  EXPECT_FALSE(marker->isVisible());
}

// The first tap on such a row selects and the second decides, each with its own sound.
TEST_F(ListTest, ATwoTapRowPlaysTheSelectThenTheDecideSoundUnlessTheDecisionRefused) {
  auto& radio = make<List::RadioButton, Choice::Item::TwoTap>(3);
  crikit::clearCalls();
  tapNode(rowRoot(1));
  EXPECT_EQ(selections, (std::vector<Selection>{{1, true}}));
  EXPECT_TRUE(singles.empty());
  tapNode(rowRoot(1));
  EXPECT_EQ(singles, std::vector<uint32_t>{1});
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{Se::getSeId(Se::Select), Se::getSeId(Se::Decide)}));

  // Row 1 is still selected, so a single tap is enough to decide. The callback plays the refusal
  // sound, and then the row must leave out its decide sound.
  radio.setCallbackOnDecideSingle([](const List::DecideSingleCallbackInfo&) { Se::playNG(); });
  crikit::clearCalls();
  tapNode(rowRoot(1));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Ng)}) << "the refusal only";
}

// A button of a selected two-tap row decides for the list.
TEST_F(ListTest, ATwoTapRowsButtonDecidesTheList) {
  make<List::RadioButton, Choice::Item::TwoTap>(3);
  auto& row = dynamic_cast<Choice::Item::TwoTap&>(*list->getItems()[1]);
  // The button has to be switched on for the row, and the row selected, before it shows; the
  // frames let it appear so that the tap can reach it.
  row.setBtn(Choice::Item::TwoTap::Decision, true);
  list->select(1, true);
  frames(12);
  tovix2d::Node* button = Tovix2dEx::findChild(rowRoot(1), "node_btn_decision");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  tapNode(*button);
  EXPECT_EQ(singles, std::vector<uint32_t>{1});
}

TEST_F(ListTest, ALibraryRowsButtonDecidesTheList) {
  make<List::RadioButton, Choice::Item::LibraryTwoTap>(3);
  auto& row = dynamic_cast<Choice::Item::LibraryTwoTap&>(*list->getItems()[1]);
  // This row type gets its button through updateButtonListItem, again before the row is selected.
  row.updateButtonListItem(false);
  list->select(1, true);
  frames(12);
  tovix2d::Node* button = Tovix2dEx::findChild(rowRoot(1), "node_btn_decision");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(row.isVisible(Choice::Item::LibraryTwoTap::BtnDecision));
  tapNode(*button);
  EXPECT_EQ(singles, std::vector<uint32_t>{1});
}

// Switching rows off greys them unless only their input goes; either way they take no tap.
TEST_F(ListTest, RowsSwitchedOffGreyOnlyWhenMoreThanTheirInputGoes) {
  struct Case {
    const char* row;
    bool inputOnly;
  };
  // Both row families are tried, since buttons and panels are greyed and blocked by code of their
  // own; each has to behave alike in both modes.
  const Case cases[] = {{"button", false}, {"button", true}, {"panel", false}, {"panel", true}};
  const tovix2d::Color3B grey(130, 130, 130);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << (c.inputOnly ? " input only" : " whole"));
    // The fixture keeps its reports across the lists made in this loop, so they are cleared for
    // each case.
    selections.clear();
    if (std::string(c.row) == "button") {
      make<List::RadioButton, Choice::Item::Basic>(3);
    } else {
      make<List::RadioButton, Choice::Item::TwoTap>(3);
    }
    list->setEnableItemAll(false, c.inputOnly);
    EXPECT_EQ(rowRoot(1).getColor(), c.inputOnly ? tovix2d::Color3B::WHITE : grey);
    tapNode(rowRoot(1));
    EXPECT_TRUE(selections.empty());
    // Switched on again with the same flag as it was switched off, so the row gets back just what
    // it lost: its input, and its colour where that had changed.
    list->setEnableItemAll(true, c.inputOnly);
    EXPECT_EQ(rowRoot(1).getColor(), tovix2d::Color3B::WHITE);
    tapNode(rowRoot(1));
    EXPECT_EQ(selections, (std::vector<Selection>{{1, true}}));
  }
}

// A drag that scrolls the list cancels the row under the finger; a list switched off stays put.
TEST_F(ListTest, ADragScrollsWithoutDecidingAndAListSwitchedOffDoesNotScroll) {
  make<List::Basic, Choice::Item::Basic>(10, true);
  const tovix2d::Vec2 start = middle(rowRoot(1));
  // Presses on row 1, moves up by 10 a frame to 40 in all, releases, and leaves 30 frames for the
  // list to settle. The start point is taken once; it still lies on row 1 for the second drag
  // because the first must not scroll.
  auto drag = [&] {
    down(1, start);
    frame();
    for (int step = 1; step <= 4; ++step) {
      move(1, start + tovix2d::Vec2(0, 10.0f * static_cast<float>(step)));
      frame();
    }
    up(1, start + tovix2d::Vec2(0, 40));
    frames(30);
  };
  // Only the input of the rows is switched off here, and that alone must keep the list from
  // scrolling.
  list->setEnableItemAll(false, true);
  drag();
  EXPECT_EQ(list->getDispTopItemIndex(), 0);
  list->setEnableItemAll(true, true);
  drag();
  EXPECT_GT(list->getDispTopItemIndex(), 0) << "the list scrolled";
  EXPECT_TRUE(singles.empty()) << "the scroll cancelled the tap";
  EXPECT_TRUE(list->getSelectIndices().empty());
}

TEST_F(ListTest, PanelRowMarkersResetAtOnceButUnselectWithTheirFade) {
  auto& basic = make<List::Basic, Choice::Item::TwoTap>(3);
  tovix2d::Node* marker = Tovix2dEx::findChild(rowRoot(0), "node_select");
  basic.select(0, true);
  frames(12);
  ASSERT_TRUE(marker->isVisible());
  // An unselect starts a fade, so the marker is still visible right after it, whereas
  // resetSelectVisible further down hides it within the same frame.
  basic.select(0, false);
  EXPECT_TRUE(marker->isVisible()) << "fading out";
  frames(12);
  EXPECT_FALSE(marker->isVisible());
  basic.select(0, true);
  frames(12);
  basic.getItems()[0]->resetSelectVisible();
  EXPECT_FALSE(marker->isVisible());
}

// The grey goes to the children one by one, which is why a name on the ignore list can keep its
// colour while its neighbour turns grey.
TEST_F(ListTest, ASelectableGreyOutKeepsTheNamedChildrenInTheirColours) {
  make<List::Basic, Choice::Item::Basic>(2);
  const std::vector<std::string> keep = {"lab_star"};
  List::Item::Basic& row = *list->getItems()[0];
  row.setSelectableGrayOutIgnoreNames(&keep);
  row.setSelectableGrayOut(true);
  const tovix2d::Color3B grey(130, 130, 130);
  EXPECT_EQ(Tovix2dEx::child(rowRoot(0), "lab_list_details").getColor(), grey);
  EXPECT_EQ(Tovix2dEx::child(rowRoot(0), "lab_star").getColor(), tovix2d::Color3B::WHITE);
  row.setSelectableGrayOut(false);
  EXPECT_EQ(Tovix2dEx::child(rowRoot(0), "lab_list_details").getColor(), tovix2d::Color3B::WHITE);
}

TEST_F(ListTest, ARowScrolledOutOfTheListTakesNoTouch) {
  make<List::Basic, Choice::Item::Basic>(10, true);
  // Row 4 moves to the top, which lifts row 0 by 4 x 60 = 240, from a middle at 570 to 810. It
  // still has a position on the scene, but outside the list, so a touch there must not reach it.
  list->jump(4);
  frames(2);
  crikit::clearCalls();
  tovix2d::Vec2 hidden = middle(rowRoot(0));
  ASSERT_GT(hidden.y, 600.0f) << "above the list";
  down(1, hidden);
  frame();
  up(1, hidden);
  frame();
  EXPECT_TRUE(selections.empty());
  tapNode(rowRoot(5));
  EXPECT_EQ(selections, (std::vector<Selection>{{5, true}}));
  // Row 3 half under the top edge: its hidden half takes no touch, its shown half does.
  list->jump(3);
  frames(2);
  tovix2d::Node* cell = list->getView().getListItem(3);
  ASSERT_NE(cell, nullptr);
  // The cell's parent is the inner container of the list view, and the list view is the parent of
  // that.
  tovix2d::ui::ListView* inner = dynamic_cast<tovix2d::ui::ListView*>(cell->getParent()->getParent());
  ASSERT_NE(inner, nullptr);
  // Moves the content up by half a row: row 3 now spans 570 to 630 across the top edge at 600. The
  // taps that follow, 15 above and 15 below the edge, both lie on the row, but only the lower one
  // is in view.
  inner->setInnerContainerPosition(inner->getInnerContainerPosition() + tovix2d::Vec2(0, 30));
  frames(2);
  const tovix2d::Rect box = worldBox(rowRoot(3));
  const float top = worldBox(*parent).getMaxY();
  ASSERT_GT(box.getMaxY(), top + 20.0f);
  ASSERT_LT(box.getMinY(), top - 20.0f);
  selections.clear();
  auto tapAt = [this](const tovix2d::Vec2& p) {
    down(1, p);
    frame();
    up(1, p);
    frame();
  };
  tapAt(tovix2d::Vec2(box.getMidX(), top + 15.0f));
  EXPECT_TRUE(selections.empty()) << "above the edge";
  tapAt(tovix2d::Vec2(box.getMidX(), top - 15.0f));
  EXPECT_EQ(selections, (std::vector<Selection>{{3, true}})) << "below the edge";
}

TEST_F(ListTest, AChoiceWindowOfFiveRowsOfSixtyHasAListViewOfThreeHundred) {
  // The tile of the tiled frame parts.
  tovix2d::RefPtr<tovix2d::Texture2D> tile = tovix2d::adoptRef(new tovix2d::Texture2D());
  ASSERT_TRUE(tile->initWithSize(40, 40, tovix2d::Texture2D::PixelFormat::RGBA8888));
  // The frame has to be in the cache before the window is created, so that its tiled parts can
  // find their picture by name. It is removed again at the end because the cache is shared with
  // other tests.
  tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(
      tovix2d::SpriteFrame::createWithTexture(tile.get(), tovix2d::Rect(0, 0, 40, 40)), "win_list_tile.png");
  List::Basic::Config config;
  config.itemNum = 5;
  config.columnNum = 1;
  config.rowNum = 5;
  config.createItem = [] { return std::static_pointer_cast<List::Item::Basic>(Choice::Item::Basic::create()); };
  std::shared_ptr<Choice::Main> window = Choice::Main::create(config);
  ASSERT_NE(window, nullptr);
  // The config went in without a list view node; create() puts the window's own node into it.
  EXPECT_EQ(config.listViewNode, window->getListViewNode());
  EXPECT_FLOAT_EQ(window->getListViewNode()->getContentSize().height, 300.0f);
  tovix2d::Node& root = *window->getRootNode();
  struct Part {
    const char* name;
    float height;  // in the scene file, beside a list view of 120
  };
  const Part parts[] = {{"spr_win_wood", 160}, {"spr_win_flame", 170}, {"spr_win_dent", 130},
                        {"spr_dent_l", 120},   {"spr_dent_r", 120}};
  // The list view grows from 120 in the scene file to 300, and each part grows by the same 180:
  // the wood, for one, goes from 160 to 340.
  for (const Part& p : parts) {
    EXPECT_FLOAT_EQ(Tovix2dEx::child(root, p.name).getContentSize().height, p.height + 180.0f) << p.name;
  }
  EXPECT_FLOAT_EQ(Tovix2dEx::child(root, "spr_win_wood").getContentSize().width, 600.0f) << "widths stay";
  // The wood and the dents are laid out in tiles; the flame and the dent frame are stretched.
  struct Tiling {
    const char* name;
    bool tiled;
  };
  for (const Tiling t : {Tiling{"spr_win_wood", true}, Tiling{"spr_dent_l", true}, Tiling{"spr_dent_r", true},
                         Tiling{"spr_win_flame", false}, Tiling{"spr_win_dent", false}}) {
    auto* sprite = dynamic_cast<tovix2d::Sprite*>(&Tovix2dEx::child(root, t.name));
    ASSERT_NE(sprite, nullptr) << t.name;
    // A plain stretched sprite is a single quad of 4 vertices, while a tiled one needs more, so
    // the count tells the two apart.
    EXPECT_EQ(sprite->getPolygonInfo().getVertCount() > 4u, t.tiled) << t.name;
  }
  window->setFrameVisible(false);
  EXPECT_FALSE(Tovix2dEx::child(root, "spr_win_wood").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(root, "spr_win_flame").isVisible());
  tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrameByName("win_list_tile.png");
}

// A window over the caller's frame resizes that frame's four parts the same way.
TEST_F(ListTest, AChoiceWindowOverTheCallersFrameResizesItsParts) {
  tovix2d::RefPtr<tovix2d::Texture2D> tile = tovix2d::adoptRef(new tovix2d::Texture2D());
  ASSERT_TRUE(tile->initWithSize(40, 40, tovix2d::Texture2D::PixelFormat::RGBA8888));
  tovix2d::SpriteFrame* frameTile = tovix2d::SpriteFrame::createWithTexture(tile.get(), tovix2d::Rect(0, 0, 40, 40));
  tovix2d::RefPtr<tovix2d::Node> frame(tovix2d::Node::create());
  struct Part {
    const char* name;
    float height;  // beside a list view of 90
    bool tiled;
  };
  const Part parts[] = {{"spr_win_wood", 150, true}, {"spr_win_flame", 140, false}, {"spr_win_dent", 110, false}};
  for (const Part& p : parts) {
    tovix2d::Sprite* sprite = tovix2d::Sprite::createWithSpriteFrame(frameTile);
    sprite->setName(p.name);
    sprite->setContentSize(tovix2d::Size(500, p.height));
    frame->addChild(sprite);
  }
  tovix2d::Node* view = tovix2d::Node::create();
  // The window finds the caller's list view by this name and uses that very node, not a copy.
  view->setName("node_list_view");
  view->setContentSize(tovix2d::Size(480, 90));
  frame->addChild(view);

  List::Basic::Config config;
  config.itemNum = 4;
  config.columnNum = 1;
  config.rowNum = 4;
  config.createItem = [] { return std::static_pointer_cast<List::Item::Basic>(Choice::Item::Basic::create()); };
  std::shared_ptr<Choice::RefMain> window = Choice::RefMain::create(config, *frame);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getListViewNode(), view);
  EXPECT_FLOAT_EQ(view->getContentSize().height, 240.0f) << "four rows of sixty";
  for (const Part& p : parts) {
    auto& sprite = static_cast<tovix2d::Sprite&>(Tovix2dEx::child(*frame, p.name));
    // Four rows of 60 need 240 where the view had 90, so each part grows by 150: the wood from 150
    // to 300, the flame from 140 to 290.
    EXPECT_FLOAT_EQ(sprite.getContentSize().height, p.height + 150.0f) << p.name;
    EXPECT_FLOAT_EQ(sprite.getContentSize().width, 500.0f) << p.name;
    EXPECT_EQ(sprite.getPolygonInfo().getVertCount() > 4u, p.tiled) << p.name;
  }
  // Hiding the frame takes away the wood and the flame only; the dent stays visible behind the
  // rows.
  window->setFrameVisible(false);
  EXPECT_FALSE(Tovix2dEx::child(*frame, "spr_win_wood").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(*frame, "spr_win_flame").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(*frame, "spr_win_dent").isVisible());
}

}  // namespace
