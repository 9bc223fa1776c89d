/*
 * Drives the seed-use window for one item and the monster with id 11, first through its preview
 * and then through real taps. The preview tests set the monster's stats and the stock, open the
 * window, and read the before and after labels while calling setValueAfter directly. The last two
 * tests press the buttons of the nested count window and check the monster, the stock, the result
 * box and the close callback. The monster record and the item stock are shared game state that
 * outlives a window, so a test looping over cases sets both again before each opening.
 */
#include "Corvane/Field/Menu/Item/SeedUseWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"
#include "ItemScreenFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Field::Menu::Item::SeedUseWindow;

class SeedUseWindowTest : public ItemScreenTest {
protected:
  // The before and after nodes each hold a label of the same name, so the outer node has to be
  // looked up first.
  static std::string label(SeedUseWindow& w, const char* node) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(w, node), "lab_value").getString();
  }
};

TEST_F(SeedUseWindowTest, CountStopsWhereNoSeedIsWastedAndThePreviewFollowsIt) {
  struct Case {
    int item;
    int value;  // attack, or level for 263
    int plus;
    int held;
    // The smaller of the seeds held and the seeds needed to reach the maximum, rounded up: from 95
    // at 3 a seed, 5 / 3 gives 2, while from 88 four are needed but one is held.
    int maxCount;
    int count;
    const char* after;
    // Measured after the cap: two seeds on 95 would make 101, so the gain is 5 and not 6.
    int gain;
  };
  const Case cases[] = {
      {22, 95, 0, 5, 2, 1, "98", 3},    // 95 of 100 at 3 a seed: two seeds at most
      {22, 95, 0, 5, 2, 2, "100", 5},   // the second stops at the maximum
      {22, 88, 0, 1, 1, 1, "91", 3},    // one held of the four needed
      {263, 99, 10, 3, 1, 1, "★", 1},   // the level item reaching 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.count));
    MONSTER_INFO& m = member(0, 11);
    // The stat the item does not raise gets a fixed value, so nothing left by the previous case
    // decides the result.
    m.prm.attack = static_cast<int16_t>(c.item == 22 ? c.value : 30);
    m.prm.level = static_cast<uint8_t>(c.item == 263 ? c.value : 10);
    m.couple_plus = static_cast<uint8_t>(c.plus);
    // Adds the difference to the present stock, which may be negative: going from 5 held to 1 adds
    // -4. A plain add would pile up over the cases and break the check on data.extra.
    SynGame_AddItem(c.item, static_cast<short>(c.held - SynGame_GetItemNum(c.item)));
    tovix2d::RefPtr<SeedUseWindow> w = SeedUseWindow::create(c.item, 11);
    step(2);
    const Corvane::Menu::NumericalSelectWindow::Data& data = w->countWindow().getData();
    EXPECT_EQ(data.min, 1);
    EXPECT_EQ(data.max, c.maxCount);
    EXPECT_EQ(data.extra, c.held);
    w->setValueAfter(c.count);
    EXPECT_EQ(label(*w, "node_value_before"), std::to_string(c.value));
    EXPECT_EQ(label(*w, "node_value_after"), c.after);
    EXPECT_EQ(w->previewedGain(), c.gain);
    w->close();
  }
}

TEST_F(SeedUseWindowTest, AnHpSeedOnAMonsterWhoseTraitCutsItsHpPreviewsTheMaximumItWillShow) {
  // Trait 44 shows seven eighths of the stored maximum, rounded up from 7/8 of a point.
  struct Case {
    int count;
    const char* after;
    int gain;
  };
  const Case cases[] = {
      {1, "73", 3},  // 83 stored shows 73
      {3, "78", 8},  // 89 stored shows 78, not 70 + 9
  };
  MONSTER_INFO& m = member(0, 11);
  m.step = 1;
  m.optional_feat.demeritFeat[0] = 44;
  m.prm.hpmax = 80;
  SynGame_AddItem(20, 5);
  tovix2d::RefPtr<SeedUseWindow> w = SeedUseWindow::create(20, 11);
  step(2);
  // One window serves both counts, so each preview must start from the stored 80 and not from the
  // last preview. Three seeds give 80 + 9 = 89, and 89 * 7 / 8 = 77.875 shows as 78.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    w->setValueAfter(c.count);
    EXPECT_EQ(label(*w, "node_value_before"), "70");
    EXPECT_EQ(label(*w, "node_value_after"), c.after);
    // The gain is the difference between the two shown values, 78 - 70 = 8, not the 9 points added
    // to the stored maximum.
    EXPECT_EQ(w->previewedGain(), c.gain);
  }
  w->close();
}

TEST_F(SeedUseWindowTest, TheParameterNameSitsBesideItsIconOnlyForTheFourStatusSeeds) {
  struct Case {
    int item;
    unsigned short name;  // (4, 38, n)
    bool withIcon;
  };
  const Case cases[] = {
      {19, 22, false},
      {20, 14, false},
      {22, 16, true},
      {25, 19, true},
      {263, 21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    member(0, 11).prm.attack = 30;
    SynGame_AddItem(c.item, static_cast<short>(1 - SynGame_GetItemNum(c.item)));
    tovix2d::RefPtr<SeedUseWindow> w = SeedUseWindow::create(c.item, 11);
    step(2);
    // The window has two places for the name, the label in the icon row and a centred one; exactly
    // one may be visible, and the text is read from that one.
    tovix2d::Node& iconRow = Tovix2dEx::child(*w, "node_lab_icon");
    auto& center = Tovix2dEx::child<tovix2d::Label>(*w, "node_choice_monster", "lab_center");
    const std::string name = Corvane::Ui::Utils::message(4, 38, c.name);
    EXPECT_EQ(iconRow.isVisible(), c.withIcon);
    EXPECT_EQ(center.isVisible(), !c.withIcon);
    const std::string shown =
        c.withIcon ? Tovix2dEx::child<tovix2d::Label>(iconRow, "lab_left").getString() : center.getString();
    EXPECT_EQ(shown, name);
    w->close();
  }
}

TEST_F(SeedUseWindowTest, UsingSeedsRaisesTheParameterReportsTheGainAndClosesAfterTheBoxes) {
  MONSTER_INFO& m = member(0, 11);
  m.prm.attack = 95;
  SynGame_AddItem(22, 3);
  tovix2d::RefPtr<SeedUseWindow> w = SeedUseWindow::create(22, 11);
  int closed = 0;
  w->setCloseCallback([&closed] { ++closed; });
  step(20);
  Corvane::Menu::NumericalSelectWindow& count = w->countWindow();
  // The count starts at its minimum of 1, so one tap on the up button makes it 2.
  tapNode(Tovix2dEx::child(count, "node_btn_up01"));
  step(2);
  tapNode(Tovix2dEx::child(count, "node_btn_right"));
  step(5);
  EXPECT_EQ(m.prm.attack, 100);
  EXPECT_EQ(SynGame_GetItemNum(22), 1) << "two seeds used at once";
  EXPECT_EQ(boxLabel("lab_text"), "Gained 5 attack.");
  // The result box is still open here. The callback has to wait for it, or the caller would move
  // on while the player is reading.
  EXPECT_EQ(closed, 0);
  closeBox();
  EXPECT_EQ(closed, 1);
  // The RefPtr keeps the window alive after it leaves the scene, which is what allows its parent
  // to be asked for.
  EXPECT_EQ(w->getParent(), nullptr) << "the window closed";
}

TEST_F(SeedUseWindowTest, CancelUsesNothing) {
  MONSTER_INFO& m = member(0, 11);
  m.prm.attack = 50;
  SynGame_AddItem(22, 3);
  tovix2d::RefPtr<SeedUseWindow> w = SeedUseWindow::create(22, 11);
  int closed = 0;
  w->setCloseCallback([&closed] { ++closed; });
  step(20);
  tapNode(Tovix2dEx::child(w->countWindow(), "node_btn_left"));
  step(10);
  EXPECT_EQ(m.prm.attack, 50);
  EXPECT_EQ(SynGame_GetItemNum(22), 3);
  // Cancelling removes the window without running the close callback, so a caller can't rely on
  // that callback to learn of every closing.
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(w->getParent(), nullptr);
}

}  // namespace
