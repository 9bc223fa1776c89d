#include "Corvane/Coupling/Menu/EggHatching/Look.h"

#include <string>
#include <vector>

#include "../AutoCoupling/AutoCouplingScreenFixture.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Coupling/Menu/EggHatching/Select.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/Item.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Script/ScriptCommands.h"
#include "tovix2d/2d/Sprite.h"

namespace {

using Corvane::Coupling::Menu::EggHatching::Look;
using Corvane::Coupling::Menu::EggHatching::Select;

class EggHatchingTest : public AutoCouplingScreenTest {
protected:
  void SetUp() override {
    AutoCouplingScreenTest::SetUp();
    ASSERT_TRUE(Item_ReadItemTbl(0));
    for (int i = 0; i < EggHatchingUtil::kPlaceNum; ++i) SynGame_GetEggInfo(i)->egg_kind = EggHatchingUtil::kEmpty;
    EggHatchingUtil::SetHatchedMenuChoice(0);
    EggHatchingUtil::ClearHatchedMenuIndex();
  }
  void TearDown() override {
    AutoCouplingScreenTest::TearDown();
    Item_ReleaseItemTbl();
  }
  // An egg of that kind placed `ago` seconds before now.
  static void place(int slot, int kind, long ago) {
    setClock(kNow - ago);
    EggHatchingUtil::SetupEggHatchingFromKind(slot, kind);
    setClock(kNow);
  }
  Look& open() {
    m_manager = hudManager();
    m_manager->push(Look::create());
    step(30);
    return dynamic_cast<Look&>(*m_manager->getMenu(0));
  }
  void tick(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++m_frames;
      tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(m_now)) +
                                       std::chrono::microseconds(m_frames * 1000000 / 30));
      step();
    }
  }
  static tovix2d::Node& slotNode(Look& l, int slot) {
    return Tovix2dEx::child(l, "prefab_egg_detail_0" + std::to_string(slot + 1));
  }
  static std::string time(Look& l, int slot) {
    return Tovix2dEx::child<tovix2d::Label>(slotNode(l, slot), "node_egg_hatching", "lab_time_value").getString();
  }
  static bool hatchedShown(Look& l, int slot) {
    return Tovix2dEx::child(slotNode(l, slot), "node_egg_hatched").isVisible() &&
           !Tovix2dEx::child(slotNode(l, slot), "node_egg_hatching").isVisible() &&
           Tovix2dEx::child<tovix2d::Label>(slotNode(l, slot), "node_egg_hatched", "lab_egg").getString() ==
               text(16, 4);
  }
};

TEST_F(EggHatchingTest, TimeLeftByKindAndHatchingWhenItRunsOut) {
  struct Case {
    int kind;
    long ago;
    const char* shown;
  };
  const Case cases[] = {{0, 7199, "00:00:01"}, {1, 0, "06:00:00"}, {2, 3600, "11:00:00"}, {4, 86399, "00:00:01"}};
  const char* const images[] = {"ic_egg_white.png", "ic_egg_silver.png", "ic_egg_gold.png", "ic_egg_black.png"};
  for (std::size_t i = 0; i < std::size(cases); ++i) place(static_cast<int>(i), cases[i].kind, cases[i].ago);
  Look& l = open();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(time(l, static_cast<int>(i)), cases[i].shown) << i;
    EXPECT_EQ(l.getSlotState(static_cast<int>(i)), Look::Incubating) << i;
    // Each kind has its own picture of the egg.
    auto* egg = Tovix2dEx::findChild<tovix2d::Sprite>(Tovix2dEx::child(slotNode(l, static_cast<int>(i)), "ic_egg"),
                                                      "spr_addsprite");
    ASSERT_NE(egg, nullptr) << i;
    ASSERT_NE(egg->getTexture(), nullptr) << i;
    EXPECT_NE(egg->getTexture()->getPath().find(images[i]), std::string::npos) << i << " " << egg->getTexture()->getPath();
  }
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(slotNode(l, 4), "node_egg_hatched", "lab_egg").getString(), text(16, 3))
      << "the empty place";
  tick(31);
  EXPECT_EQ(l.getSlotState(0), Look::Hatched) << "7200 s on";
  EXPECT_TRUE(hatchedShown(l, 0));
  EXPECT_EQ(l.getSlotState(3), Look::Hatched);
  EXPECT_EQ(l.getSlotState(1), Look::Incubating);
}

TEST_F(EggHatchingTest, ClockSetBackBeforeTheStartRestartsTheIncubation) {
  place(0, 0, 3600);
  Look& l = open();
  EXPECT_EQ(time(l, 0), "01:00:00");
  m_now = kNow - 86400;
  m_frames = 0;
  tick(1);
  EXPECT_EQ(l.getSlotState(0), Look::Restarted);
  EXPECT_EQ(time(l, 0), "02:00:00");
  const auto [valid, elapsed] = EggHatchingUtil::GetEggHatchedElapsedSecond(0);
  EXPECT_TRUE(valid);
  EXPECT_EQ(elapsed, 0) << "the start is now";
}

TEST_F(EggHatchingTest, TappingAHatchedEggHandsOverToTheHatchingScript) {
  place(2, 0, 7200);
  Look& l = open();
  ASSERT_EQ(l.getSlotState(2), Look::Hatched);
  tapNode(slotNode(l, 2));
  step(30);
  EXPECT_TRUE(m_closed);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 253u);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 2);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 1);
}

TEST_F(EggHatchingTest, AnIncubatingEggCannotBeTappedAndAnEmptyPlaceOpensTheChoice) {
  place(0, 1, 60);
  Look& l = open();
  tapNode(slotNode(l, 0));
  step(10);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  tapNode(slotNode(l, 3));
  step(30);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Select*>(m_manager->getMenu(1)), nullptr);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 3);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 254u);
}

TEST_F(EggHatchingTest, ChoiceCountsItemsAndPlacesTheConfirmedEgg) {
  const int counts[] = {0, 3, 1, 0, 12};
  const int items[] = {264, 265, 266, 267, 600};
  for (int r = 0; r < 5; ++r) SynGame_AddItem(items[r], static_cast<short>(counts[r]));
  Look& l = open();
  tapNode(slotNode(l, 1));
  step(30);
  auto* select = dynamic_cast<Select*>(m_manager->getMenu(1));
  ASSERT_NE(select, nullptr);
  const char* shown[] = {" 0", " 3", " 1", " 0", "12"};
  const auto& rows = select->getChoice()->getItems();
  ASSERT_EQ(rows.size(), 5u);
  for (int r = 0; r < 5; ++r) {
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::TwoTap*>(rows[static_cast<std::size_t>(r)].get());
    ASSERT_NE(row, nullptr);
    auto* count = dynamic_cast<tovix2d::Label*>(row->getNode(Corvane::Menu::Choice::Item::TwoTap::TitleLeftOfBtn));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), shown[r]) << r;
  }
  select->decide(0);
  step(10);
  EXPECT_TRUE(notices().empty()) << "no white egg: refused";
  select->decide(1);
  step(20);
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  step(10);
  EXPECT_EQ(SynGame_GetEggInfo(1)->egg_kind, EggHatchingUtil::kEmpty) << "no keeps the place empty";
  EXPECT_TRUE(select->isEnable());
  select->decide(1);
  step(20);
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  step(40);
  EXPECT_EQ(SynGame_GetEggInfo(1)->egg_kind, 1);
  EXPECT_EQ(SynGame_GetItemNum(265), 2);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 1u);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 1);
  EXPECT_TRUE(m_closed);
}

}  // namespace
