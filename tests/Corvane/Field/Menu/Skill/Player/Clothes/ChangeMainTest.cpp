/*
 * Checks the outfit window: which outfits it lists from the save, which rows are marked new, what
 * the preview shows and what deciding writes. Owned, seen and worn outfits are all kept in the
 * save, so a test sets them first and then calls open(), which builds a new window and keeps it in
 * m_menu. list() and row() look into that newest window, and select() and tapPreview() run one
 * step after acting so that it can respond.
 */
#include "Corvane/Field/Menu/Skill/Player/Clothes/ChangeMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../Window/RootMenuFixture.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/Win2ListDescriptionBtn.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Resource/Manager.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Corvane::Field::Menu::Skill::Player::Clothes::ChangeMain;

class ChangeMainTest : public FieldMenuStackTest {
protected:
  // The preview shows the hero's figures.
  static void SetUpTestSuite() {
    FieldMenuStackTest::SetUpTestSuite();
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-root-menu-", {"files", "models"}, &s_root));
  }
  void SetUp() override {
    // Made before the base set-up and released after the base tear-down, so the resource manager
    // outlives the windows and figures that load through it.
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    FieldMenuStackTest::SetUp();
  }
  void TearDown() override {
    // Lets go of the fixture's own reference first; otherwise the window would live on past the
    // base tear-down.
    m_menu = nullptr;
    FieldMenuStackTest::TearDown();
    StaticInstance::mResourceMgr.reset();
    // This cache is static and would carry loaded animations over into the next test.
    tovix2d::Animation3D::clearCache();
  }
  ChangeMain& open() {
    // On a second opening, pops down to the menu at the bottom of the stack and lets the closing
    // finish before the new window goes on.
    if (m_menu) {
      while (manager->getMenuCount() > 1) manager->pop();
      settle();
    }
    m_menu = ChangeMain::create();
    push(m_menu);
    return *m_menu;
  }
  Corvane::Menu::Win2ListDescriptionBtn& list() {
    Corvane::Menu::Win2ListDescriptionBtn* found = nullptr;
    // Returning true ends the walk at the first list found.
    Tovix2dEx::foreachChild<Corvane::Menu::Win2ListDescriptionBtn>(*m_menu, [&found](Corvane::Menu::Win2ListDescriptionBtn& l) {
      found = &l;
      return true;
    });
    return ::refOfThrow(found, "list", "ChangeMainTest", __LINE__, "list");
  }
  Corvane::Menu::TwoColumnList::Item::Basic& row(unsigned i) {
    auto* item = dynamic_cast<Corvane::Menu::TwoColumnList::Item::Basic*>(list().getList()->getItems().at(i).get());
    return ::refOfThrow(item, "row", "ChangeMainTest", __LINE__, "row");
  }
  std::vector<std::string> rows() {
    std::vector<std::string> names;
    // Counts by getActiveNum() and not by the size of getItems(), so only rows in use are named.
    for (unsigned i = 0; i < list().getList()->getActiveNum(); ++i) {
      names.push_back(Tovix2dEx::child<tovix2d::Label>(*row(i).getRootNode(), "lab_index").getString());
    }
    return names;
  }
  // A row without an icon counts as not new.
  bool isNew(unsigned i) { return row(i).getNewIcon() != nullptr && row(i).getNewIcon()->isVisible(); }
  bool shows(const std::string& text) {
    bool found = false;
    Tovix2dEx::foreachChild<tovix2d::Label>(*m_menu, [&](tovix2d::Label& l) {
      // Each label overwrites the result, but the walk stops at the first match, so a hit is never
      // lost to a later label.
      found = l.getString() == text;
      return found;
    });
    return found;
  }
  void select(unsigned i) {
    list().getList()->select(i, true);
    step(1);
  }
  void tapPreview() {
    tapNode(Tovix2dEx::child(*m_menu, "node_screen_tap_area"));
    step(1);
  }
  static std::string name(int n) { return text(63, n); }

  tovix2d::RefPtr<ChangeMain> m_menu;
};

TEST_F(ChangeMainTest, NewSaveListsOnlyTheFirstOutfitNeverNew) {
  open();
  EXPECT_EQ(rows(), std::vector<std::string>{name(0)});
  EXPECT_FALSE(isNew(0));
  EXPECT_EQ(m_menu->getPreview()->getEnvironment(), "3D/map/menu/profile/ProfileEnv_L.json");
}

TEST_F(ChangeMainTest, TheHeaderNamesTheSkillAndThePreviewOpensOnTheOutfitWorn) {
  // Owning and wearing are set separately. The preview has to start on outfit 5 although the first
  // row is outfit 0.
  SynGame_SetClothesFlg(5);
  SynGame_SetPlayerClothes(5);
  open();
  EXPECT_TRUE(shows(text(27, 8)));
  EXPECT_EQ(m_menu->getPreview()->getOutfit(), 5);
}

TEST_F(ChangeMainTest, AnOwnedOutfitIsNewUntilItsRowIsSelected) {
  SynGame_SetClothesFlg(3);
  SynGame_SetClothesFlg(13);
  open();
  // Outfit 13 comes before 3 in the table, so row 2 is outfit 3 and row 1 is outfit 13.
  EXPECT_EQ(rows(), (std::vector<std::string>{name(0), name(13), name(3)})) << "in table order";
  EXPECT_TRUE(isNew(2));
  select(2);
  // Outfit 3 is owned by bit 200 + 3 = 203, so its seen bit is 203 + 40 = 243.
  EXPECT_NE(SynGame_GetEvtBitFlg(243), 0) << "seen is owned + 40";
  EXPECT_EQ(m_menu->getPreview()->getOutfit(), 3);
  open();
  EXPECT_FALSE(isNew(2));
  // Outfit 13 was listed the first time but its row was not selected, so being shown is not enough
  // to lose the mark.
  EXPECT_TRUE(isNew(1));
}

TEST_F(ChangeMainTest, OutfitsSixToTwelveAreOwnedByFlagsOfTheirOwn) {
  struct Case {
    int clothesFlag;
    int outfit;
  };
  // Flags and outfits cover the same numbers 6 to 12 in a different order: flag 11 gives outfit 6
  // and flag 6 gives outfit 12. Only 8 stands for itself.
  for (const Case c : {Case{11, 6}, Case{9, 7}, Case{8, 8}, Case{10, 9}, Case{7, 10}, Case{12, 11}, Case{6, 12}}) {
    SCOPED_TRACE(c.clothesFlag);
    // Takes back the outfit of the case before; otherwise it would stay in the list as a further
    // row.
    for (int n = 1; n <= 20; ++n) SynGame_SetEvtBitFlg(200 + n, 0);
    SynGame_SetClothesFlg(c.clothesFlag);
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{name(0), name(c.outfit)}));
    select(1);
    EXPECT_EQ(m_menu->getPreview()->getOutfit(), c.outfit);
    // The seen bit follows the flag and not the outfit: flag 11 with outfit 6 sets 240 + 11 = 251,
    // not 246.
    EXPECT_NE(SynGame_GetEvtBitFlg(240 + c.clothesFlag), 0) << "seen is owned + 40";
  }
}

TEST_F(ChangeMainTest, OutfitTwentyIsDescribedByItsItemName) {
  SynGame_SetClothesFlg(20);
  open();
  EXPECT_EQ(rows().back(), name(20));
  select(1);
  EXPECT_TRUE(shows("Wear the Festival robe?"));
}

TEST_F(ChangeMainTest, DecidingDressesTheHeroAndSaysSo) {
  SynGame_SetClothesFlg(5);
  open();
  select(1);
  list().getList()->decide();
  step(2);
  EXPECT_EQ(SynGame_GetPlayerClothes(), 5);
  EXPECT_NE(SynGame_GetEvtBitFlg(1804), 0);
  EXPECT_EQ(boxLabel("lab_text"), "You are now wearing the " + name(5) + ".");
}

TEST_F(ChangeMainTest, PreviewTapsCycleTheAnimationsAndANewRowRestartsThem) {
  SynGame_SetClothesFlg(4);
  open();
  // There are five animations, so the sixth tap comes round to 1.
  for (int i = 0; i < 6; ++i) tapPreview();
  EXPECT_EQ(m_menu->getPreview()->getAnimations(), (std::vector<int32_t>{1, 2, 3, 4, 5, 1}));
  // Moves on to animation 2, so that a 1 after the row change can only come from a restart;
  // carrying on would give 3.
  tapPreview();
  select(1);
  // The new figure stands on the third frame.
  step(3);
  tapPreview();
  EXPECT_EQ(m_menu->getPreview()->getAnimations().back(), 1);
}

}  // namespace
