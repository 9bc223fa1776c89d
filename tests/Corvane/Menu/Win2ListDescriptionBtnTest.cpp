/*
 * Tests a two-column list window whose description panel carries a decide button. TestWindow
 * supplies the row count, scroll mode and decide sound and records the indices passed to its
 * callbacks; the tests then select and decide through the list or by tapping nodes. A selection
 * shows the description, but a decision goes through only after setButtonActive has allowed it.
 */
#include "Corvane/Menu/Win2ListDescriptionBtn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Menu::Win2ListDescriptionBtn;
using Row = Corvane::Menu::TwoColumnList::Item::Basic;
namespace Se = Corvane::Menu::Se;

class TestWindow final : public Win2ListDescriptionBtn {
public:
  TestWindow(unsigned int n, bool scroll, std::optional<Se::eID> se) : m_n(n), m_scroll(scroll), m_se(se) {}
  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_win_2list_description_btn.ccreator";
  }
  void callbackOnSelect(unsigned int index) override {
    selected.push_back(index);
    setDescription("row " + std::to_string(index));
  }
  void callbackOnDecide(unsigned int index) override { decided.push_back(index); }
  void callbackListSetUp(const Corvane::Menu::List::ItemCallbackInfo& info) override {
    std::string text = "Row " + std::to_string(info.index);
    // The cast relies on the list building its rows as Basic items; another row type would make it
    // undefined behaviour.
    static_cast<Row&>(*info.item).setTextCenter(text);
  }
  unsigned int listNum() const override { return m_n; }
  bool isListScroll() const override { return m_scroll; }
  int miniPlateList() const override { return 1; }
  std::optional<Se::eID> decideSeId() const override { return m_se; }

  std::vector<unsigned int> selected;
  std::vector<unsigned int> decided;

private:
  unsigned int m_n;
  bool m_scroll;
  std::optional<Se::eID> m_se;
};

class Win2ListTest : public MenuWidgetTest {
protected:
  TestWindow& make(unsigned int n, bool scroll, std::optional<Se::eID> se = std::nullopt) {
    window = Tovix2dEx::createNode<TestWindow>(n, scroll, se);
    scene->addChild(window.get());
    frame();
    return *window;
  }
  void TearDown() override {
    if (window) window->removeFromParent();
    window = nullptr;
    MenuWidgetTest::TearDown();
  }
  int sounds(Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == Se::getSeId(id) ? 1 : 0;
    return n;
  }
  void pick(unsigned int index) {
    window->getList()->select(index, true);
    frame();
  }
  tovix2d::RefPtr<TestWindow> window;
};

TEST_F(Win2ListTest, FiveRowsMakeThreeGroupsOfTwoColumns) {
  TestWindow& w = make(5, false);
  EXPECT_EQ(w.getList()->getItems().size(), 5u);
  // Five items in two columns need three rows, the last holding a single item.
  EXPECT_EQ(w.getList()->getRowNum(), 3u);
  for (const auto& item : w.getList()->getItems()) {
    EXPECT_EQ(static_cast<Row&>(*item).getDecideMode(), Corvane::Menu::List::Item::Panel::SecondTapDecides);
    EXPECT_EQ(static_cast<Row&>(*item).m_decideSeId, Se::Decide) << "no sound of the window's own";
  }
  EXPECT_FALSE(w.getDescription()->isVisible());
  EXPECT_TRUE(Tovix2dEx::child(w, "prefab_win_2list", "node_win").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(w, "prefab_win_2list", "node_win_scrollbar").isVisible());
}

TEST_F(Win2ListTest, AScrollingListHidesTheFixedFrame) {
  TestWindow& w = make(4, true);
  EXPECT_FALSE(Tovix2dEx::child(w, "prefab_win_2list", "node_win").isVisible());
  EXPECT_EQ(w.getList()->getItems().size(), 4u);
}

TEST_F(Win2ListTest, DecidingNeedsAnAllowingButtonStateEachTime) {
  TestWindow& w = make(5, false);
  pick(2);
  EXPECT_EQ(w.selected, std::vector<unsigned int>{2});
  EXPECT_TRUE(w.getDescription()->isVisible());
  soundkit::freshSoundPlayer();
  // Plays the decide sound beforehand so that the refusal has something to take back. The
  // assertion below confirms it is registered, otherwise the later false would prove nothing.
  Se::playDecide();
  ASSERT_TRUE(Se::checkPlaySame(Se::Decide));
  w.getList()->decide();
  EXPECT_TRUE(w.decided.empty());
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_FALSE(Se::checkPlaySame(Se::Decide)) << "the decide sound of the refused decision is taken back";

  // The first argument sets the look and the second the permission, so a grey button still lets
  // the next decide through. That decision uses the permission up: the second call is refused and
  // Ng sounds again, two in all.
  w.setButtonActive(false, true);
  w.getList()->decide();
  EXPECT_EQ(w.decided, std::vector<unsigned int>{2});
  w.getList()->decide();
  EXPECT_EQ(w.decided.size(), 1u);
  EXPECT_EQ(sounds(Se::Ng), 2);
}

TEST_F(Win2ListTest, TheButtonDecidesWithTheWindowsSoundUnlessPaused) {
  TestWindow& w = make(5, false, Se::Equip);
  for (const auto& item : w.getList()->getItems()) EXPECT_EQ(static_cast<Row&>(*item).m_decideSeId, Se::Equip);
  pick(2);
  w.setButtonActive(true);
  const tovix2d::Node& button = Tovix2dEx::child(*w.getDescription(), "node_btn");
  w.setPause(true);
  tapNode(button);
  EXPECT_TRUE(w.decided.empty()) << "paused";
  // Row 3 is tapped rather than the selected row 2, because a first tap on another row would add a
  // 3 to selected, while a second tap on row 2 would be a decision.
  tapNode(VOP_REF_OF_THROW(w.getList()->getItems()[3]->getTopNode()));
  EXPECT_EQ(w.selected, std::vector<unsigned int>{2}) << "the rows are paused too";
  w.setPause(false);
  // The sound log is not restarted in this test, so the count is compared with an earlier one. The
  // selection survives the pause, which is why the button decides row 2.
  const int before = sounds(Se::Equip);
  tapNode(button);
  EXPECT_EQ(w.decided, std::vector<unsigned int>{2});
  EXPECT_EQ(sounds(Se::Equip), before + 1);
}

TEST_F(Win2ListTest, DisabledRowsIgnoreTaps) {
  TestWindow& w = make(5, false);
  const tovix2d::Node& first = VOP_REF_OF_THROW(w.getList()->getItems()[0]->getTopNode());
  // The same node is tapped in both states, so setEnable alone accounts for the difference.
  w.setEnable(false);
  tapNode(first);
  EXPECT_TRUE(w.selected.empty());
  w.setEnable(true);
  tapNode(first);
  EXPECT_EQ(w.selected.size(), 1u);
}

TEST_F(Win2ListTest, UnselectingHidesTheDescriptionAndListUpdateGreysTheButton) {
  TestWindow& w = make(5, false);
  pick(1);
  ASSERT_TRUE(w.getDescription()->isVisible());
  w.getList()->select(1, false);
  EXPECT_FALSE(w.getDescription()->isVisible());
  pick(3);
  w.setButtonActive(true);
  ASSERT_TRUE(w.getDescription()->isEnable());
  // listUpdate hides the panel and greys the button but leaves the permission from
  // setButtonActive(true) in place. The new pick does not revoke it either, so decide goes through
  // for row 3.
  w.listUpdate();
  EXPECT_FALSE(w.getDescription()->isVisible());
  EXPECT_FALSE(w.getDescription()->isEnable()) << "greyed";
  // Deciding stays allowed: only the look changed.
  pick(3);
  w.getList()->decide();
  EXPECT_EQ(w.decided, std::vector<unsigned int>{3});
}

}  // namespace
